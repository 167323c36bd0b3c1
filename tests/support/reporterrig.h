#pragma once

#include "core/errors/clienterrorreporter.h"
#include "core/errors/diagnosticlog.h"
#include "tests/support/clientrig.h"
#include "tests/support/scriptedserver.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace tamrik::test {

// The client core with a reporter, against a server that takes reports.
struct ReporterRig
{
    ReporterRig()
        : rig(server.baseUrl())
        , log(logFolder.filePath("logs/tamrik.log"))
        , reporter(rig.transport, rig.session, log)
    {
        server.on("POST", "/client-errors", CannedAnswer{204});
        rig.transport.setDeviceIdentity(DeviceIdentity{"dev-9", {}, {}, {}});
        reporter.setAppVersion("1.0.7");
    }

    void signIn() { rig.session.saveSession(SessionRecord{"access-7", "refresh-7", std::nullopt}); }
    QList<QJsonObject> reports() const
    {
        QList<QJsonObject> bodies;
        for (const CapturedRequest &request : server.requests()) {
            if (request.path == "/client-errors")
                bodies.append(QJsonDocument::fromJson(request.body).object());
        }
        return bodies;
    }
    QString logText() const
    {
        QFile file(log.filePath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    ScriptedServer server;
    ClientRig rig;
    QTemporaryDir logFolder;
    DiagnosticLog log;
    ClientErrorReporter reporter;
};

} // namespace tamrik::test
