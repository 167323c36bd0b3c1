/*
 * Groups the server's operations into small value types, one per area of the business, each
 * holding only a reference to the shared ApiClient and declaring one method per operation. Every
 * method returns a future of the server's JSON answer. Arguments are plain strings, JSON object
 * bodies, request structs from the auth types, or QueryParams for list and report filters. The
 * groups keep no state of their own, so any number of them can be made for the same client and
 * used side by side.
 */
#pragma once

#include "core/api/querystring.h"
#include "core/auth/types.h"
#include "core/types.h"

#include <QFuture>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace tamrik {

// Only references to the client are held here, so a declaration is enough.
class ApiClient;

// The endpoint index: one small value type per group, each operation one fixed method and path.
// Obtained from ApiClient (api.parties().list(params)); a group must not outlive its client.

// The server's sign-in, account and password calls.
class AuthApi
{
public:
    // Keeps a reference and takes no ownership; explicit, so an ApiClient never turns into a group
    // by accident.
    explicit AuthApi(ApiClient &client)
        : m_client(client)
    {}

    QFuture<QJsonValue> login(const QString &identifier, const QString &password);
    // AuthProvider::logout calls this only when the stored session has a non-empty refresh token,
    // and only after that session has been cleared locally.
    QFuture<QJsonValue> logout(const QString &refreshToken);
    // AuthProvider::askServer takes an object answer as the user; any other answer or a failure
    // clears the stored session.
    QFuture<QJsonValue> currentUser();
    QFuture<QJsonValue> register_(const RegisterRequest &request);
    QFuture<QJsonValue> resendVerification(const QString &email);
    // changePasswordRequest builds this request from the dialog's draft, with both passwords
    // exactly as typed.
    QFuture<QJsonValue> changePassword(const ChangePasswordRequest &request);
    QFuture<QJsonValue> forgotPassword(const QString &identifier);
    // Shares its request type with useRecoveryCode; the reset forms build both with the identifier
    // and code trimmed and the password untouched.
    QFuture<QJsonValue> resetPassword(const PasswordCodeRequest &request);
    QFuture<QJsonValue> useRecoveryCode(const PasswordCodeRequest &request);

private:
    // A reference member: a group can be copy-constructed, and the copy talks to the same client,
    // but it cannot be assigned.
    ApiClient &m_client;
};

// Staff accounts.
class UsersApi
{
public:
    explicit UsersApi(ApiClient &client)
        : m_client(client)
    {}

    QFuture<QJsonValue> list();
    QFuture<QJsonValue> create(const QJsonObject &body);
    QFuture<QJsonValue> setActive(const QString &id, bool active);
    QFuture<QJsonValue> setRole(const QString &id, const QString &role);
    QFuture<QJsonValue> remove(const QString &id);
    QFuture<QJsonValue> resetPassword(const QString &id, const QJsonObject &body);

private:
    ApiClient &m_client;
};

// Customers and their accounts.
class PartiesApi
{
public:
    explicit PartiesApi(ApiClient &client)
        : m_client(client)
    {}

    // An empty QueryParams is the default; queryString turns an empty set into an empty string,
    // with no "?".
    QFuture<QJsonValue> list(const QueryParams &params = {});
    QFuture<QJsonValue> options();
    QFuture<QJsonValue> get(const QString &id);
    // Takes both a party id and optional filters.
    QFuture<QJsonValue> statement(const QString &id, const QueryParams &params = {});
    QFuture<QJsonValue> create(const QJsonObject &body);
    QFuture<QJsonValue> update(const QString &id, const QJsonObject &body);
    QFuture<QJsonValue> pay(const QJsonObject &body);

private:
    ApiClient &m_client;
};

// Gold purchases and their receipts.
class PurchasesApi
{
public:
    explicit PurchasesApi(ApiClient &client)
        : m_client(client)
    {}

    QFuture<QJsonValue> list(const QueryParams &params = {});
    QFuture<QJsonValue> get(const QString &id);
    QFuture<QJsonValue> create(const QJsonObject &body);
    QFuture<QJsonValue> void_(const QString &id, const QString &reason);
    QFuture<QJsonValue> sendReceipt(const QString &id, const QJsonObject &body);
    QFuture<QJsonValue> receiptSends(const QString &id);

private:
    ApiClient &m_client;
};

// Aggregators, their accounts and deliveries.
class AggregatorsApi
{
public:
    explicit AggregatorsApi(ApiClient &client)
        : m_client(client)
    {}

    QFuture<QJsonValue> options();
    QFuture<QJsonValue> list(const QueryParams &params = {});
    QFuture<QJsonValue> get(const QString &id);
    QFuture<QJsonValue> account(const QString &id, const QueryParams &params = {});
    QFuture<QJsonValue> create(const QJsonObject &body);
    QFuture<QJsonValue> update(const QString &id, const QJsonObject &body);
    QFuture<QJsonValue> deliver(const QJsonObject &body);
    // Besides the id and reason it takes a third string, passed on as given.
    QFuture<QJsonValue>
    voidDelivery(const QString &id, const QString &reason, const QString &requestId);

private:
    ApiClient &m_client;
};

// The money register.
class RegisterApi
{
public:
    explicit RegisterApi(ApiClient &client)
        : m_client(client)
    {}

    // Lists with the same optional filters as the other list calls.
    QFuture<QJsonValue> list(const QueryParams &params = {});

private:
    ApiClient &m_client;
};

// Gold on hand.
class StockApi
{
public:
    explicit StockApi(ApiClient &client)
        : m_client(client)
    {}

    QFuture<QJsonValue> overview();
    QFuture<QJsonValue> adjustments();

private:
    ApiClient &m_client;
};

// Company and staff money.
class TreasuryApi
{
public:
    explicit TreasuryApi(ApiClient &client)
        : m_client(client)
    {}

    QFuture<QJsonValue> balances();
    QFuture<QJsonValue> staffHoldings();
    QFuture<QJsonValue> myHolding();
    QFuture<QJsonValue> moveStaffMoney(const QJsonObject &body);
    // The ledger is filtered through QueryParams, unlike the other treasury reads.
    QFuture<QJsonValue> ledger(const QueryParams &params = {});
    QFuture<QJsonValue> transfer(const QJsonObject &body);
    QFuture<QJsonValue> reverse(const QJsonObject &body);
    QFuture<QJsonValue> amend(const QJsonObject &body);

private:
    ApiClient &m_client;
};

// Dashboard figures and reports.
class ReportsApi
{
public:
    explicit ReportsApi(ApiClient &client)
        : m_client(client)
    {}

    QFuture<QJsonValue> overview();
    // Both reports take optional QueryParams; overview takes none.
    QFuture<QJsonValue> cashTrend(const QueryParams &params = {});
    QFuture<QJsonValue> profit(const QueryParams &params = {});

private:
    ApiClient &m_client;
};

// Business days and their sign-off.
class DaysApi
{
public:
    explicit DaysApi(ApiClient &client)
        : m_client(client)
    {}

    // Dates are passed as strings; no format is checked here.
    QFuture<QJsonValue> summary(const QString &date);
    QFuture<QJsonValue> mine(const QString &date);
    QFuture<QJsonValue> close(const QJsonObject &body);
    QFuture<QJsonValue> reopen(const QString &date, const QString &reason);
    QFuture<QJsonValue> list();

private:
    ApiClient &m_client;
};

// The activity log.
class AuditApi
{
public:
    explicit AuditApi(ApiClient &client)
        : m_client(client)
    {}

    QFuture<QJsonValue> list(const QueryParams &params = {});

private:
    ApiClient &m_client;
};

// Company settings and logo.
class SettingsApi
{
public:
    explicit SettingsApi(ApiClient &client)
        : m_client(client)
    {}

    QFuture<QJsonValue> get();
    QFuture<QJsonValue> update(const QJsonObject &body);
    QFuture<QJsonValue> logo();
    // The logo goes as a CompanyLogo value, not a JSON body.
    QFuture<QJsonValue> setLogo(const CompanyLogo &logo);
    QFuture<QJsonValue> removeLogo();

private:
    ApiClient &m_client;
};

// Backups.
class BackupApi
{
public:
    explicit BackupApi(ApiClient &client)
        : m_client(client)
    {}

    QFuture<QJsonValue> status();
    QFuture<QJsonValue> runCloudBackup();
    QFuture<QJsonValue> exportFile();
    // The file content is passed as one string.
    QFuture<QJsonValue> restoreFile(const QString &content);

private:
    ApiClient &m_client;
};

// Expenses.
class ExpensesApi
{
public:
    explicit ExpensesApi(ApiClient &client)
        : m_client(client)
    {}

    QFuture<QJsonValue> list(const QueryParams &params = {});
    QFuture<QJsonValue> create(const QJsonObject &body);
    // Voiding an expense takes a reason, like voiding a purchase.
    QFuture<QJsonValue> void_(const QString &id, const QString &reason);

private:
    ApiClient &m_client;
};

} // namespace tamrik
