/*
 * Works out chart axis numbers: a round value scale, short cedi labels, and which date labels fit
 * side by side.
 */
#include "reports/trendaxis.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

constexpr int kWantedSteps = 5;
constexpr double kEmptyTop = 100;

// 1, 2 or 5 times a power of ten, the smallest at least rough.
double roundStep(double rough)
{
    // power is the largest power of ten not above rough; a rough past 5 times it, such as 7, gives
    // 10.
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough)
            return factor * power;
    }
    return 10 * power;
}

} // namespace

ValueTicks valueTicks(double largest)
{
    const double covered = largest > 0 ? largest : kEmptyTop;
    const double step = roundStep(covered / kWantedSteps);
    // Example: largest 730 gives rough 146, step 200, steps ceil(3.65) = 4 and top 800. The 1e-9
    // keeps an exact multiple, such as 100 / 20 = 5, from rounding up a step.
    const int steps = int(std::ceil(covered / step - 1e-9));
    ValueTicks ticks;
    ticks.top = steps * step;
    for (int i = 0; i <= steps; ++i)
        ticks.values.append(i * step);
    return ticks;
}

QString cediLabel(double cedis)
{
    if (std::abs(cedis) >= 1000)
        return u"GH\u20B5 "_s + QString::number(std::llround(cedis / 1000)) + u"k"_s;
    return u"GH\u20B5 "_s + QString::number(cedis, 'g', 12);
}

QList<qsizetype> spacedLabels(const QList<double> &centres,
                              const QList<double> &widths,
                              double minSpacing,
                              double gap)
{
    QList<qsizetype> drawn;
    for (qsizetype i = 0; i < centres.size(); ++i) {
        if (!drawn.isEmpty()) {
            const qsizetype last = drawn.constLast();
            // Measured against the last label drawn, not the last one looked at; the first label
            // is always drawn.
            const double apart = centres.at(i) - centres.at(last);
            const double between = apart - (widths.at(i) + widths.at(last)) / 2;
            if (apart < minSpacing || between < gap)
                continue;
        }
        drawn.append(i);
    }
    return drawn;
}

} // namespace tamrik
