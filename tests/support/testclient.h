#pragma once

#include "core/clientservices.h"
#include "tests/support/fixedhardwareprobe.h"
#include "tests/support/memorycredentialstore.h"
#include "tests/support/testhost.h"

#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantHash>
#include <QWidget>

namespace tamrik::test {

struct TestClientOptions
{
    // Who the router takes to be signed in; none: the server's answer, as in the program.
    AuthState *signedIn = nullptr;
    // Preferences stored before the client starts (the zoom of an earlier run, for example).
    QVariantHash preferences = {};
    // What "Reload" does.
    std::function<void()> reload = {};
};

// A loopback address where nothing listens, for clients whose test never reaches a server.
inline const QString kNowhere = QStringLiteral("http://127.0.0.1:1");

// The whole client wired as the program wires it (ClientServices), over the in-memory host and
// preferences in a temporary folder, against a base URL of the test's choosing; with the ways a
// test reads and drives the screen on show.
class TestClient
{
public:
    TestClient(const QString &baseUrl, RouteTable routes, const TestClientOptions &options = {});
    TestClient(const TestClient &) = delete;
    TestClient &operator=(const TestClient &) = delete;

    QWidget *page() const { return router.page(); }
    template<typename T>
    T *find(const QString &name) const
    {
        return page() ? page()->findChild<T *>(name) : nullptr;
    }

    // Clears the field and types into it as a person would.
    void type(const QString &field, const QString &text) const;
    // Clicks the button, which must be on show.
    void press(const QString &button) const;
    bool shows(const QString &name) const;
    // Every visible label of the screen.
    QStringList texts() const;
    // The placeholder screen's name, or empty when another screen shows.
    QString screen() const;
    QStringList noticeTexts() const;

    MemoryCredentialStore store;
    FixedHardwareProbe probe;
    TestHost host;
    QTemporaryDir dir;
    QSettings settings;
    ClientServices services;
    AppContext &context;
    Router &router;
    AuthProvider &auth;
    HttpTransport &transport;
    Session &session;
    ApiClient &api;
    ReadCache &cache;
    Notices &notices;
    ClientErrorReporter &reporter;
    Appearance &appearance;
};

} // namespace tamrik::test
