#pragma once

#include <QString>

namespace tamrik {

// The icon (core/ui/icons) of a navigation entry's path, shown in the sidebar and the Go menu.
QString navigationIconName(const QString &path);

} // namespace tamrik
