#pragma once

#include "host/hardwareprobe.h"

#include <QString>

namespace tamrik {

// Linux probe: the DMI product serial (readable by root only on most systems) and the MAC of the
// physical network adapter with the lowest interface index. Virtual adapters (bridges, tunnels,
// containers' veth pairs, loopback) have no "device" link in sysfs and are skipped.
class SysfsHardwareProbe final : public HardwareProbe
{
public:
    // sysRoot is the folder mounted as /sys; tests point it at a tree of their own.
    explicit SysfsHardwareProbe(QString sysRoot = QStringLiteral("/sys"));

    QByteArray rawOutput() override;

private:
    QByteArray productSerial() const;
    QByteArray firstPhysicalMac() const;

    QString m_sysRoot;
};

} // namespace tamrik
