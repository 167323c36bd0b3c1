#pragma once

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "core/appcontext.h"
#include "core/auth/authprovider.h"
#include "core/frame/appview.h"
#include "core/router/page.h"
#include "core/router/placeholderpage.h"
#include "core/router/placeholderroutes.h"
#include "core/router/router.h"
#include "core/saving/notices.h"
#include "core/saving/readcache.h"
#include "core/session/startuploads.h"
#include "core/shell/shell.h"
#include "core/ui/appearance.h"
#include "host/hostcommanderror.h"
#include "signin/signinlayout.h"
#include "signin/signinroutes.h"
#include "tests/host/manualclock.h"
#include "tests/support/clientrig.h"
#include "tests/support/scriptedserver.h"

namespace tamrik::test {

inline constexpr int kWait = 15000;

// The whole client against a scripted server, shown in a window, with a browser that only
// records the addresses it was asked to open and a clock the test moves by hand.
struct SignInClient
{
    // Against the scripted server, or against a real server at baseUrl.
    explicit SignInClient(const QString &baseUrl = {})
        : rig(baseUrl.isEmpty() ? server.baseUrl() : baseUrl)
        , settings(dir.filePath(QStringLiteral("preferences.ini")), QSettings::IniFormat)
        , auth(rig.api, rig.session, cache)
        , shell(settings)
        , router(routes(), auth)
        , context{.router = router,
                  .auth = auth,
                  .shell = shell,
                  .appearance = appearance,
                  .api = &rig.api,
                  .session = &rig.session,
                  .cache = &cache,
                  .notices = &notices,
                  .authProvider = &auth}
        , view(router)
    {}

    RouteTable routes()
    {
        RouteTable table;
        registerPlaceholderRoutes(table);
        registerSignInRoutes(table,
                             HandoffHost{[this](const QString &address) {
                                             if (nothingOpens)
                                                 return failedHostCommand<void>(
                                                     QStringLiteral("xdg-open is missing"));
                                             opened.append(address);
                                             return QtFuture::makeReadyFuture();
                                         },
                                         clock});
        return table;
    }

    void start(const QString &first)
    {
        QFuture<void> loads = startUpLoads(rig.session, rig.transport, rig.host.runner());
        QTRY_VERIFY(loads.isFinished());
        auth.start().waitForFinished();
        QTRY_VERIFY(!auth.isLoading());
        router.start(context, Location::parse(first));
        view.resize(1200, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    template<typename T>
    T *find(const QString &name) const
    {
        return router.page() ? router.page()->findChild<T *>(name) : nullptr;
    }

    void type(const QString &field, const QString &text)
    {
        auto *edit = find<QLineEdit>(field);
        QVERIFY2(edit != nullptr, qPrintable(field));
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    void press(const QString &button)
    {
        auto *target = find<QPushButton>(button);
        QVERIFY2(target != nullptr, qPrintable(button));
        QVERIFY2(target->isVisible(), qPrintable(button));
        QTest::mouseClick(target, Qt::LeftButton);
    }

    bool shows(const QString &name) const
    {
        auto *widget = find<QWidget>(name);
        return widget != nullptr && widget->isVisible();
    }

    // Every visible text of the screen.
    QStringList texts() const
    {
        QStringList all;
        if (router.page() == nullptr)
            return all;
        for (const QLabel *label : router.page()->findChildren<QLabel *>()) {
            if (label->isVisible())
                all.append(label->text());
        }
        return all;
    }

    QString subtitle() const
    {
        auto *layout = find<SignInLayout>(QString());
        return layout ? layout->subtitle() : QString();
    }

    QString screen() const
    {
        auto *placeholder = qobject_cast<PlaceholderPage *>(router.page());
        return placeholder ? placeholder->screenName() : QString();
    }

    QStringList noticeTexts() const
    {
        QStringList all;
        for (const Notice &notice : notices.visible())
            all.append(notice.text);
        return all;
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

    ScriptedServer server;
    ClientRig rig;
    QTemporaryDir dir;
    QSettings settings;
    ReadCache cache;
    Notices notices;
    AuthProvider auth;
    Shell shell;
    Appearance appearance;
    std::shared_ptr<::ManualClock> clock = std::make_shared<::ManualClock>();
    QStringList opened;
    bool nothingOpens = false; // as on a computer without a browser
    Router router;
    AppContext context;
    AppView view;
};

} // namespace tamrik::test
