/*
 * Tests the two password recovery screens against the scripted server. The e-mailed code flow at
 * /forgot-password goes through a request step and then a reset step; the recovery code flow at
 * /recover uses one form. Each test drives widgets by object name through SignInClient. It then
 * checks the request bodies the server captured through lastBody, along with the notices, the
 * messages under fields, the button texts and the route. The busy texts are read right after a
 * press, while the request is still in flight.
 */
#include "signin/forgotpasswordpage.h"
#include "signin/recoverpage.h"

#include "core/ui/formfield.h"
#include "tests/signin/signinclient.h"

using namespace tamrik;
using namespace tamrik::test;

namespace {

// Shown on the done view of both flows.
const QString kSignedOutEverywhere
    = QStringLiteral("Your password has been changed and you have been signed out everywhere.");

// Returns the message of the visible FormField wrapping the named control on the current page; a
// field that is not visible, such as one on a hidden step, is skipped. When no field matches, the
// placeholder text makes the mismatch readable in the failure output.
QString messageUnder(const SignInClient &client, const QString &control)
{
    for (const FormField *field : client.router.page()->findChildren<FormField *>()) {
        if (field->control()->objectName() == control && field->isVisible())
            return field->message();
    }
    return QStringLiteral("<no field %1>").arg(control);
}

// Looks the button up by object name across the whole client window.
bool enabled(const SignInClient &client, const QString &button)
{
    return client.find<QPushButton>(button)->isEnabled();
}

} // namespace

class TestPasswordRecovery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void forgottenPasswordInTwoSteps();
    void shortNewPasswordSendsNothing_data();
    void shortNewPasswordSendsNothing();
    void refusedCodeStaysOnStep();
    void sendAnotherCodeKeepsIdentifier();
    void recoveryCodeShowsTheNewCode();
    void linksBetweenTheScreens();
};

void TestPasswordRecovery::forgottenPasswordInTwoSteps()
{
    SignInClient client;
    client.server.on("POST", "/auth/forgot-password", CannedAnswer(204, {}, 300));
    client.server.on("POST", "/auth/reset-password", CannedAnswer(204, {}, 300));
    client.start(QStringLiteral("/forgot-password"));
    QCOMPARE(client.subtitle(), QStringLiteral("Get back into your account"));
    QVERIFY(client.texts().contains(
        QStringLiteral("Enter your email or sign-in name. If the account has a confirmed email "
                       "address, we will send a code to it.")));
    // sendCode stays disabled while the identifier is empty or only spaces. The spaces around an
    // identifier are trimmed before sending, as the captured body shows.
    QVERIFY(!enabled(client, QStringLiteral("sendCode")));
    client.type(QStringLiteral("identifier"), QStringLiteral("   "));
    QVERIFY(!enabled(client, QStringLiteral("sendCode")));
    client.type(QStringLiteral("identifier"), QStringLiteral(" ama@example.com "));
    QVERIFY(enabled(client, QStringLiteral("sendCode")));
    // While the request is in flight the button reads Sending… and cannot be pressed again.
    client.press(QStringLiteral("sendCode"));
    QCOMPARE(client.find<QPushButton>(QStringLiteral("sendCode"))->text(),
             QStringLiteral("Sending…"));
    QVERIFY(!enabled(client, QStringLiteral("sendCode")));

    QTRY_VERIFY_WITH_TIMEOUT(client.shows(QStringLiteral("resetStep")), kWait);
    QCOMPARE(client.lastBody("/auth/forgot-password").value("identifier").toString(),
             QStringLiteral("ama@example.com"));
    QVERIFY(client.noticeTexts().isEmpty());
    QVERIFY(client.texts().contains(
        QStringLiteral("If that account exists and has a confirmed email address, a code is on "
                       "its way. It is good for 15 minutes.")));
    // The code field shows the XXXX-XXXX form and displays in capitals, yet the text is sent in
    // lowercase as typed, trimmed only.
    auto *code = client.find<QLineEdit>(QStringLiteral("code"));
    QCOMPARE(code->placeholderText(), QStringLiteral("XXXX-XXXX"));
    QCOMPARE(code->font().capitalization(), QFont::AllUppercase);
    // Before any attempt, the hint under the new password is the length rule.
    QCOMPARE(messageUnder(client, QStringLiteral("newPassword")),
             QStringLiteral("At least 10 characters."));
    QVERIFY(!enabled(client, QStringLiteral("setPassword")));
    // A code alone does not enable setPassword; the new password is needed too.
    client.type(QStringLiteral("code"), QStringLiteral(" k7qx-2mpd "));
    QVERIFY(!enabled(client, QStringLiteral("setPassword")));
    // The leading space is kept: unlike the identifier and the code, the password is sent
    // untrimmed.
    client.type(QStringLiteral("newPassword"), QStringLiteral(" new gold 10"));
    client.press(QStringLiteral("setPassword"));
    QCOMPARE(client.find<QPushButton>(QStringLiteral("setPassword"))->text(),
             QStringLiteral("Saving…"));

    QTRY_VERIFY_WITH_TIMEOUT(client.shows(QStringLiteral("doneView")), kWait);
    const QJsonObject sent = client.lastBody("/auth/reset-password");
    // The identifier from the request step is carried into the reset request.
    QCOMPARE(sent.value("identifier").toString(), QStringLiteral("ama@example.com"));
    QCOMPARE(sent.value("code").toString(), QStringLiteral("k7qx-2mpd"));
    QCOMPARE(sent.value("password").toString(), QStringLiteral(" new gold 10"));
    QCOMPARE(client.noticeTexts(), QStringList{QStringLiteral("Password changed")});
    QCOMPARE(client.subtitle(), QStringLiteral("Password changed"));
    QVERIFY(client.texts().contains(kSignedOutEverywhere));
    // The done view of this flow does not offer the recovery code link.
    QVERIFY(!client.shows(QStringLiteral("useRecoveryCode")));
    client.press(QStringLiteral("signIn"));
    QCOMPARE(client.router.location().path(), QStringLiteral("/login"));
}

void TestPasswordRecovery::shortNewPasswordSendsNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("endpoint");
    // The e-mail flow needs the request step first, while the recovery flow has all fields on one
    // form.
    QTest::addRow("e-mailed code") << "/forgot-password"
                                   << "/auth/reset-password";
    QTest::addRow("recovery code") << "/recover"
                                   << "/auth/recovery-code";
}

void TestPasswordRecovery::shortNewPasswordSendsNothing()
{
    QFETCH(QString, path);
    QFETCH(QString, endpoint);
    SignInClient client;
    client.server.on("POST", "/auth/forgot-password", CannedAnswer(204));
    client.start(path);
    client.type(QStringLiteral("identifier"), QStringLiteral("ama"));
    // Only the e-mail flow's first screen has sendCode, so only that row goes through the request
    // step.
    if (client.shows(QStringLiteral("sendCode"))) {
        client.press(QStringLiteral("sendCode"));
        QTRY_VERIFY_WITH_TIMEOUT(client.shows(QStringLiteral("resetStep")), kWait);
    }
    client.type(QStringLiteral("code"), QStringLiteral("K7QX-2MPD"));
    // "gold-bar9" has 9 characters, one short of 10, so pressing setPassword is refused on the
    // client with the length message.
    client.type(QStringLiteral("newPassword"), QStringLiteral("gold-bar9"));
    client.press(QStringLiteral("setPassword"));
    QCOMPARE(messageUnder(client, QStringLiteral("code")),
             QStringLiteral("Use at least 10 characters"));

    // One more character and the message goes as the form is sent.
    client.server.on("POST", endpoint.toLatin1(), CannedAnswer(200, R"({"recoveryCode":"N"})"));
    // Key_0 makes the password 10 characters long. Typing alone sends nothing; the message clears
    // on the press and exactly one request follows.
    QTest::keyClick(client.find<QLineEdit>(QStringLiteral("newPassword")), Qt::Key_0);
    QCOMPARE(client.server.count("POST", endpoint.toLatin1()), 0);
    client.press(QStringLiteral("setPassword"));
    QCOMPARE(messageUnder(client, QStringLiteral("code")), QString());
    QTRY_COMPARE_WITH_TIMEOUT(client.server.count("POST", endpoint.toLatin1()), 1, kWait);
}

void TestPasswordRecovery::refusedCodeStaysOnStep()
{
    SignInClient client;
    client.server.on("POST", "/auth/forgot-password", CannedAnswer(204));
    // A 400 with a general message and a message for the code field: the first goes to the notice
    // and the second goes under the code field.
    client.server.on(
        "POST",
        "/auth/reset-password",
        CannedAnswer(
            400,
            R"({"code":"invalid","message":"That code is not right or has expired.",)"
            R"("fields":{"code":"That code is not right or has expired. Ask for a new one."}})"));
    client.start(QStringLiteral("/forgot-password"));
    client.type(QStringLiteral("identifier"), QStringLiteral("ama"));
    // Return in the identifier field sends the request step just as sendCode does.
    QTest::keyClick(client.find<QLineEdit>(QStringLiteral("identifier")), Qt::Key_Return);
    QTRY_VERIFY_WITH_TIMEOUT(client.shows(QStringLiteral("resetStep")), kWait);
    client.type(QStringLiteral("code"), QStringLiteral("WRONG-CODE"));
    client.type(QStringLiteral("newPassword"), QStringLiteral("new gold 10"));
    client.press(QStringLiteral("setPassword"));

    QTRY_COMPARE_WITH_TIMEOUT(client.noticeTexts(),
                              QStringList{QStringLiteral("That code is not right or has expired.")},
                              kWait);
    QVERIFY(client.shows(QStringLiteral("resetStep")));
    QCOMPARE(messageUnder(client, QStringLiteral("code")),
             QStringLiteral("That code is not right or has expired. Ask for a new one."));
    // The button is enabled again so the user can try another code.
    QVERIFY(enabled(client, QStringLiteral("setPassword")));
}

void TestPasswordRecovery::sendAnotherCodeKeepsIdentifier()
{
    SignInClient client;
    client.server.on("POST", "/auth/forgot-password", CannedAnswer(204));
    client.start(QStringLiteral("/forgot-password"));
    client.type(QStringLiteral("identifier"), QStringLiteral("ama"));
    client.press(QStringLiteral("sendCode"));
    QTRY_VERIFY_WITH_TIMEOUT(client.shows(QStringLiteral("resetStep")), kWait);
    // A partial code is typed before going back. The identifier survives, but the new reset step
    // starts with an empty code.
    client.type(QStringLiteral("code"), QStringLiteral("K7QX"));
    client.press(QStringLiteral("sendAnotherCode"));
    QVERIFY(client.shows(QStringLiteral("requestStep")));
    QCOMPARE(client.find<QLineEdit>(QStringLiteral("identifier"))->text(), QStringLiteral("ama"));
    client.press(QStringLiteral("sendCode"));
    QTRY_VERIFY_WITH_TIMEOUT(client.shows(QStringLiteral("resetStep")), kWait);
    QCOMPARE(client.find<QLineEdit>(QStringLiteral("code"))->text(), QString());
    // Both requests reached the server, one per sendCode press.
    QCOMPARE(client.server.count("POST", "/auth/forgot-password"), 2);
}

void TestPasswordRecovery::recoveryCodeShowsTheNewCode()
{
    SignInClient client;
    // The answer carries the new recovery code that the done view must show.
    client.server.on("POST",
                     "/auth/recovery-code",
                     CannedAnswer(200, R"({"recoveryCode":"HT3M-77QA-PLK2-ZX9D"})", 300));
    client.start(QStringLiteral("/recover"));
    QCOMPARE(client.subtitle(), QStringLiteral("Use your recovery code"));
    QCOMPARE(client.find<QLineEdit>(QStringLiteral("code"))->placeholderText(),
             QStringLiteral("XXXX-XXXX-XXXX-XXXX"));
    // The recovery form needs an identifier, a code and a password; with only the last two filled
    // it stays disabled.
    QVERIFY(!enabled(client, QStringLiteral("setPassword")));
    client.type(QStringLiteral("code"), QStringLiteral(" k7qx-2mpd-9rta-w4he "));
    client.type(QStringLiteral("newPassword"), QStringLiteral("new gold 10"));
    QVERIFY(!enabled(client, QStringLiteral("setPassword")));
    // Typed last and with spaces, the identifier is sent trimmed as "ama".
    client.type(QStringLiteral("identifier"), QStringLiteral(" ama "));
    client.press(QStringLiteral("setPassword"));
    QCOMPARE(client.find<QPushButton>(QStringLiteral("setPassword"))->text(),
             QStringLiteral("Checking…"));

    QTRY_VERIFY_WITH_TIMEOUT(client.shows(QStringLiteral("doneView")), kWait);
    const QJsonObject sent = client.lastBody("/auth/recovery-code");
    QCOMPARE(sent.value("identifier").toString(), QStringLiteral("ama"));
    QCOMPARE(sent.value("code").toString(), QStringLiteral("k7qx-2mpd-9rta-w4he"));
    QCOMPARE(sent.value("password").toString(), QStringLiteral("new gold 10"));
    QCOMPARE(client.noticeTexts(), QStringList{QStringLiteral("Password changed")});
    // Unlike the e-mail flow, the done view asks the user to write down the new code and hides the
    // form.
    QCOMPARE(client.subtitle(), QStringLiteral("Write down the new code"));
    QVERIFY(client.texts().contains(kSignedOutEverywhere));
    QCOMPARE(client.find<QLabel>(QStringLiteral("recoveryCode"))->text(),
             QStringLiteral("HT3M-77QA-PLK2-ZX9D"));
    QVERIFY(!client.shows(QStringLiteral("recoverForm")));
    // Confirming that the code is written down returns to the sign-in screen.
    client.press(QStringLiteral("writtenDown"));
    QCOMPARE(client.router.location().path(), QStringLiteral("/login"));
}

void TestPasswordRecovery::linksBetweenTheScreens()
{
    SignInClient client;
    client.start(QStringLiteral("/forgot-password"));
    // The links form a loop: forgot to recover, back to forgot, to sign-in, and to forgot again.
    client.press(QStringLiteral("useRecoveryCode"));
    QCOMPARE(client.router.location().path(), QStringLiteral("/recover"));
    client.press(QStringLiteral("emailCodeInstead"));
    QCOMPARE(client.router.location().path(), QStringLiteral("/forgot-password"));
    client.press(QStringLiteral("backToSignIn"));
    QCOMPARE(client.router.location().path(), QStringLiteral("/login"));
    client.press(QStringLiteral("forgotPassword"));
    QCOMPARE(client.router.location().path(), QStringLiteral("/forgot-password"));
}

QTEST_MAIN(TestPasswordRecovery)
#include "tst_passwordrecovery.moc"
