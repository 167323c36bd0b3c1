/*
 * Tests the session layer over the test client's in-memory store and host. A SessionRecord is
 * written as JSON with a fixed field order and judged valid against a given time. It is loaded
 * from the store asynchronously and saved or cleared both in memory and in the store. It can be
 * built from a token answer, refreshed over HTTP with outcomes that renew, clear or keep it, and
 * loaded together with the device identity at start-up.
 */
#include "core/api/httptransport.h"
#include "core/session/session.h"
#include "core/session/sessionrecord.h"
#include "core/session/startuploads.h"
#include "tests/support/scriptedserver.h"
#include "tests/support/testclient.h"

#include <QJsonDocument>
#include <QTest>

using namespace tamrik;
using namespace tamrik::test;

namespace {

// In milliseconds: the longest the test waits for a future to finish.
constexpr int kWait = 15000;

// Gives an ISO time the given number of seconds from now in UTC, so expiry rows hold whatever day
// the test runs.
QString isoIn(qint64 seconds)
{
    return QDateTime::currentDateTimeUtc().addSecs(seconds).toString(Qt::ISODateWithMs);
}

} // namespace

class TestSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storedFormKeepsFieldOrder();
    void validity_data();
    void validity();
    void load_data();
    void load();
    void failingStoreLoadsNothing();
    void saveAndClearReachTheStore();
    void adoptTokensHasNoExpiry();
    void expiredSessionIsDroppedWhenRead();
    void tokenAnswer();
    void refreshOutcomes_data();
    void refreshOutcomes();
    void refreshWithAReplacedTokenAnswersAtOnce();
    void startUpLoadsBoth();
};

void TestSession::storedFormKeepsFieldOrder()
{
    // Fields come in the order accessToken, refreshToken, expiresAt; a quote in a token is
    // escaped, and a missing expiry is written as null.
    QCOMPARE(toJsonText(SessionRecord{"a\"1", "r1", "2026-05-01T10:00:00Z"}),
             R"({"accessToken":"a\"1","refreshToken":"r1","expiresAt":"2026-05-01T10:00:00Z"})");
    QCOMPARE(toJsonText(SessionRecord{"a1", "r1", std::nullopt}),
             R"({"accessToken":"a1","refreshToken":"r1","expiresAt":null})");
}

void TestSession::validity_data()
{
    QTest::addColumn<QString>("access");
    QTest::addColumn<QString>("refresh");
    QTest::addColumn<QVariant>("expiresAt");
    QTest::addColumn<bool>("valid");

    QTest::addRow("no expiry") << "a"
                               << "r" << QVariant() << true;
    QTest::addRow("empty expiry") << "a"
                                  << "r" << QVariant("") << true;
    // An expiry equal to now is still valid; one a second earlier is not.
    QTest::addRow("expiry now") << "a"
                                << "r" << QVariant("2026-06-01T12:00:00Z") << true;
    QTest::addRow("expiry a second ago") << "a"
                                         << "r" << QVariant("2026-06-01T11:59:59Z") << false;
    // 13:00 at +01:00 is 12:00 UTC, equal to the fixed now, so the offset is honoured and the
    // session is valid.
    QTest::addRow("expiry with offset, later")
        << "a"
        << "r" << QVariant("2026-06-01T13:00:00+01:00") << true;
    // An expiry that cannot be read does not make the session invalid.
    QTest::addRow("unreadable expiry") << "a"
                                       << "r" << QVariant("next week") << true;
    // Both tokens must be non-empty.
    QTest::addRow("no access token") << ""
                                     << "r" << QVariant() << false;
    QTest::addRow("no refresh token") << "a"
                                      << "" << QVariant() << false;
}

void TestSession::validity()
{
    QFETCH(QString, access);
    QFETCH(QString, refresh);
    QFETCH(QVariant, expiresAt);
    QFETCH(bool, valid);

    // A fixed now, so the rows do not depend on the clock.
    const QDateTime now = QDateTime::fromString("2026-06-01T12:00:00Z", Qt::ISODate);
    const SessionRecord session{
        access, refresh, expiresAt.isValid() ? std::optional(expiresAt.toString()) : std::nullopt};
    QCOMPARE(isValid(session, now), valid);
}

void TestSession::load_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("loaded");

    // Expired, unparsable, or missing or empty token texts load no session; a null or future
    // expiry loads.
    QTest::addRow("expired a second ago")
        << toJsonText(SessionRecord{"a", "r", isoIn(-1)}) << false;
    QTest::addRow("expiry null") << toJsonText(SessionRecord{"a", "r", std::nullopt}) << true;
    QTest::addRow("expiry ahead") << toJsonText(SessionRecord{"a", "r", isoIn(3600)}) << true;
    QTest::addRow("not JSON") << "a.r" << false;
    QTest::addRow("missing refresh token") << R"({"accessToken":"a","expiresAt":null})" << false;
    QTest::addRow("empty access token") << R"({"accessToken":"","refreshToken":"r"})" << false;
}

void TestSession::load()
{
    QFETCH(QString, stored);
    QFETCH(bool, loaded);

    // kNowhere: these tests send no requests.
    TestClient rig(kNowhere, {});
    rig.store.setValue("session", stored);
    // Loading runs asynchronously, so the result is read only once the future finishes.
    QFuture<void> load = rig.session.loadSession();
    QTRY_VERIFY_WITH_TIMEOUT(load.isFinished(), kWait);
    QCOMPARE(rig.session.currentSession().has_value(), loaded);
    if (loaded)
        QCOMPARE(toJsonText(*rig.session.currentSession()), stored);
}

void TestSession::failingStoreLoadsNothing()
{
    TestClient rig(kNowhere, {});
    rig.store.setValue("session", toJsonText(SessionRecord{"a", "r", std::nullopt}));
    // Makes the host's load command fail; the session stays empty even though the store holds a
    // valid record.
    rig.host.failCommand("session_load");
    QFuture<void> load = rig.session.loadSession();
    QTRY_VERIFY_WITH_TIMEOUT(load.isFinished(), kWait);
    QVERIFY(!rig.session.currentSession());
}

void TestSession::saveAndClearReachTheStore()
{
    TestClient rig(kNowhere, {});
    const SessionRecord session{"a", "r", "2030-01-01T00:00:00Z"};
    rig.session.saveSession(session);
    QCOMPARE(rig.store.value("session"), toJsonText(session));
    QCOMPARE(rig.session.currentSession(), session);

    rig.session.clearSession();
    // Clearing removes the stored key, not just its value.
    QVERIFY(!rig.store.value("session"));
    QVERIFY(!rig.session.currentSession());

    // A store that refuses the write leaves the session in memory all the same.
    rig.store.setFailing(true);
    rig.session.saveSession(session);
    QCOMPARE(rig.session.currentSession(), session);
}

void TestSession::adoptTokensHasNoExpiry()
{
    TestClient rig(kNowhere, {});
    // Tokens adopted alone are stored with a null expiry.
    rig.session.adoptTokens("a", "r");
    QCOMPARE(rig.store.value("session"),
             R"({"accessToken":"a","refreshToken":"r","expiresAt":null})");
}

void TestSession::expiredSessionIsDroppedWhenRead()
{
    TestClient rig(kNowhere, {});
    // Saving an expired record still succeeds, but reading it back gives no session.
    rig.session.saveSession(SessionRecord{"a", "r", isoIn(-5)});
    QVERIFY(!rig.session.currentSession());
}

void TestSession::tokenAnswer()
{
    // refreshExpiresAt supplies the record's expiry; the user object is not part of the record.
    const QJsonObject answer{{"accessToken", "a"},
                             {"refreshToken", "r"},
                             {"refreshExpiresAt", "2030-01-01T00:00:00Z"},
                             {"user", QJsonObject{{"id", 1}}}};
    QCOMPARE(sessionFromTokens(answer), (SessionRecord{"a", "r", "2030-01-01T00:00:00Z"}));
    QCOMPARE(sessionFromTokens({{"accessToken", "a"}, {"refreshToken", "r"}}),
             (SessionRecord{"a", "r", std::nullopt}));
}

void TestSession::refreshOutcomes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<bool>("renewed");
    QTest::addColumn<QString>("storedRefreshToken");

    // A successful refresh answer carrying the new pair r2.
    const QByteArray tokens = R"({"accessToken":"a2","refreshToken":"r2","refreshExpiresAt":null})";
    QTest::addRow("renewed") << 200 << tokens << 0 << true << "r2";
    // 400 and 401 refusals clear the session; a timeout or an unreadable 502 keeps the old r1.
    QTest::addRow("refused 400 clears")
        << 400 << QByteArray(R"({"code":"invalid"})") << 0 << false << QString();
    QTest::addRow("refused 401 clears")
        << 401 << QByteArray(R"({"code":"expired"})") << 0 << false << QString();
    // The 3000 ms delay is far past the 300 ms timeout set below, so this row times out.
    QTest::addRow("time-out keeps") << 200 << tokens << 3000 << false << "r1";
    QTest::addRow("unreadable answer keeps") << 502 << QByteArray("<html>") << 0 << false << "r1";
}

void TestSession::refreshOutcomes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, delayMs);
    QFETCH(bool, renewed);
    QFETCH(QString, storedRefreshToken);

    ScriptedServer server;
    server.on("POST", "/auth/refresh", CannedAnswer{status, body, delayMs});
    TestClient rig(server.baseUrl(), {});
    rig.transport.setDefaultTimeoutMs(300);
    rig.transport.setDeviceIdentity(DeviceIdentity{"dev-1", "Till", std::nullopt, std::nullopt});
    // The stored pair holds r1, the same token the refresh is called with, so a request is
    // actually sent.
    rig.session.saveSession(SessionRecord{"a1", "r1", std::nullopt});

    QFuture<bool> answer = rig.session.refreshSession("r1");
    QTRY_VERIFY_WITH_TIMEOUT(answer.isFinished(), kWait);
    QCOMPARE(answer.result(), renewed);

    const std::optional<QString> stored = rig.store.value("session");
    // An empty expected token stands for a cleared session in both store and memory.
    if (storedRefreshToken.isEmpty()) {
        QVERIFY(!stored);
        QVERIFY(!rig.session.currentSession());
    } else {
        QCOMPARE(QJsonDocument::fromJson(stored->toUtf8())["refreshToken"].toString(),
                 storedRefreshToken);
        QCOMPARE(rig.session.currentSession()->refreshToken, storedRefreshToken);
    }
    // The refresh posts the token as JSON with the device headers and no authorization header.
    const CapturedRequest sent = server.requests().constFirst();
    QCOMPARE(sent.body, R"({"refreshToken":"r1"})");
    QCOMPARE(sent.header("content-type"), "application/json");
    QCOMPARE(sent.header("x-device-id"), "dev-1");
    QCOMPARE(sent.header("x-device-name"), "Till");
    QVERIFY(!sent.headers.contains("authorization"));
}

// A caller that met its 401 with an older pair finds it replaced and repeats at once.
void TestSession::refreshWithAReplacedTokenAnswersAtOnce()
{
    ScriptedServer server;
    TestClient rig(server.baseUrl(), {});
    rig.session.saveSession(SessionRecord{"a2", "r2", std::nullopt});

    // The stored refresh token r2 differs from the r1 given, so the call answers true at once
    // without a request.
    QFuture<bool> stale = rig.session.refreshSession("r1");
    QVERIFY(stale.isFinished());
    QCOMPARE(stale.result(), true);

    rig.session.clearSession();
    // With no session left, the refresh answers false at once.
    QFuture<bool> gone = rig.session.refreshSession("r2");
    QVERIFY(gone.isFinished());
    QCOMPARE(gone.result(), false);
    QCOMPARE(server.requests().size(), 0);
}

void TestSession::startUpLoadsBoth()
{
    ScriptedServer server;
    server.on("GET", "/auth/me", CannedAnswer{200, R"({"id":1})"});
    TestClient rig(server.baseUrl(), {});
    rig.store.setValue("session", toJsonText(SessionRecord{"a", "r", std::nullopt}));
    // The device id is read from the store and the computer name from the host; both become
    // request headers.
    rig.store.setValue("device", "3f0e8d7c-1111-4222-8333-444455556666");
    rig.host.setComputerName("TILL-2");

    QFuture<void> loads = startUpLoads(rig.session, rig.transport, rig.host.runner());
    QTRY_VERIFY_WITH_TIMEOUT(loads.isFinished(), kWait);
    // Not canceled means both the session load and the device load succeeded.
    QVERIFY(!loads.isCanceled());
    QVERIFY(rig.session.currentSession());

    const QFuture<QJsonValue> me = rig.api.auth().currentUser();
    QTRY_VERIFY_WITH_TIMEOUT(me.isFinished(), kWait);
    const CapturedRequest sent = server.requests().constFirst();
    // The loaded access token is sent as a bearer token.
    QCOMPARE(sent.header("authorization"), "Bearer a");
    QCOMPARE(sent.header("x-device-id"), "3f0e8d7c-1111-4222-8333-444455556666");
    QCOMPARE(sent.header("x-device-name"), "TILL-2");
}

QTEST_GUILESS_MAIN(TestSession)
#include "tst_session.moc"
