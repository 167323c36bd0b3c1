#pragma once

#include "host/packageinstaller.h"

namespace tamrik {

// Windows: runs the installer package in passive mode (it shows its progress but asks nothing)
// and waits for it to finish. An .msi goes through msiexec; an .exe is run itself.
class WindowsInstaller final : public PackageInstaller
{
public:
    void install(const QByteArray &package, const QString &packageName) override;
};

} // namespace tamrik
