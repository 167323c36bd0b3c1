#pragma once

#include "core/api/endpoints.h"
#include "core/session/deviceidentity.h"
#include "core/session/sessionrecord.h"

#include <QByteArray>
#include <QFuture>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QString>

#include <optional>

namespace tamrik {

class HttpTransport;
class Session;
struct HttpReply;

struct RequestOptions
{
    QByteArray method = "GET";
    // Already JSON-encoded; none for reads.
    std::optional<QByteArray> body;
    // The transport's default time-out when none.
    std::optional<int> timeoutMs;
    HeaderList headers;
};

// One poll of the Google sign-in hand-off.
struct GoogleHandoffPoll
{
    enum class State { Pending, Refused, SignedIn };

    State state = State::Pending;
    // The sign-in error code when refused.
    QString error;
    // The new session when signed in (not yet saved).
    SessionRecord session;
};

// Every call to the company server goes through request(): JSON both ways, the session's bearer
// token and the device headers, a deadline, one quiet token refresh on 401, and ApiError for
// every failure. The endpoint groups are thin, typed wrappers over it.
class ApiClient final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ApiClient)

public:
    static constexpr int kRestoreTimeoutMs = 300000;

    ApiClient(HttpTransport &transport, Session &session, QObject *parent = nullptr);

    // The parsed JSON body; undefined for 204, null for an empty or non-JSON body.
    QFuture<QJsonValue>
    request(const QString &path, const RequestOptions &options = {}, bool allowRefresh = true);

    QFuture<QJsonValue> get(const QString &path);
    QFuture<QJsonValue>
    post(const QString &path, const QJsonObject &body, std::optional<int> timeoutMs = std::nullopt);
    QFuture<QJsonValue> put(const QString &path, const QJsonObject &body);
    QFuture<QJsonValue> remove(const QString &path);

    AuthApi auth() { return AuthApi(*this); }
    UsersApi users() { return UsersApi(*this); }
    PartiesApi parties() { return PartiesApi(*this); }
    PurchasesApi purchases() { return PurchasesApi(*this); }
    AggregatorsApi aggregators() { return AggregatorsApi(*this); }
    RegisterApi register_() { return RegisterApi(*this); }
    StockApi stock() { return StockApi(*this); }
    TreasuryApi treasury() { return TreasuryApi(*this); }
    ReportsApi reports() { return ReportsApi(*this); }
    DaysApi days() { return DaysApi(*this); }
    AuditApi audit() { return AuditApi(*this); }
    SettingsApi settings() { return SettingsApi(*this); }
    BackupApi backup() { return BackupApi(*this); }
    ExpensesApi expenses() { return ExpensesApi(*this); }

    // The address the user's browser opens to start a Google sign-in; `handoff` is appended by
    // the caller. Empty texts are left out.
    QString googleStartAddress(const QString &mode,
                               const QString &companyName = {},
                               const QString &fullName = {}) const;
    // POST /auth/google/handoff, sent directly: no bearer token, no time-out, no refresh.
    QFuture<GoogleHandoffPoll> pollGoogleHandoff(const QString &secret);

private:
    HttpTransport &m_transport;
    Session &m_session;
};

} // namespace tamrik
