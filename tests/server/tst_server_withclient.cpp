#include "core/frame/framestatusbar.h"
#include "core/roles.h"
#include "core/shell/usertexts.h"
#include "tests/server/serverharness.h"
#include "tests/signin/signinclient.h"

#include <QDateTime>
#include <QTest>

using namespace tamrik;
using namespace tamrik::test;

namespace {

// The whole client with the frame as the program shows it, talking to a server of this process.
struct FramedClient : SignInHost, TestClient
{
    explicit FramedClient(const ServerHarness &server)
        : TestClient(QStringLiteral("http://127.0.0.1:%1").arg(server.port()),
                     SignInClient::routes(*this))
        , view(context, FrameHost{.reducedMotion = true})
    {}

    void start()
    {
        QFuture<void> loads = services.loadStored();
        QTRY_VERIFY(loads.isFinished());
        auth.start();
        QTRY_VERIFY(!auth.isLoading());
        router.start(context, Location::parse(QStringLiteral("/login")));
        view.resize(1280, 800);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    AppView view;
};

} // namespace

// The company server and the client in one program: the server listens on a loopback port of
// this process and a person signs in to it on the client's sign-in screen.
class TestServerWithClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void personSignsInAndTheFrameShowsThem_data();
    void personSignsInAndTheFrameShowsThem();
    void wrongPasswordKeepsTheSignInScreen();
};

void TestServerWithClient::personSignsInAndTheFrameShowsThem_data()
{
    QTest::addColumn<QString>("role");
    QTest::addColumn<Role>("expected");
    QTest::addRow("administrator") << QStringLiteral("admin") << Role::Admin;
    QTest::addRow("staff member") << QStringLiteral("staff") << Role::Staff;
    QTest::addRow("viewer") << QStringLiteral("viewer") << Role::Viewer;
}

void TestServerWithClient::personSignsInAndTheFrameShowsThem()
{
    QFETCH(QString, role);
    QFETCH(Role, expected);
    ServerHarness server(Backend::Sqlite);
    // The client judges a session's expiry by the real time, so the server's clock starts there.
    server.clock().advanceMs(QDateTime::currentMSecsSinceEpoch() - server.clock().nowMs());
    const Account admin = server.newCompany(QStringLiteral("together"));
    const QString fullName
        = role == admin.role ? QStringLiteral("Owner together") : QStringLiteral("Esi Together");
    const Account person = role == admin.role ? admin : server.addPerson(admin, role, fullName);
    const QString identifier = person.email.isEmpty() ? person.username : person.email;
    const qint64 sessionsBefore = server.count(QStringLiteral("sessions"));

    FramedClient client(server);
    client.start();
    client.type(QStringLiteral("identifier"), identifier);
    client.type(QStringLiteral("password"), person.password);
    client.press(QStringLiteral("signIn"));

    QTRY_VERIFY_WITH_TIMEOUT(client.view.frame() != nullptr, kWait);
    QCOMPARE(client.view.frame()->role(), expected);
    QVERIFY(client.auth.currentRole() == expected);
    QCOMPARE(server.count(QStringLiteral("sessions")), sessionsBefore + 1);
    // The session the server gave is the one the client keeps and calls with.
    QVERIFY(client.session.currentSession().has_value());
    const Reply me
        = server.get(QStringLiteral("/auth/me"), client.session.currentSession()->accessToken);
    QCOMPARE(me.status, 200);
    QCOMPARE(me.object().value(QStringLiteral("role")).toString(), role);
    QCOMPARE(client.view.frame()->statusBar()->userText(), statusBarUserText(fullName, expected));
}

void TestServerWithClient::wrongPasswordKeepsTheSignInScreen()
{
    ServerHarness server(Backend::Sqlite);
    const Account admin = server.newCompany(QStringLiteral("refused"));

    FramedClient client(server);
    client.start();
    client.type(QStringLiteral("identifier"), admin.email);
    client.type(QStringLiteral("password"), QStringLiteral("not-the-password-1"));
    client.press(QStringLiteral("signIn"));

    // The screen shows the server's own words for a refused sign-in.
    const Reply refused = server.post(
        QStringLiteral("/auth/login"),
        {{"identifier", admin.email}, {"password", QStringLiteral("not-the-password-1")}});
    QCOMPARE(refused.status, 401);
    auto *error = client.find<QLabel>(QStringLiteral("signInError"));
    QVERIFY(error != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(error->isVisible(), kWait);
    QCOMPARE(error->text(), refused.message());
    QCOMPARE(client.view.frame(), nullptr);
    QCOMPARE(client.router.location().toString(), QStringLiteral("/login"));
}

QTEST_MAIN(TestServerWithClient)
#include "tst_server_withclient.moc"
