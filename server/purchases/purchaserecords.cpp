#include "server/purchases/purchaserecords.h"

#include "server/clock.h"
#include "server/http/listquery.h"
#include "server/store/database.h"
#include "trade/valuation.h"

#include <QJsonValue>
#include <QSqlQuery>
#include <QStringList>

namespace tamrik::server {

namespace {

const QString kSelect = QStringLiteral(
    "SELECT p.id, p.reference, p.purchase_date, p.party_id, c.name, c.code, c.phone, p.form, "
    "p.top_mg, p.bottom_mg, p.weight_mg, p.density_centi, p.karat_centi, p.karat_used_centi, "
    "p.pounds_centi, p.stock_karat, p.gold_board_price_pesewas, p.settings_price_pesewas, "
    "p.value_pesewas, p.paid_pesewas, p.method, p.customer_balance_pesewas, p.notes, "
    "u.full_name, p.created_at, p.voided_at, p.void_reason, p.created_by "
    "FROM purchases p JOIN parties c ON c.id = p.party_id JOIN users u ON u.id = p.created_by ");

QJsonValue optionalInteger(const QVariant &value)
{
    return value.isNull() ? QJsonValue() : QJsonValue(value.toLongLong());
}

// The working is kept in hundredths; the value read back is the very double the valuation gave.
QJsonValue hundredths(const QVariant &value)
{
    return value.isNull() ? QJsonValue() : QJsonValue(value.toLongLong() / 100.0);
}

QJsonObject recordOf(const QSqlQuery &row)
{
    const QVariant karatUsed = row.value(13);
    return QJsonObject{
        {QStringLiteral("id"), row.value(0).toLongLong()},
        {QStringLiteral("reference"), row.value(1).toString()},
        {QStringLiteral("date"), row.value(2).toString()},
        {QStringLiteral("partyId"), row.value(3).toLongLong()},
        {QStringLiteral("partyName"), row.value(4).toString()},
        {QStringLiteral("partyCode"), row.value(5).toString()},
        {QStringLiteral("partyPhone"), row.value(6).toString()},
        {QStringLiteral("form"), row.value(7).toString()},
        {QStringLiteral("topMg"), optionalInteger(row.value(8))},
        {QStringLiteral("bottomMg"), optionalInteger(row.value(9))},
        {QStringLiteral("weightMg"), row.value(10).toLongLong()},
        {QStringLiteral("density"), hundredths(row.value(11))},
        {QStringLiteral("karat"), hundredths(row.value(12))},
        {QStringLiteral("karatUsed"), hundredths(karatUsed)},
        {QStringLiteral("priceFactor"),
         karatUsed.isNull() ? QJsonValue()
                            : QJsonValue(karatUsed.toLongLong() / 100.0 / kReferenceKarat)},
        {QStringLiteral("pounds"), hundredths(row.value(14))},
        {QStringLiteral("stockKarat"), optionalInteger(row.value(15))},
        {QStringLiteral("goldBoardPricePesewas"), row.value(16).toLongLong()},
        {QStringLiteral("settingsPricePesewas"), optionalInteger(row.value(17))},
        {QStringLiteral("amountPesewas"), row.value(18).toLongLong()},
        {QStringLiteral("paidPesewas"), row.value(19).toLongLong()},
        {QStringLiteral("method"), row.value(20).toString()},
        {QStringLiteral("customerBalancePesewas"), row.value(21).toLongLong()},
        {QStringLiteral("notes"), row.value(22).toString()},
        {QStringLiteral("createdByName"), row.value(23).toString()},
        {QStringLiteral("createdById"), row.value(27).toLongLong()},
        {QStringLiteral("createdAt"), isoMoment(row.value(24).toLongLong())},
        {QStringLiteral("voidedAt"),
         row.value(25).isNull() ? QJsonValue() : QJsonValue(isoMoment(row.value(25).toLongLong()))},
        {QStringLiteral("voidReason"), row.value(26).toString()}};
}

// The WHERE clause of a list, with its values.
QString conditions(const PurchaseScope &scope, const PurchaseFilter &filter, QVariantList &values)
{
    QStringList where{QStringLiteral("p.company_id = ?")};
    values << scope.companyId;
    if (scope.ownerId) {
        where << QStringLiteral("p.created_by = ?");
        values << *scope.ownerId;
    }
    const QString search = filter.search.trimmed();
    if (!search.isEmpty()) {
        const QString pattern = containsPattern(search);
        // Receipt and customer numbers match however they are typed.
        const QString number = formatReference(search).remove(QLatin1Char('-'));
        QString clause = QStringLiteral("(LOWER(c.name) LIKE ? ESCAPE '!' OR LOWER(p.notes) LIKE "
                                        "? ESCAPE '!'");
        values << pattern << pattern;
        if (!number.isEmpty()) {
            clause += QStringLiteral(" OR p.reference LIKE ? ESCAPE '!' OR c.code LIKE ? "
                                     "ESCAPE '!'");
            const QString numberPattern = containsPattern(number).toUpper();
            values << numberPattern << numberPattern;
        }
        where << clause + QLatin1Char(')');
    }
    if (!filter.form.isEmpty()) {
        where << QStringLiteral("p.form = ?");
        values << filter.form;
    }
    if (!filter.from.isEmpty()) {
        where << QStringLiteral("p.purchase_date >= ?");
        values << filter.from;
    }
    if (!filter.to.isEmpty()) {
        where << QStringLiteral("p.purchase_date <= ?");
        values << filter.to;
    }
    if (filter.partyId) {
        where << QStringLiteral("p.party_id = ?");
        values << *filter.partyId;
    }
    if (filter.userId) {
        where << QStringLiteral("p.created_by = ?");
        values << *filter.userId;
    }
    return QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));
}

} // namespace

QJsonObject PurchaseTotals::toJson() const
{
    return QJsonObject{{QStringLiteral("count"), count},
                       {QStringLiteral("refinedCount"), refinedCount},
                       {QStringLiteral("topMg"), topMg},
                       {QStringLiteral("bottomMg"), bottomMg},
                       {QStringLiteral("weightMg"), weightMg},
                       {QStringLiteral("amountPesewas"), amountPesewas}};
}

std::optional<QJsonObject> findPurchase(Database &db, const PurchaseScope &scope, qint64 id)
{
    QVariantList values{id, scope.companyId};
    QString sql = kSelect + QStringLiteral("WHERE p.id = ? AND p.company_id = ?");
    if (scope.ownerId) {
        sql += QStringLiteral(" AND p.created_by = ?");
        values << *scope.ownerId;
    }
    QSqlQuery row = db.exec(sql, values);
    if (!row.next())
        return std::nullopt;
    return recordOf(row);
}

PurchasePage listPurchases(Database &db,
                           const PurchaseScope &scope,
                           const PurchaseFilter &filter,
                           qint64 limit,
                           qint64 offset)
{
    QVariantList values;
    const QString where = conditions(scope, filter, values);
    // Without a search or a customer, the day totals the database keeps hold every figure;
    // otherwise the records are added up, joined to the customer only when the search reads it.
    const bool fromDayTotals = filter.search.trimmed().isEmpty() && !filter.partyId;
    const QString from
        = fromDayTotals ? QStringLiteral(" FROM purchase_day_totals p")
          : filter.search.trimmed().isEmpty()
              ? QStringLiteral(" FROM purchases p")
              : QStringLiteral(" FROM purchases p JOIN parties c ON c.id = p.party_id");
    const QString count = fromDayTotals ? QStringLiteral("p.purchase_count") : QStringLiteral("1");
    const QString live
        = fromDayTotals ? QStringLiteral("p.voided = 0") : QStringLiteral("p.voided_at IS NULL");
    const auto total = [](const QString &condition, const QString &amount) {
        return QStringLiteral("CAST(COALESCE(SUM(CASE WHEN %1 THEN %2 ELSE 0 END), 0) AS BIGINT)")
            .arg(condition, amount);
    };
    const QString refined = live + QStringLiteral(" AND p.form = 'refined'");
    PurchasePage page;
    QSqlQuery sums = db.exec(QStringLiteral("SELECT ")
                                 + QStringList{total(QStringLiteral("1 = 1"), count),
                                               total(live, count),
                                               total(refined, count),
                                               total(refined, QStringLiteral("p.top_mg")),
                                               total(refined, QStringLiteral("p.bottom_mg")),
                                               total(live, QStringLiteral("p.weight_mg")),
                                               total(live, QStringLiteral("p.value_pesewas"))}
                                       .join(QStringLiteral(", "))
                                 + from + where,
                             values);
    if (sums.next()) {
        page.total = sums.value(0).toLongLong();
        page.totals.count = sums.value(1).toLongLong();
        page.totals.refinedCount = sums.value(2).toLongLong();
        page.totals.topMg = sums.value(3).toLongLong();
        page.totals.bottomMg = sums.value(4).toLongLong();
        page.totals.weightMg = sums.value(5).toLongLong();
        page.totals.amountPesewas = sums.value(6).toLongLong();
    }
    values << limit << offset;
    QSqlQuery rows = db.exec(kSelect + where
                                 + QStringLiteral(" ORDER BY p.purchase_date DESC, p.id DESC "
                                                  "LIMIT ? OFFSET ?"),
                             values);
    while (rows.next())
        page.items.append(recordOf(rows));
    return page;
}

} // namespace tamrik::server
