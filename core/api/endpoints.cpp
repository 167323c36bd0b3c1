/*
 * Maps each typed endpoint call onto one ApiClient verb and server path, so each call inherits
 * request()'s bearer token, time-out, single refresh on 401 and ApiError handling. Reads go
 * through get(), creations and actions through post(), replacements through put() and deletions
 * through remove(). Ids and dates are placed into the path with QString::arg(), and list filters
 * are appended by queryString(). Each call returns the parsed JSON body untouched, leaving its
 * shape to the caller.
 */
#include "core/api/endpoints.h"

#include "core/api/apiclient.h"

namespace tamrik {

// The body comes from SignInRequest::toJson(); the reply is returned as plain JSON, and turning it
// into a session is left to the caller.
QFuture<QJsonValue> AuthApi::login(const QString &identifier, const QString &password)
{
    return m_client.post(QStringLiteral("/auth/login"),
                         SignInRequest{identifier, password}.toJson());
}

// The refresh token travels in the body under "refreshToken", while the bearer token of the
// current session is still attached by request().
QFuture<QJsonValue> AuthApi::logout(const QString &refreshToken)
{
    return m_client.post(QStringLiteral("/auth/logout"),
                         {{QStringLiteral("refreshToken"), refreshToken}});
}

// The answer depends on whichever session ApiClient holds when the call is made, since only its
// access token identifies the user here.
QFuture<QJsonValue> AuthApi::currentUser()
{
    return m_client.get(QStringLiteral("/auth/me"));
}

// The trailing underscore is needed because register is a C++ keyword; the path stays
// /auth/register.
QFuture<QJsonValue> AuthApi::register_(const RegisterRequest &request)
{
    return m_client.post(QStringLiteral("/auth/register"), request.toJson());
}

// Takes only an email, unlike forgotPassword(), which sends a general identifier.
QFuture<QJsonValue> AuthApi::resendVerification(const QString &email)
{
    return m_client.post(QStringLiteral("/auth/resend-verification"),
                         {{QStringLiteral("email"), email}});
}

QFuture<QJsonValue> AuthApi::changePassword(const ChangePasswordRequest &request)
{
    return m_client.post(QStringLiteral("/auth/change-password"), request.toJson());
}

QFuture<QJsonValue> AuthApi::forgotPassword(const QString &identifier)
{
    return m_client.post(QStringLiteral("/auth/forgot-password"),
                         {{QStringLiteral("identifier"), identifier}});
}

QFuture<QJsonValue> AuthApi::resetPassword(const PasswordCodeRequest &request)
{
    return m_client.post(QStringLiteral("/auth/reset-password"), request.toJson());
}

// Reset and recovery share the PasswordCodeRequest body and differ only in path.
QFuture<QJsonValue> AuthApi::useRecoveryCode(const PasswordCodeRequest &request)
{
    return m_client.post(QStringLiteral("/auth/recovery-code"), request.toJson());
}

QFuture<QJsonValue> UsersApi::list()
{
    return m_client.get(QStringLiteral("/users"));
}

QFuture<QJsonValue> UsersApi::create(const QJsonObject &body)
{
    return m_client.post(QStringLiteral("/users"), body);
}

// The flag is sent as a JSON boolean; e.g. id "7" and false give PUT /users/7/active with
// {"active": false}.
QFuture<QJsonValue> UsersApi::setActive(const QString &id, bool active)
{
    return m_client.put(QStringLiteral("/users/%1/active").arg(id),
                        {{QStringLiteral("active"), active}});
}

QFuture<QJsonValue> UsersApi::setRole(const QString &id, const QString &role)
{
    return m_client.put(QStringLiteral("/users/%1/role").arg(id), {{QStringLiteral("role"), role}});
}

// ApiClient::remove() sends DELETE with the body "{}" rather than with no body.
QFuture<QJsonValue> UsersApi::remove(const QString &id)
{
    return m_client.remove(QStringLiteral("/users/%1").arg(id));
}

// Unlike AuthApi::changePassword(), this is a PUT on another user's path with a body built by the
// caller.
QFuture<QJsonValue> UsersApi::resetPassword(const QString &id, const QJsonObject &body)
{
    return m_client.put(QStringLiteral("/users/%1/password").arg(id), body);
}

QFuture<QJsonValue> PartiesApi::list(const QueryParams &params)
{
    return m_client.get(QStringLiteral("/parties") + queryString(params));
}

QFuture<QJsonValue> PartiesApi::options()
{
    return m_client.get(QStringLiteral("/parties/options"));
}

QFuture<QJsonValue> PartiesApi::get(const QString &id)
{
    return m_client.get(QStringLiteral("/parties/%1").arg(id));
}

// Both the id and the filters shape the address: the id through arg(), then queryString(params)
// after the "/statement" segment.
QFuture<QJsonValue> PartiesApi::statement(const QString &id, const QueryParams &params)
{
    return m_client.get(QStringLiteral("/parties/%1/statement").arg(id) + queryString(params));
}

QFuture<QJsonValue> PartiesApi::create(const QJsonObject &body)
{
    return m_client.post(QStringLiteral("/parties"), body);
}

QFuture<QJsonValue> PartiesApi::update(const QString &id, const QJsonObject &body)
{
    return m_client.put(QStringLiteral("/parties/%1").arg(id), body);
}

// Payments are posted to a collection under /parties with no party id in the path, so any party
// reference must be in the body.
QFuture<QJsonValue> PartiesApi::pay(const QJsonObject &body)
{
    return m_client.post(QStringLiteral("/parties/payments"), body);
}

QFuture<QJsonValue> PurchasesApi::list(const QueryParams &params)
{
    return m_client.get(QStringLiteral("/purchases") + queryString(params));
}

QFuture<QJsonValue> PurchasesApi::get(const QString &id)
{
    return m_client.get(QStringLiteral("/purchases/%1").arg(id));
}

QFuture<QJsonValue> PurchasesApi::create(const QJsonObject &body)
{
    return m_client.post(QStringLiteral("/purchases"), body);
}

// Voiding is a POST action carrying only the reason, not a DELETE; the underscore is there because
// void is a C++ keyword.
QFuture<QJsonValue> PurchasesApi::void_(const QString &id, const QString &reason)
{
    return m_client.post(QStringLiteral("/purchases/%1/void").arg(id),
                         {{QStringLiteral("reason"), reason}});
}

QFuture<QJsonValue> PurchasesApi::sendReceipt(const QString &id, const QJsonObject &body)
{
    return m_client.post(QStringLiteral("/purchases/%1/send-receipt").arg(id), body);
}

QFuture<QJsonValue> PurchasesApi::receiptSends(const QString &id)
{
    return m_client.get(QStringLiteral("/purchases/%1/receipt-sends").arg(id));
}

QFuture<QJsonValue> AggregatorsApi::options()
{
    return m_client.get(QStringLiteral("/aggregators/options"));
}

QFuture<QJsonValue> AggregatorsApi::list(const QueryParams &params)
{
    return m_client.get(QStringLiteral("/aggregators") + queryString(params));
}

QFuture<QJsonValue> AggregatorsApi::get(const QString &id)
{
    return m_client.get(QStringLiteral("/aggregators/%1").arg(id));
}

QFuture<QJsonValue> AggregatorsApi::account(const QString &id, const QueryParams &params)
{
    return m_client.get(QStringLiteral("/aggregators/%1/account").arg(id) + queryString(params));
}

QFuture<QJsonValue> AggregatorsApi::create(const QJsonObject &body)
{
    return m_client.post(QStringLiteral("/aggregators"), body);
}

QFuture<QJsonValue> AggregatorsApi::update(const QString &id, const QJsonObject &body)
{
    return m_client.put(QStringLiteral("/aggregators/%1").arg(id), body);
}

// Deliveries are posted to /deliveries, outside the /aggregators paths, even though they are
// reached through AggregatorsApi.
QFuture<QJsonValue> AggregatorsApi::deliver(const QJsonObject &body)
{
    return m_client.post(QStringLiteral("/deliveries"), body);
}

// The delivery id goes in the path, while the reason and the caller's requestId both go in the
// body.
QFuture<QJsonValue>
AggregatorsApi::voidDelivery(const QString &id, const QString &reason, const QString &requestId)
{
    return m_client.post(
        QStringLiteral("/deliveries/%1/void").arg(id),
        {{QStringLiteral("reason"), reason}, {QStringLiteral("requestId"), requestId}});
}

QFuture<QJsonValue> RegisterApi::list(const QueryParams &params)
{
    return m_client.get(QStringLiteral("/register") + queryString(params));
}

QFuture<QJsonValue> StockApi::overview()
{
    return m_client.get(QStringLiteral("/stock/overview"));
}

QFuture<QJsonValue> StockApi::adjustments()
{
    return m_client.get(QStringLiteral("/stock/adjustments"));
}

QFuture<QJsonValue> TreasuryApi::balances()
{
    return m_client.get(QStringLiteral("/treasury/balances"));
}

QFuture<QJsonValue> TreasuryApi::staffHoldings()
{
    return m_client.get(QStringLiteral("/treasury/staff-holdings"));
}

QFuture<QJsonValue> TreasuryApi::myHolding()
{
    return m_client.get(QStringLiteral("/treasury/my-holding"));
}

QFuture<QJsonValue> TreasuryApi::moveStaffMoney(const QJsonObject &body)
{
    return m_client.post(QStringLiteral("/treasury/staff-money"), body);
}

QFuture<QJsonValue> TreasuryApi::ledger(const QueryParams &params)
{
    return m_client.get(QStringLiteral("/treasury/ledger") + queryString(params));
}

QFuture<QJsonValue> TreasuryApi::transfer(const QJsonObject &body)
{
    return m_client.post(QStringLiteral("/treasury/transfers"), body);
}

// Reversal and amendment are POST actions whose target is named only in the body.
QFuture<QJsonValue> TreasuryApi::reverse(const QJsonObject &body)
{
    return m_client.post(QStringLiteral("/treasury/reverse"), body);
}

QFuture<QJsonValue> TreasuryApi::amend(const QJsonObject &body)
{
    return m_client.post(QStringLiteral("/treasury/amend"), body);
}

QFuture<QJsonValue> ReportsApi::overview()
{
    return m_client.get(QStringLiteral("/reports/overview"));
}

QFuture<QJsonValue> ReportsApi::cashTrend(const QueryParams &params)
{
    return m_client.get(QStringLiteral("/reports/cash-trend") + queryString(params));
}

QFuture<QJsonValue> ReportsApi::profit(const QueryParams &params)
{
    return m_client.get(QStringLiteral("/reports/profit") + queryString(params));
}

// The date text is placed into the path unchanged by arg(), so its format is the caller's to get
// right.
QFuture<QJsonValue> DaysApi::summary(const QString &date)
{
    return m_client.get(QStringLiteral("/days/%1").arg(date));
}

QFuture<QJsonValue> DaysApi::mine(const QString &date)
{
    return m_client.get(QStringLiteral("/days/%1/mine").arg(date));
}

// Closing names the day in the body, while reopen() names it in the path and sends a reason.
QFuture<QJsonValue> DaysApi::close(const QJsonObject &body)
{
    return m_client.post(QStringLiteral("/days/close"), body);
}

QFuture<QJsonValue> DaysApi::reopen(const QString &date, const QString &reason)
{
    return m_client.post(QStringLiteral("/days/%1/reopen").arg(date),
                         {{QStringLiteral("reason"), reason}});
}

QFuture<QJsonValue> DaysApi::list()
{
    return m_client.get(QStringLiteral("/days"));
}

QFuture<QJsonValue> AuditApi::list(const QueryParams &params)
{
    return m_client.get(QStringLiteral("/audit") + queryString(params));
}

QFuture<QJsonValue> SettingsApi::get()
{
    return m_client.get(QStringLiteral("/settings"));
}

QFuture<QJsonValue> SettingsApi::update(const QJsonObject &body)
{
    return m_client.put(QStringLiteral("/settings"), body);
}

// The logo is read with GET and written with a PUT of CompanyLogo::toJson(); removeLogo() uses
// DELETE with a "{}" body.
QFuture<QJsonValue> SettingsApi::logo()
{
    return m_client.get(QStringLiteral("/settings/logo"));
}

QFuture<QJsonValue> SettingsApi::setLogo(const CompanyLogo &logo)
{
    return m_client.put(QStringLiteral("/settings/logo"), logo.toJson());
}

QFuture<QJsonValue> SettingsApi::removeLogo()
{
    return m_client.remove(QStringLiteral("/settings/logo"));
}

QFuture<QJsonValue> BackupApi::status()
{
    return m_client.get(QStringLiteral("/backups/status"));
}

// An empty object is serialized as "{}", so this POST still carries a JSON body.
QFuture<QJsonValue> BackupApi::runCloudBackup()
{
    return m_client.post(QStringLiteral("/backups/run"), {});
}

// The export comes back as the parsed JSON value of the reply, like any other read.
QFuture<QJsonValue> BackupApi::exportFile()
{
    return m_client.get(QStringLiteral("/backups/export"));
}

// This is the only call here with its own time-out: kRestoreTimeoutMs is 300000 ms, i.e. five
// minutes, instead of the transport default. The file content is sent as a string under "content".
QFuture<QJsonValue> BackupApi::restoreFile(const QString &content)
{
    return m_client.post(QStringLiteral("/backups/restore"),
                         {{QStringLiteral("content"), content}},
                         ApiClient::kRestoreTimeoutMs);
}

QFuture<QJsonValue> ExpensesApi::list(const QueryParams &params)
{
    return m_client.get(QStringLiteral("/expenses") + queryString(params));
}

QFuture<QJsonValue> ExpensesApi::create(const QJsonObject &body)
{
    return m_client.post(QStringLiteral("/expenses"), body);
}

// Like a purchase, an expense is voided by a POST carrying the reason.
QFuture<QJsonValue> ExpensesApi::void_(const QString &id, const QString &reason)
{
    return m_client.post(QStringLiteral("/expenses/%1/void").arg(id),
                         {{QStringLiteral("reason"), reason}});
}

} // namespace tamrik
