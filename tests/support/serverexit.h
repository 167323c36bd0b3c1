#pragma once

#include <QByteArray>
#include <QProcess>

#include <cstdio>

namespace tamrik::test {

// The end of a server's log that requireCleanExit shows: room for a sanitizer's report.
inline constexpr qsizetype kServerLogShownBytes = 64 * 1024;

// Fails the test program when a tamrik-server process it ran did not end cleanly, showing the end
// of its log. A fault the sanitizers find in the server ends it with a report and a non-zero code
// (a leak only as it exits), which the test talking to it could otherwise pass over.
inline void requireCleanExit(const QProcess &process, const QByteArray &log)
{
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return;
    const QByteArray shown = log.right(kServerLogShownBytes);
    std::fwrite(shown.constData(), 1, static_cast<size_t>(shown.size()), stderr);
    if (process.exitStatus() == QProcess::CrashExit)
        qFatal("tamrik-server crashed");
    qFatal("tamrik-server ended with code %d", process.exitCode());
}

} // namespace tamrik::test
