#pragma once

#include <QEasingCurve>

namespace tamrik {

// The "ease" timing curve of web animations: a gentle start and a long settle.
QEasingCurve cssEase();

} // namespace tamrik
