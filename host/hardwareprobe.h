#pragma once

#include <QByteArray>

namespace tamrik {

// Reads the computer's BIOS serial and first physical network adapter as one line of raw
// output "serial|mac", the shape the Windows probe prints. Called on a worker thread; may block.
// An empty result means nothing could be read.
class HardwareProbe
{
public:
    virtual ~HardwareProbe() = default;
    virtual QByteArray rawOutput() = 0;
};

} // namespace tamrik
