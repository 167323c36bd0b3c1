#pragma once

namespace tamrik {

// How far the content follows a wheel that pushes beyond its top or bottom edge: each push adds
// the wheel distance × kFollow against the wheel's direction, damped by 1 − |offset| ÷ kLimit,
// and the offset stays within ±kLimit pixels.
class Overscroll
{
public:
    static constexpr double kLimit = 14;
    static constexpr double kFollow = 0.05;

    double offset() const { return m_offset; }
    // wheelDistance is positive when the wheel scrolls down; gives the new offset.
    double push(double wheelDistance);
    void setOffset(double offset);

private:
    double m_offset = 0;
};

} // namespace tamrik
