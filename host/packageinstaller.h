#pragma once

#include <QByteArray>
#include <QString>

#include <stdexcept>

namespace tamrik {

// Puts a verified update package in place of the installed program. Runs on a worker thread;
// throws when the package cannot be installed, leaving the installed program as it was.
class PackageInstaller
{
public:
    virtual ~PackageInstaller() = default;

    // packageName is the last part of the package's address (it tells the installer kind).
    virtual void install(const QByteArray &package, const QString &packageName) = 0;
};

// Ends an update step that cannot go on, with why, for the updater to report.
[[noreturn]] inline void failUpdate(const QString &why)
{
    throw std::runtime_error(why.toStdString());
}

} // namespace tamrik
