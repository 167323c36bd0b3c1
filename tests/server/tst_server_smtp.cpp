#include "tests/server/servertestmain.h"
#include "tests/server/smtplistener.h"

#include <QRegularExpression>
#include <QUrl>

using namespace tamrik::test;

// The server configured with --smtp mails through it: a person registers, confirms from the
// message the SMTP listener took, and signs in.
class TestServerSmtp : public QObject
{
    Q_OBJECT

public:
    explicit TestServerSmtp(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase()
    {
        m_listener = std::make_unique<SmtpListener>();
        const QString url = m_listener->url();
        m_harness = std::make_unique<ServerHarness>(
            m_backend, [url](tamrik::ServerConfig &config) { config.smtpUrl = url; });
    }
    void cleanupTestCase()
    {
        m_harness.reset();
        m_listener.reset();
    }

    void registerConfirmsThroughSmtp();
    void refusedMessageLeavesNoCompany();

private:
    Backend m_backend;
    std::unique_ptr<SmtpListener> m_listener;
    std::unique_ptr<ServerHarness> m_harness;
};

void TestServerSmtp::registerConfirmsThroughSmtp()
{
    const QString email = ServerHarness::uniqueEmail(QStringLiteral("smtp"));
    const Reply registered = m_harness->post(QStringLiteral("/auth/register"),
                                             {{"companyName", QStringLiteral("Smtp Gold Ltd")},
                                              {"fullName", QStringLiteral("Akosua Smtp")},
                                              {"email", email},
                                              {"password", QStringLiteral("first-password-1")}});
    QCOMPARE(registered.status, 201);
    QCOMPARE(m_harness->mailCountTo(email), 0); // nothing went to the outbox

    const QList<ReceivedMail> received = m_listener->received();
    QCOMPARE(received.size(), 1);
    QCOMPARE(received.first().recipients, QStringList{email});
    const QString text = QString::fromUtf8(received.first().data);
    static const QRegularExpression linkPattern(
        QStringLiteral("http://\\S+/auth/verify-email\\?token=[A-Za-z0-9_-]+"));
    const QString link = linkPattern.match(text).captured(0);
    QVERIFY2(!link.isEmpty(), qPrintable(text));

    QCOMPARE(m_harness
                 ->post(QStringLiteral("/auth/login"),
                        {{"identifier", email}, {"password", "first-password-1"}})
                 .code(),
             QStringLiteral("email_unverified"));
    QCOMPARE(m_harness->get(QUrl(link).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority)).status,
             200);
    const Reply signedIn = m_harness->post(
        QStringLiteral("/auth/login"), {{"identifier", email}, {"password", "first-password-1"}});
    QCOMPARE(signedIn.status, 200);
    QVERIFY(!signedIn.object().value(QStringLiteral("accessToken")).toString().isEmpty());
}

void TestServerSmtp::refusedMessageLeavesNoCompany()
{
    const qint64 companies = m_harness->count(QStringLiteral("companies"));
    const qint64 users = m_harness->count(QStringLiteral("users"));
    const Reply registered
        = m_harness->post(QStringLiteral("/auth/register"),
                          {{"companyName", QStringLiteral("Refused Gold Ltd")},
                           {"fullName", QStringLiteral("Yaw Refused")},
                           {"email", QStringLiteral("refused.owner@example.com")},
                           {"password", QStringLiteral("first-password-1")}});
    QCOMPARE(registered.status, 500);
    QCOMPARE(registered.code(), QStringLiteral("internal"));
    QCOMPARE(m_harness->count(QStringLiteral("companies")), companies);
    QCOMPARE(m_harness->count(QStringLiteral("users")), users);
}

TAMRIK_SERVER_TEST_MAIN(TestServerSmtp)
#include "tst_server_smtp.moc"
