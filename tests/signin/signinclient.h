#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "core/frame/appview.h"
#include "core/session/startuploads.h"
#include "host/hostcommanderror.h"
#include "signin/signinlayout.h"
#include "signin/signinroutes.h"
#include "tests/support/manualclock.h"
#include "tests/support/scriptedserver.h"
#include "tests/support/standinroutes.h"
#include "tests/support/testclient.h"

namespace tamrik::test {

inline constexpr int kWait = 15000;

// What the sign-in client stands on, made before the client itself: the scripted server, a
// browser that only records the addresses it was asked to open and a clock the test moves by hand.
struct SignInHost
{
    ScriptedServer server;
    std::shared_ptr<::ManualClock> clock = std::make_shared<::ManualClock>();
    QStringList opened;
    bool nothingOpens = false; // as on a computer without a browser
};

// The whole client against the scripted server (or a real one at baseUrl), shown in a window.
struct SignInClient : SignInHost, TestClient
{
    explicit SignInClient(const QString &baseUrl = {})
        : TestClient(baseUrl.isEmpty() ? server.baseUrl() : baseUrl,
                     routes(static_cast<SignInHost &>(*this)))
        , view(router)
    {}

    static RouteTable routes(SignInHost &host)
    {
        RouteTable table;
        tamrik::test::registerStandInRoutes(table);
        registerSignInRoutes(table,
                             HandoffHost{[&host](const QString &address) {
                                             if (host.nothingOpens)
                                                 return failedHostCommand<void>(
                                                     QStringLiteral("xdg-open is missing"));
                                             host.opened.append(address);
                                             return QtFuture::makeReadyFuture();
                                         },
                                         host.clock});
        return table;
    }

    void start(const QString &first)
    {
        QFuture<void> loads = services.loadStored();
        QTRY_VERIFY(loads.isFinished());
        auth.start().waitForFinished();
        QTRY_VERIFY(!auth.isLoading());
        router.start(context, Location::parse(first));
        view.resize(1200, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    QString subtitle() const
    {
        auto *layout = find<SignInLayout>(QString());
        return layout ? layout->subtitle() : QString();
    }

    QJsonObject lastBody(const QByteArray &path) const
    {
        const QList<CapturedRequest> sent = server.requests();
        for (auto it = sent.crbegin(); it != sent.crend(); ++it) {
            if (it->path == path)
                return QJsonDocument::fromJson(it->body).object();
        }
        return {};
    }

    AppView view;
};

} // namespace tamrik::test
