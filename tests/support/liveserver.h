#pragma once

#include "core/frame/appview.h"
#include "core/session/sessionrecord.h"
#include "tests/support/testclient.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariantList>

#include <map>
#include <memory>

namespace tamrik::test {

// One person of a live company, as they sign in.
struct LiveAccount
{
    QString identifier; // the e-mail address of the administrator, the username of staff
    QString password;
    QString role;
    QString accessToken;   // for direct requests of the test itself
    SessionRecord session; // what the credential store holds once they have signed in
};

struct LiveReply
{
    int status = 0;
    QJsonValue json;

    QJsonObject object() const { return json.toObject(); }
};

// A real tamrik-server process on a free loopback port, on SQLite in a temporary folder with a
// mail outbox. It is the built tamrik-server program started with the options its service uses,
// so client tests meet the server as it ships and link none of it. A test program shares one
// (shared()), and each case makes a company of its own on it.
class LiveServer
{
public:
    // extraArguments go to tamrik-server after the listen address, data folder and outbox.
    explicit LiveServer(const QStringList &extraArguments = {});
    ~LiveServer();
    LiveServer(const LiveServer &) = delete;
    LiveServer &operator=(const LiveServer &) = delete;

    // The server of this test program, started on first use and stopped as the application ends.
    static LiveServer &shared();

    QString baseUrl() const { return m_baseUrl; }
    QString dataDir() const { return m_dir.path(); }

    // Direct HTTP to the server, for seeding records and reading back what a screen sent.
    LiveReply request(const QString &method,
                      const QString &path,
                      const QJsonObject &body = {},
                      const QString &token = {});

    // Every message written to an address, oldest first.
    QStringList mailTo(const QString &address) const;
    // The first group of pattern in the newest message to the address; empty when none matches.
    QString lastMatch(const QString &address, const QRegularExpression &pattern) const;

    // Runs one statement on the server's SQLite file, for records the server has no write for in
    // the test's reach; fails the process when it cannot.
    void execSql(const QString &statement, const QVariantList &values = {});

    // A number not given out before by this server, for names that must differ per company.
    int nextNumber() { return ++m_numbersGiven; }

private:
    void keepLog();

    QTemporaryDir m_dir;
    QProcess m_process;
    QByteArray m_log; // the end of the server's standard error
    QString m_baseUrl;
    int m_port = 0;
    int m_numbersGiven = 0;
};

// A registered and confirmed company of its own on the shared server, with its administrator
// signed in for the test's direct requests, and a staff member added when first asked for (each
// password costs the server a deliberately slow hash).
class LiveCompany
{
public:
    explicit LiveCompany(LiveServer &server = LiveServer::shared());
    LiveCompany(const LiveCompany &) = delete;
    LiveCompany &operator=(const LiveCompany &) = delete;

    LiveServer &server() const { return m_server; }
    QString baseUrl() const { return m_server.baseUrl(); }
    const LiveAccount &admin() const { return m_admin; }
    const LiveAccount &staff();
    // A person of the role ("supervisor", "viewer", …), added and signed in when first asked for.
    const LiveAccount &person(const QString &role, const QString &fullName);

    LiveReply get(const QString &path, const QString &token)
    {
        return m_server.request(QStringLiteral("GET"), path, {}, token);
    }
    LiveReply post(const QString &path, const QJsonObject &body, const QString &token)
    {
        return m_server.request(QStringLiteral("POST"), path, body, token);
    }
    LiveReply put(const QString &path, const QJsonObject &body, const QString &token)
    {
        return m_server.request(QStringLiteral("PUT"), path, body, token);
    }

    void execSql(const QString &statement, const QVariantList &values = {})
    {
        m_server.execSql(statement, values);
    }
    // Puts a money movement of the customer on the books: a positive amount is money the customer
    // paid back, a negative one money paid to them (which they then owe).
    void addCustomerMoney(qint64 partyId, qint64 deltaPesewas);

private:
    void registerCompany();
    void signIn(LiveAccount &account);

    LiveServer &m_server;
    LiveAccount m_admin;
    std::map<QString, LiveAccount> m_people; // by role
};

// The whole client signed in as the company's administrator or staff member, holding the session
// the server gave them as the credential store would; the router shows the given routes in a
// window, over the whole window or, framed, inside the frame as the client shows them. baseUrl,
// when given, is where the client sends its calls instead of the server (a gateway in front of it).
class LiveClient : public TestClient
{
public:
    enum class As { Admin, Staff };
    enum class Window { Bare, Framed };

    LiveClient(LiveCompany &company,
               As who,
               RouteTable routes,
               const QString &baseUrl = {},
               Window window = Window::Bare);
    // Signed in as any person of the company.
    LiveClient(LiveCompany &company,
               const LiveAccount &account,
               RouteTable routes,
               const QString &baseUrl = {},
               Window window = Window::Bare);

    // Shows the first location; later calls navigate.
    void open(const QString &location);

private:
    // Declared before `view`, which refers to it.
    std::unique_ptr<AppView> m_view;

public:
    AppView &view;

private:
    bool m_started = false;
};

} // namespace tamrik::test
