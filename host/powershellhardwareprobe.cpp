/*
 * Runs a one-shot PowerShell command synchronously and returns its standard output unparsed. Any
 * failure to start, finish in time or exit cleanly gives an empty array instead.
 */
#include "host/powershellhardwareprobe.h"

#include <QProcess>
#include <QStringList>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace tamrik {

namespace {
constexpr char kScript[] = "$s=(Get-CimInstance Win32_BIOS).SerialNumber;"
                           "                       "
                           "$m=(Get-NetAdapter -Physical -ErrorAction SilentlyContinue | "
                           "Sort-Object ifIndex | Select-Object -First 1).MacAddress;"
                           "                       "
                           "Write-Output \"$s|$m\"";
// Compilation fails if the script text changes length without this value being updated.
static_assert(sizeof(kScript) - 1 == 229);
} // namespace

QByteArray PowerShellHardwareProbe::rawOutput()
{
    QProcess process;
#ifdef Q_OS_WIN
    // The child is created without a console window, so nothing flashes on screen.
    process.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments *args) { args->flags |= CREATE_NO_WINDOW; });
#endif
    process.start(QStringLiteral("powershell"),
                  {QStringLiteral("-NoProfile"),
                   QStringLiteral("-NonInteractive"),
                   QStringLiteral("-Command"),
                   QString::fromLatin1(kScript)});
    // Starting and finishing each wait up to kTimeoutMs, so the probe can block for up to twice
    // that.
    if (!process.waitForStarted(kTimeoutMs))
        return {};
    if (!process.waitForFinished(kTimeoutMs)) {
        // A hung process is killed, then waited on so it is reaped before returning.
        process.kill();
        process.waitForFinished();
        return {};
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return {};
    return process.readAllStandardOutput();
}

} // namespace tamrik
