#pragma once

#include "host/hardwareprobe.h"

namespace tamrik::test {

// Answers the same raw "serial|mac" line every time.
class FixedHardwareProbe final : public HardwareProbe
{
public:
    explicit FixedHardwareProbe(QByteArray output = {})
        : m_output(std::move(output))
    {}

    QByteArray rawOutput() override { return m_output; }
    void setOutput(const QByteArray &output) { m_output = output; }

private:
    QByteArray m_output;
};

} // namespace tamrik::test
