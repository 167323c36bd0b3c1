/*
 * Prices gold lots and formats their figures. Refined readings are rounded to hundredths of a
 * gram, then turned into density, karat and a price factor, each truncated by truncate2, and the
 * amount is floored to whole cedis. Any result that cannot be valued or held in 64 bits comes back
 * empty. The text helpers share readingsTotalWith, which wraps the weights in optional markup.
 */
#include "trade/valuation.h"

#include "core/formats.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Grams to the nearest hundredth, a half rounding up: 12,345 mg counts as 12.35 g.
double gramsToHundredth(qint64 milligrams)
{
    return std::round(static_cast<double>(milligrams) / 10) / 100;
}

bool isReferenceCharacter(QChar ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z') || ch == u'*' || ch == u'~'
           || ch == u'$' || ch == u'=';
}

// Letters that are easily misread are shown as the one character they could be confused with.
QChar unambiguous(QChar ch)
{
    switch (ch.unicode()) {
    case u'I':
    case u'L':
        return u'1';
    case u'O':
        return u'0';
    case u'U':
        return u'V';
    default:
        return ch;
    }
}

} // namespace

std::optional<RefinedValuation> priceRefined(qint64 topMg, qint64 bottomMg, qint64 ratePesewas)
{
    // The bottom reading must be strictly below the top one; equal readings would give density 1.
    if (topMg <= 0 || bottomMg <= 0 || bottomMg >= topMg)
        return std::nullopt;
    const double topG = gramsToHundredth(topMg);
    const double bottomG = gramsToHundredth(bottomMg);
    // Readings under 5 mg pass the check above but round to 0.00 g (4 mg gives round(0.4)/100 =
    // 0), so they are refused here before dividing by bottomG.
    if (topG <= 0 || bottomG <= 0)
        return std::nullopt;

    RefinedValuation valuation;
    valuation.pounds = truncate2(topG / kGramsPerPound);
    valuation.density = truncate2(topG / bottomG);
    // Example: top 76,200 mg and bottom 4,200 mg give density 18.14, karat (7.63 × 52.838) / 18.14
    // = 22.22, karatUsed 22.06, factor 0.95913 and pounds 9.83; at a rate of 100,000 pesewas that
    // is 942,825, floored to 942,800.
    valuation.karat
        = truncate2(((valuation.density - kSilverDensity) * kKaratScale) / valuation.density);
    valuation.karatUsed = truncate2(valuation.karat * kKaratAllowance);
    valuation.factor = valuation.karatUsed / kReferenceKarat;
    valuation.abovePure = valuation.density > kPureGoldDensity;
    const std::optional<qint64> amount
        = floorToCedi(static_cast<double>(ratePesewas) * valuation.factor * valuation.pounds);
    if (!amount)
        return std::nullopt;
    valuation.amountPesewas = *amount;
    return valuation;
}

std::optional<UnrefinedValuation> priceUnrefined(qint64 weightMg, qint64 ratePesewas)
{
    if (weightMg <= 0)
        return std::nullopt;
    UnrefinedValuation valuation;
    valuation.gramDivision = static_cast<double>(weightMg) / 1000 / kGramsPerDivision;
    const std::optional<qint64> amount
        = floorToCedi(static_cast<double>(ratePesewas) * valuation.gramDivision);
    if (!amount)
        return std::nullopt;
    valuation.amountPesewas = *amount;
    return valuation;
}

int stockKaratOf(double karat)
{
    // Rounds half up, then clamps: 22.5 goes to 23, a negative karat to 1 and 25.3 to 24.
    return static_cast<int>(std::clamp(std::floor(karat + 0.5), 1.0, 24.0));
}

double truncate2(double value)
{
    double hundredths = value * 100;
    // The 1e-9 nudge keeps 0.29 × 100 = 28.999999999999996 from truncating to 0.28; negatives move
    // toward zero the same way.
    hundredths = hundredths < 0 ? std::ceil(hundredths - 1e-9) : std::floor(hundredths + 1e-9);
    return hundredths / 100;
}

std::optional<qint64> floorToCedi(double pesewas)
{
    // 2^63 is exact as a double; converting anything outside [-2^63, 2^63) is undefined.
    constexpr double kPastLargest = 0x1p63;
    const double floored = std::floor(pesewas / 100) * 100;
    // A NaN fails both comparisons and so also returns none.
    if (!(floored >= -kPastLargest && floored < kPastLargest))
        return std::nullopt;
    return static_cast<qint64>(floored);
}

QString formatReference(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar ch : text.toUpper()) {
        if (isReferenceCharacter(ch))
            kept += unambiguous(ch);
    }
    // Only a nine-character result is grouped 4-4-1; any other length comes back ungrouped, so
    // "ab-cd" gives "ABCD".
    if (kept.size() != 9)
        return kept;
    return kept.left(4) + u'-' + kept.mid(4, 4) + u'-' + kept.right(1);
}

namespace {

QString readingsTotalWith(
    int refinedCount, qint64 topMg, qint64 bottomMg, const QString &before, const QString &after)
{
    // The lot count takes a plural s for every count but 1, so 0 reads "0 refined lots".
    return u"Top "_s + before + gramsText(topMg) + after + u" \u00B7 Bottom "_s + before
           + gramsText(bottomMg) + after + u" ("_s + QString::number(refinedCount)
           + u" refined lot"_s + (refinedCount == 1 ? QString() : QStringLiteral("s")) + u')';
}

} // namespace

QString gramsText(qint64 milligrams)
{
    // Integer division truncates toward zero, so adding ±5 first rounds halves away from zero:
    // 12,345 mg gives 1,235 hundredths and −12,345 gives −1,235 before formatAmount renders them.
    const qint64 half = milligrams < 0 ? -5 : 5;
    return formatAmount((milligrams + half) / 10) + u" g"_s;
}

QString readingsTotalText(int refinedCount, qint64 topMg, qint64 bottomMg)
{
    return readingsTotalWith(refinedCount, topMg, bottomMg, {}, {});
}

QString readingsTotalHtml(int refinedCount, qint64 topMg, qint64 bottomMg)
{
    return readingsTotalWith(refinedCount, topMg, bottomMg, u"<b>"_s, u"</b>"_s);
}

} // namespace tamrik
