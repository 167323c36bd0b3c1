#include "signin/googlehandoff.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUrlQuery>

#include <atomic>

#include "core/api/httptransport.h"
#include "signin/handoffsecret.h"
#include "tests/signin/signinclient.h"

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// The session the server hands out once the handoff is done; the test later checks that its
// refresh token is kept and that its access token is sent as Bearer.
const QByteArray kSession
    = R"({"session":{"accessToken":"g1","refreshToken":"gr1","user":{"id":"u9","role":"staff"}}})";
// The profile answer for the same user id, asked for after the session arrives.
const QByteArray kStaff = R"({"id":"u9","role":"staff","fullName":"Kofi","username":"kofi"})";

// Answers 202 to the first `pending` polls, then `last`.
ScriptedServer::Handler pendingThen(int pending, CannedAnswer last)
{
    // The counter lives on the heap and is shared by every copy of the handler, so copying the
    // handler keeps one count. With pending 2, calls 0 and 1 get 202 and call 2 and every later
    // call get last.
    auto seen = std::make_shared<std::atomic<int>>(0);
    return [seen, pending, last](const CapturedRequest &) {
        return (*seen)++ < pending ? CannedAnswer(202) : last;
    };
}

int polls(const SignInClient &client)
{
    // Counts only handoff polls, not /auth/me or flush calls.
    return client.server.count("POST", "/auth/google/handoff");
}

// Once the last answer has been taken in and the next wait set, moves the clock past that wait
// and lets the poll arrive.
void pollOnce(SignInClient &client)
{
    // One pending wait shows that the client has handled the previous answer and armed its next
    // timer; advancing before that would fire nothing.
    QTRY_COMPARE_WITH_TIMEOUT(client.clock->pendingCount(), 1, kWait);
    const int before = polls(client);
    // One poll interval fires exactly that one wait.
    client.clock->advance(GoogleHandoff::kPollEveryMs);
    QTRY_COMPARE_WITH_TIMEOUT(polls(client), before + 1, kWait);
}

// Sends one more call through the client's own network access and waits for its answer: a call
// the client started before it has been sent by then.
void flushCalls(SignInClient &client)
{
    // The flush answers 204 at once, so only the earlier calls can hold it back.
    client.server.on("GET", "/flush", CannedAnswer(204));
    HttpCall flush;
    flush.path = u"/flush"_s;
    const QFuture<HttpReply> reply = client.transport.send(flush);
    QTRY_VERIFY_WITH_TIMEOUT(reply.isFinished(), kWait);
}

} // namespace

class TestGoogleHandoff : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secretAndFingerprint();
    void pendingThenSession();
    void errorCodeGoesToSignIn();
    void failedPollShowsNotice();
    void browserThatCannotOpenShowsNotice();
    void cancelStopsAtOnce();
    void givesUpAfterTenMinutes();
};

void TestGoogleHandoff::secretAndFingerprint()
{
    // 32 random bytes in unpadded base64url take 43 characters (32 × 4 / 3 = 42.7, rounded up),
    // and two calls must differ.
    const QString secret = newHandoffSecret();
    QCOMPARE(secret.size(), 43);
    QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9_-]{43}$")).match(secret).hasMatch());
    QCOMPARE(QByteArray::fromBase64(secret.toLatin1(), QByteArray::Base64UrlEncoding).size(), 32);
    QVERIFY(newHandoffSecret() != secret);
    // SHA-256 of the ASCII text "abc".
    QCOMPARE(handoffFingerprint(QStringLiteral("abc")),
             QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

void TestGoogleHandoff::pendingThenSession()
{
    SignInClient client;
    // Two 202 answers and then the session, so the third poll finishes the sign-in.
    client.server.on("POST", "/auth/google/handoff", pendingThen(2, CannedAnswer(200, kSession)));
    client.server.on("GET", "/auth/me", CannedAnswer(200, kStaff));
    client.start(QStringLiteral("/login"));
    client.press(QStringLiteral("googleButton"));

    QVERIFY(client.shows(QStringLiteral("googleWaiting")));
    QVERIFY(!client.shows(QStringLiteral("googleButton")));
    QVERIFY(client.texts().contains(QStringLiteral(
        "Finish signing in with Google in your browser. TAMRIK will open by itself.")));
    // The browser is opened exactly once, on the server's start page with mode=login and the
    // fingerprint; the secret itself travels only in poll bodies.
    QCOMPARE(client.opened.size(), 1);
    const QUrl address(client.opened.first());
    QCOMPARE(address.toString(QUrl::RemoveQuery), client.server.baseUrl() + "/auth/google/start");
    const QUrlQuery query(address);
    QCOMPARE(query.queryItemValue("mode"), QStringLiteral("login"));
    const QString fingerprint = query.queryItemValue("handoff");
    // Nothing is sent before the first 2 s have passed.
    QCOMPARE(polls(client), 0);

    // Polls one and two get 202 and the waiting view stays; poll three gets the session.
    pollOnce(client);
    pollOnce(client);
    QVERIFY(client.shows(QStringLiteral("googleWaiting")));
    pollOnce(client);
    QTRY_COMPARE_WITH_TIMEOUT(
        client.router.location().toString(), QStringLiteral("/buy-gold"), kWait);
    // No poll follows the session.
    QCOMPARE(polls(client), 3);

    const QList<CapturedRequest> sent = client.server.requests();
    // Every poll body carries the secret whose fingerprint is in the opened address. Each poll
    // goes as JSON with a device id and without an Authorization header.
    for (const CapturedRequest &request : sent) {
        if (request.path != "/auth/google/handoff")
            continue;
        const QString secret
            = QJsonDocument::fromJson(request.body).object().value("secret").toString();
        QCOMPARE(handoffFingerprint(secret), fingerprint);
        QVERIFY(!client.opened.first().contains(secret));
        QCOMPARE(request.header("authorization"), QByteArray());
        QCOMPARE(request.header("content-type"), QByteArray("application/json"));
        QVERIFY(!request.header("x-device-id").isEmpty());
    }
    QCOMPARE(client.session.currentSession()->refreshToken, QStringLiteral("gr1"));
    // The last request, made after sign-in, carries the new access token.
    QCOMPARE(client.server.requests().constLast().header("authorization"), QByteArray("Bearer g1"));
}

void TestGoogleHandoff::errorCodeGoesToSignIn()
{
    SignInClient client;
    client.server.on("POST",
                     "/auth/google/handoff",
                     pendingThen(1, CannedAnswer(200, R"({"error":"google_no_account"})")));
    // Started from the sign-up screen. One 202 and then the error code means two polls before the
    // client routes to /login with the code in the query.
    client.start(QStringLiteral("/signup"));
    client.type(QStringLiteral("companyName"), QStringLiteral("Asante Gold"));
    client.press(QStringLiteral("googleButton"));
    pollOnce(client);
    pollOnce(client);
    QTRY_COMPARE_WITH_TIMEOUT(client.router.location().toString(),
                              QStringLiteral("/login?error=google_no_account"),
                              kWait);
    QTRY_VERIFY(client.shows(QStringLiteral("signInNotice")));
    QCOMPARE(client.find<QLabel>(QStringLiteral("signInNotice"))->text(),
             QStringLiteral("No account uses that Google address. Create a company first."));
    // An error answer leaves no session behind.
    QVERIFY(!client.session.currentSession());

    // From the sign-in screen itself only the query changes; the notice follows it.
    client.server.on(
        "POST", "/auth/google/handoff", CannedAnswer(200, R"({"error":"account_disabled"})"));
    client.press(QStringLiteral("googleButton"));
    // One poll is enough because this handler answers at once.
    pollOnce(client);
    QTRY_COMPARE_WITH_TIMEOUT(client.find<QLabel>(QStringLiteral("signInNotice"))->text(),
                              QStringLiteral("This account has been disabled. Ask your "
                                             "administrator."),
                              kWait);
    QTRY_VERIFY(client.shows(QStringLiteral("googleButton")));
}

void TestGoogleHandoff::browserThatCannotOpenShowsNotice()
{
    SignInClient client;
    client.nothingOpens = true;
    client.start(QStringLiteral("/login"));
    client.press(QStringLiteral("googleButton"));
    QTRY_COMPARE_WITH_TIMEOUT(
        client.noticeTexts(),
        QStringList{QStringLiteral("Your browser could not be opened for Google sign-in. Sign in "
                                   "with your email and password instead.")},
        kWait);
    QVERIFY(client.shows(QStringLiteral("googleButton")));
    QVERIFY(!client.shows(QStringLiteral("googleWaiting")));
}

void TestGoogleHandoff::failedPollShowsNotice()
{
    SignInClient client;
    // A 500 with a body that is not JSON gives the generic notice, and the route stays on /login.
    client.server.on("POST", "/auth/google/handoff", CannedAnswer(500, "not json"));
    client.start(QStringLiteral("/login"));
    client.press(QStringLiteral("googleButton"));
    pollOnce(client);
    QTRY_COMPARE_WITH_TIMEOUT(client.noticeTexts(),
                              QStringList{QStringLiteral("Google sign-in failed. Try again.")},
                              kWait);
    QVERIFY(client.shows(QStringLiteral("googleButton")));
    QVERIFY(!client.shows(QStringLiteral("googleWaiting")));
    QCOMPARE(client.router.location().toString(), QStringLiteral("/login"));

    // A new attempt makes a new secret.
    client.server.on("POST",
                     "/auth/google/handoff",
                     CannedAnswer(403, R"({"code":"forbidden","message":"Not from here."})"));
    // A 403 carrying its own message shows that message instead of the generic text.
    client.press(QStringLiteral("googleButton"));
    QCOMPARE(client.opened.size(), 2);
    // Each attempt opens one address, and a different address means a different fingerprint and so
    // a new secret.
    QVERIFY(client.opened.at(0) != client.opened.at(1));
    pollOnce(client);
    QTRY_VERIFY_WITH_TIMEOUT(client.noticeTexts().contains(QStringLiteral("Not from here.")),
                             kWait);
}

void TestGoogleHandoff::cancelStopsAtOnce()
{
    SignInClient client;
    // The server answers 202 forever, so only a cancel or the limit can end the attempt.
    client.server.on("POST", "/auth/google/handoff", CannedAnswer(202));
    client.start(QStringLiteral("/login"));
    client.press(QStringLiteral("googleButton"));
    pollOnce(client);
    client.press(QStringLiteral("googleCancel"));
    QVERIFY(client.shows(QStringLiteral("googleButton")));
    QVERIFY(!client.shows(QStringLiteral("googleWaiting")));

    // Ten intervals pass after the cancel. The flush makes sure any poll the client had started
    // has reached the server before the count is read.
    client.clock->advance(10 * GoogleHandoff::kPollEveryMs);
    flushCalls(client);
    // Still only the single poll made before the cancel.
    QCOMPARE(polls(client), 1);
    QVERIFY(client.noticeTexts().isEmpty());
    QCOMPARE(client.router.location().toString(), QStringLiteral("/login"));
}

void TestGoogleHandoff::givesUpAfterTenMinutes()
{
    SignInClient client;
    client.server.on("POST", "/auth/google/handoff", CannedAnswer(202));
    client.start(QStringLiteral("/login"));
    client.press(QStringLiteral("googleButton"));
    pollOnce(client);
    // Just short of 10 minutes the poll goes on.
    client.clock->advance(GoogleHandoff::kGiveUpAfterMs - 2 * GoogleHandoff::kPollEveryMs);
    // Time is now one poll interval short of ten minutes: 2 s from the first poll plus the limit
    // less 4 s. The second poll goes out here and its 202 keeps the attempt alive.
    QTRY_COMPARE_WITH_TIMEOUT(polls(client), 2, kWait);
    // The answer has been taken in once the next wait is set.
    QTRY_COMPARE_WITH_TIMEOUT(client.clock->pendingCount(), 1, kWait);
    QVERIFY(client.noticeTexts().isEmpty());
    QVERIFY(client.shows(QStringLiteral("googleWaiting")));

    // This moves the clock to exactly ten minutes. The third poll still goes out, and after its
    // 202 the client gives up with the too-long notice.
    pollOnce(client);
    QTRY_COMPARE_WITH_TIMEOUT(
        client.noticeTexts(),
        QStringList{QStringLiteral("Google sign-in took too long. Try again.")},
        kWait);
    QVERIFY(client.shows(QStringLiteral("googleButton")));
    client.clock->advance(10 * GoogleHandoff::kPollEveryMs);
    // No poll is made after giving up, even as time runs on.
    QCOMPARE(polls(client), 3);
}

QTEST_MAIN(TestGoogleHandoff)
#include "tst_googlehandoff.moc"
