#include "host/appidentity.h"

#include <QGuiApplication>

namespace tamrik {

void applyAppIdentity(QGuiApplication &app)
{
    app.setApplicationName(kProductName);
    app.setApplicationDisplayName(kProductName);
    app.setApplicationVersion(kAppVersion);
    app.setDesktopFileName(kAppIdentifier);
    // Qt has no field for it; kept beside the others for the About dialog and error reports.
    app.setProperty("applicationDescription", kAppDescription);
}

} // namespace tamrik
