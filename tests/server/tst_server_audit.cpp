/*
 * Tests the server's audit trail and nearby endpoints through a ServerHarness: device and sign-in
 * records, audit filters, paging and search, refused filters, per-computer limits on client error
 * reports, serving update files from a folder, keeping credentials out of storage and logs, and
 * detecting tampering with the audit chain. Every password, token and recovery code seen during
 * the run is collected in m_secrets. secretsNeverStoredOrLogged checks them all, so it depends on
 * running after the sign-in tests, and Qt Test runs slots in declaration order. The two chain
 * tests change audit_log directly: the edit test puts the row back, while the removal test does
 * not and runs last.
 */
#include "tests/server/servertestmain.h"

#include "server/audit/auditlog.h"
#include "server/store/database.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

class TestServerAudit : public QObject
{
    Q_OBJECT

public:
    // The harness is built later in initTestCase, so h() is unusable until then.
    explicit TestServerAudit(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_harness.reset(); }

    void signInRecordsTheComputer();
    void aComputerWithoutAnIdIsRecordedByName();
    void filtersAndPages();
    void sqlLookingSearchIsJustText();
    void badFiltersRefused_data();
    void badFiltersRefused();
    void clientErrorsStoredAndLimitedPerComputer();
    void updatesAreServedFromTheFolder();
    void updatesServeNoLinksOrFolders_data();
    void updatesServeNoLinksOrFolders();
    void secretsNeverStoredOrLogged();
    void chainDetectsAnEditedEntry();
    void chainDetectsARemovedEntry();

private:
    ServerHarness &h() { return *m_harness; }
    // Runs "tamrik-server verify-audit" on the test's store: its exit code and what it printed.
    std::pair<int, QString> verifyAuditCommand();
    // After the clock has moved past the access token's life.
    void renewSignIn();
    // Queries /audit as the shared admin. The query must begin with "?" or be empty.
    QJsonObject audit(const QString &query)
    {
        return h().get(QStringLiteral("/audit") + query, m_admin.accessToken).object();
    }

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    // Its tokens are replaced by renewSignIn after the clock jumps.
    Account m_admin;
    // Every credential created during the run, checked at the end against the store, data files
    // and log.
    QStringList m_secrets;
};

void TestServerAudit::initTestCase()
{
    m_harness = std::make_unique<ServerHarness>(m_backend);
    m_admin = h().newCompany(QStringLiteral("audit"));
    // Registration's password, both tokens and the recovery code are all collected at once.
    m_secrets << m_admin.password << m_admin.accessToken << m_admin.refreshToken
              << m_admin.recoveryCode;
}

std::pair<int, QString> TestServerAudit::verifyAuditCommand()
{
    QProcess command;
    // Merging channels lets readAll return stdout and stderr together, so the break message is
    // found wherever it was written.
    command.setProcessChannelMode(QProcess::MergedChannels);
    // The server binary's path comes from TAMRIK_SERVER_BINARY, and the command reads the same
    // database URL the harness uses.
    command.start(
        qEnvironmentVariable("TAMRIK_SERVER_BINARY"),
        {QStringLiteral("verify-audit"), QStringLiteral("--database"), h().databaseUrl()});
    // After 60 s of waiting this returns −1 with the process error text, which fails any exit-code
    // comparison.
    if (!command.waitForFinished(60000))
        return {-1, command.errorString()};
    return {command.exitCode(), QString::fromUtf8(command.readAll())};
}

void TestServerAudit::renewSignIn()
{
    const Account renewed = h().signIn(m_admin.username, m_admin.password);
    m_admin.accessToken = renewed.accessToken;
    m_admin.refreshToken = renewed.refreshToken;
    // New tokens join m_secrets so they are checked for leaks too.
    m_secrets << renewed.accessToken << renewed.refreshToken;
}

void TestServerAudit::signInRecordsTheComputer()
{
    // The token argument is empty because this call signs in. The device headers carry id, name,
    // serial and MAC.
    const Reply login = h().post(QStringLiteral("/auth/login"),
                                 {{"identifier", m_admin.username}, {"password", m_admin.password}},
                                 {},
                                 {{"x-device-id", "5f0c7a2e-1111-4222-8333-944455556666"},
                                  {"x-device-name", "FRONT-DESK"},
                                  {"x-device-serial", "SN-778"},
                                  {"x-device-mac", "00:1a:2b:3c:4d:5e"}});
    QCOMPARE(login.status, 200);
    m_secrets << login.object().value("accessToken").toString()
              << login.object().value("refreshToken").toString();
    // Items come newest first, so at(0) is the device just recorded. Its summary has to include
    // name, serial and MAC.
    const QJsonArray devices = audit(QStringLiteral("?entityType=device")).value("items").toArray();
    QVERIFY(!devices.isEmpty());
    const QString summary = devices.at(0).toObject().value("summary").toString();
    QVERIFY2(summary.contains("FRONT-DESK") && summary.contains("SN-778")
                 && summary.contains("00:1a:2b:3c:4d:5e"),
             qPrintable(summary));
    const QJsonObject signIn
        = audit(QStringLiteral("?entityType=session")).value("items").toArray().at(0).toObject();
    QCOMPARE(signIn.value("action").toString(), QStringLiteral("signed_in"));
    QCOMPARE(signIn.value("userName").toString(), QStringLiteral("Owner audit"));
    // The recorded time equals the harness clock to the millisecond, so audit timestamps come from
    // that clock.
    QCOMPARE(QDateTime::fromString(signIn.value("timestamp").toString(), Qt::ISODateWithMs)
                 .toMSecsSinceEpoch(),
             h().clock().nowMs());
}

void TestServerAudit::aComputerWithoutAnIdIsRecordedByName()
{
    // Only a name header is sent, and the device is then summarised by that name alone.
    const Reply login = h().post(QStringLiteral("/auth/login"),
                                 {{"identifier", m_admin.username}, {"password", m_admin.password}},
                                 {},
                                 {{"x-device-name", "BACK-OFFICE"}});
    QCOMPARE(login.status, 200);
    m_secrets << login.object().value("accessToken").toString()
              << login.object().value("refreshToken").toString();
    const QJsonObject device
        = audit(QStringLiteral("?entityType=device")).value("items").toArray().at(0).toObject();
    QCOMPARE(device.value("summary").toString(), QStringLiteral("BACK-OFFICE"));
}

void TestServerAudit::filtersAndPages()
{
    const Account manager
        = h().addPerson(m_admin, QStringLiteral("manager"), QStringLiteral("Akua Filter"));
    // Two days pass, which expires the admin's access token, so it is renewed and the manager
    // signs in afresh.
    h().clock().advanceMs(2LL * 24 * 60 * 60 * 1000);
    renewSignIn();
    const Account managerNow = h().signIn(manager.username, manager.password);
    // Three settings changes, with values 10, 11 and 12, each give three audit entries by the
    // manager.
    for (int i = 0; i < 3; ++i)
        QCOMPARE(h().put(QStringLiteral("/settings"),
                         {{"idleLockMinutes", 10 + i}},
                         managerNow.accessToken)
                     .status,
                 204);

    const QJsonObject settingsPage
        = audit(QStringLiteral("?entityType=settings&pageSize=2&page=1"));
    QCOMPARE(settingsPage.value("total").toInteger(), 3);
    QCOMPARE(settingsPage.value("pageSize").toInteger(), 2);
    const QJsonArray firstItems = settingsPage.value("items").toArray();
    QCOMPARE(firstItems.size(), 2);
    QVERIFY(firstItems.at(0).toObject().value("summary").toString().contains("12")); // newest first
    QCOMPARE(audit(QStringLiteral("?entityType=settings&pageSize=2&page=2"))
                 .value("items")
                 .toArray()
                 .size(),
             1);

    // The userId filter counts only the manager's 3 changes. The admin made none.
    QCOMPARE(audit(QStringLiteral("?userId=%1&entityType=settings").arg(manager.id))
                 .value("total")
                 .toInteger(),
             3);
    QCOMPARE(audit(QStringLiteral("?userId=%1&entityType=settings").arg(m_admin.id))
                 .value("total")
                 .toInteger(),
             0);
    // "+" decodes to a space. The upper-case phrase matches exactly one entry, so search ignores
    // case.
    QCOMPARE(audit(QStringLiteral("?search=IDLE+SIGN-OUT+11")).value("total").toInteger(), 1);

    // Today is taken in UTC from the harness clock. from=to=today counts all three, so a
    // single-day range covers the whole day.
    const QString today
        = QDateTime::fromMSecsSinceEpoch(h().clock().nowMs(), Qt::UTC).date().toString(Qt::ISODate);
    const QString twoDaysAgo = QDateTime::fromMSecsSinceEpoch(h().clock().nowMs(), Qt::UTC)
                                   .date()
                                   .addDays(-2)
                                   .toString(Qt::ISODate);
    QCOMPARE(audit(QStringLiteral("?entityType=settings&from=%1&to=%1").arg(today))
                 .value("total")
                 .toInteger(),
             3);
    // Up to two days ago holds no settings changes, since those are all dated today. Earlier
    // entries such as the sign-ins still fall in that range.
    QCOMPARE(audit(QStringLiteral("?entityType=settings&to=%1").arg(twoDaysAgo))
                 .value("total")
                 .toInteger(),
             0);
    QVERIFY(audit(QStringLiteral("?to=%1").arg(twoDaysAgo)).value("total").toInteger() > 0);
}

void TestServerAudit::sqlLookingSearchIsJustText()
{
    // Quotes, comment markers and the LIKE wildcards % and _ are matched as plain text. Each
    // search returns 200 with no hits, and the users row count is unchanged.
    const qint64 users = h().count(QStringLiteral("users"));
    for (const QString search : {"'; DROP TABLE users; --", "%", "%_%", "\" OR 1=1 --", "!"}) {
        // Each string is percent-encoded so it reaches the server exactly as written.
        const Reply reply = h().get(QStringLiteral("/audit?search=")
                                        + QString::fromLatin1(QUrl::toPercentEncoding(search)),
                                    m_admin.accessToken);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.object().value("total").toInteger(), 0);
    }
    QCOMPARE(h().count(QStringLiteral("users")), users);
}

void TestServerAudit::badFiltersRefused_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("field");
    // Each row must yield 422 with a message on the named field: an unknown area, a non-numeric
    // user id, a word or a nonexistent day as a date, page 0, and an oversized page size.
    QTest::addRow("unknown area") << "?entityType=company"
                                  << "entityType";
    QTest::addRow("user id not a number") << "?userId=1%20OR%201%3D1"
                                          << "userId";
    QTest::addRow("date not a date") << "?from=yesterday"
                                     << "from";
    QTest::addRow("impossible date") << "?to=2026-02-30"
                                     << "to";
    QTest::addRow("page zero") << "?page=0"
                               << "page";
    QTest::addRow("page size too big") << "?pageSize=100001"
                                       << "pageSize";
}

void TestServerAudit::badFiltersRefused()
{
    QFETCH(QString, query);
    QFETCH(QString, field);
    const Reply reply = h().get(QStringLiteral("/audit") + query, m_admin.accessToken);
    QCOMPARE(reply.status, 422);
    QVERIFY(!reply.field(field).isEmpty());
}

void TestServerAudit::clientErrorsStoredAndLimitedPerComputer()
{
    const QJsonObject report{{"message", "TypeError: x is undefined"},
                             {"stack", "at Page"},
                             {"route", "/customers?new=1"},
                             {"kind", "render"},
                             {"appVersion", "1.0.7"},
                             {"userAgent", "TAMRIK"}};
    const Headers computer{{"x-device-id", "computer-one"}};
    const qint64 before = h().count(QStringLiteral("client_errors"));
    // Thirty reports from one device id succeed and the thirty-first gets 429. A different device
    // id still gets through, so the limit is counted per computer.
    for (int i = 0; i < 30; ++i)
        QCOMPARE(h().post(QStringLiteral("/client-errors"), report, m_admin.accessToken, computer)
                     .status,
                 204);
    QCOMPARE(h().count(QStringLiteral("client_errors")), before + 30);
    QCOMPARE(
        h().post(QStringLiteral("/client-errors"), report, m_admin.accessToken, computer).status,
        429);
    QCOMPARE(h().post(QStringLiteral("/client-errors"),
                      report,
                      m_admin.accessToken,
                      {{"x-device-id", "computer-two"}})
                 .status,
             204);
    // One hour and 1 ms later the same device is accepted again. The access token has expired by
    // then, hence the renewal.
    h().clock().advanceMs(60 * 60 * 1000 + 1);
    renewSignIn();
    QCOMPARE(
        h().post(QStringLiteral("/client-errors"), report, m_admin.accessToken, computer).status,
        204);
    // Without a token a report is refused with 401, even from a known device.
    QCOMPARE(h().post(QStringLiteral("/client-errors"), report, {}, computer).status, 401);
    QCOMPARE(h().post(QStringLiteral("/client-errors"),
                      QJsonObject{{"message", "x"}, {"kind", "boom"}},
                      m_admin.accessToken)
                 .status,
             422);
}

void TestServerAudit::updatesAreServedFromTheFolder()
{
    // The manifest is written into the updates folder and must be served byte for byte.
    const QByteArray manifest
        = R"({"version":"1.0.8","platforms":{"windows-x86_64":{"url":"x","signature":"y"}}})";
    QFile file(QDir(h().updatesDir()).filePath(QStringLiteral("latest.json")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(manifest);
    file.close();
    const Reply read = h().get(QStringLiteral("/updates/latest.json"));
    QCOMPARE(read.status, 200);
    QCOMPARE(read.body, manifest);
    QCOMPARE(h().get(QStringLiteral("/updates/missing.msi")).status, 404);
    // Parent-directory paths, raw or percent-encoded, and a dot-file all get 404.
    QCOMPARE(h().get(QStringLiteral("/updates/../tamrik.sqlite")).status, 404);
    QCOMPARE(h().get(QStringLiteral("/updates/%2E%2E%2Ftamrik.sqlite")).status, 404);
    QCOMPARE(h().get(QStringLiteral("/updates/.hidden")).status, 404);
}

void TestServerAudit::updatesServeNoLinksOrFolders_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("kind");
    QTest::addRow("link to a file outside") << "database.json"
                                            << "outside";
    QTest::addRow("link to a published file") << "alias.msi"
                                              << "inside";
    QTest::addRow("folder") << "folder.msi"
                            << "folder";
}

// Only regular files that are themselves in the folder are served: a link is refused wherever
// it points.
void TestServerAudit::updatesServeNoLinksOrFolders()
{
    QFETCH(QString, name);
    QFETCH(QString, kind);
    const QDir updates(h().updatesDir());
    const QString regular = updates.filePath(QStringLiteral("published.msi"));
    QFile published(regular);
    QVERIFY(published.open(QIODevice::WriteOnly));
    published.write("signed package");
    published.close();
    // A file in the data directory, outside the updates folder, whose contents must never appear
    // in a reply.
    const QString outside = QDir(h().dataDir()).filePath(QStringLiteral("private.txt"));
    QFile secret(outside);
    QVERIFY(secret.open(QIODevice::WriteOnly));
    secret.write("private");
    secret.close();

    const QString path = updates.filePath(name);
    // Each row adds either a folder or a symbolic link under its own name, so rows do not collide.
    if (kind == QStringLiteral("folder"))
        QVERIFY(updates.mkpath(name));
    else
        QVERIFY(QFile::link(kind == QStringLiteral("outside") ? outside : regular, path));

    const Reply refused = h().get(QStringLiteral("/updates/") + name);
    QCOMPARE(refused.status, 404);
    // The refusal body must not carry either file's contents.
    QVERIFY(!refused.body.contains("private"));
    QVERIFY(!refused.body.contains("signed package"));
    // The regular file is still served, so the refusals come from the entry's type and not from a
    // broken folder.
    const Reply served = h().get(QStringLiteral("/updates/published.msi"));
    QCOMPARE(served.status, 200);
    QCOMPARE(served.body, QByteArray("signed package"));
}

void TestServerAudit::secretsNeverStoredOrLogged()
{
    // Every text the store holds, from every table.
    QString stored;
    // Table names come from each backend's catalog.
    QSqlQuery tables = h().server().database().exec(
        h().backend() == Backend::Sqlite
            ? QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")
            : QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = 'public'"));
    QStringList names;
    while (tables.next())
        names << tables.value(0).toString();
    QVERIFY(names.contains(QStringLiteral("users")));
    for (const QString &table : names) {
        // Names are checked to contain only lowercase letters and underscores before they are
        // concatenated into the SELECT.
        QVERIFY(QRegularExpression(QStringLiteral("^[a-z_]+$")).match(table).hasMatch());
        QSqlQuery rows = h().server().database().exec(QStringLiteral("SELECT * FROM ") + table);
        while (rows.next()) {
            // Every column of every row is read as text, so a credential in any table would be
            // found.
            for (int i = 0; i < rows.record().count(); ++i)
                stored += rows.value(i).toString() + QLatin1Char('\n');
        }
    }
    QByteArray files;
    // Reads the raw store files, the main file and any companions sharing its prefix. On the
    // Postgres backend the list can be empty.
    for (const QString &name :
         QDir(h().dataDir()).entryList({QStringLiteral("tamrik.sqlite*")}, QDir::Files)) {
        QFile file(QDir(h().dataDir()).filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        files += file.readAll();
    }
    const QString log = h().logLines().join(QLatin1Char('\n'));
    // An empty log would make the log check meaningless, so one line at least is required.
    QVERIFY(!log.isEmpty());
    QVERIFY(stored.contains(m_admin.email)); // the dump does see what is there
    for (const QString &secret : std::as_const(m_secrets)) {
        QVERIFY(!secret.isEmpty());
        QVERIFY2(!stored.contains(secret), qPrintable(secret));
        QVERIFY2(!files.contains(secret.toUtf8()), qPrintable(secret));
        QVERIFY2(!log.contains(secret), qPrintable(secret));
    }
}

void TestServerAudit::chainDetectsAnEditedEntry()
{
    AuditLog &log = h().server().auditLog();
    // The chain has to verify cleanly before tampering, or the break found later could come from
    // elsewhere.
    QVERIFY(!log.verify().has_value());
    Database &db = h().server().database();
    QSqlQuery entry = db.exec(QStringLiteral(
        "SELECT id, seq, company_id, summary FROM audit_log ORDER BY id LIMIT 1 OFFSET 2"));
    QVERIFY(entry.next());
    const qint64 id = entry.value(0).toLongLong();
    const qint64 seq = entry.value(1).toLongLong();
    const qint64 companyId = entry.value(2).toLongLong();
    const QString original = entry.value(3).toString();
    // The SELECT is ended before the same connection runs the UPDATE.
    entry.finish();
    db.exec(QStringLiteral("UPDATE audit_log SET summary = ? WHERE id = ?"),
            {original + QStringLiteral(" (edited)"), id});
    // The break report names the edited row's id, sequence number and company. describeBreak and
    // the command-line tool both cite that sequence number, and the tool exits with 1.
    const auto broken = log.verify();
    QVERIFY(broken.has_value());
    QCOMPARE(broken->entryId, id);
    QCOMPARE(broken->seq, seq);
    QCOMPARE(broken->companyId, companyId);
    QVERIFY(describeBreak(*broken).contains(QString::number(broken->seq)));
    const auto [brokenExit, brokenText] = verifyAuditCommand();
    QCOMPARE(brokenExit, 1);
    QVERIFY2(brokenText.contains(QStringLiteral("broken at entry %1").arg(seq)),
             qPrintable(brokenText));
    // Restoring the original text makes the chain verify again, so verification depends only on
    // stored content.
    db.exec(QStringLiteral("UPDATE audit_log SET summary = ? WHERE id = ?"), {original, id});
    QVERIFY(!log.verify().has_value());
}

void TestServerAudit::chainDetectsARemovedEntry()
{
    Database &db = h().server().database();
    const qint64 newest
        = db.scalar(QStringLiteral("SELECT MAX(id) FROM audit_log WHERE company_id = (SELECT "
                                   "company_id FROM audit_log WHERE id = 1)"))
              .toLongLong();
    db.exec(QStringLiteral("DELETE FROM audit_log WHERE id = ?"), {newest});
    QVERIFY(h().server().auditLog().verify().has_value());
}

TAMRIK_SERVER_TEST_MAIN(TestServerAudit)
#include "tst_server_audit.moc"
