/*
 * Relaunches the program file detached and quits this process only after the launch succeeds.
 */
#include "host/restart.h"

#include <QCoreApplication>
#include <QProcess>

#include <stdexcept>

namespace tamrik {

void restartProgram(QCoreApplication &app)
{
    // mid(1) drops the program name that heads the argument list.
    if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), app.arguments().mid(1)))
        throw std::runtime_error("the program could not be started again");
    app.quit();
}

} // namespace tamrik
