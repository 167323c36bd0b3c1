/*
 * Tests ApiClient against a local ScriptedServer that answers with canned replies per method and
 * path and records every request it receives. Each test builds a TestClient rig, which holds the
 * transport, the session and the api for the server's base address, then starts calls and polls
 * with QTRY until the returned futures finish. outcomeOf then turns each future into a value, an
 * ApiError, or a lost result. The tests cover timeout wording by method, refused connections, how
 * status and body become values or errors, the headers sent, refresh after 401 shared by
 * concurrent calls, the restore call's own timeout, the method, target and body of every endpoint,
 * the sign-in handoff poll, and quiet cancellation when the client is destroyed.
 */
#include "core/api/apibaseurl.h"
#include "core/api/apiclient.h"
#include "core/api/apierror.h"
#include "core/api/httptransport.h"
#include "core/session/session.h"
#include "tests/support/outcome.h"
#include "tests/support/scriptedserver.h"
#include "tests/support/testclient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTcpServer>
#include <QTest>

#include <atomic>

using namespace tamrik;
using namespace tamrik::test;

namespace {

// The upper bound in milliseconds for each QTRY wait. It is well above the longest canned delay
// used below, which is 3000 ms.
constexpr int kWait = 15000;
// The expected timeout text for GET. The data table pairs every other method with the write
// wording below, which also asks the user to check whether the data was saved.
const QString kSaidNothingRead
    = QStringLiteral("The server did not answer. Check your connection and try again.");
// Used for POST, PUT and DELETE, since a write that timed out may already have reached the server.
const QString kSaidNothingWrite = QStringLiteral(
    "The server did not answer. Check your connection, then check whether it was saved before "
    "trying again.");

// Builds the compact JSON body that the refresh endpoint answers with. The refresh token and
// expiry are later read back from the saved session.
QByteArray tokenAnswer(const QString &access, const QString &refresh)
{
    return QJsonDocument(QJsonObject{{"accessToken", access},
                                     {"refreshToken", refresh},
                                     {"refreshExpiresAt", "2099-01-01T00:00:00Z"}})
        .toJson(QJsonDocument::Compact);
}

// Answers 200 only to the given bearer token, 401 to anything else.
ScriptedServer::Handler acceptOnly(const QByteArray &accessToken)
{
    // The token is captured by value, so the handler stays valid after acceptOnly returns.
    return [accessToken](const CapturedRequest &request) {
        if (request.header("authorization") == "Bearer " + accessToken)
            return CannedAnswer{200, R"({"ok":true})"};
        // This 401 code and message are what callers must see when no refresh happens or when the
        // refresh is refused.
        return CannedAnswer{401, R"({"code":"unauthorized","message":"Sign in again"})"};
    };
}

using Call = std::function<QFuture<QJsonValue>(ApiClient &)>;

} // namespace

// Registering the std::function alias lets endpointIndex_data use it as a QTest column type.
Q_DECLARE_METATYPE(Call)

class TestApiClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void timeOutMessages_data();
    void timeOutMessages();
    void slowTrickleHitsTheDeadline();
    void unreachableServer();
    void answers_data();
    void answers();
    void redirectIsNotFollowed();
    void headers();
    void unauthorisedWithoutSessionIsNotRefreshed();
    void unauthorisedIsRepeatedOnceAfterRefresh();
    void secondUnauthorisedIsThrown();
    void refusedRefreshThrowsTheOriginalError();
    void restoreFileWaitsLongerThanTheDefault();
    void concurrentUnauthorisedShareOneRefresh();
    void endpointIndex_data();
    void endpointIndex();
    void googleHandoffPoll_data();
    void googleHandoffPoll();
    void googleStartAddress();
    void clientClosedMidRequest();
    void buildAddressIsSafe();
};

void TestApiClient::timeOutMessages_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("message");

    QTest::addRow("GET") << QByteArray("GET") << kSaidNothingRead;
    QTest::addRow("POST") << QByteArray("POST") << kSaidNothingWrite;
    QTest::addRow("PUT") << QByteArray("PUT") << kSaidNothingWrite;
    QTest::addRow("DELETE") << QByteArray("DELETE") << kSaidNothingWrite;
}

// The GET row expects the read wording, and every other row expects the write wording. Both rows
// expect code "internal".
void TestApiClient::timeOutMessages()
{
    QFETCH(QByteArray, method);
    QFETCH(QString, message);

    ScriptedServer server;
    // The reply is held for 3000 ms, far past the 200 ms default that the transport is given
    // below, so only the timeout can end the call.
    server.on(method, "/slow", CannedAnswer{200, "{}", 3000});
    TestClient rig(server.baseUrl(), {});
    rig.transport.setDefaultTimeoutMs(200);

    RequestOptions options;
    options.method = method;
    // Non-GET methods get a body so they go out as writes with a payload.
    if (method != "GET")
        options.body = "{}";
    const QFuture<QJsonValue> answer = rig.api.request("/slow", options);
    QTRY_VERIFY_WITH_TIMEOUT(answer.isFinished(), kWait);

    const Outcome outcome = outcomeOf(answer);
    QVERIFY(outcome.error);
    // A timeout is reported as code "internal" with wording that depends on the method, not as a
    // raw network error.
    QCOMPARE(outcome.error->code(), "internal");
    QCOMPARE(outcome.error->message(), message);
}

// An idle limit would never fire here: a byte arrives every 50 ms.
void TestApiClient::slowTrickleHitsTheDeadline()
{
    ScriptedServer server;
    // The reply is 200 spaces plus "{}", sent one byte every 50 ms, which takes about 202 × 50 ≈
    // 10 s in total. The 600 ms limit must therefore end it even though data never stops arriving.
    CannedAnswer trickle{200, QByteArray(200, ' ') + "{}"};
    trickle.trickleMs = 50;
    server.on("GET", "/trickle", trickle);
    TestClient rig(server.baseUrl(), {});
    rig.transport.setDefaultTimeoutMs(600);

    const QFuture<QJsonValue> answer = rig.api.get("/trickle");
    QTRY_VERIFY_WITH_TIMEOUT(answer.isFinished(), kWait);
    const Outcome outcome = outcomeOf(answer);
    QVERIFY(outcome.error);
    // Although bytes kept arriving, the caller sees the same wording as for a silent server.
    QCOMPARE(outcome.error->message(), kSaidNothingRead);
}

void TestApiClient::unreachableServer()
{
    // Listening and then closing yields a local port with nothing behind it, so the connection is
    // refused at once instead of timing out.
    QTcpServer closed;
    QVERIFY(closed.listen(QHostAddress::LocalHost));
    const quint16 port = closed.serverPort();
    closed.close();

    TestClient rig(QStringLiteral("http://127.0.0.1:%1").arg(port), {});
    // This is a POST, yet it gets the connection wording rather than the write-timeout text,
    // because a refused connection has its own message.
    const QFuture<QJsonValue> answer = rig.api.post("/purchases", {{"x", 1}});
    QTRY_VERIFY_WITH_TIMEOUT(answer.isFinished(), kWait);
    const Outcome outcome = outcomeOf(answer);
    QVERIFY(outcome.error);
    QCOMPARE(outcome.error->code(), "internal");
    QCOMPARE(outcome.error->message(), "Cannot reach the server. Check your connection.");
}

// In each row, status and body are the server's reply. value is the expected result, and Undefined
// is used for error rows. An empty code column means the call must succeed. Otherwise code,
// message and fields describe the expected ApiError.
void TestApiClient::answers_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QVariantMap>("fields");

    // Undefined is kept distinct from Null, so the 204 row, which ignores its body, differs from a
    // 200 with an empty body.
    const QJsonValue none(QJsonValue::Undefined);
    QTest::addRow("204 with a body returns nothing")
        << 204 << QByteArray(R"({"a":1})") << none << QString() << QString() << QVariantMap();
    QTest::addRow("200 empty is null") << 200 << QByteArray() << QJsonValue(QJsonValue::Null)
                                       << QString() << QString() << QVariantMap();
    // A default-constructed QJsonValue is Null, so a 200 body that is not JSON gives the same
    // result as an empty one.
    QTest::addRow("200 not JSON is null")
        << 200 << QByteArray("<html>") << QJsonValue() << QString() << QString() << QVariantMap();
    QTest::addRow("200 object") << 200 << QByteArray(R"({"items":[1,2]})")
                                << QJsonValue(QJsonObject{{"items", QJsonArray{1, 2}}}) << QString()
                                << QString() << QVariantMap();
    QTest::addRow("200 bare number")
        << 200 << QByteArray("42") << QJsonValue(42) << QString() << QString() << QVariantMap();
    // A body that is not JSON falls back to code "internal" and the generic message.
    QTest::addRow("500 not JSON") << 500 << QByteArray("Internal Server Error") << none
                                  << "internal"
                                  << "Something went wrong" << QVariantMap();
    QTest::addRow("422 error body with fields")
        << 422
        << QByteArray(
               R"({"code":"invalid","message":"Check the form","fields":{"name":"Enter a name"}})")
        << none << "invalid"
        << "Check the form" << QVariantMap{{"name", "Enter a name"}};
    // When the body has a message but no code, the code defaults to "internal" and the server's
    // message is kept. The next row shows the reverse: its code is kept and the message falls back
    // to the generic one.
    QTest::addRow("409 message only")
        << 409 << QByteArray(R"({"message":"Day is closed"})") << none << "internal"
        << "Day is closed" << QVariantMap();
    QTest::addRow("403 code only")
        << 403 << QByteArray(R"({"code":"forbidden"})") << none << "forbidden"
        << "Something went wrong" << QVariantMap();
}

void TestApiClient::answers()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QJsonValue, value);
    QFETCH(QString, code);
    QFETCH(QString, message);
    QFETCH(QVariantMap, fields);

    ScriptedServer server;
    server.on("GET", "/thing", CannedAnswer{status, body});
    TestClient rig(server.baseUrl(), {});

    const QFuture<QJsonValue> answer = rig.api.get("/thing");
    QTRY_VERIFY_WITH_TIMEOUT(answer.isFinished(), kWait);
    const Outcome outcome = outcomeOf(answer);
    QVERIFY(!outcome.lost);
    // On a success row the value must equal the expected one exactly, including the difference
    // between Undefined and Null.
    if (code.isEmpty()) {
        QVERIFY2(!outcome.error, qPrintable(outcome.error ? outcome.error->message() : ""));
        QCOMPARE(*outcome.value, value);
        return;
    }
    QVERIFY(outcome.error);
    QCOMPARE(outcome.error->code(), code);
    QCOMPARE(outcome.error->message(), message);
    // fields() is walked with key() and value() and copied into a QVariantMap, so it can be
    // compared with the row's fields.
    QVariantMap gotFields;
    for (auto it = outcome.error->fields().begin(); it != outcome.error->fields().end(); ++it)
        gotFields.insert(it.key(), it.value());
    QCOMPARE(gotFields, fields);
}

void TestApiClient::redirectIsNotFollowed()
{
    ScriptedServer server;
    // The 302 points at a live path on the same server. The error, together with the zero count on
    // /new, shows the redirect was neither followed nor treated as success.
    CannedAnswer moved{302, {}};
    moved.headers.insert("Location", server.baseUrl().toUtf8() + "/new");
    server.on("GET", "/old", moved);
    server.on("GET", "/new", CannedAnswer{200, R"({"moved":true})"});
    TestClient rig(server.baseUrl(), {});

    const QFuture<QJsonValue> answer = rig.api.get("/old");
    QTRY_VERIFY_WITH_TIMEOUT(answer.isFinished(), kWait);
    const Outcome outcome = outcomeOf(answer);
    QVERIFY(outcome.error);
    QCOMPARE(outcome.error->message(), "Something went wrong");
    // /new has a working route, so a zero count here means the client never requested it.
    QCOMPARE(server.count("GET", "/new"), 0);
}

void TestApiClient::headers()
{
    ScriptedServer server;
    server.on("POST", "/parties", CannedAnswer{201, R"({"id":"p1"})"});
    TestClient rig(server.baseUrl(), {});
    // The identity's last field is empty, and the test expects no x-device-mac header to be sent.
    rig.transport.setDeviceIdentity(DeviceIdentity{
        "0b6c2a4e-8f1d-4c2b-9a7e-1f2d3c4b5a69", "Front desk", "SN 42", std::nullopt});
    rig.session.saveSession(SessionRecord{"access-1", "refresh-1", std::nullopt});

    RequestOptions options;
    options.method = "POST";
    options.body = R"({"name":"Ama"})";
    // The caller's custom header passes through. Its text/plain Content-Type is replaced, because
    // the request is checked below to carry application/json.
    options.headers = {{"x-request-note", "first"}, {"Content-Type", "text/plain"}};
    const QFuture<QJsonValue> answer = rig.api.request("/parties", options);
    QTRY_VERIFY_WITH_TIMEOUT(answer.isFinished(), kWait);
    QCOMPARE(outcomeOf(answer).value->toObject().value("id"), "p1");

    const CapturedRequest sent = server.requests().constFirst();
    QCOMPARE(sent.header("content-type"), "application/json");
    QCOMPARE(sent.header("authorization"), "Bearer access-1");
    QCOMPARE(sent.header("x-device-id"), "0b6c2a4e-8f1d-4c2b-9a7e-1f2d3c4b5a69");
    QCOMPARE(sent.header("x-device-name"), "Front desk");
    QCOMPARE(sent.header("x-device-serial"), "SN 42");
    QVERIFY(!sent.headers.contains("x-device-mac"));
    QCOMPARE(sent.header("x-request-note"), "first");
    QCOMPARE(sent.body, R"({"name":"Ama"})");
}

// With no saved session, the server's 401 reaches the caller unchanged. No refresh is posted and
// the request carries no authorization header.
void TestApiClient::unauthorisedWithoutSessionIsNotRefreshed()
{
    ScriptedServer server;
    server.on("GET", "/auth/me", acceptOnly("never"));
    server.on("POST", "/auth/refresh", CannedAnswer{200, tokenAnswer("a2", "r2")});
    TestClient rig(server.baseUrl(), {});

    const QFuture<QJsonValue> answer = rig.api.auth().currentUser();
    QTRY_VERIFY_WITH_TIMEOUT(answer.isFinished(), kWait);
    const Outcome outcome = outcomeOf(answer);
    QVERIFY(outcome.error);
    QCOMPARE(outcome.error->code(), "unauthorized");
    QCOMPARE(outcome.error->message(), "Sign in again");
    QCOMPARE(server.count("POST", "/auth/refresh"), 0);
    // The first recorded request is the only one, since no retry follows the 401.
    QVERIFY(!server.requests().constFirst().headers.contains("authorization"));
}

void TestApiClient::unauthorisedIsRepeatedOnceAfterRefresh()
{
    ScriptedServer server;
    server.on("GET", "/settings", acceptOnly("a2"));
    // The refresh handler answers 400 unless the body holds exactly the saved refresh token and no
    // authorization header is sent. The final success therefore proves the refresh was sent in
    // that form.
    server.on("POST", "/auth/refresh", [](const CapturedRequest &request) {
        if (request.body != R"({"refreshToken":"r1"})" || request.headers.contains("authorization"))
            return CannedAnswer{400, R"({"code":"bad","message":"bad refresh"})"};
        return CannedAnswer{200, tokenAnswer("a2", "r2")};
    });
    TestClient rig(server.baseUrl(), {});
    rig.session.saveSession(SessionRecord{"a1", "r1", std::nullopt});

    const QFuture<QJsonValue> answer = rig.api.settings().get();
    QTRY_VERIFY_WITH_TIMEOUT(answer.isFinished(), kWait);
    const Outcome outcome = outcomeOf(answer);
    // The flow is: GET with a1 gets 401, the refresh returns a2 and r2, and the retried GET with
    // a2 gets 200. That gives the two GETs and one refresh counted below. The new tokens and
    // expiry are saved to the session.
    QVERIFY2(outcome.value, qPrintable(outcome.error ? outcome.error->message() : ""));
    QCOMPARE(outcome.value->toObject().value("ok"), true);
    QCOMPARE(server.count("GET", "/settings"), 2);
    QCOMPARE(server.count("POST", "/auth/refresh"), 1);
    QCOMPARE(rig.session.currentSession()->refreshToken, "r2");
    QCOMPARE(rig.session.currentSession()->expiresAt, "2099-01-01T00:00:00Z");
}

void TestApiClient::secondUnauthorisedIsThrown()
{
    // Every /days reply is a 401 whose message carries a running count, so the message shows which
    // attempt's refusal reached the caller.
    ScriptedServer server;
    int seen = 0;
    std::mutex mutex;
    server.on("GET", "/days", [&](const CapturedRequest &) {
        std::lock_guard lock(mutex);
        ++seen;
        return CannedAnswer{
            401, QStringLiteral(R"({"code":"expired","message":"Refusal %1"})").arg(seen).toUtf8()};
    });
    server.on("POST", "/auth/refresh", CannedAnswer{200, tokenAnswer("a2", "r2")});
    TestClient rig(server.baseUrl(), {});
    rig.session.saveSession(SessionRecord{"a1", "r1", std::nullopt});

    const QFuture<QJsonValue> answer = rig.api.days().list();
    QTRY_VERIFY_WITH_TIMEOUT(answer.isFinished(), kWait);
    const Outcome outcome = outcomeOf(answer);
    QVERIFY(outcome.error);
    // "Refusal 2" is the retried request's refusal. After one refresh and one repeat, a second 401
    // is passed to the caller instead of starting another refresh.
    QCOMPARE(outcome.error->message(), "Refusal 2");
    QCOMPARE(server.count("GET", "/days"), 2);
    QCOMPARE(server.count("POST", "/auth/refresh"), 1);
    QCOMPARE(server.requests().last().header("authorization"), "Bearer a2");
}

// The refresh itself is refused with 401 and its own message.
void TestApiClient::refusedRefreshThrowsTheOriginalError()
{
    ScriptedServer server;
    server.on("GET", "/days", acceptOnly("never"));
    server.on("POST",
              "/auth/refresh",
              CannedAnswer{401, R"({"code":"session_ended","message":"Ended"})"});
    TestClient rig(server.baseUrl(), {});
    rig.session.saveSession(SessionRecord{"a1", "r1", std::nullopt});

    const QFuture<QJsonValue> answer = rig.api.days().list();
    QTRY_VERIFY_WITH_TIMEOUT(answer.isFinished(), kWait);
    const Outcome outcome = outcomeOf(answer);
    QVERIFY(outcome.error);
    // The caller sees the original request's 401 message, not the refresh's "Ended", and the
    // request is not repeated.
    QCOMPARE(outcome.error->message(), "Sign in again");
    QCOMPARE(server.count("GET", "/days"), 1);
    // A refused refresh clears the saved session.
    QVERIFY(!rig.session.currentSession());
}

// The restore names its own wait: it outlasts a default that every other call is held to.
void TestApiClient::restoreFileWaitsLongerThanTheDefault()
{
    ScriptedServer server;
    // Both replies take 800 ms, while the default limit set below is 300 ms. The restore succeeds
    // under its own kRestoreTimeoutMs, and the cloud backup run times out with the write wording.
    server.on("POST", "/backups/restore", CannedAnswer{200, R"({"restored":true})", 800});
    server.on("POST", "/backups/run", CannedAnswer{200, "{}", 800});
    TestClient rig(server.baseUrl(), {});
    rig.transport.setDefaultTimeoutMs(300);

    const QFuture<QJsonValue> restore = rig.api.backup().restoreFile("{\"books\":[]}");
    const QFuture<QJsonValue> run = rig.api.backup().runCloudBackup();
    QTRY_VERIFY_WITH_TIMEOUT(restore.isFinished() && run.isFinished(), kWait);
    QCOMPARE(outcomeOf(restore).value->toObject().value("restored"), true);
    QCOMPARE(outcomeOf(run).error->message(), kSaidNothingWrite);
    // kRestoreTimeoutMs is 300000 ms, which is five minutes.
    QCOMPARE(ApiClient::kRestoreTimeoutMs, 300000);
}

// Ten list calls start with a1, and each gets a 401. The 300 ms refresh delay keeps one refresh
// pending while the other refusals arrive, so all ten must wait on that same refresh.
void TestApiClient::concurrentUnauthorisedShareOneRefresh()
{
    ScriptedServer server;
    server.on("GET", "/purchases", acceptOnly("a2"));
    // This delay keeps the refresh in flight long enough for the other refusals to join it rather
    // than start their own.
    server.on("POST", "/auth/refresh", CannedAnswer{200, tokenAnswer("a2", "r2"), 300});
    TestClient rig(server.baseUrl(), {});
    rig.session.saveSession(SessionRecord{"a1", "r1", std::nullopt});

    QList<QFuture<QJsonValue>> answers;
    for (int i = 0; i < 10; ++i)
        answers.append(rig.api.purchases().list({{"page", i + 1}}));
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(answers.begin(), answers.end(), [](const auto &a) { return a.isFinished(); }),
        kWait);
    for (const auto &answer : answers)
        QVERIFY(outcomeOf(answer).value);
    QCOMPARE(server.count("POST", "/auth/refresh"), 1);
    // The count is 10 refused requests plus 10 retried ones. Only one refresh is posted.
    QCOMPARE(server.count("GET", "/purchases"), 20);
    // Exactly one request per page carried the new token. This shows each call was repeated once,
    // with its own query string.
    for (int page = 1; page <= 10; ++page) {
        int withNewToken = 0;
        for (const CapturedRequest &request : server.requests()) {
            if (request.target == "/purchases?page=" + QByteArray::number(page)
                && request.header("authorization") == "Bearer a2")
                ++withNewToken;
        }
        QCOMPARE(withNewToken, 1);
    }
}

// Each row names a call on the client, the expected HTTP method, the full target with its query,
// and the JSON body. An empty body means none must be sent. Queries keep the given order, encode
// spaces as '+' and encode '&' as %26.
void TestApiClient::endpointIndex_data()
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");

    const auto row = [](const char *name,
                        Call call,
                        const char *method,
                        const char *target,
                        const char *body = "") {
        // Passing the name through "%s" stops any '%' in it from being read as a format directive.
        QTest::addRow("%s", name) << call << QByteArray(method) << QByteArray(target)
                                  << QByteArray(body);
    };
    // The shared query and body are captured by value into the lambdas that use them, so each
    // stored Call stays valid after this function returns.
    const QueryParams query{{"search", "Ama & Co"}, {"page", 2}};
    const QJsonObject body{{"a", 1}};

    row(
        "auth.login",
        [](ApiClient &a) { return a.auth().login("ama", "pw"); },
        "POST",
        "/auth/login",
        R"({"identifier":"ama","password":"pw"})");
    row(
        "auth.logout",
        [](ApiClient &a) { return a.auth().logout("r1"); },
        "POST",
        "/auth/logout",
        R"({"refreshToken":"r1"})");
    row(
        "auth.currentUser", [](ApiClient &a) { return a.auth().currentUser(); }, "GET", "/auth/me");
    row(
        "auth.register",
        [](ApiClient &a) {
            // register_ and void_ carry a trailing underscore because register and void are C++
            // keywords. Bodies are compared as parsed JSON, so key order in the expected text does
            // not matter.
            return a.auth().register_({"Co", "Ama", "a@b.co", "pw"});
        },
        "POST",
        "/auth/register",
        R"({"companyName":"Co","email":"a@b.co","fullName":"Ama","password":"pw"})");
    row(
        "auth.resendVerification",
        [](ApiClient &a) { return a.auth().resendVerification("a@b.co"); },
        "POST",
        "/auth/resend-verification",
        R"({"email":"a@b.co"})");
    row(
        "auth.changePassword",
        [](ApiClient &a) {
            return a.auth().changePassword({"old", "new"});
        },
        "POST",
        "/auth/change-password",
        R"({"current":"old","next":"new"})");
    row(
        "auth.forgotPassword",
        [](ApiClient &a) { return a.auth().forgotPassword("ama"); },
        "POST",
        "/auth/forgot-password",
        R"({"identifier":"ama"})");
    row(
        "auth.resetPassword",
        [](ApiClient &a) {
            return a.auth().resetPassword({"ama", "123", "pw"});
        },
        "POST",
        "/auth/reset-password",
        R"({"code":"123","identifier":"ama","password":"pw"})");
    row(
        "auth.useRecoveryCode",
        [](ApiClient &a) {
            return a.auth().useRecoveryCode({"ama", "C", "pw"});
        },
        "POST",
        "/auth/recovery-code",
        R"({"code":"C","identifier":"ama","password":"pw"})");
    row(
        "users.list", [](ApiClient &a) { return a.users().list(); }, "GET", "/users");
    row(
        "users.create",
        [body](ApiClient &a) { return a.users().create(body); },
        "POST",
        "/users",
        R"({"a":1})");
    row(
        "users.setActive",
        [](ApiClient &a) { return a.users().setActive("u1", false); },
        "PUT",
        "/users/u1/active",
        R"({"active":false})");
    row(
        "users.setRole",
        [](ApiClient &a) { return a.users().setRole("u1", "manager"); },
        "PUT",
        "/users/u1/role",
        R"({"role":"manager"})");
    // DELETE calls are expected to send "{}" as the body, not an empty body.
    row(
        "users.remove",
        [](ApiClient &a) { return a.users().remove("u1"); },
        "DELETE",
        "/users/u1",
        "{}");
    row(
        "users.resetPassword",
        [body](ApiClient &a) { return a.users().resetPassword("u1", body); },
        "PUT",
        "/users/u1/password",
        R"({"a":1})");
    // The search value's spaces become '+' and its '&' becomes %26, so the '&' is not read as a
    // parameter separator.
    row(
        "parties.list",
        [query](ApiClient &a) { return a.parties().list(query); },
        "GET",
        "/parties?search=Ama+%26+Co&page=2");
    row(
        "parties.options",
        [](ApiClient &a) { return a.parties().options(); },
        "GET",
        "/parties/options");
    row(
        "parties.get", [](ApiClient &a) { return a.parties().get("7"); }, "GET", "/parties/7");
    row(
        "parties.statement",
        [](ApiClient &a) {
            return a.parties().statement("7", {{"from", "2026-01-01"}});
        },
        "GET",
        "/parties/7/statement?from=2026-01-01");
    row(
        "parties.create",
        [body](ApiClient &a) { return a.parties().create(body); },
        "POST",
        "/parties",
        R"({"a":1})");
    row(
        "parties.update",
        [body](ApiClient &a) { return a.parties().update("7", body); },
        "PUT",
        "/parties/7",
        R"({"a":1})");
    row(
        "parties.pay",
        [body](ApiClient &a) { return a.parties().pay(body); },
        "POST",
        "/parties/payments",
        R"({"a":1})");
    row(
        "purchases.list", [](ApiClient &a) { return a.purchases().list(); }, "GET", "/purchases");
    row(
        "purchases.get",
        [](ApiClient &a) { return a.purchases().get("9"); },
        "GET",
        "/purchases/9");
    row(
        "purchases.create",
        [body](ApiClient &a) { return a.purchases().create(body); },
        "POST",
        "/purchases",
        R"({"a":1})");
    row(
        "purchases.void",
        [](ApiClient &a) { return a.purchases().void_("9", "typo"); },
        "POST",
        "/purchases/9/void",
        R"({"reason":"typo"})");
    row(
        "purchases.sendReceipt",
        [body](ApiClient &a) { return a.purchases().sendReceipt("9", body); },
        "POST",
        "/purchases/9/send-receipt",
        R"({"a":1})");
    row(
        "purchases.receiptSends",
        [](ApiClient &a) { return a.purchases().receiptSends("9"); },
        "GET",
        "/purchases/9/receipt-sends");
    row(
        "aggregators.options",
        [](ApiClient &a) { return a.aggregators().options(); },
        "GET",
        "/aggregators/options");
    row(
        "aggregators.list",
        [query](ApiClient &a) { return a.aggregators().list(query); },
        "GET",
        "/aggregators?search=Ama+%26+Co&page=2");
    row(
        "aggregators.get",
        [](ApiClient &a) { return a.aggregators().get("3"); },
        "GET",
        "/aggregators/3");
    row(
        "aggregators.account",
        [](ApiClient &a) { return a.aggregators().account("3", {}); },
        "GET",
        "/aggregators/3/account");
    row(
        "aggregators.create",
        [body](ApiClient &a) { return a.aggregators().create(body); },
        "POST",
        "/aggregators",
        R"({"a":1})");
    row(
        "aggregators.update",
        [body](ApiClient &a) { return a.aggregators().update("3", body); },
        "PUT",
        "/aggregators/3",
        R"({"a":1})");
    row(
        "aggregators.deliver",
        [body](ApiClient &a) { return a.aggregators().deliver(body); },
        "POST",
        "/deliveries",
        R"({"a":1})");
    // The call is reached through aggregators() but posts under /deliveries, and it includes the
    // request id in the body.
    row(
        "aggregators.voidDelivery",
        [](ApiClient &a) { return a.aggregators().voidDelivery("4", "dup", "r-1"); },
        "POST",
        "/deliveries/4/void",
        R"({"reason":"dup","requestId":"r-1"})");
    row(
        "register.list",
        [](ApiClient &a) {
            return a.register_().list({{"to", "2026-02-01"}});
        },
        "GET",
        "/register?to=2026-02-01");
    row(
        "stock.overview",
        [](ApiClient &a) { return a.stock().overview(); },
        "GET",
        "/stock/overview");
    row(
        "stock.adjustments",
        [](ApiClient &a) { return a.stock().adjustments(); },
        "GET",
        "/stock/adjustments");
    row(
        "treasury.balances",
        [](ApiClient &a) { return a.treasury().balances(); },
        "GET",
        "/treasury/balances");
    row(
        "treasury.staffHoldings",
        [](ApiClient &a) { return a.treasury().staffHoldings(); },
        "GET",
        "/treasury/staff-holdings");
    row(
        "treasury.myHolding",
        [](ApiClient &a) { return a.treasury().myHolding(); },
        "GET",
        "/treasury/my-holding");
    row(
        "treasury.moveStaffMoney",
        [body](ApiClient &a) { return a.treasury().moveStaffMoney(body); },
        "POST",
        "/treasury/staff-money",
        R"({"a":1})");
    row(
        "treasury.ledger",
        [](ApiClient &a) {
            return a.treasury().ledger({{"page", 1}});
        },
        "GET",
        "/treasury/ledger?page=1");
    row(
        "treasury.transfer",
        [body](ApiClient &a) { return a.treasury().transfer(body); },
        "POST",
        "/treasury/transfers",
        R"({"a":1})");
    row(
        "treasury.reverse",
        [body](ApiClient &a) { return a.treasury().reverse(body); },
        "POST",
        "/treasury/reverse",
        R"({"a":1})");
    row(
        "treasury.amend",
        [body](ApiClient &a) { return a.treasury().amend(body); },
        "POST",
        "/treasury/amend",
        R"({"a":1})");
    row(
        "reports.overview",
        [](ApiClient &a) { return a.reports().overview(); },
        "GET",
        "/reports/overview");
    row(
        "reports.cashTrend",
        [](ApiClient &a) {
            return a.reports().cashTrend({{"days", 30}});
        },
        "GET",
        "/reports/cash-trend?days=30");
    row(
        "reports.profit",
        [](ApiClient &a) {
            return a.reports().profit({{"from", "2026-01-01"}});
        },
        "GET",
        "/reports/profit?from=2026-01-01");
    row(
        "days.summary",
        [](ApiClient &a) { return a.days().summary("2026-03-04"); },
        "GET",
        "/days/2026-03-04");
    row(
        "days.mine",
        [](ApiClient &a) { return a.days().mine("2026-03-04"); },
        "GET",
        "/days/2026-03-04/mine");
    row(
        "days.close",
        [body](ApiClient &a) { return a.days().close(body); },
        "POST",
        "/days/close",
        R"({"a":1})");
    row(
        "days.reopen",
        [](ApiClient &a) { return a.days().reopen("2026-03-04", "late sale"); },
        "POST",
        "/days/2026-03-04/reopen",
        R"({"reason":"late sale"})");
    row(
        "days.list", [](ApiClient &a) { return a.days().list(); }, "GET", "/days");
    row(
        "audit.list",
        [](ApiClient &a) {
            return a.audit().list({{"area", "money"}});
        },
        "GET",
        "/audit?area=money");
    row(
        "settings.get", [](ApiClient &a) { return a.settings().get(); }, "GET", "/settings");
    row(
        "settings.update",
        [body](ApiClient &a) { return a.settings().update(body); },
        "PUT",
        "/settings",
        R"({"a":1})");
    row(
        "settings.logo", [](ApiClient &a) { return a.settings().logo(); }, "GET", "/settings/logo");
    row(
        "settings.setLogo",
        [](ApiClient &a) { return a.settings().setLogo({"data:image/png;base64,AA"}); },
        "PUT",
        "/settings/logo",
        R"({"dataUrl":"data:image/png;base64,AA"})");
    row(
        "settings.removeLogo",
        [](ApiClient &a) { return a.settings().removeLogo(); },
        "DELETE",
        "/settings/logo",
        "{}");
    row(
        "backup.status",
        [](ApiClient &a) { return a.backup().status(); },
        "GET",
        "/backups/status");
    row(
        "backup.runCloudBackup",
        [](ApiClient &a) { return a.backup().runCloudBackup(); },
        "POST",
        "/backups/run",
        "{}");
    row(
        "backup.exportFile",
        [](ApiClient &a) { return a.backup().exportFile(); },
        "GET",
        "/backups/export");
    // The restore text is sent as a JSON string under "content", not as parsed JSON.
    row(
        "backup.restoreFile",
        [](ApiClient &a) { return a.backup().restoreFile("{}"); },
        "POST",
        "/backups/restore",
        R"({"content":"{}"})");
    row(
        "expenses.list",
        [](ApiClient &a) {
            return a.expenses().list({{"mine", true}});
        },
        "GET",
        "/expenses?mine=true");
    row(
        "expenses.create",
        [body](ApiClient &a) { return a.expenses().create(body); },
        "POST",
        "/expenses",
        R"({"a":1})");
    row(
        "expenses.void",
        [](ApiClient &a) { return a.expenses().void_("5", "duplicate"); },
        "POST",
        "/expenses/5/void",
        R"({"reason":"duplicate"})");
}

void TestApiClient::endpointIndex()
{
    QFETCH(Call, call);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);

    ScriptedServer server;
    // The route is registered without the query. For example, "/parties?search=..." registers
    // "/parties", and the full target is checked against the recorded request afterwards.
    const QByteArray path
        = target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?'));
    server.on(method, path, CannedAnswer{200, R"({"ok":true})"});
    TestClient rig(server.baseUrl(), {});

    const QFuture<QJsonValue> answer = call(rig.api);
    QTRY_VERIFY_WITH_TIMEOUT(answer.isFinished(), kWait);
    QVERIFY(outcomeOf(answer).value);
    const CapturedRequest sent = server.requests().constFirst();
    QCOMPARE(sent.method, method);
    QCOMPARE(sent.target, target);
    // Parsed JSON is compared, so spacing and key order in the sent body do not affect the result.
    if (body.isEmpty())
        QVERIFY(sent.body.isEmpty());
    else
        QCOMPARE(QJsonDocument::fromJson(sent.body), QJsonDocument::fromJson(body));
}

// A state of -1 marks rows where the poll future must fail with an ApiError whose message is
// detail. Otherwise detail is the refusal code for Refused or the refresh token for SignedIn.
void TestApiClient::googleHandoffPoll_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("detail");

    const int pending = int(GoogleHandoffPoll::State::Pending);
    // A 202 counts as pending even though its body holds a session object. An unreadable 200 body
    // is also treated as pending.
    QTest::addRow("202 not yet") << 202 << QByteArray(R"({"session":{}})") << pending << QString();
    QTest::addRow("unreadable body") << 200 << QByteArray("<") << pending << QString();
    QTest::addRow("error code") << 200 << QByteArray(R"({"error":"google_cancelled"})")
                                << int(GoogleHandoffPoll::State::Refused) << "google_cancelled";
    QTest::addRow("session") << 200
                             << QByteArray(R"({"session":{"accessToken":"a","refreshToken":"r"}})")
                             << int(GoogleHandoffPoll::State::SignedIn) << "r";
    // A failing status with no body gets the fixed sign-in failure text. With a body, that body's
    // message is used instead.
    QTest::addRow("refused without body")
        << 500 << QByteArray() << -1 << "Google sign-in failed. Try again.";
    QTest::addRow("refused with body")
        << 410 << QByteArray(R"({"code":"gone","message":"Gone"})") << -1 << "Gone";
}

void TestApiClient::googleHandoffPoll()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, state);
    QFETCH(QString, detail);

    ScriptedServer server;
    server.on("POST", "/auth/google/handoff", CannedAnswer{status, body});
    TestClient rig(server.baseUrl(), {});
    // A session is saved so that the check below proves the poll sends no authorization header
    // even while signed in.
    rig.session.saveSession(SessionRecord{"a1", "r1", std::nullopt});

    QFuture<GoogleHandoffPoll> poll = rig.api.pollGoogleHandoff("s3cret");
    QTRY_VERIFY_WITH_TIMEOUT(poll.isFinished(), kWait);
    const CapturedRequest sent = server.requests().constFirst();
    QCOMPARE(sent.body, R"({"secret":"s3cret"})");
    QVERIFY(!sent.headers.contains("authorization"));
    if (state < 0) {
        // waitForFinished rethrows the exception stored in the failed future, so a refused poll
        // ends up in the catch.
        try {
            poll.waitForFinished();
            QFAIL("the poll should have failed");
        } catch (const ApiError &error) {
            QCOMPARE(error.message(), detail);
        }
        return;
    }
    // poll.result() is read only for non-failing rows, because result() on a failed future would
    // throw here too.
    QCOMPARE(int(poll.result().state), state);
    if (poll.result().state == GoogleHandoffPoll::State::Refused)
        QCOMPARE(poll.result().error, detail);
    if (poll.result().state == GoogleHandoffPoll::State::SignedIn)
        QCOMPARE(poll.result().session.refreshToken, detail);
}

// The base address ends with '/', and the expected address has no double slash after it.
void TestApiClient::googleStartAddress()
{
    TestClient rig(QStringLiteral("https://books.example.com/"), {});
    // The empty third argument adds no parameter. The company name is encoded with '+' for spaces
    // and %26 for '&'.
    QCOMPARE(rig.api.googleStartAddress("signup", "Gold & Co", ""),
             "https://books.example.com/auth/google/start?mode=signup&companyName=Gold+%26+Co");
    QCOMPARE(rig.api.googleStartAddress("login"),
             "https://books.example.com/auth/google/start?mode=login");
}

// Closing the client with calls in flight (as quitting does) cancels them quietly.
void TestApiClient::clientClosedMidRequest()
{
    ScriptedServer server;
    server.on("GET", "/slow", CannedAnswer{200, "{}", 2000});
    server.on("GET", "/refused", CannedAnswer{401, "{}"});
    // Both replies take 2000 ms. The test waits until the refresh has arrived, so one call is
    // awaiting its reply and the other is awaiting the refresh when the rig is destroyed.
    server.on("POST", "/auth/refresh", CannedAnswer{200, tokenAnswer("a2", "r2"), 2000});
    // A unique_ptr lets the test destroy the rig part way through while the futures outlive it.
    auto rig = std::make_unique<TestClient>(server.baseUrl(), RouteTable{});
    rig->session.saveSession(SessionRecord{"a1", "r1", std::nullopt});

    const QFuture<QJsonValue> slow = rig->api.get("/slow");
    const QFuture<QJsonValue> refreshing = rig->api.get("/refused");
    QTRY_COMPARE_WITH_TIMEOUT(server.count("POST", "/auth/refresh"), 1, kWait);
    rig.reset();
    // Both futures must still finish, and they must end as cancelled rather than with an error or
    // left pending.
    QTRY_VERIFY_WITH_TIMEOUT(slow.isFinished() && refreshing.isFinished(), kWait);
    QVERIFY(slow.isCanceled());
    QVERIFY(refreshing.isCanceled());
}

// The build option is checked at configure time; this keeps the compiled-in value honest too.
void TestApiClient::buildAddressIsSafe()
{
    // apiBaseUrl() is the address compiled into the build.
    const QUrl url(apiBaseUrl());
    QVERIFY(url.isValid());
    // Endpoint paths start with '/', so a trailing slash here would double it.
    QVERIFY(!apiBaseUrl().endsWith(u'/'));
    const bool loopback = url.host() == "localhost" || QHostAddress(url.host()).isLoopback();
    // Plain http is accepted only for localhost or a loopback IP address. Any other host must use
    // https.
    QVERIFY(url.scheme() == "https" || (url.scheme() == "http" && loopback));
}

// QTEST_GUILESS_MAIN creates a QCoreApplication, which gives the network calls an event loop
// without any widgets.
QTEST_GUILESS_MAIN(TestApiClient)
#include "tst_apiclient.moc"
