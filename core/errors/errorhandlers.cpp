/*
 * Wires up the last-resort failure paths. installErrorHandlers stores the log in a file-level
 * pointer and installs logAndAbort as the terminate handler, which writes one "[uncaught]" entry
 * and then aborts. When an application object exists, its aboutToQuit signal gives the reporter up
 * to kShutdownWaitMs to finish pending reports.
 */
#include "core/errors/errorhandlers.h"

#include "core/errors/clienterror.h"
#include "core/errors/clienterrorreporter.h"
#include "core/errors/diagnosticlog.h"

#include <QCoreApplication>

#include <cstdlib>
#include <exception>

namespace tamrik {

namespace {

constexpr int kShutdownWaitMs = 3000;

// std::set_terminate takes a plain function, so the log it writes to has to be reachable here.
DiagnosticLog *g_terminateLog = nullptr;

[[noreturn]] void logAndAbort()
{
    if (g_terminateLog) {
        // Null when terminate was reached with no exception in flight, for example through a
        // direct std::terminate call; the entry then reads "terminate called".
        const std::exception_ptr error = std::current_exception();
        g_terminateLog->write(
            QStringLiteral("[uncaught] ")
            + (error ? describeError(error).message : QStringLiteral("terminate called")));
    }
    std::abort();
}

} // namespace

void installErrorHandlers(ClientErrorReporter &reporter, DiagnosticLog &log)
{
    g_terminateLog = &log;
    std::set_terminate(&logAndAbort);
    // Without an application object, no shutdown wait is connected.
    if (auto *app = QCoreApplication::instance()) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, &reporter, [&reporter] {
            reporter.finishPending(kShutdownWaitMs);
        });
    }
}

} // namespace tamrik
