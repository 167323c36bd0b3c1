/*
 * Drives the server's Google sign-in flow against a local OpenIdProvider double, acting as a
 * browser that follows redirects by hand. The client makes a random secret and puts only its
 * SHA-256 fingerprint in the start address. The browser then goes from start to the provider's
 * /authorize and on to the server's callback. Afterwards the client posts the secret to
 * /auth/google/handoff, which answers 202 when nothing is waiting for that secret and hands a
 * result out once. init clears the provider's cancel flag before every slot.
 */
#include "tests/server/openidprovider.h"
#include "tests/server/servertestmain.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>

#include <httplib.h>

using namespace tamrik::test;

namespace {

// A status of 0 with an empty body means no response arrived at all.
struct Page
{
    int status = 0;
    QString body;
    QUrl location;
};

// One GET as a browser sends it, without following a redirect.
Page browserGet(const QUrl &url)
{
    httplib::Client client(url.host().toStdString(), url.port());
    // URL encoding is switched off because the target below is already fully encoded, and encoding
    // it again would alter it.
    client.set_url_encode(false);
    // Keeps only the path and query, since the client already holds the host and port.
    const std::string target
        = url.toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded)
              .toStdString();
    const httplib::Result result = client.Get(target);
    // On a transport failure the default Page with status 0 is returned, which fails any status
    // check.
    if (!result)
        return {};
    Page page{result->status, QString::fromStdString(result->body), {}};
    if (result->has_header("Location"))
        page.location = QUrl(QString::fromStdString(result->get_header_value("Location")));
    return page;
}

// Follows the redirects from the start address to the page the browser ends on.
Page browse(const QUrl &start, QList<QUrl> *visited = nullptr)
{
    Page page = browserGet(start);
    // Follows only 302 answers, at most 5 in a row, recording each Location in order when visited
    // is given.
    for (int hops = 0; hops < 5 && page.status == 302; ++hops) {
        if (visited)
            *visited << page.location;
        page = browserGet(page.location);
    }
    return page;
}

struct Handoff
{
    QString secret;
    QString fingerprint;
};

// Makes a 43-character base64url secret from 32 random bytes, and a fingerprint that is the
// 64-character lowercase hex SHA-256 of it.
Handoff newHandoff()
{
    QByteArray bytes(32, Qt::Uninitialized);
    // Eight 32-bit words fill exactly the 32 bytes allocated above.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), 8);
    Handoff handoff;
    handoff.secret = QString::fromLatin1(
        bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    handoff.fingerprint = QString::fromLatin1(
        QCryptographicHash::hash(handoff.secret.toLatin1(), QCryptographicHash::Sha256).toHex());
    return handoff;
}

} // namespace

class TestServerGoogle : public QObject
{
    Q_OBJECT

public:
    explicit TestServerGoogle(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void signupCreatesCompanyAndHandsOffOnce();
    void loginOutcomes_data();
    void loginOutcomes();
    void forgedOrReplayedCallbackRefused();
    void slowBrowserPartAnswersState();
    void badStartAddressRefused_data();
    void badStartAddressRefused();
    void unconfiguredServerSaysSo();

private:
    ServerHarness &h() { return *m_harness; }
    QUrl startUrl(const QString &mode, const Handoff &handoff, const QUrlQuery &extra = {});
    Reply poll(const Handoff &handoff);

    Backend m_backend;
    std::unique_ptr<OpenIdProvider> m_provider;
    std::unique_ptr<ServerHarness> m_harness;
};

void TestServerGoogle::initTestCase()
{
    m_provider = std::make_unique<OpenIdProvider>();
    OpenIdProvider *provider = m_provider.get();
    // The configure callback points every Google endpoint at the local provider and gives the
    // client id and secret it accepts.
    m_harness = std::make_unique<ServerHarness>(
        m_backend, [provider](tamrik::server::ServerConfig &config) {
            config.google.authorizationUrl = provider->url(QStringLiteral("/authorize"));
            config.google.tokenUrl = provider->url(QStringLiteral("/token"));
            config.google.userinfoUrl = provider->url(QStringLiteral("/userinfo"));
            config.google.clientId = QString::fromLatin1(OpenIdProvider::kClientId);
            config.google.clientSecret = QString::fromLatin1(OpenIdProvider::kClientSecret);
        });
}

void TestServerGoogle::cleanupTestCase()
{
    // The harness is reset before the provider because its configuration points at the provider's
    // addresses.
    m_harness.reset();
    m_provider.reset();
}

void TestServerGoogle::init()
{
    // Clears the flag so only the row that asks for cancellation gets it.
    m_provider->setCancel(false);
}

QUrl TestServerGoogle::startUrl(const QString &mode, const Handoff &handoff, const QUrlQuery &extra)
{
    // Query items from extra come first, followed by mode and the handoff fingerprint.
    QUrl url(h().server().publicUrl() + QStringLiteral("/auth/google/start"));
    QUrlQuery query(extra);
    query.addQueryItem(QStringLiteral("mode"), mode);
    query.addQueryItem(QStringLiteral("handoff"), handoff.fingerprint);
    url.setQuery(query);
    return url;
}

Reply TestServerGoogle::poll(const Handoff &handoff)
{
    // The poll carries no access token, only the secret.
    return h().post(QStringLiteral("/auth/google/handoff"), {{"secret", handoff.secret}});
}

void TestServerGoogle::signupCreatesCompanyAndHandsOffOnce()
{
    const QString email = ServerHarness::uniqueEmail(QStringLiteral("gsignup"));
    m_provider->setPerson(email, true);
    const Handoff handoff = newHandoff();
    // Before any browsing the poll answers 202, since nothing is waiting yet.
    QCOMPARE(poll(handoff).status, 202);

    QUrlQuery names;
    names.addQueryItem(QStringLiteral("companyName"), QStringLiteral("Adjoa & Sons Gold"));
    names.addQueryItem(QStringLiteral("fullName"), QStringLiteral("Adjoa Mensah"));
    QList<QUrl> visited;
    const Page done = browse(startUrl(QStringLiteral("signup"), handoff, names), &visited);
    QCOMPARE(done.status, 200);
    QVERIFY2(done.body.contains(QStringLiteral("Return to TAMRIK")), qPrintable(done.body));
    // value() gives an empty URL for a missing hop, so a short chain fails the comparison instead
    // of crashing.
    QCOMPARE(visited.value(0).path(), QStringLiteral("/authorize"));
    QCOMPARE(visited.value(1).path(), QStringLiteral("/auth/google/callback"));
    // No refused token requests means the server's code exchange presented credentials the
    // provider accepted.
    QCOMPARE(m_provider->refusedTokenRequests(), 0);

    // A secret that never started a flow gets the same 202 as one still waiting.
    QCOMPARE(poll(newHandoff()).status, 202); // another secret learns nothing
    const Reply answer = poll(handoff);
    QCOMPARE(answer.status, 200);
    const QJsonObject session = answer.object().value(QStringLiteral("session")).toObject();
    const QString access = session.value(QStringLiteral("accessToken")).toString();
    QVERIFY(!access.isEmpty());
    QVERIFY(!session.value(QStringLiteral("refreshToken")).toString().isEmpty());
    const Reply me = h().get(QStringLiteral("/auth/me"), access);
    QCOMPARE(me.status, 200);
    QCOMPARE(me.object().value(QStringLiteral("role")).toString(), QStringLiteral("admin"));
    QCOMPARE(me.object().value(QStringLiteral("fullName")).toString(),
             QStringLiteral("Adjoa Mensah"));
    QCOMPARE(me.object().value(QStringLiteral("email")).toString(), email);
    const Reply settings = h().get(QStringLiteral("/settings"), access);
    QVERIFY2(settings.body.contains("Adjoa & Sons Gold"), settings.body.constData());

    QCOMPARE(poll(handoff).status, 202); // handed out exactly once
    // Neither the client secret nor the handoff secret may appear in any server log line.
    for (const QString &line : h().logLines()) {
        QVERIFY(!line.contains(QLatin1String(OpenIdProvider::kClientSecret)));
        QVERIFY(!line.contains(handoff.secret));
    }
}

void TestServerGoogle::loginOutcomes_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expectedError");

    // An empty expected error marks the row that must end in a session.
    QTest::addRow("confirmed account signs in") << "confirmed" << QString();
    QTest::addRow("unknown address") << "unknown"
                                     << "google_no_account";
    QTest::addRow("address Google has not verified") << "unverified"
                                                     << "google_unverified";
    QTest::addRow("account not confirmed yet") << "unconfirmed"
                                               << "google_unconfirmed";
    QTest::addRow("disabled account") << "disabled"
                                      << "account_disabled";
    QTest::addRow("cancelled at Google") << "cancelled"
                                         << "google_cancelled";
}

void TestServerGoogle::loginOutcomes()
{
    QFETCH(QString, kind);
    QFETCH(QString, expectedError);

    QString email = ServerHarness::uniqueEmail(QStringLiteral("glogin"));
    bool verified = true;
    // Confirmed and disabled rows reuse a company admin's address, and for disabled a second admin
    // deactivates the first, which must answer 204.
    if (kind == QStringLiteral("confirmed") || kind == QStringLiteral("disabled")) {
        const Account admin = h().newCompany(QStringLiteral("Glogin"));
        email = admin.email;
        if (kind == QStringLiteral("disabled")) {
            const Account other = h().addPerson(admin, QStringLiteral("admin"));
            QCOMPARE(h().put(QStringLiteral("/users/%1/active").arg(admin.id),
                             {{"active", false}},
                             other.accessToken)
                         .status,
                     204);
        }
    } else if (kind == QStringLiteral("unconfirmed") || kind == QStringLiteral("unverified")) {
        // Registering without confirming leaves the account unconfirmed, and the unverified row
        // also has the provider report the address as not verified.
        QCOMPARE(h().post(QStringLiteral("/auth/register"),
                          {{"companyName", QStringLiteral("Unconfirmed Gold")},
                           {"fullName", QStringLiteral("Kwame Boateng")},
                           {"email", email},
                           {"password", QStringLiteral("first-password-1")}})
                     .status,
                 201);
        verified = kind != QStringLiteral("unverified");
    }
    m_provider->setPerson(email, verified);
    m_provider->setCancel(kind == QStringLiteral("cancelled"));
    const qint64 companies = h().count(QStringLiteral("companies"));

    const Handoff handoff = newHandoff();
    const Page done = browse(startUrl(QStringLiteral("login"), handoff));
    // The browser lands on a 200 page even on failure, and the outcome reaches the client only
    // through the poll as an error object.
    QCOMPARE(done.status, 200);
    const Reply answer = poll(handoff);
    QCOMPARE(answer.status, 200);
    QCOMPARE(h().count(QStringLiteral("companies")), companies); // sign-in never creates one
    if (expectedError.isEmpty()) {
        const QJsonObject session = answer.object().value(QStringLiteral("session")).toObject();
        const Reply me = h().get(QStringLiteral("/auth/me"),
                                 session.value(QStringLiteral("accessToken")).toString());
        QCOMPARE(me.object().value(QStringLiteral("email")).toString(), email);
    } else {
        QCOMPARE(answer.object(), (QJsonObject{{QStringLiteral("error"), expectedError}}));
        QVERIFY2(done.body.contains(QStringLiteral("Return to TAMRIK")), qPrintable(done.body));
    }
}

void TestServerGoogle::forgedOrReplayedCallbackRefused()
{
    const Account admin = h().newCompany(QStringLiteral("Gforged"));
    m_provider->setPerson(admin.email, true);
    const Handoff handoff = newHandoff();

    // A callback whose state the server never issued is refused with 400.
    QUrl forged(h().server().publicUrl()
                + QStringLiteral("/auth/google/callback?code=code-1&state=made-up"));
    QCOMPARE(browserGet(forged).status, 400);

    // The browser is stopped at the provider's redirect; someone else replays it first.
    const Page atStart = browserGet(startUrl(QStringLiteral("login"), handoff));
    QCOMPARE(atStart.status, 302);
    const Page atProvider = browserGet(atStart.location);
    QCOMPARE(atProvider.status, 302);
    QCOMPARE(browserGet(atProvider.location).status, 200);
    QCOMPARE(browserGet(atProvider.location).status, 400); // the state works once
    const Reply answer = poll(handoff);
    // The first use of the callback still delivers a session to the waiting client.
    QVERIFY(answer.object().contains(QStringLiteral("session")));
    QCOMPARE(poll(handoff).status, 202);
}

void TestServerGoogle::slowBrowserPartAnswersState()
{
    const Account admin = h().newCompany(QStringLiteral("Gslow"));
    m_provider->setPerson(admin.email, true);
    const Handoff handoff = newHandoff();
    const Page atStart = browserGet(startUrl(QStringLiteral("login"), handoff));
    const Page atProvider = browserGet(atStart.location);
    // Eleven minutes is long enough for the state to expire, so the browser still gets a page but
    // the poll reports google_state.
    h().clock().advanceMs(11 * 60 * 1000);
    QCOMPARE(browserGet(atProvider.location).status, 200);
    QCOMPARE(poll(handoff).object(), (QJsonObject{{QStringLiteral("error"), "google_state"}}));
}

void TestServerGoogle::badStartAddressRefused_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("fingerprint");
    QTest::addColumn<QString>("companyName");

    // A fresh fingerprint is valid hex of the right length, so only the other parameters can cause
    // the refusal.
    const QString good = newHandoff().fingerprint;
    QTest::addRow("unknown mode") << "admin" << good << QString();
    QTest::addRow("no fingerprint") << "login" << QString() << QString();
    // Sixty-four characters is the right length, but they are not hex.
    QTest::addRow("fingerprint not hex") << "login" << QString(64, QLatin1Char('z')) << QString();
    QTest::addRow("sign-up without a company name") << "signup" << good << QString();
}

void TestServerGoogle::badStartAddressRefused()
{
    QFETCH(QString, mode);
    QFETCH(QString, fingerprint);
    QFETCH(QString, companyName);

    QUrl url(h().server().publicUrl() + QStringLiteral("/auth/google/start"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("mode"), mode);
    query.addQueryItem(QStringLiteral("handoff"), fingerprint);
    query.addQueryItem(QStringLiteral("companyName"), companyName);
    query.addQueryItem(QStringLiteral("fullName"), QStringLiteral("Esi Owusu"));
    url.setQuery(query);
    const Page page = browserGet(url);
    QCOMPARE(page.status, 400);
    // The absence of a Location shows the refusal happens before any redirect to the provider.
    QVERIFY(page.location.isEmpty());
}

void TestServerGoogle::unconfiguredServerSaysSo()
{
    // A harness built without a configure callback has no Google settings.
    ServerHarness plain(m_backend);
    const Handoff handoff = newHandoff();
    QUrl url(plain.server().publicUrl() + QStringLiteral("/auth/google/start"));
    url.setQuery(QStringLiteral("mode=login&handoff=") + handoff.fingerprint);
    const Page page = browserGet(url);
    QCOMPARE(page.status, 503);
    QVERIFY(page.body.contains(QStringLiteral("Google sign-in is not set up")));
    // Even a secret the server never saw gets 200 with google_failed here, rather than 202.
    const Reply answer
        = plain.post(QStringLiteral("/auth/google/handoff"), {{"secret", handoff.secret}});
    QCOMPARE(answer.status, 200);
    QCOMPARE(answer.object(), (QJsonObject{{QStringLiteral("error"), "google_failed"}}));
}

TAMRIK_SERVER_TEST_MAIN(TestServerGoogle)
#include "tst_server_google.moc"
