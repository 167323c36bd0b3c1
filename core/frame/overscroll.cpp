/*
 * Moves the offset against the wheel and clamps it, so setOffset also keeps it within ±kLimit.
 */
#include "core/frame/overscroll.h"

#include <algorithm>
#include <cmath>

namespace tamrik {

double Overscroll::push(double wheelDistance)
{
    // For example, from 0 a push of 120 moves to −6, and a second push moves to about −9.43.
    const double damping = 1 - std::abs(m_offset) / kLimit;
    setOffset(m_offset - wheelDistance * kFollow * damping);
    return m_offset;
}

void Overscroll::setOffset(double offset)
{
    m_offset = std::clamp(offset, -kLimit, kLimit);
}

} // namespace tamrik
