#pragma once

#include "host/hostupdater.h"

#include <memory>

namespace tamrik {

class PackageInstaller;

// Fixed when the program is built: the maker's update server (when one is set), then the
// company server, the built-in public key, this platform and the program's version.
UpdaterSettings builtInUpdaterSettings(const QString &apiBaseUrl);

// The installer of this platform for the running program.
std::unique_ptr<PackageInstaller> makePackageInstaller();

} // namespace tamrik
