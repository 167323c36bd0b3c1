/*
 * Sends malformed, mistyped, oversized and misaddressed requests through the harness and checks
 * that each gets the expected 4xx status and error code. footprint() counts rows in four tables,
 * and init() records it before every test row, so each test can assert that a refused request
 * added no company, user, audit entry or session. The two listener tests start their own
 * TamrikServer outside the harness. They check that it serves HTTPS when given a certificate and
 * that it refuses to start on a non-loopback address without one.
 */
#include "tests/server/servertestmain.h"

#include "server/store/database.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>

#include <httplib.h>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

// Malformed, mistyped and oversized requests get a clear 4xx and leave the books as they were.
class TestServerInputs : public QObject
{
    Q_OBJECT

public:
    explicit TestServerInputs(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_harness.reset(); }
    // Qt calls init() before each data row as well, so every row compares against its own
    // baseline.
    void init() { m_before = footprint(); }

    void brokenJson_data();
    void brokenJson();
    void wrongTypes_data();
    void wrongTypes();
    void bodyOverOneMebibyteRefused();
    void bodyOverTheServerLimitRefused();
    void unknownAddresses_data();
    void unknownAddresses();
    void tlsWhenACertificateIsGiven();
    void plainHttpOnlyOnLoopback();

private:
    ServerHarness &h() { return *m_harness; }
    QList<qint64> footprint();

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    // Admin of the company made in initTestCase; its token is sent with every harness request.
    Account m_admin;
    QList<qint64> m_before;
};

void TestServerInputs::initTestCase()
{
    m_harness = std::make_unique<ServerHarness>(m_backend);
    m_admin = h().newCompany(QStringLiteral("inputs"));
}

// Row counts in a fixed order, so a QCOMPARE of two lists checks all four tables at once.
QList<qint64> TestServerInputs::footprint()
{
    return {h().count(QStringLiteral("companies")),
            h().count(QStringLiteral("users")),
            h().count(QStringLiteral("audit_log")),
            h().count(QStringLiteral("sessions"))};
}

void TestServerInputs::brokenJson_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    // Rows cover cut-off JSON, a top-level array, form-encoded text, a bare number and a trailing
    // comma; each is expected to be a 400 bad_request.
    QTest::addRow("cut off") << "POST"
                             << "/users" << QByteArray(R"({"fullName": "Ama)");
    QTest::addRow("array") << "POST"
                           << "/users" << QByteArray(R"(["fullName"])");
    QTest::addRow("plain text") << "PUT"
                                << "/settings" << QByteArray("businessName=x");
    QTest::addRow("number") << "POST"
                            << "/auth/register" << QByteArray("42");
    QTest::addRow("trailing comma") << "POST"
                                    << "/auth/login" << QByteArray(R"({"identifier": "x",})");
}

void TestServerInputs::brokenJson()
{
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    // The raw bytes go out as given, so the server sees exactly the broken text.
    const Reply reply = h().request(method, path, body, m_admin.accessToken);
    QCOMPARE(reply.status, 400);
    QCOMPARE(reply.code(), QStringLiteral("bad_request"));
    QVERIFY(!reply.message().isEmpty());
    QCOMPARE(footprint(), m_before);
}

void TestServerInputs::wrongTypes_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    // The body is well-formed JSON, but field holds the wrong JSON type for its route.
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("field");
    QTest::addRow("name as number")
        << "POST"
        << "/users"
        << QJsonObject{{"fullName", 5}, {"password", "long password"}, {"role", "staff"}}
        << "fullName";
    QTest::addRow("role as list") << "POST"
                                  << "/users"
                                  << QJsonObject{{"fullName", "Ama Owusu"},
                                                 {"password", "long password"},
                                                 {"role", QJsonArray{"admin"}}}
                                  << "role";
    QTest::addRow("password as object") << "POST"
                                        << "/auth/register"
                                        << QJsonObject{{"companyName", "Gold"},
                                                       {"fullName", "Ama Owusu"},
                                                       {"email", "a@example.com"},
                                                       {"password", QJsonObject{}}}
                                        << "password";
    QTest::addRow("weight unit as bool")
        << "PUT"
        << "/settings" << QJsonObject{{"weightUnit", true}} << "weightUnit";
    QTest::addRow("price as text")
        << "PUT"
        << "/settings" << QJsonObject{{"goldBoardPricePesewas", "100"}} << "goldBoardPricePesewas";
    QTest::addRow("logo as number") << "PUT"
                                    << "/settings/logo" << QJsonObject{{"dataUrl", 1}} << "dataUrl";
}

void TestServerInputs::wrongTypes()
{
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(QString, field);
    const Reply reply
        = h().request(method, path, QJsonDocument(body).toJson(), m_admin.accessToken);
    QCOMPARE(reply.status, 422);
    QCOMPARE(reply.code(), QStringLiteral("invalid"));
    // On failure the reply body is printed, showing which field the server named instead.
    QVERIFY2(!reply.field(field).isEmpty(), reply.body.constData());
    QCOMPARE(footprint(), m_before);
}

void TestServerInputs::bodyOverOneMebibyteRefused()
{
    // fullName alone is 1,048,576 characters, so the serialized body is over one mebibyte even
    // though the other fields are short.
    const QJsonObject body{
        {"fullName", QString(1024 * 1024, 'a')}, {"password", "long password"}, {"role", "staff"}};
    const Reply reply = h().request(QStringLiteral("POST"),
                                    QStringLiteral("/users"),
                                    QJsonDocument(body).toJson(),
                                    m_admin.accessToken);
    QCOMPARE(reply.status, 413);
    QCOMPARE(reply.code(), QStringLiteral("too_large"));
    QCOMPARE(footprint(), m_before);
}

void TestServerInputs::bodyOverTheServerLimitRefused()
{
    // 65 * 1024 * 1024 = 68,157,440 bytes of 'a' wrapped in a small JSON object; the same 413
    // too_large answer is expected as for the one-mebibyte body.
    const QByteArray body = "{\"x\":\"" + QByteArray(65 * 1024 * 1024, 'a') + "\"}";
    const Reply reply
        = h().request(QStringLiteral("POST"), QStringLiteral("/users"), body, m_admin.accessToken);
    QCOMPARE(reply.status, 413);
    QCOMPARE(reply.code(), QStringLiteral("too_large"));
    QCOMPARE(footprint(), m_before);
}

void TestServerInputs::unknownAddresses_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    // Each row is expected to be a 404 not_found: an unknown path, a non-numeric id, an id
    // carrying URL-encoded SQL, and an existing path called with a method it does not take.
    QTest::addRow("no such path") << "GET"
                                  << "/nothing-here";
    QTest::addRow("id not a number") << "PUT"
                                     << "/users/abc/role";
    QTest::addRow("sql in the id") << "DELETE"
                                   << "/users/1%20OR%201=1";
    QTest::addRow("wrong method") << "DELETE"
                                  << "/auth/login";
}

void TestServerInputs::unknownAddresses()
{
    QFETCH(QString, method);
    QFETCH(QString, path);
    // An empty JSON object as the body, so only the address decides the answer.
    const Reply reply = h().request(method, path, "{}", m_admin.accessToken);
    QCOMPARE(reply.status, 404);
    QCOMPARE(reply.code(), QStringLiteral("not_found"));
    QCOMPARE(footprint(), m_before);
}

void TestServerInputs::tlsWhenACertificateIsGiven()
{
    // Runs on SQLite only; as the skip message says, the listener is checked once.
    if (m_backend != Backend::Sqlite)
        QSKIP("The listener does not depend on the store; checked once.");
    QTemporaryDir dir;
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    QProcess openssl;
    // Makes a throwaway self-signed certificate; -nodes leaves the key unencrypted so the server
    // can read it without a passphrase, and -days 1 covers a single run.
    openssl.start(QStringLiteral("openssl"),
                  {"req",
                   "-x509",
                   "-newkey",
                   "rsa:2048",
                   "-nodes",
                   "-days",
                   "1",
                   "-subj",
                   "/CN=127.0.0.1",
                   "-keyout",
                   key,
                   "-out",
                   cert});
    // Waits up to 60 seconds for openssl, then requires it to have exited with code 0.
    QVERIFY(openssl.waitForFinished(60000));
    QCOMPARE(openssl.exitCode(), 0);

    ServerConfig config;
    // Port 0 lets start() pick a free port, which it returns.
    config.listenPort = 0;
    config.databaseUrl = QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("tls.sqlite"));
    config.tlsCert = cert;
    config.tlsKey = key;
    // The empty logger keeps server output out of the test log.
    config.logger = [](const QString &) {
    };
    TamrikServer server(config);
    const int port = server.start();
    QVERIFY(server.publicUrl().startsWith(QStringLiteral("https://")));

    httplib::SSLClient secure("127.0.0.1", port);
    // Verification is off because the certificate is self-signed.
    secure.enable_server_certificate_verification(false);
    const auto answer = secure.Get("/auth/me");
    QVERIFY(answer);
    // A 401 on /auth/me without a token shows the request reached the server over TLS.
    QCOMPARE(answer->status, 401);
    httplib::Client plain("127.0.0.1", port);
    // A five-second read timeout keeps the plaintext attempt from hanging.
    plain.set_read_timeout(5, 0);
    const auto refused = plain.Get("/auth/me");
    // Plain HTTP sent to the TLS port must not get the server's real 401 answer; no response at
    // all also passes.
    QVERIFY(!refused || refused->status != 401);
}

void TestServerInputs::plainHttpOnlyOnLoopback()
{
    if (m_backend != Backend::Sqlite)
        QSKIP("The listener does not depend on the store; checked once.");
    QTemporaryDir dir;
    ServerConfig config;
    // Listens on every address with no certificate set; start() is expected to throw rather than
    // serve plain HTTP beyond loopback.
    config.listenHost = QStringLiteral("0.0.0.0");
    config.listenPort = 0;
    config.databaseUrl = QStringLiteral("sqlite:") + dir.filePath(QStringLiteral("open.sqlite"));
    config.logger = [](const QString &) {
    };
    TamrikServer server(config);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, server.start());
}

TAMRIK_SERVER_TEST_MAIN(TestServerInputs)
#include "tst_server_inputs.moc"
