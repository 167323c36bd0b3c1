#pragma once

#include <QtGlobal>

namespace tamrik {

// The largest whole number a double holds exactly (2^53 - 1); an average beyond it is refused.
inline constexpr qint64 kLargestExactInteger = (qint64(1) << 53) - 1;

// Pesewas per gram of gold that cost costPesewas and weighs weightMg: cost × 1000 ÷ weight,
// computed exactly and rounded to the nearest pesewa with a half away from zero. Throws
// std::domain_error("Division by zero") for no weight and std::overflow_error("Amount is too
// large") for a result beyond kLargestExactInteger either way.
qint64 averageCostPerGram(qint64 costPesewas, qint64 weightMg);

} // namespace tamrik
