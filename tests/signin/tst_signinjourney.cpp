/*
 * Drives one new company through sign-up, e-mail confirmation and two password resets against a
 * live server, typing into and pressing the screens' controls through SignInClient. QtTest runs
 * private slots in declaration order, and each later test relies on an earlier one: the account
 * exists only after signUpConfirmAndSignIn, which also stores the recovery code that
 * newPasswordByRecoveryCode spends. The shared LiveServer also collects the mail sent to the
 * address, and the tests read the confirmation link and the emailed code from it.
 */
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QUrl>

#include "tests/signin/signinclient.h"
#include "tests/support/liveserver.h"

using namespace tamrik;
using namespace tamrik::test;

namespace {

constexpr auto kAdminPassword = "gold-bars-7";

// Fills both sign-in fields and presses the button; callers wait for the outcome themselves, since
// it arrives later.
void signIn(SignInClient &client, const QString &identifier, const QString &password)
{
    client.type(QStringLiteral("identifier"), identifier);
    client.type(QStringLiteral("password"), password);
    client.press(QStringLiteral("signIn"));
}

} // namespace

// One company's way in, from creating it to setting a new password twice, through the screens
// against a real company server.
class TestSignInJourney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void signUpConfirmAndSignIn();
    void newPasswordByEmailedCode();
    void newPasswordByRecoveryCode();

private:
    LiveServer *m_server = nullptr;
    QString m_email = QStringLiteral("ama.mensah@asante-gold.example.com");
    // Set by the sign-up test and read by the recovery test, so it is empty if the recovery test
    // runs without the sign-up test.
    QString m_recoveryCode;
};

void TestSignInJourney::initTestCase()
{
    m_server = &LiveServer::shared();
    // A failure in initTestCase skips every test, which would all fail anyway without a server
    // address.
    QVERIFY(!m_server->baseUrl().isEmpty());
}

void TestSignInJourney::signUpConfirmAndSignIn()
{
    SignInClient client(m_server->baseUrl());
    client.start(QStringLiteral("/login"));
    client.press(QStringLiteral("createAccount"));
    client.type(QStringLiteral("companyName"), QStringLiteral("Asante Gold"));
    client.type(QStringLiteral("fullName"), QStringLiteral("Ama Mensah"));
    client.press(QStringLiteral("continueWithEmail"));
    client.type(QStringLiteral("email"), m_email);
    // The confirmation is typed in capitals, so sign-up must accept an address that differs only
    // in case.
    client.type(QStringLiteral("confirmEmail"), m_email.toUpper());
    client.type(QStringLiteral("password"), QLatin1String(kAdminPassword));
    client.type(QStringLiteral("confirmPassword"), QLatin1String(kAdminPassword));
    client.press(QStringLiteral("createCompany"));
    // By the time the check-your-email view shows, exactly one mail has reached the address.
    QTRY_VERIFY_WITH_TIMEOUT(client.shows(QStringLiteral("checkEmailView")), kWait);
    m_recoveryCode = client.find<QLabel>(QStringLiteral("recoveryCode"))->text();
    QVERIFY(!m_recoveryCode.isEmpty());
    QCOMPARE(m_server->mailTo(m_email).size(), 1);

    // Not confirmed yet: the sign-in screen offers the e-mail again.
    client.press(QStringLiteral("backToSignIn"));
    signIn(client, m_email, QLatin1String(kAdminPassword));
    auto *resend = client.find<QPushButton>(QStringLiteral("resendConfirmation"));
    QTRY_VERIFY_WITH_TIMEOUT(resend->isVisible(), kWait);
    client.press(QStringLiteral("resendConfirmation"));
    // Waiting for the second mail makes sure the resend was handled before the link is read from
    // the mail.
    QTRY_COMPARE_WITH_TIMEOUT(m_server->mailTo(m_email).size(), 2, kWait);

    // Captures the first http URL containing /auth/verify-email, up to the next whitespace.
    static const QRegularExpression link(QStringLiteral("(http://\\S+/auth/verify-email\\S+)"));
    QNetworkAccessManager browser;
    // The link is opened outside the client, with a separate network manager, as a mail reader's
    // browser would.
    QNetworkReply *opened = browser.get(QNetworkRequest(QUrl(m_server->lastMatch(m_email, link))));
    QTRY_VERIFY_WITH_TIMEOUT(opened->isFinished(), kWait);
    QCOMPARE(opened->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    // The caller owns a QNetworkReply, so it is freed once its status has been read.
    delete opened;

    // The fields still hold the address and password from the refused attempt, so one press signs
    // in now that the address is confirmed.
    client.press(QStringLiteral("signIn"));
    QTRY_COMPARE_WITH_TIMEOUT(
        client.router.location().toString(), QStringLiteral("/overview"), kWait);
    QCOMPARE(client.auth.user()->value(QStringLiteral("fullName")).toString(),
             QStringLiteral("Ama Mensah"));
}

void TestSignInJourney::newPasswordByEmailedCode()
{
    SignInClient client(m_server->baseUrl());
    client.start(QStringLiteral("/forgot-password"));
    client.type(QStringLiteral("identifier"), m_email);
    client.press(QStringLiteral("sendCode"));
    QTRY_VERIFY_WITH_TIMEOUT(client.shows(QStringLiteral("resetStep")), kWait);

    // Captures the run of non-space characters that follows "is:" and any whitespace.
    static const QRegularExpression codeLine(QStringLiteral("is:\\s+(\\S+)"));
    // The code mail may arrive after the reset step already shows, so it is awaited.
    QTRY_VERIFY_WITH_TIMEOUT(!m_server->lastMatch(m_email, codeLine).isEmpty(), kWait);
    // Typed in small letters: the field shows capitals, the server takes either.
    client.type(QStringLiteral("code"), m_server->lastMatch(m_email, codeLine).toLower());
    client.type(QStringLiteral("newPassword"), QStringLiteral("emailed gold bars"));
    client.press(QStringLiteral("setPassword"));
    QTRY_VERIFY_WITH_TIMEOUT(client.shows(QStringLiteral("doneView")), kWait);

    client.press(QStringLiteral("signIn"));
    signIn(client, m_email, QStringLiteral("emailed gold bars"));
    QTRY_COMPARE_WITH_TIMEOUT(
        client.router.location().toString(), QStringLiteral("/overview"), kWait);
}

void TestSignInJourney::newPasswordByRecoveryCode()
{
    SignInClient client(m_server->baseUrl());
    client.start(QStringLiteral("/recover"));
    client.type(QStringLiteral("identifier"), m_email);
    // A wrong code first: it must leave one notice and keep the recover form open, so the right
    // code can be tried on the same screen.
    client.type(QStringLiteral("code"), QStringLiteral("WRNG-CODE-0000-0000"));
    client.type(QStringLiteral("newPassword"), QStringLiteral("recovered gold"));
    client.press(QStringLiteral("setPassword"));
    QTRY_COMPARE_WITH_TIMEOUT(client.noticeTexts().size(), 1, kWait);
    QVERIFY(client.shows(QStringLiteral("recoverForm")));

    client.type(QStringLiteral("code"), m_recoveryCode);
    client.press(QStringLiteral("setPassword"));
    QTRY_VERIFY_WITH_TIMEOUT(client.shows(QStringLiteral("doneView")), kWait);
    // Spending the recovery code hands out a fresh one, which must differ from the code just used.
    const QString newCode = client.find<QLabel>(QStringLiteral("recoveryCode"))->text();
    QVERIFY(!newCode.isEmpty());
    QVERIFY(newCode != m_recoveryCode);

    // Acknowledging the new code leads back to sign-in, where the recovered password must work.
    client.press(QStringLiteral("writtenDown"));
    signIn(client, m_email, QStringLiteral("recovered gold"));
    QTRY_COMPARE_WITH_TIMEOUT(
        client.router.location().toString(), QStringLiteral("/overview"), kWait);
}

// QTEST_MAIN supplies main(); the moc include builds the Q_OBJECT code declared in this .cpp file.
QTEST_MAIN(TestSignInJourney)
#include "tst_signinjourney.moc"
