#pragma once

class QCoreApplication;

namespace tamrik {

// Starts the program file again with the same arguments, then ends this process; throws when
// the new process cannot be started. The program file is looked up again, so an update swapped
// in under the same path is what starts.
void restartProgram(QCoreApplication &app);

} // namespace tamrik
