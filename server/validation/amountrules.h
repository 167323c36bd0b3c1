#pragma once

#include "core/fieldlimits.h"

#include <QString>

#include <optional>

namespace tamrik::server {

// Restored rows: an amount of money in pesewas from `least` up to the ceiling of
// core/fieldlimits.h (its negative may go as far down
// when `least` allows). Gives the message for a value outside, or nothing.
std::optional<QString> checkAmountPesewas(qint64 pesewas, qint64 least);
// A weight in milligrams from `least` up to the ceiling.
std::optional<QString> checkWeightMg(qint64 milligrams, qint64 least);

} // namespace tamrik::server
