#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

namespace tamrik {

// The icon (core/ui/icons) of a navigation entry's path, shown in the sidebar and the Go menu.
QString navigationIconName(const QString &path);

// One of our icons drawn once at the frame's icon size (18 design px) and kept: the frame shows
// dozens of them, and drawing each at every size a QIcon could be asked for slowed its start.
QIcon frameIcon(const QString &name, const QColor &color = QColor());

} // namespace tamrik
