#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace tamrik {

// The icon (core/ui/icons) of a navigation entry's path, shown in the sidebar and the Go menu.
QString navigationIconName(const QString &path);

// One of our icons, kept: the frame shows dozens of them, each drawn once per size it shows at.
QIcon frameIcon(const QString &name, const QColor &color = QColor());

} // namespace tamrik
