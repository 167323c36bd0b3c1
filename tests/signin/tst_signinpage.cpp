/*
 * Tests the sign-in page against a scripted server. Each test sets canned answers on client.server
 * for the endpoints it needs, starts the router at a path and works the controls. It then reads
 * the widgets, the router location and the requests the server received. The cases cover error
 * codes given in the URL, field checks made before anything is sent, where a successful sign-in
 * leads, how server refusals are shown, and the token callback that completes an outside sign-in.
 */
#include "signin/signinpage.h"

#include "tests/signin/signinclient.h"

using namespace tamrik;
using namespace tamrik::test;

namespace {

// A successful login answer with both tokens and an admin user; the tests follow only where it
// leads.
const QByteArray kSignedIn
    = R"({"accessToken":"a1","refreshToken":"r1","user":{"id":"u1","role":"admin","fullName":"Ama","username":"ama"}})";

using Client = SignInClient;

} // namespace

class TestSignInPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void errorCodeNotice_data();
    void errorCodeNotice();
    void emptyFieldsSendNothing();
    void plainSignInLandsOnLandingPath();
    void signInReturnsToRememberedLocation();
    void wrongPasswordShowsServerMessage();
    void unconfirmedEmailOffersResend();
    void callbackWithTokensLands();
    void callbackWithoutRefreshFails();
};

// Each row pairs an error code given in the URL with the notice expected for it; an empty notice
// means the label must stay hidden, as for a code the page does not know.
void TestSignInPage::errorCodeNotice_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("notice");
    QTest::addRow("disabled") << "account_disabled"
                              << "This account has been disabled. Ask your administrator.";
    QTest::addRow("cancelled") << "google_cancelled"
                               << "Google sign-in was cancelled.";
    QTest::addRow("unknown code") << "nonsense" << QString();
}

void TestSignInPage::errorCodeNotice()
{
    QFETCH(QString, code);
    QFETCH(QString, notice);
    Client client;
    client.start(QStringLiteral("/login?error=") + code);
    auto *shown = client.find<QLabel>(QStringLiteral("signInNotice"));
    QVERIFY(shown != nullptr);
    // The label exists for every code; only whether it shows, and its text when it does, vary by
    // row.
    QCOMPARE(shown->isVisible(), !notice.isEmpty());
    if (!notice.isEmpty())
        QCOMPARE(shown->text(), notice);
}

void TestSignInPage::emptyFieldsSendNothing()
{
    Client client;
    client.start(QStringLiteral("/login"));
    // An identifier made only of spaces counts as empty, and the password is never typed, so both
    // fields must fail.
    client.type(QStringLiteral("identifier"), QStringLiteral("   "));
    client.press(QStringLiteral("signIn"));
    QStringList texts;
    // Messages are gathered from every label on the page, so the check does not depend on which
    // label shows them.
    for (const QLabel *label : client.router.page()->findChildren<QLabel *>())
        texts.append(label->text());
    QVERIFY(texts.contains(QStringLiteral("Enter your email or sign-in name")));
    QVERIFY(texts.contains(QStringLiteral("Enter your password")));
    // No login request may leave while any field fails its check.
    QCOMPARE(client.server.count("POST", "/auth/login"), 0);
}

void TestSignInPage::plainSignInLandsOnLandingPath()
{
    Client client;
    client.server.on("POST", "/auth/login", CannedAnswer(200, kSignedIn));
    client.start(QStringLiteral("/login"));
    // The spaces around the identifier are trimmed before sending, while the password goes exactly
    // as typed.
    client.type(QStringLiteral("identifier"), QStringLiteral("  ama "));
    client.type(QStringLiteral("password"), QStringLiteral("gold bars"));
    client.press(QStringLiteral("signIn"));

    QTRY_COMPARE_WITH_TIMEOUT(
        client.router.location().toString(), QStringLiteral("/overview"), kWait);
    // Landing must also switch the router to its Frame view.
    QCOMPARE(client.router.view(), Router::View::Frame);
    const QJsonObject sent
        = QJsonDocument::fromJson(client.server.requests().constLast().body).object();
    QCOMPARE(sent.value("identifier").toString(), QStringLiteral("ama"));
    QCOMPARE(sent.value("password").toString(), QStringLiteral("gold bars"));
}

void TestSignInPage::signInReturnsToRememberedLocation()
{
    Client client;
    client.server.on("POST", "/auth/login", CannedAnswer(200, kSignedIn));
    // A signed-out visit to /day-end is sent to /login, and the page keeps that path to return to
    // once signed in.
    client.start(QStringLiteral("/day-end"));
    QCOMPARE(client.router.location().path(), QStringLiteral("/login"));
    client.type(QStringLiteral("identifier"), QStringLiteral("ama"));
    client.type(QStringLiteral("password"), QStringLiteral("gold bars"));
    // Return in the password field submits just as the button does.
    QTest::keyClick(client.find<QLineEdit>(QStringLiteral("password")), Qt::Key_Return);

    QTRY_COMPARE_WITH_TIMEOUT(client.screen(), QStringLiteral("Day end"), kWait);
    QCOMPARE(client.router.location().toString(), QStringLiteral("/day-end"));
}

void TestSignInPage::wrongPasswordShowsServerMessage()
{
    Client client;
    client.server.on(
        "POST",
        "/auth/login",
        CannedAnswer(
            401,
            R"({"code":"invalid_credentials","message":"Wrong sign-in name or password."})",
            200));
    client.start(QStringLiteral("/login"));
    client.type(QStringLiteral("identifier"), QStringLiteral("ama"));
    client.type(QStringLiteral("password"), QStringLiteral("nope"));
    client.press(QStringLiteral("signIn"));
    auto *button = client.find<QPushButton>(QStringLiteral("signIn"));
    // Right after the press the button reads as busy and is disabled, so it cannot be pressed
    // twice before the refusal is handled.
    QCOMPARE(button->text(), QStringLiteral("Signing in…"));
    QVERIFY(!button->isEnabled());

    auto *error = client.find<QLabel>(QStringLiteral("signInError"));
    QTRY_VERIFY_WITH_TIMEOUT(error->isVisible(), kWait);
    // The server's own message is shown, the button comes back, the typed password stays, and an
    // ordinary refusal offers no resend.
    QCOMPARE(error->text(), QStringLiteral("Wrong sign-in name or password."));
    QCOMPARE(button->text(), QStringLiteral("Sign in"));
    QVERIFY(button->isEnabled());
    QVERIFY(!client.find<QPushButton>(QStringLiteral("resendConfirmation"))->isVisible());
    QCOMPARE(client.find<QLineEdit>(QStringLiteral("password"))->text(), QStringLiteral("nope"));
    QCOMPARE(client.router.location().path(), QStringLiteral("/login"));
}

void TestSignInPage::unconfirmedEmailOffersResend()
{
    Client client;
    client.server.on(
        "POST",
        "/auth/login",
        CannedAnswer(
            403,
            R"({"code":"email_unverified","message":"Confirm your email before signing in."})"));
    // The resend endpoint is scripted to fail, which the page must not report.
    client.server.on("POST", "/auth/resend-verification", CannedAnswer(500, "{}"));
    client.start(QStringLiteral("/login"));
    client.type(QStringLiteral("identifier"), QStringLiteral("ama@example.com"));
    client.type(QStringLiteral("password"), QStringLiteral("secret"));
    client.press(QStringLiteral("signIn"));

    auto *resend = client.find<QPushButton>(QStringLiteral("resendConfirmation"));
    QTRY_VERIFY_WITH_TIMEOUT(resend->isVisible(), kWait);
    QCOMPARE(resend->text(), QStringLiteral("Send the confirmation email again"));
    client.press(QStringLiteral("resendConfirmation"));
    // Pressing the link hides it and shows the resent note at once, before the request is even
    // counted.
    QVERIFY(!resend->isVisible());
    QVERIFY(client.find<QLabel>(QStringLiteral("resent"))->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(client.server.count("POST", "/auth/resend-verification"), 1, kWait);
    const QJsonObject sent
        = QJsonDocument::fromJson(client.server.requests().constLast().body).object();
    // The resend carries the identifier typed at sign-in as its email.
    QCOMPARE(sent.value("email").toString(), QStringLiteral("ama@example.com"));

    // A new refusal brings the link back.
    client.press(QStringLiteral("signIn"));
    // The scripted 403 answers every login, so pressing again is refused the same way, and the
    // resent note must go away with it.
    QTRY_VERIFY_WITH_TIMEOUT(resend->isVisible(), kWait);
    QVERIFY(!client.find<QLabel>(QStringLiteral("resent"))->isVisible());
}

void TestSignInPage::callbackWithTokensLands()
{
    Client client;
    client.server.on(
        "GET",
        "/auth/me",
        CannedAnswer(200, R"({"id":"u4","role":"staff","fullName":"Kofi","username":"kofi"})"));
    // A callback carrying both tokens is completed by fetching the user with the access token.
    client.start(QStringLiteral("/auth/callback?access=a7&refresh=r7"));

    QTRY_COMPARE_WITH_TIMEOUT(
        client.router.location().toString(), QStringLiteral("/buy-gold"), kWait);
    // The last request is that fetch, authorised by the access token taken from the URL.
    QCOMPARE(client.server.requests().constLast().header("authorization"), QByteArray("Bearer a7"));
    // The refresh token from the URL is kept in the session.
    QCOMPARE(client.session.currentSession()->refreshToken, QStringLiteral("r7"));
}

void TestSignInPage::callbackWithoutRefreshFails()
{
    Client client;
    // Without a refresh token the callback is refused before any request: no session, nothing
    // stored and no traffic.
    client.start(QStringLiteral("/auth/callback?access=a7"));

    auto *failed = client.find<QLabel>(QStringLiteral("callbackFailed"));
    QVERIFY(failed != nullptr);
    QTRY_VERIFY(failed->isVisible());
    QCOMPARE(failed->text(), QStringLiteral("That sign-in could not be completed."));
    QVERIFY(!client.session.currentSession());
    QVERIFY(!client.store.value(QStringLiteral("session")));
    QCOMPARE(client.server.requests().size(), 0);

    // The failure screen's button leads back to /login.
    client.press(QStringLiteral("backToSignIn"));
    QCOMPARE(client.router.location().path(), QStringLiteral("/login"));
}

QTEST_MAIN(TestSignInPage)
#include "tst_signinpage.moc"
