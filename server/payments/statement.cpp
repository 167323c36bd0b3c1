/*
 * Builds a customer's statement of account from two sources: live purchases, which add the value
 * of gold supplied, and ledger groups that moved money with the customer. customerStatement checks
 * the from and to dates, merges and sorts both line lists, then walks them once, keeping a running
 * balance of gold less money paid. Lines before from only move the opening balance, the first line
 * after to ends the walk, and the rest are emitted with the balance after each.
 */
#include "server/payments/statement.h"

#include "core/roles.h"
#include "server/books/businessday.h"
#include "server/books/checkedsum.h"
#include "server/clock.h"
#include "server/http/httperror.h"
#include "server/parties/partyrecords.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QJsonArray>
#include <QList>
#include <QSqlQuery>

#include <algorithm>

namespace tamrik::server {

namespace {

// One statement row: a purchase sets goldPesewas and weightMg, a money group sets paidPesewas, and
// key, unique across both kinds, settles ties when sorting.
struct Line
{
    QString key;
    QString date;
    qint64 at = 0; // orders the lines of one date
    QString reference;
    QString description;
    qint64 goldPesewas = 0;
    qint64 paidPesewas = 0;
    std::optional<qint64> weightMg;
};

// Cuts the trimmed value to ten characters, dropping any trailing time part; an empty value means
// no limit, and a bad date is recorded as an error but still returned.
QString readDate(const QMap<QString, QString> &query, const QString &name, FieldErrors &errors)
{
    const QString date = query.value(name).trimmed().left(10);
    if (!date.isEmpty() && !dayStartMs(date))
        errors.add(name, QStringLiteral("Enter the date as YYYY-MM-DD"));
    return date;
}

QList<Line> goldLines(Database &db, qint64 companyId, qint64 partyId)
{
    QList<Line> lines;
    QSqlQuery rows
        = db.exec(QStringLiteral(
                      "SELECT id, reference, created_at, value_pesewas, weight_mg, purchase_date "
                      "FROM purchases WHERE company_id = ? AND party_id = ? AND voided_at IS NULL"),
                  {companyId, partyId});
    const SqlRow row(rows);
    while (rows.next()) {
        Line line;
        line.key = QStringLiteral("purchase-") + row.value("id").toString();
        line.reference = row.value("reference").toString();
        line.at = row.value("created_at").toLongLong();
        const QString purchaseDate = row.value("purchase_date").toString();
        // A purchase without its own date falls back to the business date of its creation moment.
        line.date = purchaseDate.isEmpty() ? businessDate(line.at) : purchaseDate;
        line.description = QStringLiteral("Gold supplied");
        line.goldPesewas = row.value("value_pesewas").toLongLong();
        line.weightMg = row.value("weight_mg").toLongLong();
        lines.append(line);
    }
    return lines;
}

// Every ledger group that moved money between the company and the customer, less the groups
// that were undone and the entries that undid them.
QList<Line> moneyLines(Database &db, qint64 companyId, qint64 partyId)
{
    QList<Line> lines;
    // One row per ledger group. paid is the negated sum of its deltas, so a payout posted as
    // -20000 shows paid 20000 and lowers the balance, while money received shows a negative paid
    // and raises it. MIN picks the single value each joined payment or purchase gives per group.
    // Reversal entries, groups with any reversed entry, and groups of voided payments or purchases
    // are dropped; a group joined to neither passes because both voided_at columns read null.
    QSqlQuery rows = db.exec(
        QStringLiteral(
            "SELECT l.group_id, MIN(l.at) AS at, CAST(-SUM(l.delta_pesewas) AS BIGINT) AS paid, "
            "MIN(l.reason) AS reason, MIN(c.payment_date) AS payment_date, MIN(c.reference) AS "
            "payment_reference, MIN(c.direction) AS direction, MIN(c.method) AS payment_method, "
            "MIN(pu.purchase_date) AS purchase_date, MIN(pu.reference) AS purchase_reference, "
            "MIN(pu.method) AS purchase_method "
            "FROM ledger_entries l "
            "LEFT JOIN customer_payments c ON c.group_id = l.group_id "
            "AND c.company_id = l.company_id "
            "LEFT JOIN purchases pu ON pu.payment_group = l.group_id "
            "AND pu.company_id = l.company_id "
            "WHERE l.company_id = ? AND l.party_id = ? AND l.kind <> 'reversal' "
            "AND c.voided_at IS NULL AND pu.voided_at IS NULL "
            "GROUP BY l.group_id HAVING MAX(l.reversed) = 0"),
        {companyId, partyId});
    const SqlRow row(rows);
    while (rows.next()) {
        Line line;
        line.key = QStringLiteral("money-") + row.value("group_id").toString();
        line.at = row.value("at").toLongLong();
        line.paidPesewas = row.value("paid").toLongLong();
        // Defaults for a plain ledger group, its business date and recorded reason; a linked
        // payment or purchase below overrides them.
        line.date = businessDate(line.at);
        line.description = row.value("reason").toString();
        if (!row.isNull("payment_date")) {
            line.date = row.value("payment_date").toString();
            line.reference = row.value("payment_reference").toString();
            line.description = QStringLiteral("%1 · %2").arg(
                row.value("direction").toString() == QStringLiteral("to_customer")
                    ? QStringLiteral("Paid to customer")
                    : QStringLiteral("Settled by customer"),
                methodLabel(row.value("payment_method").toString()));
        } else if (!row.isNull("purchase_date")) {
            // A purchase with an empty date keeps the ledger's business date.
            if (!row.value("purchase_date").toString().isEmpty())
                line.date = row.value("purchase_date").toString();
            line.reference = row.value("purchase_reference").toString();
            line.description = QStringLiteral("Paid with the purchase · %1")
                                   .arg(methodLabel(row.value("purchase_method").toString()));
        }
        lines.append(line);
    }
    return lines;
}

} // namespace

QJsonObject customerStatement(Database &db,
                              qint64 companyId,
                              qint64 partyId,
                              const QMap<QString, QString> &query,
                              const QString &today)
{
    // Both dates are checked, with their errors thrown together, before the customer lookup, so a
    // bad date answers 422 even for an unknown customer.
    FieldErrors errors;
    const QString from = readDate(query, QStringLiteral("from"), errors);
    const QString to = readDate(query, QStringLiteral("to"), errors);
    errors.throwIfAny();
    const std::optional<PartyRecord> party = findParty(db, companyId, partyId);
    if (!party)
        throw HttpError::notFound(QStringLiteral("That customer was not found."));

    QList<Line> lines = goldLines(db, companyId, partyId) + moneyLines(db, companyId, partyId);
    // Orders by date text, then moment, then gold before money, then key; YYYY-MM-DD text sorts in
    // calendar order.
    std::ranges::sort(lines, [](const Line &a, const Line &b) {
        // At the same moment the gold comes before the money paid for it.
        const bool aMoney = a.goldPesewas == 0;
        const bool bMoney = b.goldPesewas == 0;
        return std::tie(a.date, a.at, aMoney, a.key) < std::tie(b.date, b.at, bMoney, b.key);
    });
    qint64 opening = 0;
    qint64 balance = 0;
    QJsonArray shown;
    for (const Line &line : lines) {
        // The lines are sorted, so the first one past to ends the walk and nothing later reaches
        // the closing balance.
        if (!to.isEmpty() && line.date > to)
            break;
        // Gold raises the balance and money paid lowers it: 100000 supplied then 60000 paid leaves
        // 40000.
        balance = checkedAdd(balance, checkedSubtract(line.goldPesewas, line.paidPesewas));
        if (!from.isEmpty() && line.date < from) {
            // Earlier lines are hidden; opening ends as the balance after the last of them, or 0
            // when there are none.
            opening = balance;
            continue;
        }
        QJsonObject item{{QStringLiteral("key"), line.key},
                         {QStringLiteral("date"), line.date},
                         {QStringLiteral("reference"), line.reference},
                         {QStringLiteral("description"), line.description},
                         {QStringLiteral("goldPesewas"), line.goldPesewas},
                         {QStringLiteral("paidPesewas"), line.paidPesewas},
                         {QStringLiteral("balancePesewas"), balance}};
        if (line.weightMg)
            item.insert(QStringLiteral("weightMg"), *line.weightMg);
        shown.append(item);
    }
    return QJsonObject{{QStringLiteral("party"),
                        QJsonObject{{QStringLiteral("id"), party->id},
                                    {QStringLiteral("name"), party->name},
                                    {QStringLiteral("phone"), party->phone},
                                    {QStringLiteral("location"), party->location}}},
                       {QStringLiteral("range"),
                        QJsonObject{{QStringLiteral("from"), from}, {QStringLiteral("to"), to}}},
                       {QStringLiteral("generatedOn"), today},
                       {QStringLiteral("openingBalancePesewas"), opening},
                       {QStringLiteral("closingBalancePesewas"), balance},
                       {QStringLiteral("lines"), shown}};
}

} // namespace tamrik::server
