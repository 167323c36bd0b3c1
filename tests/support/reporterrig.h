/*
 * Sets up a ScriptedClient with no routes whose server accepts every report posted to
 * /client-errors, with a fixed device identity and app version. It adds helpers to sign in, read
 * back the reports sent and read the client's log file.
 */
#pragma once

#include "tests/support/scriptedclient.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace tamrik::test {

// The client with its reporter, against a server that takes reports.
struct ReporterRig : ScriptedClient
{
    ReporterRig()
        : ScriptedClient({})
    {
        server.on("POST", "/client-errors", CannedAnswer{204});
        transport.setDeviceIdentity(DeviceIdentity{"dev-9", {}, {}, {}});
        reporter.setAppVersion("1.0.7");
    }

    void signIn() { session.saveSession(SessionRecord{"access-7", "refresh-7", std::nullopt}); }
    QList<QJsonObject> reports() const
    {
        QList<QJsonObject> bodies;
        for (const CapturedRequest &request : requests("/client-errors"))
            bodies.append(QJsonDocument::fromJson(request.body).object());
        return bodies;
    }
    QString logText()
    {
        QFile file(services.log().filePath());
        // Gives an empty string when the log file cannot be opened.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

} // namespace tamrik::test
