#include "server/expenses/expenserecords.h"

#include "server/clock.h"
#include "server/http/listquery.h"
#include "server/store/database.h"

#include <QSqlQuery>

namespace tamrik::server {

namespace {

const QString kColumns = QStringLiteral(
    "e.id, e.reference, e.expense_date, e.category, e.description, e.payee, e.method, "
    "e.paid_from, e.amount_pesewas, e.created_by, u.full_name, e.created_at, e.voided_at, "
    "e.void_reason, e.ledger_group");

ExpenseRecord readExpense(const QSqlQuery &row)
{
    ExpenseRecord expense;
    expense.id = row.value(0).toLongLong();
    expense.reference = row.value(1).toString();
    expense.date = row.value(2).toString();
    expense.category = row.value(3).toString();
    expense.description = row.value(4).toString();
    expense.payee = row.value(5).toString();
    expense.method = row.value(6).toString();
    expense.paidFrom = row.value(7).toString();
    expense.amountPesewas = row.value(8).toLongLong();
    expense.createdById = row.value(9).toLongLong();
    expense.createdByName = row.value(10).toString();
    expense.createdAt = row.value(11).toLongLong();
    if (!row.value(12).isNull())
        expense.voidedAt = row.value(12).toLongLong();
    expense.voidReason = row.value(13).toString();
    expense.ledgerGroup = row.value(14).toString();
    return expense;
}

} // namespace

QJsonObject ExpenseRecord::toJson() const
{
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
        = db.exec(QStringLiteral("SELECT ") + kColumns
                      + QStringLiteral(" FROM expenses e JOIN users u ON u.id = "
                                       "e.created_by WHERE e.company_id = ? AND e.id = ?"),
                  {companyId, id});
    if (!row.next())
        return std::nullopt;
    return readExpense(row);
}

ExpensePage listExpenses(
    Database &db, qint64 companyId, const ExpenseFilter &filter, qint64 limit, qint64 offset)
{
    QString where = QStringLiteral(" FROM expenses e JOIN users u ON u.id = e.created_by "
                                   "WHERE e.company_id = ?");
    QVariantList values{companyId};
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
    if (!filter.from.isEmpty()) {
        where += QStringLiteral(" AND e.expense_date >= ?");
        values << filter.from;
    }
    if (!filter.to.isEmpty()) {
        where += QStringLiteral(" AND e.expense_date <= ?");
        values << filter.to;
    }
    ExpensePage page;
    QSqlQuery totals = db.exec(
        QStringLiteral("SELECT COUNT(*), CAST(COALESCE(SUM(CASE WHEN e.voided_at IS NULL THEN "
                       "e.amount_pesewas ELSE 0 END), 0) AS BIGINT)")
            + where,
        values);
    totals.next();
    page.total = totals.value(0).toLongLong();
    page.totalPesewas = totals.value(1).toLongLong();
    QSqlQuery rows = db.exec(QStringLiteral("SELECT ") + kColumns + where
                                 + QStringLiteral(" ORDER BY e.expense_date DESC, e.id DESC "
                                                  "LIMIT ? OFFSET ?"),
                             values + QVariantList{limit, offset});
    while (rows.next())
        page.items.append(readExpense(rows));
    return page;
}

} // namespace tamrik::server
