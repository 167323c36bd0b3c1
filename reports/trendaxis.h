#pragma once

#include <QList>
#include <QString>

namespace tamrik {

// The value axis of the cash trend, in cedis: from 0 to a round top in round steps.
struct ValueTicks
{
    double top = 0;
    QList<double> values; // from 0 up to top
};
// About five steps of 1, 2 or 5 times a power of ten covering the largest value; a series of
// nothing but zeros gets 0 to 100.
ValueTicks valueTicks(double largest);

// "GH₵ 999"; from 1000 up in whole thousands, rounded: "GH₵ 2k" for 1500, "GH₵ 12k" for 12 400.
QString cediLabel(double cedis);

// Which of the date labels to draw, left to right: a label is skipped when its centre is closer
// than minSpacing to the last one drawn, or when less than gap would stand between the two
// (widths in the same pixels).
QList<qsizetype> spacedLabels(const QList<double> &centres,
                              const QList<double> &widths,
                              double minSpacing,
                              double gap);

} // namespace tamrik
