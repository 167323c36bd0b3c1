/*
 * Keeps a per-company, append-only activity log whose rows form a SHA-256 hash chain, and checks
 * that chain. append() bumps and reads the company row's audit_seq and audit_head, hashes the new
 * entry together with the old head through chainHash(), inserts the row and then moves the head
 * forward, all in one transaction. verify() replays each company's rows in seq order through the
 * same chainHash(), so both sides must pass the fields in the same form. The companies row is the
 * shared state: audit_seq counts entries and audit_head holds the newest hash.
 */
#include "server/audit/auditlog.h"

#include "server/auth/caller.h"
#include "server/clock.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlQuery>

namespace tamrik::server {

namespace {

// Hashes the previous link, a newline and a compact JSON array of the entry's fields. The array
// keeps field boundaries unambiguous, so moving text from one field into the next changes the
// digest.
QString chainHash(const QString &previous,
                  qint64 companyId,
                  qint64 seq,
                  qint64 at,
                  const QVariant &userId,
                  const QString &userName,
                  const QString &action,
                  const QString &entityType,
                  const QString &entityId,
                  const QString &summary)
{
    // Numbers go in as decimal text, and a missing user goes in as JSON null, which differs from
    // any id. This lets append() with a qint64 and verify() with a raw database value hash the
    // same bytes.
    const QJsonArray content{QString::number(companyId),
                             QString::number(seq),
                             QString::number(at),
                             userId.isNull() ? QJsonValue() : QJsonValue(userId.toString()),
                             userName,
                             action,
                             entityType,
                             entityId,
                             summary};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(previous.toLatin1());
    hash.addData("\n");
    hash.addData(QJsonDocument(content).toJson(QJsonDocument::Compact));
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace

AuditLog::AuditLog(Database &db, const Clock &clock)
    : m_db(db)
    , m_clock(clock)
{}

void AuditLog::append(const AuditEntry &entry)
{
    // Example: a company at audit_seq 4 with head H4 gets seq 5. The new row stores prev_hash H4
    // and its own hash H5, and audit_head becomes H5.
    m_db.transaction([&] {
        // Taking the company row first serialises appends per company on both engines.
        m_db.exec(QStringLiteral("UPDATE companies SET audit_seq = audit_seq + 1 WHERE id = ?"),
                  {entry.companyId});
        QSqlQuery head
            = m_db.exec(QStringLiteral("SELECT audit_seq, audit_head FROM companies WHERE id = ?"),
                        {entry.companyId});
        // The UPDATE touches no row for an unknown company, so this SELECT is where the append
        // finds nothing and ends with an exception.
        if (!head.next())
            throw std::runtime_error("activity log append for a missing company");
        const SqlRow chain(head);
        const qint64 seq = chain.value("audit_seq").toLongLong();
        const QString previous = chain.value("audit_head").toString();
        // The timestamp is read once and used both in the hash and in the stored row, so verify()
        // recomputes from the very same value.
        const qint64 at = m_clock.nowMs();
        const QVariant userId = entry.userId ? QVariant(*entry.userId) : QVariant();
        const QString hash = chainHash(previous,
                                       entry.companyId,
                                       seq,
                                       at,
                                       userId,
                                       entry.userName,
                                       entry.action,
                                       entry.entityType,
                                       entry.entityId,
                                       entry.summary);
        m_db.exec(QStringLiteral("INSERT INTO audit_log (company_id, seq, at, user_id, user_name, "
                                 "action, entity_type, entity_id, summary, prev_hash, hash) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {entry.companyId,
                   seq,
                   at,
                   userId,
                   entry.userName,
                   entry.action,
                   entry.entityType,
                   entry.entityId,
                   entry.summary,
                   previous,
                   hash});
        // Moving the head last makes audit_head equal the hash just inserted. The next append
        // chains from it, and verify() compares it with the last row.
        m_db.exec(QStringLiteral("UPDATE companies SET audit_head = ? WHERE id = ?"),
                  {hash, entry.companyId});
    });
}

void AuditLog::append(const Caller &caller,
                      const QString &action,
                      const QString &entityType,
                      const QString &entityId,
                      const QString &summary)
{
    // Caller's userId is a plain number, so entries written through this overload always carry a
    // user id, never the null one.
    append(AuditEntry{
        caller.companyId, caller.userId, caller.fullName, action, entityType, entityId, summary});
}

std::optional<AuditLog::Break> AuditLog::verify()
{
    struct Head
    {
        qint64 companyId;
        qint64 lastSeq;
        QString hash;
    };
    // Read whole first: one connection runs one statement at a time.
    QList<Head> heads;
    QSqlQuery companies
        = m_db.exec(QStringLiteral("SELECT id, audit_seq, audit_head FROM companies ORDER BY id"));
    const SqlRow company(companies);
    while (companies.next())
        heads.append(Head{company.value("id").toLongLong(),
                          company.value("audit_seq").toLongLong(),
                          company.value("audit_head").toString()});
    // Each company's walk starts from an empty previous link and expects seq 1. Every row must
    // then carry the next seq, point at the previous row's hash and rehash to its own stored hash.
    for (const auto &[companyId, lastSeq, head] : heads) {
        QSqlQuery rows = m_db.exec(
            QStringLiteral(
                "SELECT id, seq, at, user_id, user_name, action, entity_type, entity_id, "
                "summary, prev_hash, hash FROM audit_log WHERE company_id = ? "
                "ORDER BY seq"),
            {companyId});
        QString previous;
        qint64 expectedSeq = 1;
        const SqlRow entry(rows);
        while (rows.next()) {
            const qint64 id = entry.value("id").toLongLong();
            const qint64 seq = entry.value("seq").toLongLong();
            // A gap and a repeated seq both land here. Rows with seq 1, 2, 2 fail on the third
            // row, which is reported as entry 3 missing with that row's id.
            if (seq != expectedSeq)
                return Break{companyId,
                             expectedSeq,
                             id,
                             QStringLiteral("entry %1 is missing").arg(expectedSeq)};
            if (entry.value("prev_hash").toString() != previous)
                return Break{
                    companyId, seq, id, QStringLiteral("it does not follow the entry before it")};
            const QString recomputed = chainHash(previous,
                                                 companyId,
                                                 seq,
                                                 entry.value("at").toLongLong(),
                                                 entry.value("user_id"),
                                                 entry.value("user_name").toString(),
                                                 entry.value("action").toString(),
                                                 entry.value("entity_type").toString(),
                                                 entry.value("entity_id").toString(),
                                                 entry.value("summary").toString());
            // A change to any stored field, whether the time, the user or any text, gives a
            // different digest and is caught here.
            if (recomputed != entry.value("hash").toString())
                return Break{companyId, seq, id, QStringLiteral("its content was changed")};
            previous = recomputed;
            ++expectedSeq;
        }
        // A chain that ends early, or whose last hash differs from audit_head, means rows were
        // taken off the end; entryId is 0 because no row exists to point at. A company with no
        // entries passes only while its audit_seq is 0 and its head reads as empty.
        if (expectedSeq - 1 != lastSeq || previous != head)
            return Break{
                companyId, expectedSeq, 0, QStringLiteral("the newest entries are missing")};
    }
    // Reached only when every company's chain held; otherwise the first break found, in ascending
    // company id, was already returned.
    return std::nullopt;
}

QString describeBreak(const AuditLog::Break &broken)
{
    return QStringLiteral("The activity log of company %1 is broken at entry %2 (row %3): %4.")
        .arg(broken.companyId)
        .arg(broken.seq)
        .arg(broken.entryId)
        .arg(broken.reason);
}

} // namespace tamrik::server
