/*
 * Runs the built tamrik-server as a child process for client tests and gives helpers to seed it
 * and drive it. LiveServer starts the process and waits for its "Serving on" line to learn the
 * port, then offers plain HTTP requests, reading of the mail outbox and direct SQL on its SQLite
 * file. LiveCompany uses these to register and confirm a company, sign in its administrator and
 * add other people on demand. LiveClient then loads one of those sessions into a full client and
 * waits for sign-in before any screen is opened.
 */
#include "tests/support/liveserver.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>

#include <httplib.h>

#include "tests/support/serverexit.h"

#ifdef Q_OS_LINUX
#include <sys/prctl.h>

#include <csignal>
#endif

namespace tamrik::test {

namespace {

// The limit for every wait here (start-up, the serving line, stopping, settling a future): 30
// seconds.
constexpr int kWaitMs = 30'000;

// Runs the event loop until the future has finished, as the client's continuations need it.
template<typename T>
bool settle(const QFuture<T> &future)
{
    // Events are processed in slices of up to 50 ms. The function returns false if the future is
    // still unfinished after kWaitMs.
    QDeadlineTimer deadline(kWaitMs);
    while (!future.isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return future.isFinished();
}

} // namespace

LiveServer &LiveServer::shared()
{
    // Allocated on first use rather than held as a static object, so it can be deleted by a post
    // routine while the QCoreApplication still exists.
    static LiveServer *server = nullptr;
    if (server == nullptr) {
        server = new LiveServer;
        // Stopped while the application still runs, as QProcess needs.
        qAddPostRoutine([] {
            delete server;
            server = nullptr;
        });
    }
    return *server;
}

LiveServer::LiveServer(const QStringList &extraArguments)
{
    const QString outbox = m_dir.filePath(QStringLiteral("outbox"));
    QDir().mkpath(outbox);
    m_process.setProgram(QStringLiteral(TAMRIK_SERVER_BINARY));
    // Port 0 lets the system pick a free port; the port actually chosen is learned from the
    // server's own output below.
    m_process.setArguments(QStringList{QStringLiteral("--listen"),
                                       QStringLiteral("127.0.0.1:0"),
                                       QStringLiteral("--data-dir"),
                                       m_dir.path(),
                                       QStringLiteral("--mail-outbox"),
                                       outbox}
                           + extraArguments);
    // Forwarded output goes to the test's own output; standard error stays piped, as it is read
    // for the serving line and the log.
    m_process.setProcessChannelMode(QProcess::ForwardedOutputChannel);
#ifdef Q_OS_LINUX
    // A test that crashes takes its server with it, so CTest sees the failure at once instead of
    // waiting on the output the orphaned server still holds open.
    m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
#endif
    m_process.start();
    if (!m_process.waitForStarted(kWaitMs))
        qFatal("tamrik-server did not start: %s", qPrintable(m_process.errorString()));
    static const QRegularExpression serving(
        QStringLiteral("Serving on (http://127\\.0\\.0\\.1:(\\d+))"));
    QByteArray said;
    QDeadlineTimer deadline(kWaitMs);
    // Standard error is gathered in 100 ms waits until the serving line appears. The loop gives up
    // when the deadline passes or the process stops running, and then the process is ended with a
    // fatal error.
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        m_process.waitForReadyRead(100);
        said += m_process.readAllStandardError();
        const QRegularExpressionMatch match = serving.match(QString::fromUtf8(said));
        if (match.hasMatch()) {
            m_baseUrl = match.captured(1);
            m_port = match.captured(2).toInt();
            // The server outlives many cases: keep its log from filling the pipe and stalling it,
            // and its end for a report of why it stopped.
            QObject::connect(
                &m_process, &QProcess::readyReadStandardError, &m_process, [this] { keepLog(); });
            // If the server stops on its own while tests run, the rest of its log is read first
            // and its exit is then checked.
            QObject::connect(&m_process, &QProcess::finished, &m_process, [this] {
                keepLog();
                requireCleanExit(m_process, m_log);
            });
            return;
        }
    }
    qFatal("tamrik-server did not start serving: %s", said.constData());
}

LiveServer::~LiveServer()
{
    // Stopped here, so its end is checked once, below.
    QObject::disconnect(&m_process, &QProcess::finished, nullptr, nullptr);
    // A polite terminate is tried first; kill follows only if the process has not finished within
    // kWaitMs.
    m_process.terminate();
    if (!m_process.waitForFinished(kWaitMs))
        m_process.kill();
    m_process.waitForFinished(kWaitMs);
    // The log is read one last time so the exit check can report the server's final output.
    keepLog();
    requireCleanExit(m_process, m_log);
}

void LiveServer::keepLog()
{
    m_log += m_process.readAllStandardError();
    // Only the last kServerLogShownBytes are kept. With a limit of N and a log of N + 10 bytes,
    // the first 10 bytes are dropped.
    if (m_log.size() > kServerLogShownBytes)
        m_log.remove(0, m_log.size() - kServerLogShownBytes);
}

LiveReply LiveServer::request(const QString &method,
                              const QString &path,
                              const QJsonObject &body,
                              const QString &token)
{
    httplib::Client client("127.0.0.1", m_port);
    // Reads may wait up to 60 seconds, longer than kWaitMs.
    client.set_read_timeout(60, 0);
    client.set_url_encode(false); // paths come already encoded
    httplib::Headers headers;
    if (!token.isEmpty())
        headers.emplace("Authorization", ("Bearer " + token).toStdString());
    const std::string target = path.toStdString();
    const std::string content = QJsonDocument(body).toJson(QJsonDocument::Compact).toStdString();
    const char *type = "application/json";
    // GET, POST and PUT map to their own calls; any other method string is sent as a DELETE
    // carrying the body.
    httplib::Result result
        = method == QStringLiteral("GET")    ? client.Get(target.c_str(), headers)
          : method == QStringLiteral("POST") ? client.Post(target.c_str(), headers, content, type)
          : method == QStringLiteral("PUT")  ? client.Put(target.c_str(), headers, content, type)
                                            : client.Delete(target.c_str(), headers, content, type);
    LiveReply reply;
    // When the request fails to complete, the reply keeps status 0 and an undefined json.
    if (!result)
        return reply;
    reply.status = result->status;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(result->body));
    // An array body is kept as an array; anything else becomes an object, so a body that is not
    // valid JSON reads as an empty object.
    reply.json = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    return reply;
}

QStringList LiveServer::mailTo(const QString &address) const
{
    QStringList found;
    const QDir outbox(m_dir.filePath(QStringLiteral("outbox")));
    // Files are taken in name order, so constLast in lastMatch is the last file by name. Files
    // that cannot be opened are skipped.
    for (const QString &name :
         outbox.entryList({QStringLiteral("*.eml")}, QDir::Files, QDir::Name)) {
        QFile file(outbox.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        if (text.contains(QStringLiteral("To: ") + address))
            found.append(text);
    }
    return found;
}

QString LiveServer::lastMatch(const QString &address, const QRegularExpression &pattern) const
{
    const QStringList mail = mailTo(address);
    // Only the newest message is searched. If it lacks the pattern, the result is empty even when
    // older mail would match.
    return mail.isEmpty() ? QString() : pattern.match(mail.constLast()).captured(1);
}

void LiveServer::execSql(const QString &statement, const QVariantList &values)
{
    const QString name = QStringLiteral("live-server-seed");
    {
        // A named connection of its own; the inner block destroys db and query before
        // removeDatabase, which needs the connection out of use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(m_dir.filePath(QStringLiteral("tamrik.sqlite")));
        // Waits up to 30 s for a lock held by the running server instead of failing at once.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=30000"));
        if (!db.open())
            qFatal("the server's database cannot be opened: %s", qPrintable(db.lastError().text()));
        QSqlQuery query(db);
        query.prepare(statement);
        // Values are bound positionally, in the order of the statement's placeholders.
        for (const QVariant &value : values)
            query.addBindValue(value);
        if (!query.exec())
            qFatal("seeding failed: %s", qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(name);
}

LiveCompany::LiveCompany(LiveServer &server)
    : m_server(server)
{
    registerCompany();
}

void LiveCompany::registerCompany()
{
    // nextNumber makes each company's administrator address distinct on the shared server.
    m_admin.identifier = QStringLiteral("owner%1@live.example.com").arg(m_server.nextNumber());
    m_admin.password = QStringLiteral("first-password-1");
    m_admin.role = QStringLiteral("admin");
    const LiveReply registered = post(QStringLiteral("/auth/register"),
                                      {{"companyName", QStringLiteral("Live Gold Ltd")},
                                       {"fullName", QStringLiteral("Ama Owusu")},
                                       {"email", m_admin.identifier},
                                       {"password", m_admin.password}},
                                      {});
    if (registered.status != 201)
        qFatal("registration failed with status %d", registered.status);
    // Only the path and query after the host are captured, so the link is requested through this
    // server's own request call.
    static const QRegularExpression link(
        QStringLiteral("http://\\S+(/auth/verify-email\\?token=[A-Za-z0-9_-]+)"));
    const QString confirmation = m_server.lastMatch(m_admin.identifier, link);
    if (confirmation.isEmpty())
        qFatal("no confirmation e-mail in the outbox");
    // The address is confirmed before signing in.
    if (get(confirmation, {}).status != 200)
        qFatal("confirming the e-mail address failed");
    signIn(m_admin);
}

const LiveAccount &LiveCompany::staff()
{
    return person(QStringLiteral("staff"), QStringLiteral("Kofi Mensah"));
}

const LiveAccount &LiveCompany::person(const QString &role, const QString &fullName)
{
    // Accounts are cached by role alone. A later call for the same role returns the first person,
    // whatever fullName is given.
    if (const auto known = m_people.find(role); known != m_people.end())
        return known->second;
    LiveAccount person;
    person.password = role + QStringLiteral("-password-1");
    person.role = role;
    const LiveReply created
        = post(QStringLiteral("/users"),
               {{"fullName", fullName}, {"password", person.password}, {"role", person.role}},
               m_admin.accessToken);
    if (created.status != 201)
        qFatal("adding the %s failed with status %d", qPrintable(role), created.status);
    // Staff have no address of their own; the server chooses the username, so it is read from the
    // reply.
    person.identifier = created.object().value(QStringLiteral("username")).toString();
    signIn(person);
    // std::map keeps element references valid across later inserts, so the returned reference
    // stays usable.
    return m_people.emplace(role, std::move(person)).first->second;
}

void LiveCompany::signIn(LiveAccount &account)
{
    const LiveReply reply
        = post(QStringLiteral("/auth/login"),
               {{"identifier", account.identifier}, {"password", account.password}},
               {});
    if (reply.status != 200)
        qFatal("signing in %s failed with status %d", qPrintable(account.identifier), reply.status);
    // The token pair is kept in two forms: the session for LiveClient to load and the access token
    // for direct requests.
    account.session = sessionFromTokens(reply.object());
    account.accessToken = account.session.accessToken;
}

void LiveCompany::addCustomerMoney(qint64 partyId, qint64 deltaPesewas)
{
    // The row takes the party's company and that company's user with the lowest id, with a fresh
    // group id and the current time in ms. If no party has the id, the SELECT yields no row and
    // nothing is inserted, without an error.
    execSql(QStringLiteral(
                "INSERT INTO ledger_entries (company_id, group_id, at, kind, account, "
                "delta_pesewas, reason, user_id, user_name, party_id) "
                "SELECT p.company_id, ?, ?, 'adjustment', 'vault', ?, 'seeded', u.id, u.full_name, "
                "p.id FROM parties p JOIN users u ON u.company_id = p.company_id "
                "WHERE p.id = ? ORDER BY u.id LIMIT 1"),
            {QUuid::createUuid().toString(QUuid::WithoutBraces),
             QDateTime::currentMSecsSinceEpoch(),
             deltaPesewas,
             partyId});
}

LiveClient::LiveClient(
    LiveCompany &company, As who, RouteTable routes, const QString &baseUrl, Window window)
    : LiveClient(company,
                 who == As::Admin ? company.admin() : company.staff(),
                 std::move(routes),
                 baseUrl,
                 window)
{}

LiveClient::LiveClient(LiveCompany &company,
                       const LiveAccount &account,
                       RouteTable routes,
                       const QString &baseUrl,
                       Window window)
    : TestClient(baseUrl.isEmpty() ? company.baseUrl() : baseUrl, std::move(routes))
    , m_view(window == Window::Framed ? std::make_unique<AppView>(context, FrameHost{})
                                      : std::make_unique<AppView>(router))
    , view(*m_view)
{
    // The session is saved before auth.start, so start-up finds the person already signed in;
    // failing to settle or to get a role is fatal.
    session.saveSession(account.session);
    if (!settle(auth.start()) || !auth.currentRole())
        qFatal("the client did not start signed in as %s", qPrintable(account.identifier));
}

void LiveClient::open(const QString &location)
{
    if (m_started) {
        router.navigate(location);
        return;
    }
    m_started = true;
    // The first call starts the router at the parsed location and shows the window at 1280 by 860;
    // later calls only navigate.
    router.start(context, Location::parse(location));
    view.resize(1280, 860);
    view.show();
}

} // namespace tamrik::test
