#pragma once

#include <chrono>
#include <functional>

namespace tamrik {

// Milliseconds on a clock that never goes back; tests pass one they move by hand.
using MonotonicClock = std::function<std::chrono::milliseconds()>;

inline MonotonicClock steadyClock()
{
    return [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now().time_since_epoch());
    };
}

} // namespace tamrik
