#pragma once

#include <QString>

#include <optional>

namespace tamrik::server {

// A logo must be a PNG or WebP data URL of at most 250 000 characters whose Base64 content
// decodes as an image of that type, at most 600 × 240 pixels as the settings screen makes them
// (the size is read from the image's header, before anything is decoded). Gives the message for
// a logo that fails, or nothing.
std::optional<QString> checkLogoDataUrl(const QString &dataUrl);

} // namespace tamrik::server
