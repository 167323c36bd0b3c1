#include "stock/averagecost.h"

#include <stdexcept>

namespace tamrik {

namespace {

// A product of a 64-bit amount and 1000 needs more than 64 bits.
__extension__ using Wide = __int128;

Wide magnitude(Wide value)
{
    return value < 0 ? -value : value;
}

} // namespace

qint64 averageCostPerGram(qint64 costPesewas, qint64 weightMg)
{
    if (weightMg == 0)
        throw std::domain_error("Division by zero");
    const Wide a = magnitude(Wide(costPesewas) * 1000);
    const Wide b = magnitude(Wide(weightMg));
    // Half away from zero on magnitudes: floor((2a + b) / 2b).
    const Wide quotient = (2 * a + b) / (2 * b);
    if (quotient > kLargestExactInteger)
        throw std::overflow_error("Amount is too large");
    const bool negative = (costPesewas < 0) != (weightMg < 0);
    return negative ? -qint64(quotient) : qint64(quotient);
}

} // namespace tamrik
