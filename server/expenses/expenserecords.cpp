/*
 * Reads and writes rows of the expenses table, always scoped to one company. Every read joins
 * users on created_by so each record carries its creator's full name. kExpenseColumns and
 * readExpense keep the column list and the field mapping in step. listExpenses builds one WHERE
 * clause with its bound values and runs it twice: once for the count and the sum, once for the
 * page of rows. Voiding sets fields on the row and leaves it in place.
 */
#include "server/expenses/expenserecords.h"

#include "server/clock.h"
#include "server/http/listquery.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QSqlQuery>

namespace tamrik::server {

namespace {

// The columns use the aliases e and u, so any query using this list must alias expenses as e and
// join users as u. readExpense reads the values back by their bare names.
const QString kExpenseColumns = QStringLiteral(
    "e.id, e.reference, e.expense_date, e.category, e.description, e.payee, e.method, "
    "e.paid_from, e.amount_pesewas, e.created_by, u.full_name, e.created_at, e.voided_at, "
    "e.void_reason, e.ledger_group");

ExpenseRecord readExpense(const SqlRow &row)
{
    ExpenseRecord expense;
    expense.id = row.value("id").toLongLong();
    expense.reference = row.value("reference").toString();
    expense.date = row.value("expense_date").toString();
    expense.category = row.value("category").toString();
    expense.description = row.value("description").toString();
    expense.payee = row.value("payee").toString();
    expense.method = row.value("method").toString();
    expense.paidFrom = row.value("paid_from").toString();
    expense.amountPesewas = row.value("amount_pesewas").toLongLong();
    expense.createdById = row.value("created_by").toLongLong();
    expense.createdByName = row.value("full_name").toString();
    expense.createdAt = row.value("created_at").toLongLong();
    // voided_at stays an empty optional when the column is NULL, which is how toJson tells an
    // active expense from a voided one.
    if (!row.isNull("voided_at"))
        expense.voidedAt = row.value("voided_at").toLongLong();
    expense.voidReason = row.value("void_reason").toString();
    expense.ledgerGroup = row.value("ledger_group").toString();
    return expense;
}

} // namespace

QJsonObject ExpenseRecord::toJson() const
{
    // An empty payee goes out as JSON null. voidReason is null unless voidedAt is set, so a reason
    // appears only on a voided expense. Both moments are turned into ISO text, and ledgerGroup is
    // left out of the answer.
    return QJsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("reference"), reference},
        {QStringLiteral("date"), date},
        {QStringLiteral("category"), category},
        {QStringLiteral("description"), description},
        {QStringLiteral("payee"), payee.isEmpty() ? QJsonValue() : QJsonValue(payee)},
        {QStringLiteral("method"), method},
        {QStringLiteral("paidFrom"), paidFrom},
        {QStringLiteral("amountPesewas"), amountPesewas},
        {QStringLiteral("createdById"), createdById},
        {QStringLiteral("createdByName"), createdByName},
        {QStringLiteral("createdAt"), isoMoment(createdAt)},
        {QStringLiteral("voidedAt"), voidedAt ? QJsonValue(isoMoment(*voidedAt)) : QJsonValue()},
        {QStringLiteral("voidReason"), voidedAt ? QJsonValue(voidReason) : QJsonValue()},
    };
}

std::optional<ExpenseRecord> findExpense(Database &db, qint64 companyId, qint64 id)
{
    QSqlQuery row
        = db.exec(QStringLiteral("SELECT ") + kExpenseColumns
                      + QStringLiteral(" FROM expenses e JOIN users u ON u.id = "
                                       "e.created_by WHERE e.company_id = ? AND e.id = ?"),
                  {companyId, id});
    // A missing id, or an id that belongs to another company, gives nullopt.
    if (!row.next())
        return std::nullopt;
    return readExpense(SqlRow(row));
}

bool expenseReferenceTaken(Database &db, qint64 companyId, const QString &reference)
{
    // scalar gives an invalid QVariant when no row matches, so this is true only when the company
    // already uses the reference.
    return db
        .scalar(QStringLiteral("SELECT id FROM expenses WHERE company_id = ? AND reference = ?"),
                {companyId, reference})
        .isValid();
}

qint64 insertExpense(Database &db, const ExpenseRow &expense)
{
    // COALESCE stores an empty string when payee is bound as null. RETURNING id hands back the new
    // row's id from the same statement. The void columns are not set, so a new expense starts
    // active.
    return db
        .scalar(QStringLiteral(
                    "INSERT INTO expenses (company_id, reference, expense_date, category, "
                    "description, payee, method, paid_from, amount_pesewas, ledger_group, "
                    "created_by, created_at) VALUES (?, ?, ?, ?, ?, COALESCE(?, ''), ?, ?, ?, ?, "
                    "?, ?) "
                    "RETURNING id"),
                {expense.companyId,
                 expense.reference,
                 expense.date,
                 expense.category,
                 expense.description,
                 expense.payee,
                 expense.method,
                 expense.paidFrom,
                 expense.amountPesewas,
                 expense.ledgerGroup,
                 expense.createdBy,
                 expense.createdAt})
        .toLongLong();
}

void markExpenseVoided(
    Database &db, qint64 companyId, qint64 id, qint64 at, const QString &reason, qint64 by)
{
    // company_id is part of the match, so an id from another company changes no row.
    db.exec(QStringLiteral("UPDATE expenses SET voided_at = ?, void_reason = ?, "
                           "voided_by = ? WHERE company_id = ? AND id = ?"),
            {at, reason, by, companyId, id});
}

ExpensePage listExpenses(
    Database &db, qint64 companyId, const ExpenseFilter &filter, qint64 limit, qint64 offset)
{
    QString where = QStringLiteral(" FROM expenses e JOIN users u ON u.id = e.created_by "
                                   "WHERE e.company_id = ?");
    QVariantList values{companyId};
    // The same pattern is bound once for each of the three placeholders, and '!' is the LIKE
    // escape character. The match covers the description, the payee and the reference.
    if (!filter.search.isEmpty()) {
        where += QStringLiteral(
            " AND (LOWER(e.description) LIKE ? ESCAPE '!' OR LOWER(e.payee) LIKE ? ESCAPE '!' "
            "OR LOWER(e.reference) LIKE ? ESCAPE '!')");
        const QString pattern = containsPattern(filter.search);
        values << pattern << pattern << pattern;
    }
    if (!filter.category.isEmpty()) {
        where += QStringLiteral(" AND e.category = ?");
        values << filter.category;
    }
    if (filter.createdBy) {
        where += QStringLiteral(" AND e.created_by = ?");
        values << *filter.createdBy;
    }
    // Both bounds are inclusive and are compared directly with the stored expense_date text.
    if (!filter.from.isEmpty()) {
        where += QStringLiteral(" AND e.expense_date >= ?");
        values << filter.from;
    }
    if (!filter.to.isEmpty()) {
        where += QStringLiteral(" AND e.expense_date <= ?");
        values << filter.to;
    }
    ExpensePage page;
    // COUNT includes voided rows but the SUM skips them. As a result, page.total counts every
    // matching expense while totalPesewas covers only the active ones, across all pages. COALESCE
    // and CAST give 0 when nothing matches.
    QSqlQuery totals = db.exec(
        QStringLiteral("SELECT COUNT(*) AS counted, CAST(COALESCE(SUM(CASE WHEN e.voided_at IS "
                       "NULL THEN e.amount_pesewas ELSE 0 END), 0) AS BIGINT) AS total_pesewas")
            + where,
        values);
    totals.next();
    const SqlRow total(totals);
    page.total = total.value("counted").toLongLong();
    page.totalPesewas = total.value("total_pesewas").toLongLong();
    // limit and offset are added after the filter values, in the order of the placeholders.
    // Sorting by date and then id, both descending, puts the newest first and keeps a fixed order
    // among expenses on the same date.
    QSqlQuery rows = db.exec(QStringLiteral("SELECT ") + kExpenseColumns + where
                                 + QStringLiteral(" ORDER BY e.expense_date DESC, e.id DESC "
                                                  "LIMIT ? OFFSET ?"),
                             values + QVariantList{limit, offset});
    // The SqlRow wraps the query once and is read again after each next().
    const SqlRow row(rows);
    while (rows.next())
        page.items.append(readExpense(row));
    return page;
}

} // namespace tamrik::server
