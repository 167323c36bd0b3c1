#pragma once

namespace tamrik {

class ClientErrorReporter;
class DiagnosticLog;

// Installs what catches the failures that escape everything else: a terminate handler that
// writes the fatal failure to the log before the program ends, and a wait at shutdown for
// reports still on their way. Exceptions escaping event handlers and slots are caught by
// GuardedApplication; failed background work by reportFailures().
void installErrorHandlers(ClientErrorReporter &reporter, DiagnosticLog &log);

} // namespace tamrik
