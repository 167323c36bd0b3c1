#pragma once

#include <QString>

#include <optional>

namespace tamrik {

constexpr int kLogoMaxChars = 250000;

// A logo must be a PNG or WebP data URL of at most 250 000 characters whose Base64 content
// decodes as an image of that type. Gives the message for a logo that fails, or nothing.
std::optional<QString> checkLogoDataUrl(const QString &dataUrl);

} // namespace tamrik
