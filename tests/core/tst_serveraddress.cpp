/*
 * Tests how ServerAddress picks and changes the API base address. The allowedApiBaseUrl rule is
 * table-tested with addresses it keeps, in normalised form, or refuses. At start the stored choice
 * is read from QSettings and passed through the same rule, falling back to the built-in address,
 * and the chosen address is also set on the HttpTransport. Changing it returns a future. It fails
 * at once for a refused address, and otherwise probes /auth/me on the new server, keeping and
 * storing the address only when the answer is accepted. Choosing the built-in address again
 * removes the stored choice.
 */
#include "core/api/apibaseurl.h"
#include "core/api/apierror.h"
#include "core/api/httptransport.h"
#include "core/api/serveraddress.h"
#include "core/shell/localpreferences.h"
#include "tests/support/scriptedserver.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace tamrik;
using namespace tamrik::test;

namespace {

// In milliseconds: at most 15 s of event processing for a change to finish.
constexpr int kWait = 15000;
const QString kBuiltIn = QStringLiteral("https://gold.example.com");
// A 401 carrying a JSON code; the tests below show this answer counts as a server that answered.
const QByteArray kRefusal = R"({"code":"unauthorized","message":"Sign in first."})";

// Waits for the change and gives the message it failed with, or an empty text when it succeeded.
QString outcomeOf(QFuture<void> change)
{
    // Gives a text that no test expects, so a change that never finishes fails the compare instead
    // of hanging.
    if (!QTest::qWaitFor([&change] { return change.isFinished(); }, kWait))
        return QStringLiteral("still checking");
    try {
        // Rethrows the exception the change future ended with, if any.
        change.waitForFinished();
    } catch (...) {
        // messageOf turns the exception into the user-facing text, which the tests compare with
        // ServerAddress's message constants.
        return messageOf(std::current_exception());
    }
    return QString();
}

} // namespace

class TestServerAddress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rule_data();
    void rule();
    void keptChoiceIsUsedAtStart_data();
    void keptChoiceIsUsedAtStart();
    void answeringServerIsKept();
    void builtInAddressForgetsTheChoice();
    void refusedAddressSendsNothing();
    void serverThatIsNotTamrikIsRefused_data();
    void serverThatIsNotTamrikIsRefused();
    void silentAddressKeepsTheOldOne();

private:
    // One temporary folder for the whole test object; each test names its own .ini file inside it
    // so stored choices do not leak between tests.
    QTemporaryDir m_dir;
};

void TestServerAddress::rule_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("kept"); // empty: refused
    QTest::addRow("https") << "https://gold.example.com"
                           << "https://gold.example.com";
    // Surrounding spaces and the trailing slash are dropped, while the port and the path are kept.
    QTest::addRow("https with port and path") << "  https://gold.example.com:8443/api/ "
                                              << "https://gold.example.com:8443/api";
    QTest::addRow("http loopback") << "http://127.0.0.1:8787"
                                   << "http://127.0.0.1:8787";
    // Plain http is kept for any 127.x.x.x address, not only 127.0.0.1.
    QTest::addRow("http loopback range") << "http://127.4.5.6/"
                                         << "http://127.4.5.6";
    QTest::addRow("http localhost") << "http://localhost:8787"
                                    << "http://localhost:8787";
    QTest::addRow("http loopback v6") << "http://[::1]:8787"
                                      << "http://[::1]:8787";
    QTest::addRow("http other host") << "http://gold.example.com"
                                     << "";
    // Plain http is allowed only for loopback hosts; a private network address is refused like any
    // other host.
    QTest::addRow("http private network") << "http://192.168.1.20:8787"
                                          << "";
    // Starts with loopback digits but is a domain name, so it is refused.
    QTest::addRow("http name like loopback") << "http://127.0.0.1.example.com"
                                             << "";
    QTest::addRow("other scheme") << "ftp://gold.example.com"
                                  << "";
    QTest::addRow("no scheme") << "gold.example.com"
                               << "";
    QTest::addRow("no host") << "https://"
                             << "";
    QTest::addRow("words") << "my company server"
                           << "";
    QTest::addRow("empty") << ""
                           << "";
    // Addresses carrying user info or a query string are refused even over https.
    QTest::addRow("user in address") << "https://ama@gold.example.com"
                                     << "";
    QTest::addRow("query") << "https://gold.example.com/?a=1"
                           << "";
}

void TestServerAddress::rule()
{
    QFETCH(QString, address);
    QFETCH(QString, kept);
    // Maps a refusal to an empty text so it can be compared with the empty "kept" column.
    QCOMPARE(allowedApiBaseUrl(address).value_or(QString()), kept);
}

void TestServerAddress::keptChoiceIsUsedAtStart_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("used");
    QTest::addRow("nothing stored") << "" << kBuiltIn;
    // Stored as JSON text, hence the quotes inside the value.
    QTest::addRow("allowed choice") << "\"http://127.0.0.1:9100\""
                                    << "http://127.0.0.1:9100";
    // Stored by hand or by an older build: the rule still decides.
    QTest::addRow("plain http elsewhere") << "\"http://gold.example.com\"" << kBuiltIn;
    // A stored number is not a text, so the built-in address is used.
    QTest::addRow("not a text") << "42" << kBuiltIn;
}

void TestServerAddress::keptChoiceIsUsedAtStart()
{
    QFETCH(QString, stored);
    QFETCH(QString, used);
    // One file per data row, named by its tag, so rows do not read each other's stored value.
    QSettings settings(m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + ".ini"),
                       QSettings::IniFormat);
    // The "nothing stored" row leaves the key absent rather than empty.
    if (!stored.isEmpty())
        settings.setValue(QString::fromUtf16(LocalPreferences::kServerKey), stored);
    HttpTransport transport(kBuiltIn);
    ServerAddress server(settings, kBuiltIn, transport);
    QCOMPARE(server.current(), used);
    // The transport is switched to the chosen address during construction, not only reported by
    // current().
    QCOMPARE(transport.baseUrl(), used);
}

void TestServerAddress::answeringServerIsKept()
{
    ScriptedServer other;
    other.on("GET", "/auth/me", CannedAnswer(401, kRefusal));
    QSettings settings(m_dir.filePath(QStringLiteral("kept.ini")), QSettings::IniFormat);
    HttpTransport transport(kBuiltIn);
    ServerAddress server(settings, kBuiltIn, transport);
    QSignalSpy changed(&server, &ServerAddress::changed);

    // Given with a trailing slash; success yields an empty message and the stored, current address
    // has the slash removed.
    QCOMPARE(outcomeOf(server.change(other.baseUrl() + QStringLiteral("/"))), QString());
    // Exactly one probe of /auth/me is sent before the address is accepted.
    QCOMPARE(other.count("GET", "/auth/me"), 1);
    QCOMPARE(server.current(), other.baseUrl());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(LocalPreferences(settings).server(), other.baseUrl());

    // The next start talks to it as well.
    HttpTransport again(kBuiltIn);
    // A fresh ServerAddress over the same settings picks up the kept choice.
    QCOMPARE(ServerAddress(settings, kBuiltIn, again).current(), other.baseUrl());
}

void TestServerAddress::builtInAddressForgetsTheChoice()
{
    ScriptedServer builtIn;
    ScriptedServer other;
    for (ScriptedServer *answering : {&builtIn, &other})
        answering->on("GET", "/auth/me", CannedAnswer(401, kRefusal));
    QSettings settings(m_dir.filePath(QStringLiteral("forget.ini")), QSettings::IniFormat);
    HttpTransport transport(builtIn.baseUrl());
    ServerAddress server(settings, builtIn.baseUrl(), transport);
    // The first change stores the other server; the second, back to the built-in address, must
    // still succeed.
    QCOMPARE(outcomeOf(server.change(other.baseUrl())), QString());
    QCOMPARE(outcomeOf(server.change(builtIn.baseUrl())), QString());
    QCOMPARE(server.current(), builtIn.baseUrl());
    // Choosing the built-in address leaves no stored preference rather than storing it.
    QCOMPARE(LocalPreferences(settings).server(), std::nullopt);
}

void TestServerAddress::refusedAddressSendsNothing()
{
    QSettings settings(m_dir.filePath(QStringLiteral("refused.ini")), QSettings::IniFormat);
    HttpTransport transport(kBuiltIn);
    ServerAddress server(settings, kBuiltIn, transport);
    QSignalSpy changed(&server, &ServerAddress::changed);
    // Plain http to a non-loopback host fails the rule, so the change fails with the
    // refused-address message and nothing changes.
    QCOMPARE(outcomeOf(server.change(QStringLiteral("http://gold.example.com"))),
             QString::fromUtf16(ServerAddress::kRefusedAddress));
    QCOMPARE(server.current(), kBuiltIn);
    QCOMPARE(changed.size(), 0);
}

void TestServerAddress::serverThatIsNotTamrikIsRefused_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    // Each row answers /auth/me in a way not taken as this API: a 200 HTML page, a 404 with a
    // code, a 401 with no JSON, and a 500.
    QTest::addRow("web page") << 200 << QByteArray("<html><body>Welcome</body></html>");
    QTest::addRow("not found") << 404 << QByteArray(R"({"code":"not_found"})");
    QTest::addRow("refusal without code") << 401 << QByteArray("Unauthorized");
    QTest::addRow("server error") << 500 << QByteArray(R"({"code":"internal"})");
}

void TestServerAddress::serverThatIsNotTamrikIsRefused()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    ScriptedServer other;
    other.on("GET", "/auth/me", CannedAnswer(status, body));
    QSettings settings(m_dir.filePath(QStringLiteral("other.ini")), QSettings::IniFormat);
    HttpTransport transport(kBuiltIn);
    ServerAddress server(settings, kBuiltIn, transport);
    // All of these give the same no-answer message, the one a silent address gives.
    QCOMPARE(outcomeOf(server.change(other.baseUrl())),
             QString::fromUtf16(ServerAddress::kNoAnswer));
    QCOMPARE(other.count("GET", "/auth/me"), 1);
    QCOMPARE(server.current(), kBuiltIn);
    QCOMPARE(LocalPreferences(settings).server(), std::nullopt);
}

void TestServerAddress::silentAddressKeepsTheOldOne()
{
    QSettings settings(m_dir.filePath(QStringLiteral("silent.ini")), QSettings::IniFormat);
    HttpTransport transport(kBuiltIn);
    ServerAddress server(settings, kBuiltIn, transport);
    // Port 1 on this computer: nothing listens there.
    QCOMPARE(outcomeOf(server.change(QStringLiteral("http://127.0.0.1:1"))),
             QString::fromUtf16(ServerAddress::kNoAnswer));
    QCOMPARE(server.current(), kBuiltIn);
    QCOMPARE(LocalPreferences(settings).server(), std::nullopt);
}

QTEST_GUILESS_MAIN(TestServerAddress)
#include "tst_serveraddress.moc"
