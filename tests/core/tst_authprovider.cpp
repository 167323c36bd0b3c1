/*
 * Tests the auth state that sits over the API client: the start-up check of a stored session,
 * sign-in, sign-out and adopting tokens set elsewhere. Each test builds an AuthRig against a
 * scripted server, scripts the auth endpoints, calls one AuthProvider method and waits for its
 * future with settle. It then inspects the provider's user and role, the session, the persisted
 * store and the requests the server recorded.
 */
#include "core/auth/authprovider.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include "core/api/apierror.h"
#include "core/saving/query.h"
#include "core/saving/readcache.h"
#include "core/session/sessionrecord.h"
#include "tests/support/scriptedclient.h"
#include "tests/support/scriptedserver.h"

using namespace tamrik;
using namespace tamrik::test;

namespace {

// Upper bound in milliseconds for each settle wait.
constexpr int kWait = 15000;

// Canned user bodies returned by /auth/me and inside the login answer.
const QByteArray kAdmin = R"({"id":"u1","role":"admin","fullName":"Ama Mensah","username":"ama"})";
const QByteArray kStaff = R"({"id":"u2","role":"staff","fullName":"Kofi","username":"kofi"})";

// The client with the auth state over it, against a scripted server.
struct AuthRig : ScriptedClient
{
    AuthRig()
        : ScriptedClient({})
    {}

    // Saves the a1/r1 pair with no refresh expiry, as if a previous run had left a session behind.
    void signedIn() { session.saveSession(SessionRecord{"a1", "r1", std::nullopt}); }
};

template<typename T>
bool settle(const QFuture<T> &future)
{
    return QTest::qWaitFor([&future] { return future.isFinished(); }, kWait);
}

} // namespace

class TestAuthProvider : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void startUpQuestion_data();
    void startUpQuestion();
    void loginSavesSessionAndEmptiesCache();
    void refusedLoginChangesNothing();
    void logoutClearsAtOnceAndIgnoresFailure();
    void adoptSessionTakesTheStoredSessionsUser();
};

void TestAuthProvider::startUpQuestion_data()
{
    QTest::addColumn<bool>("stored");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("role");
    QTest::addColumn<bool>("sessionKept");

    // With nothing stored, /auth/me is never asked, so the scripted status goes unused.
    QTest::addRow("nothing stored") << false << 200 << QString() << false;
    QTest::addRow("answered") << true << 200 << "admin" << true;
    QTest::addRow("server error") << true << 500 << QString() << false;
    // Both 500 and 403 drop the stored session and leave no role.
    QTest::addRow("refused") << true << 403 << QString() << false;
}

void TestAuthProvider::startUpQuestion()
{
    QFETCH(bool, stored);
    QFETCH(int, status);
    QFETCH(QString, role);
    QFETCH(bool, sessionKept);

    AuthRig client;
    client.server.on("GET", "/auth/me", CannedAnswer(status, status == 200 ? kAdmin : "{}"));
    if (stored)
        client.signedIn();
    // The provider reports loading until start has finished, even when no session is stored.
    QVERIFY(client.auth.isLoading());
    QSignalSpy changed(&client.auth, &AuthState::changed);

    QVERIFY(settle(client.auth.start()));

    QVERIFY(!client.auth.isLoading());
    // changed fires exactly once per start, whatever the outcome.
    QCOMPARE(changed.count(), 1);
    QCOMPARE(client.auth.currentRole().has_value(), !role.isEmpty());
    if (!role.isEmpty())
        QCOMPARE(roleCode(*client.auth.currentRole()), role);
    QCOMPARE(client.server.count("GET", "/auth/me"), stored ? 1 : 0);
    QCOMPARE(client.session.currentSession().has_value(), sessionKept);
}

void TestAuthProvider::loginSavesSessionAndEmptiesCache()
{
    AuthRig client;
    client.server.on(
        "POST",
        "/auth/login",
        CannedAnswer(200, R"({"accessToken":"a9","refreshToken":"r9","user":)" + kStaff + "}"));
    QWidget screen;
    screen.show();
    int reads = 0;
    // The reader counts its calls and resolves at once with that count, so the shown value tells
    // how many times the cache fetched.
    Query *shown = client.cache.watch(
        {"settings"},
        [&reads] {
            ++reads;
            QPromise<QJsonValue> promise;
            promise.start();
            promise.addResult(QJsonValue(reads));
            promise.finish();
            return promise.future();
        },
        {},
        &screen);
    QTRY_COMPARE(shown->data(), QJsonValue(1));

    const QFuture<QJsonObject> signedIn
        = client.auth.login(QStringLiteral("kofi"), QStringLiteral(" secret "));
    QVERIFY(settle(signedIn));

    QCOMPARE(signedIn.result().value("username").toString(), QStringLiteral("kofi"));
    QCOMPARE(client.auth.currentRole(), std::optional(Role::Staff));
    QCOMPARE(client.session.currentSession()->accessToken, QStringLiteral("a9"));
    const QJsonObject sent
        = QJsonDocument::fromJson(client.server.requests().constLast().body).object();
    QCOMPARE(sent.value("identifier").toString(), QStringLiteral("kofi"));
    QCOMPARE(sent.value("password").toString(), QStringLiteral(" secret "));
    // The cache forgot the first user's answer and read it again for the new one.
    QTRY_COMPARE(shown->data(), QJsonValue(2));
}

void TestAuthProvider::refusedLoginChangesNothing()
{
    AuthRig client;
    client.server.on("POST",
                     "/auth/login",
                     CannedAnswer(401, R"({"code":"invalid","message":"Wrong password."})"));
    QSignalSpy changed(&client.auth, &AuthState::changed);

    QFuture<QJsonObject> signedIn = client.auth.login("ama", "nope");
    QVERIFY(settle(signedIn));

    // waitForFinished rethrows the exception the future ended with, so the ApiError built from the
    // 401 reaches the catch.
    try {
        signedIn.waitForFinished();
        QFAIL("a refused sign-in must fail");
    } catch (const ApiError &error) {
        QCOMPARE(error.message(), QStringLiteral("Wrong password."));
    }
    // A refused sign-in emits no change and leaves neither a user nor a session.
    QCOMPARE(changed.count(), 0);
    QVERIFY(!client.auth.user());
    QVERIFY(!client.session.currentSession());
}

void TestAuthProvider::logoutClearsAtOnceAndIgnoresFailure()
{
    AuthRig client;
    client.server.on("GET", "/auth/me", CannedAnswer(200, kAdmin));
    // The logout endpoint answers with a failure that the provider is expected to ignore.
    client.server.on("POST", "/auth/logout", CannedAnswer(503, "{}", 200));
    client.signedIn();
    QVERIFY(settle(client.auth.start()));
    QVERIFY(client.auth.user());

    const QFuture<void> signedOut = client.auth.logout();
    // The session and its stored "session" entry are gone as soon as logout is called, before the
    // server answers.
    QVERIFY(!client.session.currentSession());
    QVERIFY(!client.store.value(QStringLiteral("session")).has_value());
    QVERIFY(settle(signedOut));

    // Even though the logout request failed, the user is signed out.
    QVERIFY(!client.auth.user());
    const CapturedRequest told = client.server.requests().constLast();
    QCOMPARE(told.path, QByteArray("/auth/logout"));
    // The refresh token goes in the body and no bearer header is sent.
    QCOMPARE(QJsonDocument::fromJson(told.body).object().value("refreshToken").toString(),
             QStringLiteral("r1"));
    QVERIFY(told.header("authorization").isEmpty());
}

void TestAuthProvider::adoptSessionTakesTheStoredSessionsUser()
{
    AuthRig client;
    client.server.on("GET", "/auth/me", CannedAnswer(200, kStaff));
    // No session is stored, so start leaves no user.
    QVERIFY(settle(client.auth.start()));
    QVERIFY(!client.auth.user());

    // Tokens set straight on the session; adoptSession then asks /auth/me with them, as the bearer
    // header checked below shows.
    client.session.adoptTokens(QStringLiteral("a5"), QStringLiteral("r5"));
    const QFuture<AuthProvider::User> adopted = client.auth.adoptSession();
    QVERIFY(settle(adopted));

    QCOMPARE(adopted.result()->value("id").toString(), QStringLiteral("u2"));
    QCOMPARE(client.auth.currentRole(), std::optional(Role::Staff));
    QCOMPARE(client.server.requests().constLast().header("authorization"), QByteArray("Bearer a5"));
}

QTEST_MAIN(TestAuthProvider)
#include "tst_authprovider.moc"
