#pragma once

#include <QColor>
#include <QImage>

namespace tamrik {

// The soft shadow of an image's opaque parts: its alpha, blurred by about radius pixels and
// filled with color. Same size as source; leave room around the content for the blur.
QImage shadowOf(const QImage &source, const QColor &color, int radius);

} // namespace tamrik
