#pragma once

#include <memory>

namespace tamrik {

class HardwareProbe;

// The probe of the platform the program runs on.
std::unique_ptr<HardwareProbe> makeHardwareProbe();

} // namespace tamrik
