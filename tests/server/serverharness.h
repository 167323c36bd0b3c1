#pragma once

#include "server/auth/caller.h"
#include "server/clock.h"
#include "server/tamrikserver.h"
#include "tests/server/httpendpoint.h"

#include <QMutex>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <memory>

namespace tamrik::test {

enum class Backend { Sqlite, Postgres };

class ManualClock final : public server::Clock
{
public:
    qint64 nowMs() const override { return m_now.load(); }
    void advanceMs(qint64 ms) { m_now += ms; }

private:
    std::atomic<qint64> m_now{1'780'000'000'000}; // mid-2026
};

// A signed-in person of a test company.
struct Account
{
    qint64 id = 0;
    QString email;
    QString username;
    QString password;
    QString role;
    QString accessToken;
    QString refreshToken;
    QString recoveryCode; // only the registering administrator has one
};

class ServerHarness final : public HttpEndpoint
{
public:
    // adjust changes the test configuration before the server starts.
    explicit ServerHarness(Backend backend,
                           const std::function<void(server::ServerConfig &)> &adjust = {});
    ~ServerHarness();

    static bool postgresAvailable();

    ManualClock &clock() { return *m_clock; }
    server::TamrikServer &server() { return *m_server; }
    Backend backend() const { return m_backend; }
    QString dataDir() const { return m_dir.path(); }
    QString databaseUrl() const { return m_databaseUrl; }
    QString updatesDir() const { return m_dir.filePath(QStringLiteral("updates")); }

    // The newest e-mail written to the outbox for an address (headers and body), or empty.
    QString lastMailTo(const QString &address) const;
    int mailCountTo(const QString &address) const;
    QString confirmationLinkFor(const QString &address) const;
    QStringList logLines() const;

    // A fresh e-mail address no other test uses.
    static QString uniqueEmail(const QString &tag);
    // Registers a company, confirms the address from the outbox and signs the administrator in.
    Account newCompany(const QString &tag);
    // Adds a person to the administrator's company and signs them in.
    Account addPerson(const Account &admin, const QString &role, const QString &fullName = {});
    Account signIn(const QString &identifier, const QString &password);
    qint64 count(const QString &table);
    // The caller a handler would see for the person's requests, for calling the books directly.
    server::Caller callerOf(const Account &account);
    // Adds a customer of the person's company; gives its id.
    qint64 addCustomer(const Account &by, const QString &name);
    // Cash taken from the vault to the bank, written straight into the books: a two-sided
    // movement to undo or correct. Gives its group id.
    QString recordBankDeposit(const Account &by, qint64 pesewas);

private:
    Backend m_backend;
    QTemporaryDir m_dir;
    QString m_postgresDatabase;
    QString m_databaseUrl;
    std::shared_ptr<ManualClock> m_clock;
    std::unique_ptr<server::TamrikServer> m_server;
    mutable QMutex m_logMutex;
    QStringList m_log;
};

} // namespace tamrik::test
