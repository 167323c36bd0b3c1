#pragma once

#include <QString>

#include <optional>

// How gold is priced from its readings and the Gold Board rate, and how record numbers and summed
// readings are shown. Pure functions: the buy-gold screen runs them on every keystroke and the
// server records purchases with them.
namespace tamrik {

inline constexpr double kGramsPerPound = 7.75;
inline constexpr double kSilverDensity = 10.51;
inline constexpr double kKaratScale = 52.838;
// Share of the measured karat that is paid for (a 0.7 per cent deduction).
inline constexpr double kKaratAllowance = 0.993;
// The karat used at which the price factor is 1.
inline constexpr double kReferenceKarat = 23;
// Highest density accepted; above it the readings are "above pure gold".
inline constexpr double kPureGoldDensity = 19.32;
inline constexpr double kGramsPerDivision = 8;

struct RefinedValuation
{
    double pounds = 0;    // top grams ÷ 7.75, truncated to 2 decimals
    double density = 0;   // top grams ÷ bottom grams, truncated to 2 decimals
    double karat = 0;     // measured karat, 2 decimals; may be negative or above 24
    double karatUsed = 0; // karat × 0.993, truncated to 2 decimals
    bool abovePure = false;
    double factor = 0;        // karat used ÷ 23, not rounded
    qint64 amountPesewas = 0; // a whole number of cedis; may be 0 or negative
};

struct UnrefinedValuation
{
    double gramDivision = 0; // grams ÷ 8, not rounded
    qint64 amountPesewas = 0;
};

// Refined gold from its top and bottom readings; none when they cannot be valued (a reading not
// above 0 or under 5 mg, bottom not below top, or a value past what 64 bits hold).
std::optional<RefinedValuation> priceRefined(qint64 topMg, qint64 bottomMg, qint64 ratePesewas);
// Unrefined gold by weight alone; none when there is no weight or its value is past 64 bits.
std::optional<UnrefinedValuation> priceUnrefined(qint64 weightMg, qint64 ratePesewas);

// The whole karat, 1 to 24, under which a refined lot goes into stock.
int stockKaratOf(double karat);
// Toward zero to whole hundredths, absorbing floating-point error just short of the next one.
double truncate2(double value);
// Down to a whole cedi, toward minus infinity; none when that is not a finite number that a
// 64-bit integer holds.
std::optional<qint64> floorToCedi(double pesewas);

// The display form of a receipt number, reference or customer number: "ABCD-EFGH-J".
QString formatReference(const QString &text);
// Grams with exactly two decimals, grouped, then " g", whatever the weight unit: "76.20 g"; halves
// round away from zero.
QString gramsText(qint64 milligrams);
// "Top 76.20 g · Bottom 4.20 g (3 refined lots)", always in grams.
QString readingsTotalText(int refinedCount, qint64 topMg, qint64 bottomMg);
// The same line as rich text, with both weights in bold.
QString readingsTotalHtml(int refinedCount, qint64 topMg, qint64 bottomMg);

} // namespace tamrik
