#pragma once

#include <QtGlobal>

namespace tamrik {

// The company logo as stored: drawn within 600 × 240 pixels, as a data URL of at most 250 000
// characters. The settings screen prepares logos to fit; the server refuses any that do not.
inline constexpr int kLogoMaxWidth = 600;
inline constexpr int kLogoMaxHeight = 240;
inline constexpr qsizetype kMaxLogoDataUrlLength = 250000;

} // namespace tamrik
