#pragma once

#include <QString>

#include <optional>

namespace tamrik {

// Business ceilings on a single amount and a single weight: far above any one deal, and far
// enough inside 64 bits that sums over a company's whole history cannot overflow.
inline constexpr qint64 kLargestAmountPesewas = 100'000'000'000; // GH₵ 1,000,000,000.00
inline constexpr qint64 kLargestWeightMg = 1'000'000'000;        // one tonne

// An amount of money in pesewas from `least` up to the ceiling (its negative may go as far down
// when `least` allows). Gives the message for a value outside, or nothing.
std::optional<QString> checkAmountPesewas(qint64 pesewas, qint64 least);
// A weight in milligrams from `least` up to the ceiling.
std::optional<QString> checkWeightMg(qint64 milligrams, qint64 least);

} // namespace tamrik
