#pragma once

#include <QString>

namespace tamrik {

// The style of the frame's own parts (sidebar, header row, status bar, menu bar) at the current
// zoom; set on the frame and built again when the zoom changes.
QString frameStyleSheet();

} // namespace tamrik
