#include "tests/server/serverharness.h"

#include "server/store/database.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QUrl>

#include <httplib.h>

using namespace tamrik::server;

namespace tamrik::test {

namespace {

QAtomicInteger<int> s_nextEmail;

QString postgresBaseUrl()
{
    return qEnvironmentVariable("TAMRIK_TEST_POSTGRES");
}

// Runs one statement on the PostgreSQL server's maintenance database.
void postgresAdmin(const QString &statement)
{
    const QUrl url(postgresBaseUrl());
    const QString name = QStringLiteral("tamrik-test-admin");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(url.host());
        db.setPort(url.port(5432));
        db.setUserName(url.userName());
        db.setPassword(url.password());
        db.setDatabaseName(url.path().mid(1));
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

QString Reply::field(const QString &name) const
{
    return json.toObject().value(QStringLiteral("fields")).toObject().value(name).toString();
}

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
    config.listenPort = 0;
    config.dataDir = m_dir.path();
    config.mailOutbox = m_dir.filePath(QStringLiteral("outbox"));
    config.updatesDir = m_dir.filePath(QStringLiteral("updates"));
    QDir().mkpath(config.updatesDir);
    config.passwordCost = PasswordHasher::Cost::Minimum;
    config.clock = m_clock;
    config.logger = [this](const QString &line) {
        QMutexLocker lock(&m_logMutex);
        m_log << line;
    };
    if (backend == Backend::Sqlite) {
        config.databaseUrl
            = QStringLiteral("sqlite:") + m_dir.filePath(QStringLiteral("tamrik.sqlite"));
    } else {
        m_postgresDatabase
            = QStringLiteral("tamrik_test_%1").arg(QRandomGenerator::global()->generate64(), 0, 16);
        postgresAdmin(QStringLiteral("CREATE DATABASE %1").arg(m_postgresDatabase));
        QUrl url(postgresBaseUrl());
        url.setPath(QLatin1Char('/') + m_postgresDatabase);
        config.databaseUrl = url.toString();
    }
    if (adjust)
        adjust(config);
    m_databaseUrl = config.databaseUrl;
    m_server = std::make_unique<TamrikServer>(config);
    m_port = m_server->start();
}

ServerHarness::~ServerHarness()
{
    m_server.reset();
    if (!m_postgresDatabase.isEmpty())
        postgresAdmin(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(m_postgresDatabase));
}

Reply ServerHarness::request(const QString &method,
                             const QString &path,
                             const QByteArray &body,
                             const QString &token,
                             const Headers &headers)
{
    httplib::Client client("127.0.0.1", m_port);
    client.set_read_timeout(60, 0);
    client.set_url_encode(false); // paths come already encoded
    httplib::Headers sent;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        sent.emplace(it.key().toStdString(), it.value().toStdString());
    if (!token.isEmpty())
        sent.emplace("Authorization", ("Bearer " + token).toStdString());
    const std::string target = path.toStdString();
    const std::string content = body.toStdString();
    const char *type = "application/json";
    httplib::Result result
        = method == QStringLiteral("GET")    ? client.Get(target.c_str(), sent)
          : method == QStringLiteral("POST") ? client.Post(target.c_str(), sent, content, type)
          : method == QStringLiteral("PUT")  ? client.Put(target.c_str(), sent, content, type)
                                             : client.Delete(target.c_str(), sent, content, type);
    Reply reply;
    if (!result)
        return reply;
    reply.status = result->status;
    reply.body = QByteArray::fromStdString(result->body);
    reply.json = QJsonDocument::fromJson(reply.body).object();
    if (QJsonDocument::fromJson(reply.body).isArray())
        reply.json = QJsonDocument::fromJson(reply.body).array();
    return reply;
}

Reply ServerHarness::get(const QString &path, const QString &token)
{
    return request(QStringLiteral("GET"), path, {}, token);
}

Reply ServerHarness::post(const QString &path,
                          const QJsonObject &body,
                          const QString &token,
                          const Headers &headers)
{
    return request(QStringLiteral("POST"),
                   path,
                   QJsonDocument(body).toJson(QJsonDocument::Compact),
                   token,
                   headers);
}

Reply ServerHarness::put(const QString &path, const QJsonObject &body, const QString &token)
{
    return request(
        QStringLiteral("PUT"), path, QJsonDocument(body).toJson(QJsonDocument::Compact), token);
}

Reply ServerHarness::del(const QString &path, const QString &token)
{
    return request(QStringLiteral("DELETE"), path, "{}", token);
}

QString ServerHarness::lastMailTo(const QString &address) const
{
    QDir outbox(m_dir.filePath(QStringLiteral("outbox")));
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
    if (registered.status != 201)
        qFatal("registration failed: %s", registered.body.constData());
    admin.recoveryCode = registered.object().value(QStringLiteral("recoveryCode")).toString();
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
    static const QRegularExpression plainName(QStringLiteral("^[a-z_]+$"));
    Q_ASSERT(plainName.match(table).hasMatch());
    return m_server->database()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table)
        .toLongLong();
}

} // namespace tamrik::test
