/*
 * Runs a TamrikServer in-process for tests. Its data, mail outbox and update files live in a
 * temporary directory, its clock is under the test's control and its log lines are captured in
 * memory. The database is either a SQLite file in that directory or a freshly created PostgreSQL
 * database that the destructor drops again. Tests drive the server over HTTP through the inherited
 * request helpers and read the e-mails it writes to the outbox. Accounts are built in order:
 * newCompany registers, confirms through the mailed link and signs in, and then addPerson and
 * addCustomer act with the administrator's token. callerOf, count and recordBankDeposit go to the
 * database directly instead.
 */
#include "tests/server/serverharness.h"

#include "server/books/ledger.h"
#include "server/store/database.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>

using namespace tamrik::server;

namespace tamrik::test {

namespace {

// Shared by every harness in the program and incremented atomically, so addresses from uniqueEmail
// stay distinct across test classes and threads.
QAtomicInteger<int> s_nextEmail;

// The base connection URL for PostgreSQL tests; when it is empty, postgresAvailable reports false.
QString postgresBaseUrl()
{
    return qEnvironmentVariable("TAMRIK_TEST_POSTGRES");
}

// Runs one statement on the PostgreSQL server's maintenance database.
void postgresAdmin(const QString &statement)
{
    // The URL's path, minus its leading slash, names the database to connect to. The port defaults
    // to 5432 when the URL gives none.
    const QUrl url(postgresBaseUrl());
    const QString name = QStringLiteral("tamrik-test-admin");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(url.host());
        db.setPort(url.port(5432));
        db.setUserName(url.userName());
        db.setPassword(url.password());
        db.setDatabaseName(url.path().mid(1));
        // Any failure ends the whole test program through qFatal, not only the current test.
        if (!db.open())
            qFatal("PostgreSQL for tests is not reachable: %s", qPrintable(db.lastError().text()));
        QSqlQuery query(db);
        if (!query.exec(statement))
            qFatal("PostgreSQL statement failed: %s", qPrintable(query.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

bool ServerHarness::postgresAvailable()
{
    return !postgresBaseUrl().isEmpty();
}

ServerHarness::ServerHarness(Backend backend, const std::function<void(ServerConfig &)> &adjust)
    : m_backend(backend)
    , m_clock(std::make_shared<ManualClock>())
{
    ServerConfig config;
    config.listenHost = QStringLiteral("127.0.0.1");
    // Port 0 lets the system pick a free port. start() returns the chosen port, and setPort hands
    // it to the HTTP helpers.
    config.listenPort = 0;
    config.dataDir = m_dir.path();
    config.mailOutbox = m_dir.filePath(QStringLiteral("outbox"));
    config.updatesDir = m_dir.filePath(QStringLiteral("updates"));
    QDir().mkpath(config.updatesDir);
    // The minimum hashing cost keeps the many registrations and sign-ins of a test run quick.
    config.passwordCost = PasswordHasher::Cost::Minimum;
    config.clock = m_clock;
    // The logger can be called while a test reads logLines, so both go through m_logMutex.
    config.logger = [this](const QString &line) {
        QMutexLocker lock(&m_logMutex);
        m_log << line;
    };
    if (backend == Backend::Sqlite) {
        config.databaseUrl
            = QStringLiteral("sqlite:") + m_dir.filePath(QStringLiteral("tamrik.sqlite"));
    } else {
        // The name is a random 64-bit number in lowercase hex after a fixed prefix, so separate
        // harnesses get separate databases. It contains only lowercase letters, digits and
        // underscores, which lets it go unquoted into CREATE and DROP.
        m_postgresDatabase
            = QStringLiteral("tamrik_test_%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
        postgresAdmin(QStringLiteral("CREATE DATABASE %1").arg(m_postgresDatabase));
        QUrl url(postgresBaseUrl());
        url.setPath(QLatin1Char('/') + m_postgresDatabase);
        config.databaseUrl = url.toString();
    }
    // adjust runs after all the defaults, so it can override any of them, the database URL
    // included; that URL is read back only afterwards.
    if (adjust)
        adjust(config);
    m_databaseUrl = config.databaseUrl;
    m_server = std::make_unique<TamrikServer>(config);
    setPort(m_server->start());
}

ServerHarness::~ServerHarness()
{
    // The server is destroyed before the database is dropped. WITH (FORCE) drops it even if
    // sessions remain.
    m_server.reset();
    if (!m_postgresDatabase.isEmpty())
        postgresAdmin(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(m_postgresDatabase));
}

QString ServerHarness::lastMailTo(const QString &address) const
{
    QDir outbox(m_dir.filePath(QStringLiteral("outbox")));
    // Files are scanned from the last name backwards, and the first file whose To header matches
    // is returned.
    const QStringList names
        = outbox.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name | QDir::Reversed);
    for (const QString &name : names) {
        QFile file(outbox.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        if (text.contains(QStringLiteral("\r\nTo: ") + address + QStringLiteral("\r\n")))
            return text;
    }
    return {};
}

// Counts every .eml file whose To line names the address, in any order. Files that cannot be
// opened are not counted.
int ServerHarness::mailCountTo(const QString &address) const
{
    QDir outbox(m_dir.filePath(QStringLiteral("outbox")));
    int count = 0;
    for (const QString &name : outbox.entryList({QStringLiteral("*.eml")}, QDir::Files)) {
        QFile file(outbox.filePath(name));
        if (file.open(QIODevice::ReadOnly)
            && QString::fromUtf8(file.readAll())
                   .contains(QStringLiteral("\r\nTo: ") + address + QStringLiteral("\r\n")))
            ++count;
    }
    return count;
}

QString ServerHarness::confirmationLinkFor(const QString &address) const
{
    // Takes the first verify-email link in the newest mail to the address. The result is empty
    // when there is no such mail or the mail has no link.
    static const QRegularExpression link(
        QStringLiteral("http://\\S+/auth/verify-email\\?token=[A-Za-z0-9_-]+"));
    return link.match(lastMailTo(address)).captured(0);
}

QStringList ServerHarness::logLines() const
{
    QMutexLocker lock(&m_logMutex);
    return m_log;
}

QString ServerHarness::uniqueEmail(const QString &tag)
{
    return QStringLiteral("%1.%2@example.com").arg(tag).arg(s_nextEmail.fetchAndAddRelaxed(1));
}

Account ServerHarness::newCompany(const QString &tag)
{
    Account admin;
    admin.email = uniqueEmail(tag);
    admin.password = QStringLiteral("first-password-1");
    admin.role = QStringLiteral("admin");
    const Reply registered = post(QStringLiteral("/auth/register"),
                                  {{"companyName", tag + QStringLiteral(" Gold Ltd")},
                                   {"fullName", QStringLiteral("Owner ") + tag},
                                   {"email", admin.email},
                                   {"password", admin.password}});
    // Registration, confirmation and sign-in failures all end the test program, because every
    // later test relies on the company.
    if (registered.status != 201)
        qFatal("registration failed: %s", registered.body.constData());
    admin.recoveryCode = registered.object().value(QStringLiteral("recoveryCode")).toString();
    // Only the path and query of the mailed link are kept, and get() sends them to the harness's
    // own port.
    const QString path = QUrl(confirmationLinkFor(admin.email))
                             .toString(QUrl::RemoveScheme | QUrl::RemoveAuthority);
    if (get(path).status != 200)
        qFatal("confirmation failed");
    const Account signedIn = signIn(admin.email, admin.password);
    admin.id = signedIn.id;
    admin.username = signedIn.username;
    admin.accessToken = signedIn.accessToken;
    admin.refreshToken = signedIn.refreshToken;
    return admin;
}

// An empty fullName becomes a default name built from the role. The server assigns the username,
// which is read from the reply and used to sign in.
Account ServerHarness::addPerson(const Account &admin, const QString &role, const QString &fullName)
{
    Account person;
    person.password = QStringLiteral("staff-password-1");
    person.role = role;
    const Reply created
        = post(QStringLiteral("/users"),
               {{"fullName", fullName.isEmpty() ? QStringLiteral("Kofi ") + role : fullName},
                {"password", person.password},
                {"role", role}},
               admin.accessToken);
    if (created.status != 201)
        qFatal("adding a person failed: %s", created.body.constData());
    const Account signedIn
        = signIn(created.object().value(QStringLiteral("username")).toString(), person.password);
    person.id = signedIn.id;
    person.username = signedIn.username;
    person.accessToken = signedIn.accessToken;
    person.refreshToken = signedIn.refreshToken;
    return person;
}

// newCompany signs in with an e-mail address as identifier and addPerson with a username. Any
// status other than 200 ends the test program.
Account ServerHarness::signIn(const QString &identifier, const QString &password)
{
    const Reply reply
        = post(QStringLiteral("/auth/login"), {{"identifier", identifier}, {"password", password}});
    if (reply.status != 200)
        qFatal("sign-in failed: %s", reply.body.constData());
    const QJsonObject answer = reply.object();
    const QJsonObject user = answer.value(QStringLiteral("user")).toObject();
    Account account;
    account.id = user.value(QStringLiteral("id")).toInteger();
    account.username = user.value(QStringLiteral("username")).toString();
    account.role = user.value(QStringLiteral("role")).toString();
    account.password = password;
    account.accessToken = answer.value(QStringLiteral("accessToken")).toString();
    account.refreshToken = answer.value(QStringLiteral("refreshToken")).toString();
    return account;
}

qint64 ServerHarness::count(const QString &table)
{
    // The table name is spliced into the SQL text, so a debug build asserts that it holds only
    // lowercase letters and underscores.
    static const QRegularExpression plainName(QStringLiteral("^[a-z_]+$"));
    Q_ASSERT(plainName.match(table).hasMatch());
    return m_server->database()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table)
        .toLongLong();
}

// Looks up the person's company in the users table. Both fullName and username are set from the
// account's username.
Caller ServerHarness::callerOf(const Account &account)
{
    Caller caller;
    caller.userId = account.id;
    caller.companyId
        = m_server->database()
              .scalar(QStringLiteral("SELECT company_id FROM users WHERE id = ?"), {account.id})
              .toLongLong();
    caller.role = account.role;
    caller.fullName = account.username;
    caller.username = account.username;
    return caller;
}

qint64 ServerHarness::addCustomer(const Account &by, const QString &name)
{
    const Reply reply = post(
        QStringLiteral("/parties"), {{"name", name}, {"phone", "0244123456"}}, by.accessToken);
    if (reply.status != 201)
        qFatal("adding a customer failed: %s", reply.body.constData());
    return reply.object().value(QStringLiteral("id")).toInteger();
}

QString ServerHarness::recordBankDeposit(const Account &by, qint64 pesewas)
{
    // Uses the harness clock for the ledger. The two lines sum to zero: pesewas 5000 takes 5000
    // from the vault and adds 5000 to the bank.
    return Ledger(m_server->database(), *m_clock)
        .record(callerOf(by),
                QStringLiteral("bank_deposit"),
                QStringLiteral("Takings to the bank"),
                {LedgerLine{QStringLiteral("vault"), -pesewas, {}, {}, {}, {}},
                 LedgerLine{QStringLiteral("bank"), pesewas, {}, {}, {}, {}}});
}

} // namespace tamrik::test
