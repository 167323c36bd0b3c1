#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace tamrik::server {

class Database;

// One expense as the list and the answers carry it.
struct ExpenseRecord
{
    qint64 id = 0;
    QString reference;
    QString date;
    QString category;
    QString description;
    QString payee; // empty when none was given
    QString method;
    QString paidFrom; // "vault" or "staff"
    qint64 amountPesewas = 0;
    qint64 createdById = 0;
    QString createdByName;
    qint64 createdAt = 0;
    std::optional<qint64> voidedAt;
    QString voidReason;
    QString ledgerGroup;

    QJsonObject toJson() const;
};

struct ExpenseFilter
{
    QString search;
    QString category;
    std::optional<qint64> createdBy;
    QString from;
    QString to;
};

struct ExpensePage
{
    QList<ExpenseRecord> items;
    qint64 total = 0;
    qint64 totalPesewas = 0; // voided expenses left out
};

// What a new expense stores; the reference and ledger group are settled by the caller.
struct ExpenseRow
{
    qint64 companyId = 0;
    QString reference;
    QString date;
    QString category;
    QString description;
    QString payee;
    QString method;
    QString paidFrom;
    qint64 amountPesewas = 0;
    QString ledgerGroup;
    qint64 createdBy = 0;
    qint64 createdAt = 0;
};

std::optional<ExpenseRecord> findExpense(Database &db, qint64 companyId, qint64 id);
bool expenseReferenceTaken(Database &db, qint64 companyId, const QString &reference);
// The new expense's id.
qint64 insertExpense(Database &db, const ExpenseRow &expense);
void markExpenseVoided(
    Database &db, qint64 companyId, qint64 id, qint64 at, const QString &reason, qint64 by);
ExpensePage listExpenses(
    Database &db, qint64 companyId, const ExpenseFilter &filter, qint64 limit, qint64 offset);

} // namespace tamrik::server
