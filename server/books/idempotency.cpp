#include "server/books/idempotency.h"

#include "server/auth/caller.h"
#include "server/clock.h"
#include "server/http/httperror.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QSqlQuery>

namespace tamrik::server {

namespace {

constexpr qsizetype kLongestRequestId = 100;

// QJsonDocument writes an object's keys sorted, so equal bodies hash equally.
QString bodyHash(const QString &action, const QJsonObject &body)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(action.toUtf8());
    hash.addData("\n");
    hash.addData(QJsonDocument(body).toJson(QJsonDocument::Compact));
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

Idempotency::Idempotency(Database &db, const Clock &clock)
    : m_db(db)
    , m_clock(clock)
{}

ApiResponse Idempotency::once(const Caller &caller,
                              const QString &action,
                              const QJsonObject &body,
                              RequestIdRule rule,
                              const std::function<ApiResponse()> &record)
{
    const QJsonValue idValue = body.value(QStringLiteral("requestId"));
    if (idValue.isUndefined() || idValue.isNull()) {
        if (rule == RequestIdRule::Required)
            throw HttpError::invalidField(QStringLiteral("requestId"),
                                          QStringLiteral("The request identifier is missing."));
        return m_db.transaction([&] {
            m_db.lockCompany(caller.companyId);
            return record();
        });
    }
    const QString requestId = idValue.toString().trimmed();
    if (!idValue.isString() || requestId.isEmpty() || requestId.size() > kLongestRequestId)
        throw HttpError::invalidField(QStringLiteral("requestId"),
                                      QStringLiteral("The request identifier could not be read."));
    const QString hash = bodyHash(action, body);
    return m_db.transaction([&] {
        // The company lock comes before the claim: the claim's row refers to the company, and
        // on PostgreSQL two writes that each referred to it first and then asked for its lock
        // would wait on each other.
        m_db.lockCompany(caller.companyId);
        // A concurrent holder of the same key makes PostgreSQL wait here until it commits (then
        // nothing is inserted) or rolls back (then this one claims it); SQLite has one writer.
        QSqlQuery claimed = m_db.exec(
            QStringLiteral("INSERT INTO idempotent_requests (company_id, request_id, body_hash, "
                           "created_at) VALUES (?, ?, ?, ?) ON CONFLICT DO NOTHING "
                           "RETURNING request_id"),
            {caller.companyId, requestId, hash, m_clock.nowMs()});
        if (!claimed.next()) {
            QSqlQuery kept = m_db.exec(
                QStringLiteral("SELECT body_hash, status, answer FROM idempotent_requests WHERE "
                               "company_id = ? AND request_id = ?"),
                {caller.companyId, requestId});
            if (!kept.next())
                throw std::runtime_error("idempotent request vanished");
            const SqlRow keptAnswer(kept);
            if (keptAnswer.value("body_hash").toString() != hash)
                throw HttpError::conflict(
                    QStringLiteral("This request was already sent with different details. "
                                   "Reload and try again."));
            ApiResponse answer;
            answer.status = keptAnswer.value("status").toInt();
            answer.body = keptAnswer.value("answer").toString().toUtf8();
            return answer;
        }
        const ApiResponse answer = record();
        m_db.exec(QStringLiteral("UPDATE idempotent_requests SET status = ?, answer = ? WHERE "
                                 "company_id = ? AND request_id = ?"),
                  {answer.status, QString::fromUtf8(answer.body), caller.companyId, requestId});
        return answer;
    });
}

} // namespace tamrik::server
