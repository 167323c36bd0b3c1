/*
 * Turns one company's books into a JSON document and back. exportBooks reads every table in
 * tables() inside one read-only transaction. checkBooks refuses a file unless its envelope,
 * company, schema version and every row pass restoredRowsProblem, and wraps the rows it accepts in
 * a CheckedBooks, which only this class can fill. restoreBooks then deletes the company's rows
 * child-first and inserts the checked ones parent-first. After that it refuses any row that names
 * another company's records. The order is fixed: checkBooks, then restoreBooks inside the caller's
 * transaction.
 */
#include "server/backups/booksdocument.h"

#include "server/backups/restoredrows.h"
#include "server/clock.h"
#include "server/http/httperror.h"
#include "server/store/database.h"
#include "server/store/storeerror.h"

#include <QJsonArray>
#include <QSqlRecord>

namespace tamrik::server {

namespace {

// exportBooks writes these two values and checkBooks requires them to match exactly, so changing
// either makes every earlier file read as "not a backup".
const QString kFormat = QStringLiteral("tamrik-backup");
constexpr int kFormatVersion = 1;

// Used when the envelope itself is wrong (format, version, company list, date or schema value),
// before any row is looked at.
HttpError notABackup()
{
    return HttpError::invalid(
        {}, QStringLiteral("This file is not a TAMRIK backup, so nothing was restored."));
}

// Used for files that are backups but cannot be applied; detail completes the sentence, e.g. "it
// has no company settings".
HttpError damaged(const QString &detail)
{
    return HttpError::invalid(
        {},
        QStringLiteral("This backup could not be restored (%1); the books are unchanged.")
            .arg(detail));
}

// A database null always becomes JSON null, whatever the column's type, so the checks on restore
// see the value as absent rather than as zero or an empty string.
QJsonValue jsonOf(const QVariant &value)
{
    if (value.isNull())
        return QJsonValue::Null;
    return QJsonValue::fromVariant(value);
}

// sql must have exactly one placeholder, which is bound to companyId; each result row becomes an
// object keyed by column name, and the list keeps the query's row order.
QJsonArray rowsOf(Database &db, const QString &sql, qint64 companyId)
{
    QSqlQuery rows = db.exec(sql, {companyId});
    QJsonArray list;
    while (rows.next()) {
        const QSqlRecord record = rows.record();
        QJsonObject row;
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i), jsonOf(rows.value(i)));
        list.append(row);
    }
    return list;
}

// Each table's key within the company, so a copy lists its rows in one order however the
// database happens to hold them (after a restore PostgreSQL may hand back rows without an
// ORDER BY in a different order).
QString orderOf(const QString &table)
{
    // settings holds one row per company, and closed_days and idempotent_requests have no id
    // column to order by.
    if (table == QStringLiteral("settings"))
        return QStringLiteral("company_id");
    if (table == QStringLiteral("closed_days"))
        return QStringLiteral("day");
    if (table == QStringLiteral("idempotent_requests"))
        return QStringLiteral("request_id");
    return QStringLiteral("id");
}

// Checked values are null, text or a whole number a double holds exactly.
QVariant boundValue(const QJsonValue &value)
{
    // A JSON number is a double, so a stored 1500 arrives as 1500.0 and binds as the integer 1500.
    if (value.isNull())
        return QVariant();
    if (value.isString())
        return value.toString();
    return QVariant(value.toInteger());
}

// The rows were checked against the columns, so the file's keys are real column names.
void insertRows(Database &db, qint64 companyId, const QString &table, const QJsonArray &rows)
{
    // company_id always comes from the argument and any company_id in the row is skipped, so every
    // inserted row belongs to the restoring company. The other keys go into the SQL text directly,
    // which relies on checkBooks having matched each key to a real column.
    for (const QJsonValue &item : rows) {
        const QJsonObject row = item.toObject();
        QStringList names{QStringLiteral("company_id")};
        QVariantList values{companyId};
        for (auto it = row.begin(); it != row.end(); ++it) {
            if (it.key() == QStringLiteral("company_id"))
                continue;
            names.append(it.key());
            values.append(boundValue(it.value()));
        }
        QStringList marks;
        // One placeholder per column; company_id plus three row keys gives "?, ?, ?, ?".
        marks.fill(QStringLiteral("?"), names.size());
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                values);
    }
}

// A column that names another record, and the table that record is in.
struct Reference
{
    const char *table;
    const char *column;
    const char *target;
};

// Every column that points at another table must have an entry here, or a restored row could link
// to another company's record without being caught.
constexpr Reference kReferences[] = {
    {"parties", "created_by", "users"},
    {"aggregators", "created_by", "users"},
    {"purchases", "party_id", "parties"},
    {"purchases", "created_by", "users"},
    {"purchases", "voided_by", "users"},
    {"stock_adjustments", "created_by", "users"},
    {"stock_batches", "purchase_id", "purchases"},
    {"stock_batches", "adjustment_id", "stock_adjustments"},
    {"deliveries", "aggregator_id", "aggregators"},
    {"deliveries", "created_by", "users"},
    {"deliveries", "voided_by", "users"},
    {"stock_takes", "batch_id", "stock_batches"},
    {"stock_takes", "delivery_id", "deliveries"},
    {"stock_takes", "adjustment_id", "stock_adjustments"},
    {"receipt_sends", "purchase_id", "purchases"},
    {"receipt_sends", "sent_by", "users"},
    {"customer_payments", "party_id", "parties"},
    {"customer_payments", "created_by", "users"},
    {"ledger_entries", "user_id", "users"},
    {"ledger_entries", "holder_id", "users"},
    {"ledger_entries", "party_id", "parties"},
    {"ledger_entries", "aggregator_id", "aggregators"},
    {"expenses", "created_by", "users"},
    {"expenses", "voided_by", "users"},
    {"closed_days", "closed_by", "users"},
};

// Restored rows may name only the restoring company's own records: a file edited to point at
// another company's customers or people would otherwise join the two sets of books.
void checkReferences(Database &db, qint64 companyId)
{
    // Each query looks for a row of this company whose column is set but whose id matches no
    // record of the same company in the target table. LIMIT 1 stops at the first one found, and a
    // valid scalar means one was found. It runs after all inserts, so links between restored rows
    // resolve.
    for (const Reference &reference : kReferences) {
        const QString table = QString::fromLatin1(reference.table);
        const bool stray
            = db.scalar(QStringLiteral("SELECT 1 FROM %1 r WHERE r.company_id = ? AND r.%2 IS "
                                       "NOT NULL AND NOT EXISTS (SELECT 1 FROM %3 t WHERE t.id = "
                                       "r.%2 AND t.company_id = ?) LIMIT 1")
                            .arg(table,
                                 QString::fromLatin1(reference.column),
                                 QString::fromLatin1(reference.target)),
                        {companyId, companyId})
                  .isValid();
        if (stray)
            throw damaged(
                QStringLiteral("a row of %1 points at another company's records").arg(table));
    }
}

} // namespace

// Parents come before the rows that name them: for example, purchases and stock_adjustments come
// before stock_batches, and those come before stock_takes. users is not in the list, so people are
// exported for reference only and never restored.
const QStringList &BooksDocument::tables()
{
    static const QStringList list{
        QStringLiteral("settings"),
        QStringLiteral("parties"),
        QStringLiteral("aggregators"),
        QStringLiteral("purchases"),
        QStringLiteral("stock_adjustments"),
        QStringLiteral("stock_batches"),
        QStringLiteral("deliveries"),
        QStringLiteral("stock_takes"),
        QStringLiteral("receipt_sends"),
        QStringLiteral("customer_payments"),
        QStringLiteral("ledger_entries"),
        QStringLiteral("expenses"),
        QStringLiteral("closed_days"),
        QStringLiteral("idempotent_requests"),
    };
    return list;
}

// BEGIN opens its own transaction, so calling this inside another one fails or nests. On SQLite,
// DEFERRED takes no lock until the first read.
QJsonObject BooksDocument::exportBooks(Database &db, qint64 companyId, qint64 nowMs)
{
    // One read snapshot that takes no write lock, so a copy never holds up the counter.
    db.exec(db.dialect() == Database::Dialect::Postgres
                ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")
                : QStringLiteral("BEGIN DEFERRED"));
    try {
        QJsonObject data;
        data.insert(
            QStringLiteral("companies"),
            rowsOf(db,
                   QStringLiteral("SELECT id, name, created_at FROM companies WHERE id = ?"),
                   companyId));
        // Only the listed columns are read, so password hashes and any other user columns stay out
        // of the file.
        data.insert(QStringLiteral("users"),
                    rowsOf(db,
                           QStringLiteral("SELECT id, full_name, username, email, role, active, "
                                          "archived, created_at FROM users WHERE company_id = ? "
                                          "ORDER BY id"),
                           companyId));
        // SELECT * puts a column added to a table into later copies without any change here.
        for (const QString &table : tables())
            data.insert(table,
                        rowsOf(db,
                               QStringLiteral("SELECT * FROM %1 WHERE company_id = ? ORDER BY %2")
                                   .arg(table, orderOf(table)),
                               companyId));
        // schemaVersion is what lets checkBooks refuse a file from a newer server.
        const QJsonObject document{{QStringLiteral("format"), kFormat},
                                   {QStringLiteral("version"), kFormatVersion},
                                   {QStringLiteral("schemaVersion"), db.schemaVersion()},
                                   {QStringLiteral("exportedAt"), isoMoment(nowMs)},
                                   {QStringLiteral("data"), data}};
        db.exec(QStringLiteral("COMMIT"));
        return document;
    } catch (...) {
        db.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

QString BooksDocument::exportedAt(const QJsonObject &document)
{
    return document.value(QStringLiteral("exportedAt")).toString();
}

CheckedBooks
BooksDocument::checkBooks(Database &db, qint64 companyId, const QJsonObject &document, qint64 nowMs)
{
    const QJsonObject data = document.value(QStringLiteral("data")).toObject();
    const QJsonArray companies = data.value(QStringLiteral("companies")).toArray();
    // The first ten characters of exportedAt, its YYYY-MM-DD part, must be a day that dayStartMs
    // accepts.
    if (document.value(QStringLiteral("format")).toString() != kFormat
        || document.value(QStringLiteral("version")).toInt() != kFormatVersion
        || companies.isEmpty() || !dayStartMs(exportedAt(document).left(10)))
        throw notABackup();
    if (companies.first().toObject().value(QStringLiteral("id")).toInteger() != companyId)
        throw HttpError::invalid({},
                                 QStringLiteral("This backup holds another company's books, so "
                                                "it cannot be restored here."));
    // Older books gained columns with defaults since; newer ones may hold what these cannot.
    const QJsonValue schema = document.value(QStringLiteral("schemaVersion"));
    // The version must be a whole number of at least 1: 3.5 fails because toInt gives 3, and "3"
    // as text fails because it is not a number.
    if (!schema.isDouble() || schema.toInt() < 1 || schema.toDouble() != schema.toInt())
        throw notABackup();
    // An older schema is accepted, because the columns added since have defaults.
    if (schema.toInt() > db.schemaVersion())
        throw damaged(QStringLiteral("it comes from a newer server"));
    if (data.value(QStringLiteral("settings")).toArray().size() != 1)
        throw damaged(QStringLiteral("it has no company settings"));
    CheckedBooks books;
    for (const QString &table : tables()) {
        // A missing table reads as an empty list and restores no rows, but a present value that is
        // not a list is refused.
        if (data.contains(table) && !data.value(table).isArray())
            throw damaged(QStringLiteral("%1 is not a list").arg(table));
        const QJsonArray rows = data.value(table).toArray();
        // Rows are checked against the columns the live database declares now, not against the
        // file's schema version.
        if (const auto problem = restoredRowsProblem(table, tableColumns(db, table), rows, nowMs))
            throw damaged(*problem);
        // Only rows that have passed every check go into the CheckedBooks.
        books.m_data.insert(table, rows);
    }
    return books;
}

// Every statement runs in the caller's transaction, so when this throws, the deleted rows come
// back only if the caller rolls back. The deletes run in reverse table order, so rows that name
// others go first. Only a StoreError during the inserts becomes the 422 message; other errors pass
// through as they are.
void BooksDocument::restoreBooks(Database &db, qint64 companyId, const CheckedBooks &books)
{
    for (auto table = tables().crbegin(); table != tables().crend(); ++table)
        db.exec(QStringLiteral("DELETE FROM %1 WHERE company_id = ?").arg(*table), {companyId});
    try {
        for (const QString &table : tables())
            insertRows(db, companyId, table, books.m_data.value(table).toArray());
    } catch (const StoreError &) {
        throw damaged(QStringLiteral("its records do not fit these books"));
    }
    // Runs after every table is filled, because a row may point at one inserted later in the same
    // restore.
    checkReferences(db, companyId);
}

} // namespace tamrik::server
