/*
 * Reads the system's animation preference synchronously, answering false whenever the setting
 * cannot be read.
 */
#include "host/reducedmotion.h"

#include <QProcess>
#include <QStandardPaths>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace tamrik {

bool systemPrefersReducedMotion()
{
#ifdef Q_OS_WIN
    BOOL animate = TRUE;
    // If the query fails, animations are assumed to be wanted.
    if (!SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &animate, 0))
        return false;
    return !animate;
#else
    // gsettings answers in a few milliseconds; a desktop that takes longer is treated as silent.
    constexpr int kGsettingsTimeoutMs = 1000;
    const QString gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    // Without gsettings on the path, no preference is assumed.
    if (gsettings.isEmpty())
        return false;
    QProcess process;
    process.start(gsettings,
                  {QStringLiteral("get"),
                   QStringLiteral("org.gnome.desktop.interface"),
                   QStringLiteral("enable-animations")});
    if (!process.waitForFinished(kGsettingsTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return false;
    }
    // Only an exit code of 0 with output exactly "false" counts as reduced motion.
    return process.exitCode() == 0 && process.readAllStandardOutput().trimmed() == "false";
#endif
}

} // namespace tamrik
