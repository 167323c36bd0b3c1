/*
 * Picks the hardware probe at compile time: the PowerShell probe on Windows and the sysfs probe on
 * every other platform.
 */
#include "host/hardwareprobefactory.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include "host/powershellhardwareprobe.h"
#else
#include "host/sysfshardwareprobe.h"
#endif

namespace tamrik {

std::unique_ptr<HardwareProbe> makeHardwareProbe()
{
#ifdef Q_OS_WIN
    return std::make_unique<PowerShellHardwareProbe>();
#else
    return std::make_unique<SysfsHardwareProbe>();
#endif
}

} // namespace tamrik
