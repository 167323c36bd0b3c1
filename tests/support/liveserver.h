#pragma once

#include "core/appcontext.h"
#include "core/auth/authprovider.h"
#include "core/frame/appview.h"
#include "core/router/router.h"
#include "core/saving/notices.h"
#include "core/saving/readcache.h"
#include "core/shell/shell.h"
#include "core/ui/appearance.h"
#include "tests/support/clientrig.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QVariantList>

namespace tamrik::test {

// One person of the live company, as they sign in.
struct LiveAccount
{
    QString identifier; // the e-mail address of the administrator, the username of staff
    QString password;
    QString role;
    QString accessToken; // for direct requests of the test itself
};

struct LiveReply
{
    int status = 0;
    QJsonValue json;

    QJsonObject object() const { return json.toObject(); }
};

// A real tamrik-server process on a free loopback port, on SQLite in a temporary folder with a
// mail outbox, holding one registered and confirmed company with an administrator and a staff
// member. The server runs in its own process because its classes and the client's share names.
class LiveServer
{
public:
    LiveServer();
    ~LiveServer();
    LiveServer(const LiveServer &) = delete;
    LiveServer &operator=(const LiveServer &) = delete;

    QString baseUrl() const { return m_baseUrl; }
    QString dataDir() const { return m_dir.path(); }
    const LiveAccount &admin() const { return m_admin; }
    const LiveAccount &staff() const { return m_staff; }

    // Direct HTTP to the server, for seeding records and reading back what a screen sent.
    LiveReply request(const QString &method,
                      const QString &path,
                      const QJsonObject &body = {},
                      const QString &token = {});
    LiveReply get(const QString &path, const QString &token)
    {
        return request(QStringLiteral("GET"), path, {}, token);
    }
    LiveReply post(const QString &path, const QJsonObject &body, const QString &token)
    {
        return request(QStringLiteral("POST"), path, body, token);
    }
    LiveReply put(const QString &path, const QJsonObject &body, const QString &token)
    {
        return request(QStringLiteral("PUT"), path, body, token);
    }

    // Runs one statement on the server's SQLite file, for records the server has no write for in
    // the test's reach (a customer's money, for example); fails the process when it cannot.
    void execSql(const QString &statement, const QVariantList &values = {});
    // Puts a money movement of the customer on the books: a positive amount is money the customer
    // paid back, a negative one money paid to them (which they then owe).
    void addCustomerMoney(qint64 partyId, qint64 deltaPesewas);

private:
    void startProcess();
    void registerCompany();
    void addStaff();
    QString confirmationPath() const;
    QString signIn(const QString &identifier, const QString &password);

    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_baseUrl;
    int m_port = 0;
    LiveAccount m_admin;
    LiveAccount m_staff;
};

// The whole client, wired as the application wires it, against a LiveServer and signed in through
// the sign-in request as the administrator or the staff member; the router shows the given
// routes in a window.
class LiveClient
{
public:
    enum class As { Admin, Staff };

    LiveClient(LiveServer &server, As who, RouteTable routes);

    // Shows the first location; later calls navigate.
    void open(const QString &location);

    QWidget *page() const { return router.page(); }
    template<typename T>
    T *find(const QString &name) const
    {
        return page() ? page()->findChild<T *>(name) : nullptr;
    }

    ClientRig rig;
    QTemporaryDir dir;
    QSettings settings;
    ReadCache cache;
    Notices notices;
    AuthProvider auth;
    Shell shell;
    Appearance appearance;
    Router router;
    AppContext context;
    AppView view;

private:
    bool m_started = false;
};

} // namespace tamrik::test
