#pragma once

#include "host/hardwareprobe.h"

namespace tamrik {

// Windows probe: asks PowerShell for the BIOS serial and the first physical adapter's MAC.
// A PowerShell that hangs is killed after kTimeoutMs so start-up is never held.
class PowerShellHardwareProbe final : public HardwareProbe
{
public:
    static constexpr int kTimeoutMs = 10000;

    QByteArray rawOutput() override;
};

} // namespace tamrik
