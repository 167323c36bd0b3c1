#pragma once

#include <QString>

class QGuiApplication;

namespace tamrik {

// Fixed when the program is built; the Windows version record (app/tamrik.rc) repeats them.
inline const QString kProductName = QStringLiteral("TAMRIK");
inline const QString kAppVersion = QStringLiteral("1.0.7");
// Also the credential-store service name.
inline const QString kAppIdentifier = QStringLiteral("com.tamrik.app");
inline const QString kAppDescription = QStringLiteral("TAMRIK \u2013 Gold Sales Management");

void applyAppIdentity(QGuiApplication &app);

} // namespace tamrik
