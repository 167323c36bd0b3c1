#pragma once

namespace tamrik {

// Whether the user has asked the system to keep animations to a minimum: on Windows the
// "Show animations in Windows" setting, elsewhere the desktop's enable-animations setting.
bool systemPrefersReducedMotion();

} // namespace tamrik
