#include "server/books/businessday.h"
#include "server/mail/mailqueue.h"
#include "server/store/database.h"
#include "tests/server/mailserverprocess.h"
#include "tests/server/servertestmain.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

namespace {

constexpr int kWaitMs = 20'000;
const QString kUser = QStringLiteral("mailer@goldco.example");
const QString kPassword = QStringLiteral("right horse battery");

QString linkIn(const QByteArray &mail)
{
    static const QRegularExpression link(
        QStringLiteral("http://\\S+(/auth/verify-email\\?token=[A-Za-z0-9_-]+)"));
    return link.match(QString::fromUtf8(mail)).captured(1);
}

} // namespace

// The server configured with --smtp sends every e-mail from its queue through a real mail server
// on 127.0.0.1 (aiosmtpd with STARTTLS and AUTH): what arrives, what is retried, what is refused.
class TestServerSmtp : public QObject
{
    Q_OBJECT

public:
    explicit TestServerSmtp(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void confirmationArrivesOverStartTlsWithSignIn();
    void receiptSendShowsItsMail();
    void headersCannotBeInjected();
    void wrongPasswordIsReportedNotRetried();
    void serverDownAtFirstGetsTheMailOnceUp();
    void certificateForAnotherHostIsRefused();

private:
    // A tamrik-server that mails through smtp://127.0.0.1:port with STARTTLS, the given password
    // and the given certificate as the one to trust.
    std::unique_ptr<ServerHarness>
    serverMailingTo(quint16 port, const QString &password, const QString &caFile);
    MailServerProcess::Options mailServerOptions(const TestCertificate &certificate) const;
    static QString registerCompany(ServerHarness &harness, const QString &tag);
    static QVariant queued(ServerHarness &harness, const QString &column, const QString &to);
    static void passTime(ServerHarness &harness, qint64 ms);
    qint64 buyFrom(const QJsonObject &customer);
    Reply sendReceipt(qint64 purchaseId, const QJsonObject &body);

    Backend m_backend;
    QTemporaryDir m_dir;
    TestCertificate m_certificate;
    std::unique_ptr<MailServerProcess> m_mail;
    std::unique_ptr<ServerHarness> m_harness;
    Account m_admin;
};

std::unique_ptr<ServerHarness>
TestServerSmtp::serverMailingTo(quint16 port, const QString &password, const QString &caFile)
{
    return std::make_unique<ServerHarness>(m_backend, [=](ServerConfig &config) {
        config.smtp.url = QStringLiteral("smtp://127.0.0.1:%1").arg(port);
        config.smtp.user = kUser;
        config.smtp.password = password;
        config.smtp.caFile = caFile;
        config.mailFrom = QStringLiteral("Golden Scale <mailer@goldco.example>");
    });
}

MailServerProcess::Options
TestServerSmtp::mailServerOptions(const TestCertificate &certificate) const
{
    MailServerProcess::Options options;
    options.certFile = certificate.certFile;
    options.keyFile = certificate.keyFile;
    options.user = kUser;
    options.password = kPassword;
    return options;
}

QString TestServerSmtp::registerCompany(ServerHarness &harness, const QString &tag)
{
    const QString email = ServerHarness::uniqueEmail(tag);
    const Reply registered = harness.post(QStringLiteral("/auth/register"),
                                          {{"companyName", tag + QStringLiteral(" Gold Ltd")},
                                           {"fullName", QStringLiteral("Akosua ") + tag},
                                           {"email", email},
                                           {"password", QStringLiteral("first-password-1")}});
    if (registered.status != 201)
        qFatal("registration failed: %s", registered.body.constData());
    return email;
}

// A column of the newest queued e-mail to an address.
QVariant TestServerSmtp::queued(ServerHarness &harness, const QString &column, const QString &to)
{
    return harness.server().database().scalar(
        QStringLiteral("SELECT %1 FROM mail_queue WHERE recipient = ? ORDER BY id DESC LIMIT 1")
            .arg(column),
        {to});
}

void TestServerSmtp::passTime(ServerHarness &harness, qint64 ms)
{
    harness.clock().advanceMs(ms);
    harness.server().sendDueMail();
}

void TestServerSmtp::initTestCase()
{
    m_certificate = TestCertificate::make(m_dir.path(), QStringLiteral("IP:127.0.0.1"));
    m_mail = std::make_unique<MailServerProcess>(mailServerOptions(m_certificate));
    m_harness = serverMailingTo(m_mail->port(), kPassword, m_certificate.certFile);

    // The administrator confirms from the message the mail server took.
    const QString email = registerCompany(*m_harness, QStringLiteral("Smtp"));
    QTRY_VERIFY_WITH_TIMEOUT(!m_mail->received().isEmpty(), kWaitMs);
    QCOMPARE(m_harness->get(linkIn(m_mail->received().constLast().data)).status, 200);
    m_admin = m_harness->signIn(email, QStringLiteral("first-password-1"));
    m_harness->put(QStringLiteral("/settings"),
                   {{"goldBoardPricePesewas", 1'500'000}, {"businessName", "Golden Scale"}},
                   m_admin.accessToken);
}

void TestServerSmtp::cleanupTestCase()
{
    m_harness.reset();
    m_mail.reset();
}

qint64 TestServerSmtp::buyFrom(const QJsonObject &customer)
{
    const Reply party = m_harness->post(QStringLiteral("/parties"), customer, m_admin.accessToken);
    if (party.status != 201)
        qFatal("adding a customer failed: %s", party.body.constData());
    const Reply bought = m_harness->post(QStringLiteral("/purchases"),
                                         {{"partyId", party.object().value("id").toInteger()},
                                          {"date", businessDate(m_harness->clock().nowMs())},
                                          {"form", "refined"},
                                          {"topMg", 25'400},
                                          {"bottomMg", 1'400},
                                          {"method", "cash"},
                                          {"payNowPesewas", 0},
                                          {"requestId", QUuid::createUuid().toString()}},
                                         m_admin.accessToken);
    if (bought.status != 201)
        qFatal("buying failed: %s", bought.body.constData());
    return bought.object().value("id").toInteger();
}

Reply TestServerSmtp::sendReceipt(qint64 purchaseId, const QJsonObject &body)
{
    return m_harness->post(
        QStringLiteral("/purchases/%1/send-receipt").arg(purchaseId), body, m_admin.accessToken);
}

void TestServerSmtp::confirmationArrivesOverStartTlsWithSignIn()
{
    const QString email = registerCompany(*m_harness, QStringLiteral("Starttls"));
    QCOMPARE(m_harness->mailCountTo(email), 0); // nothing went to the outbox folder
    const auto arrived = [&] {
        for (const ReceivedMail &mail : m_mail->received())
            if (mail.recipients == QStringList{email})
                return mail;
        return ReceivedMail{};
    };
    QTRY_VERIFY_WITH_TIMEOUT(!arrived().data.isEmpty(), kWaitMs);
    const ReceivedMail mail = arrived();
    QVERIFY(mail.overTls);
    QCOMPARE(mail.login, kUser);
    QCOMPARE(mail.mailFrom, kUser);
    QVERIFY2(mail.headers().startsWith("From: Golden Scale <mailer@goldco.example>\r\n"),
             mail.headers().constData());
    QVERIFY(mail.headers().contains("\r\nTo: " + email.toUtf8() + "\r\n"));
    QVERIFY(!linkIn(mail.body()).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(
        queued(*m_harness, QStringLiteral("status"), email).toString(), MailQueue::kSent, kWaitMs);
    // Once sent, the link it carried is no longer kept.
    QCOMPARE(queued(*m_harness, QStringLiteral("body"), email).toString(), QString());
    for (const SignInAttempt &attempt : m_mail->signIns())
        QVERIFY(attempt.overTls);
}

void TestServerSmtp::receiptSendShowsItsMail()
{
    const qint64 id = buyFrom({{"name", "Esi Mail"}, {"phone", "0244000001"}});
    const QString address = ServerHarness::uniqueEmail(QStringLiteral("esi"));
    const Reply reply = sendReceipt(id, {{"channel", "email"}, {"to", address}});
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("status").toString(), MailQueue::kQueued);
    const QString sendsPath = QStringLiteral("/purchases/%1/receipt-sends").arg(id);
    const auto latest = [&] {
        return m_harness->get(sendsPath, m_admin.accessToken).json.toArray().at(0).toObject();
    };
    QTRY_COMPARE_WITH_TIMEOUT(latest().value("status").toString(), MailQueue::kSent, kWaitMs);
    QCOMPARE(latest().value("recipient").toString(), address);
    QCOMPARE(latest().value("error").toString(), QString());

    // The mail server refuses this address for good: the send shows it failed, and why.
    m_harness->clock().advanceMs(1000);
    QCOMPARE(sendReceipt(id, {{"channel", "email"}, {"to", "refused.esi@example.com"}})
                 .object()
                 .value("status")
                 .toString(),
             MailQueue::kQueued);
    QTRY_COMPARE_WITH_TIMEOUT(latest().value("status").toString(), MailQueue::kFailed, kWaitMs);
    QVERIFY2(latest().value("error").toString().contains(QStringLiteral("refused the message")),
             qPrintable(latest().value("error").toString()));
    QCOMPARE(queued(*m_harness, QStringLiteral("attempts"), "refused.esi@example.com").toInt(), 1);
}

// Line breaks in a customer's name, the business name or a typed address never start a header.
void TestServerSmtp::headersCannotBeInjected()
{
    QCOMPARE(m_harness
                 ->put(QStringLiteral("/settings"),
                       {{"businessName", "Golden\r\nBcc: eve@example.com\r\nX-Evil: 1"}},
                       m_admin.accessToken)
                 .status,
             204);
    const qint64 id = buyFrom({{"name", "Ama\r\nBcc: eve@example.com"},
                               {"phone", "0244000002"},
                               {"email", "ama.injected@example.com"}});

    const Reply typed = sendReceipt(
        id, {{"channel", "email"}, {"to", "ama@example.com\r\nBcc: eve@example.com"}});
    QCOMPARE(typed.object().value("status").toString(), MailQueue::kFailed);

    QCOMPARE(sendReceipt(id, {{"channel", "email"}}).object().value("status").toString(),
             MailQueue::kQueued);
    const auto arrived = [&] {
        for (const ReceivedMail &mail : m_mail->received())
            if (mail.recipients.contains(QStringLiteral("ama.injected@example.com")))
                return mail;
        return ReceivedMail{};
    };
    QTRY_VERIFY_WITH_TIMEOUT(!arrived().data.isEmpty(), kWaitMs);
    const ReceivedMail mail = arrived();
    QCOMPARE(mail.recipients, QStringList{QStringLiteral("ama.injected@example.com")});
    const QByteArray headers = mail.headers();
    QVERIFY2(!headers.contains("\nBcc:") && !headers.contains("\nX-Evil:"), headers.constData());
    QVERIFY2(mail.body().contains("Bcc: eve@example.com"), mail.body().constData());
    for (const ReceivedMail &any : m_mail->received())
        QVERIFY(!any.recipients.contains(QStringLiteral("eve@example.com")));
    m_harness->put(
        QStringLiteral("/settings"), {{"businessName", "Golden Scale"}}, m_admin.accessToken);
}

void TestServerSmtp::wrongPasswordIsReportedNotRetried()
{
    MailServerProcess mail(mailServerOptions(m_certificate));
    const std::unique_ptr<ServerHarness> server
        = serverMailingTo(mail.port(), QStringLiteral("wrong password"), m_certificate.certFile);

    const QString first = registerCompany(*server, QStringLiteral("Wrongpw"));
    QTRY_COMPARE_WITH_TIMEOUT(
        queued(*server, QStringLiteral("status"), first).toString(), MailQueue::kFailed, kWaitMs);
    QCOMPARE(queued(*server, QStringLiteral("attempts"), first).toInt(), 1);
    QVERIFY(queued(*server, QStringLiteral("last_error"), first)
                .toString()
                .contains(QStringLiteral("refused the sign-in")));
    QCOMPARE(queued(*server, QStringLiteral("body"), first).toString(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(mail.signIns().size(), 1, kWaitMs);
    QVERIFY(!mail.signIns().constFirst().accepted);
    QVERIFY(mail.received().isEmpty());

    const QStringList reports = server->logLines().filter(QStringLiteral("was not sent"));
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.constFirst().contains(QStringLiteral("refused the sign-in"))
                 && reports.constFirst().contains(first),
             qPrintable(reports.constFirst()));
    for (const QString &line : server->logLines())
        QVERIFY2(!line.contains(QStringLiteral("verify-email")), qPrintable(line));

    // Hours later another message goes out: only that one tries to sign in again.
    passTime(*server, 3 * 60 * 60'000);
    const QString second = registerCompany(*server, QStringLiteral("Wrongpw"));
    QTRY_COMPARE_WITH_TIMEOUT(
        queued(*server, QStringLiteral("status"), second).toString(), MailQueue::kFailed, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(mail.signIns().size(), 2, kWaitMs);
    QCOMPARE(queued(*server, QStringLiteral("attempts"), first).toInt(), 1);
}

void TestServerSmtp::serverDownAtFirstGetsTheMailOnceUp()
{
    MailServerProcess::Options options = mailServerOptions(m_certificate);
    options.port = MailServerProcess::freePort();
    const std::unique_ptr<ServerHarness> server
        = serverMailingTo(options.port, kPassword, m_certificate.certFile);

    const QString email = registerCompany(*server, QStringLiteral("Later"));
    QTRY_COMPARE_WITH_TIMEOUT(
        queued(*server, QStringLiteral("attempts"), email).toInt(), 1, kWaitMs);
    // The attempt is counted when it is taken; its reason is written once it has failed.
    QTRY_VERIFY_WITH_TIMEOUT(queued(*server, QStringLiteral("last_error"), email)
                                 .toString()
                                 .contains(QStringLiteral("could not be reached")),
                             kWaitMs);
    QCOMPARE(queued(*server, QStringLiteral("status"), email).toString(), MailQueue::kQueued);

    QCOMPARE(queued(*server, QStringLiteral("next_attempt_at"), email).toLongLong(),
             server->clock().nowMs() + MailQueue::kRetryDelaysMs.front());

    MailServerProcess mail(options);
    passTime(*server, MailQueue::kRetryDelaysMs.front());
    QTRY_COMPARE_WITH_TIMEOUT(mail.received().size(), 1, kWaitMs);
    QCOMPARE(mail.received().constFirst().recipients, QStringList{email});
    QVERIFY(!linkIn(mail.received().constFirst().body()).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(
        queued(*server, QStringLiteral("status"), email).toString(), MailQueue::kSent, kWaitMs);
    QCOMPARE(queued(*server, QStringLiteral("attempts"), email).toInt(), 2);
}

// The certificate is trusted but names another host: every attempt is refused before any
// password is sent, until the queue gives up and says so in the log.
void TestServerSmtp::certificateForAnotherHostIsRefused()
{
    const TestCertificate elsewhere
        = TestCertificate::make(m_dir.path(), QStringLiteral("DNS:mail.elsewhere.example"));
    MailServerProcess mail(mailServerOptions(elsewhere));
    const std::unique_ptr<ServerHarness> server
        = serverMailingTo(mail.port(), kPassword, elsewhere.certFile);

    const QString email = registerCompany(*server, QStringLiteral("Elsewhere"));
    QTRY_COMPARE_WITH_TIMEOUT(
        queued(*server, QStringLiteral("attempts"), email).toInt(), 1, kWaitMs);
    int attempts = 1;
    for (const qint64 delay : MailQueue::kRetryDelaysMs) {
        passTime(*server, delay);
        ++attempts;
        QTRY_COMPARE_WITH_TIMEOUT(
            queued(*server, QStringLiteral("attempts"), email).toInt(), attempts, kWaitMs);
    }
    QTRY_COMPARE_WITH_TIMEOUT(
        queued(*server, QStringLiteral("status"), email).toString(), MailQueue::kFailed, kWaitMs);
    QCOMPARE(attempts, MailQueue::kMaxAttempts);
    QVERIFY(queued(*server, QStringLiteral("last_error"), email)
                .toString()
                .contains(QStringLiteral("certificate was not accepted")));
    QVERIFY(mail.received().isEmpty());
    QVERIFY(mail.signIns().isEmpty());
    const QStringList reports = server->logLines().filter(QStringLiteral("was not sent"));
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.constFirst().contains(QStringLiteral("certificate was not accepted")),
             qPrintable(reports.constFirst()));
}

TAMRIK_SERVER_TEST_MAIN(TestServerSmtp)
#include "tst_server_smtp.moc"
