/*
 * Makes the soft shadow of an image: its alpha channel is copied out, blurred with three box
 * passes along rows then columns, and used to mask a fill of the shadow colour. The blur works in
 * image pixels, so callers scale the radius by the device pixel ratio themselves. A radius of zero
 * or less skips the blur and gives a hard-edged silhouette.
 */
#include "host/shadow.h"

#include <QPainter>

#include <algorithm>
#include <vector>

namespace tamrik {

namespace {
// One box-blur pass over the alpha values of a line of count samples, step apart.
void boxBlurLine(uchar *first, int count, qsizetype step, int radius, std::vector<int> &scratch)
{
    // The line is copied first because the running sum reads original values after earlier samples
    // have been overwritten.
    scratch.assign(count, 0);
    for (int i = 0; i < count; ++i)
        scratch[i] = first[i * step];
    const int window = 2 * radius + 1;
    int sum = 0;
    // Samples past either end repeat the edge value. For radius 2 the first window sums samples 0,
    // 0, 0, 1 and 2.
    for (int i = -radius; i <= radius; ++i)
        sum += scratch[std::clamp(i, 0, count - 1)];
    for (int i = 0; i < count; ++i) {
        first[i * step] = uchar(sum / window);
        // Slide the window one sample: add the one entering on the right and drop the one leaving
        // on the left, both clamped to the line. For radius 2, the samples 0, 0, 255, 0, 0 average
        // to 51 at the centre.
        sum += scratch[std::min(i + radius + 1, count - 1)];
        sum -= scratch[std::max(i - radius, 0)];
    }
}
} // namespace

QImage shadowOf(const QImage &source, const QColor &color, int radius)
{
    QImage alpha = source.convertToFormat(QImage::Format_Alpha8);
    std::vector<int> scratch;
    // Three box passes approximate a Gaussian.
    for (int pass = 0; pass < 3 && radius > 0; ++pass) {
        for (int y = 0; y < alpha.height(); ++y)
            boxBlurLine(alpha.scanLine(y), alpha.width(), 1, radius, scratch);
        // Columns are walked through the raw bytes, one scan line apart, so the row padding is
        // stepped over.
        for (int x = 0; x < alpha.width(); ++x)
            boxBlurLine(alpha.bits() + x, alpha.height(), alpha.bytesPerLine(), radius, scratch);
    }
    QImage shadow(source.size(), QImage::Format_ARGB32_Premultiplied);
    shadow.setDevicePixelRatio(source.devicePixelRatio());
    // DestinationIn keeps this fill only where the blurred alpha is opaque, scaling its alpha by
    // it, so a colour of alpha 100 gives at most 100.
    shadow.fill(color);
    QPainter painter(&shadow);
    painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
    painter.drawImage(QPoint(0, 0), alpha);
    return shadow;
}

} // namespace tamrik
