/*
 * Reads and writes purchase records. Single reads and list pages share one SELECT that joins the
 * customer as c and the creating user as u, and purchaseOf turns each row into response JSON,
 * turning hundredth-scaled columns back into decimals. conditions builds the WHERE clause and its
 * bound values together, and listPurchases uses them twice: once for totals, taken from
 * purchase_day_totals or from the purchases themselves, and once for the page of rows. The payment
 * group, customer balance and void marks are written by separate updates keyed by id.
 */
#include "server/purchases/purchaserecords.h"

#include "server/clock.h"
#include "server/http/listquery.h"
#include "server/purchases/purchaserequest.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"
#include "trade/valuation.h"

#include <QJsonValue>
#include <QSqlQuery>
#include <QStringList>

#include <cmath>

namespace tamrik::server {

namespace {

// Inner joins, so a purchase is read only while its customer and creating user rows exist; the
// trailing space lets a WHERE clause follow directly.
const QString kSelectPurchases = QStringLiteral(
    "SELECT p.id, p.reference, p.purchase_date, p.party_id, c.name AS party_name, c.code AS "
    "party_code, c.phone AS party_phone, p.form, "
    "p.top_mg, p.bottom_mg, p.weight_mg, p.density_centi, p.karat_centi, p.karat_used_centi, "
    "p.pounds_centi, p.stock_karat, p.gold_board_price_pesewas, p.settings_price_pesewas, "
    "p.value_pesewas, p.paid_pesewas, p.method, p.customer_balance_pesewas, p.notes, "
    "u.full_name, p.created_at, p.voided_at, p.void_reason, p.created_by "
    "FROM purchases p JOIN parties c ON c.id = p.party_id JOIN users u ON u.id = p.created_by ");

// A null column becomes JSON null instead of 0.
QJsonValue optionalInteger(const QVariant &value)
{
    return value.isNull() ? QJsonValue() : QJsonValue(value.toLongLong());
}

// The working is kept in hundredths; the value read back is the very double the valuation gave.
QJsonValue hundredths(const QVariant &value)
{
    return value.isNull() ? QJsonValue() : QJsonValue(value.toLongLong() / 100.0);
}

// Optional columns become JSON null; priceFactor divides the karat used by kReferenceKarat, so a
// stored 2200 reads as 22.00 before that division.
QJsonObject purchaseOf(const SqlRow &row)
{
    const QVariant karatUsed = row.value("karat_used_centi");
    return QJsonObject{
        {QStringLiteral("id"), row.value("id").toLongLong()},
        {QStringLiteral("reference"), row.value("reference").toString()},
        {QStringLiteral("date"), row.value("purchase_date").toString()},
        {QStringLiteral("partyId"), row.value("party_id").toLongLong()},
        {QStringLiteral("partyName"), row.value("party_name").toString()},
        {QStringLiteral("partyCode"), row.value("party_code").toString()},
        {QStringLiteral("partyPhone"), row.value("party_phone").toString()},
        {QStringLiteral("form"), row.value("form").toString()},
        {QStringLiteral("topMg"), optionalInteger(row.value("top_mg"))},
        {QStringLiteral("bottomMg"), optionalInteger(row.value("bottom_mg"))},
        {QStringLiteral("weightMg"), row.value("weight_mg").toLongLong()},
        {QStringLiteral("density"), hundredths(row.value("density_centi"))},
        {QStringLiteral("karat"), hundredths(row.value("karat_centi"))},
        {QStringLiteral("karatUsed"), hundredths(karatUsed)},
        {QStringLiteral("priceFactor"),
         karatUsed.isNull() ? QJsonValue()
                            : QJsonValue(karatUsed.toLongLong() / 100.0 / kReferenceKarat)},
        {QStringLiteral("pounds"), hundredths(row.value("pounds_centi"))},
        {QStringLiteral("stockKarat"), optionalInteger(row.value("stock_karat"))},
        {QStringLiteral("goldBoardPricePesewas"),
         row.value("gold_board_price_pesewas").toLongLong()},
        {QStringLiteral("settingsPricePesewas"),
         optionalInteger(row.value("settings_price_pesewas"))},
        {QStringLiteral("amountPesewas"), row.value("value_pesewas").toLongLong()},
        {QStringLiteral("paidPesewas"), row.value("paid_pesewas").toLongLong()},
        {QStringLiteral("method"), row.value("method").toString()},
        {QStringLiteral("customerBalancePesewas"),
         row.value("customer_balance_pesewas").toLongLong()},
        {QStringLiteral("notes"), row.value("notes").toString()},
        {QStringLiteral("createdByName"), row.value("full_name").toString()},
        {QStringLiteral("createdById"), row.value("created_by").toLongLong()},
        {QStringLiteral("createdAt"), isoMoment(row.value("created_at").toLongLong())},
        {QStringLiteral("voidedAt"),
         row.isNull("voided_at") ? QJsonValue()
                                 : QJsonValue(isoMoment(row.value("voided_at").toLongLong()))},
        {QStringLiteral("voidReason"), row.value("void_reason").toString()}};
}

// The WHERE clause of a list, with its values.
QString conditions(const PurchaseScope &scope, const PurchaseFilter &filter, QVariantList &values)
{
    // The company condition and value come first, and each later condition appends its values in
    // the order of its placeholders, keeping the list aligned with the SQL.
    QStringList where{QStringLiteral("p.company_id = ?")};
    values << scope.companyId;
    // ownerId limits the list to one creator's records; the userId filter below can add a second
    // created_by condition.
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
        // The number form is tried only when formatting the search and dropping dashes leaves
        // something; it is uppercased and matched against the purchase reference and the customer
        // code.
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
    // from and to are inclusive, compared as text on purchase_date.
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

// A LongLong-typed null binds as an integer NULL rather than an untyped one.
QVariant nullableInteger(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::LongLong));
}

QVariant centi(const std::optional<RefinedValuation> &value, double RefinedValuation::*field)
{
    return value ? QVariant(static_cast<qint64>(std::llround((*value).*field * 100)))
                 : QVariant(QMetaType(QMetaType::LongLong));
}

} // namespace

// count covers live purchases only; the total including voided ones is carried on the page
// instead.
QJsonObject PurchaseTotals::toJson() const
{
    return QJsonObject{{QStringLiteral("count"), count},
                       {QStringLiteral("refinedCount"), refinedCount},
                       {QStringLiteral("topMg"), topMg},
                       {QStringLiteral("bottomMg"), bottomMg},
                       {QStringLiteral("weightMg"), weightMg},
                       {QStringLiteral("amountPesewas"), amountPesewas}};
}

bool purchaseReferenceTaken(Database &db, qint64 companyId, const QString &reference)
{
    return db
        .scalar(QStringLiteral("SELECT id FROM purchases WHERE company_id = ? AND reference = ?"),
                {companyId, reference})
        .isValid();
}

qint64 insertPurchase(Database &db,
                      qint64 companyId,
                      qint64 createdBy,
                      qint64 createdAt,
                      const PurchaseDraft &draft,
                      const QString &reference)
{
    const std::optional<RefinedValuation> &value = draft.refinedValue;
    // Twenty-one values for twenty-one columns, in order: value_pesewas takes amountPesewas,
    // gold_board_price_pesewas takes ratePesewas and paid_pesewas takes payNowPesewas. Top and
    // bottom are null unless refined, the valuation columns are null when refinedValue is empty,
    // and null notes become empty through COALESCE.
    return db
        .scalar(
            QStringLiteral(
                "INSERT INTO purchases (company_id, party_id, reference, weight_mg, value_pesewas, "
                "created_by, created_at, purchase_date, form, top_mg, bottom_mg, density_centi, "
                "karat_centi, karat_used_centi, pounds_centi, stock_karat, "
                "gold_board_price_pesewas, settings_price_pesewas, paid_pesewas, method, notes) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, COALESCE(?, "
                "'')) "
                "RETURNING id"),
            {companyId,
             draft.partyId,
             reference,
             draft.weightMg,
             draft.amountPesewas,
             createdBy,
             createdAt,
             draft.date,
             draft.refined ? QStringLiteral("refined") : QStringLiteral("unrefined"),
             draft.refined ? QVariant(draft.topMg) : QVariant(QMetaType(QMetaType::LongLong)),
             draft.refined ? QVariant(draft.bottomMg) : QVariant(QMetaType(QMetaType::LongLong)),
             centi(value, &RefinedValuation::density),
             centi(value, &RefinedValuation::karat),
             centi(value, &RefinedValuation::karatUsed),
             centi(value, &RefinedValuation::pounds),
             value ? QVariant(stockKaratOf(value->karat)) : QVariant(QMetaType(QMetaType::Int)),
             draft.ratePesewas,
             nullableInteger(draft.settingsPricePesewas),
             draft.payNowPesewas,
             draft.method,
             draft.notes})
        .toLongLong();
}

// Links the purchase to the ledger group that paid for it; the statement joins ledger entries to
// purchases through payment_group. Keyed by id alone, with no company condition.
void setPurchasePaymentGroup(Database &db, qint64 id, const QString &group)
{
    db.exec(QStringLiteral("UPDATE purchases SET payment_group = ? WHERE id = ?"), {group, id});
}

void setPurchaseCustomerBalance(Database &db, qint64 id, qint64 balancePesewas)
{
    db.exec(QStringLiteral("UPDATE purchases SET customer_balance_pesewas = ? WHERE id = ?"),
            {balancePesewas, id});
}

// A null payment_group comes back as an empty string through toString.
QString purchasePaymentGroup(Database &db, qint64 id)
{
    return db.scalar(QStringLiteral("SELECT payment_group FROM purchases WHERE id = ?"), {id})
        .toString();
}

// Sets voided_at, which the statement and the live totals check; the row stays, and listPurchases
// still counts it in its listed total.
void markPurchaseVoided(Database &db, qint64 id, qint64 at, const QString &reason, qint64 by)
{
    db.exec(QStringLiteral("UPDATE purchases SET voided_at = ?, void_reason = ?, voided_by = ? "
                           "WHERE id = ?"),
            {at, reason, by, id});
}

std::optional<QJsonObject> findPurchase(Database &db, const PurchaseScope &scope, qint64 id)
{
    QVariantList values{id, scope.companyId};
    QString sql = kSelectPurchases + QStringLiteral("WHERE p.id = ? AND p.company_id = ?");
    if (scope.ownerId) {
        sql += QStringLiteral(" AND p.created_by = ?");
        values << *scope.ownerId;
    }
    QSqlQuery row = db.exec(sql, values);
    // Another company's purchase, or another creator's when ownerId is set, reads as not found.
    if (!row.next())
        return std::nullopt;
    return purchaseOf(SqlRow(row));
}

PurchasePage listPurchases(Database &db,
                           const PurchaseScope &scope,
                           const PurchaseFilter &filter,
                           qint64 limit,
                           qint64 offset)
{
    QVariantList values;
    // The same WHERE and values serve both queries, so without a search or customer,
    // purchase_day_totals must hold every column conditions can name under the p alias.
    const QString where = conditions(scope, filter, values);
    // Without a search or a customer, the day totals the database keeps hold every figure;
    // otherwise the records are added up, joined to the customer only when the search reads it.
    const bool fromDayTotals = filter.search.trimmed().isEmpty() && !filter.partyId;
    // Only a search reads c.name and c.code, so only then are parties joined; a customer filter
    // alone needs purchases only.
    const QString from
        = fromDayTotals ? QStringLiteral(" FROM purchase_day_totals p")
          : filter.search.trimmed().isEmpty()
              ? QStringLiteral(" FROM purchases p")
              : QStringLiteral(" FROM purchases p JOIN parties c ON c.id = p.party_id");
    // A day-totals row stands for several purchases, carrying their count and a voided flag,
    // whereas a purchase row counts as one and is live while voided_at is null.
    const QString count = fromDayTotals ? QStringLiteral("p.purchase_count") : QStringLiteral("1");
    const QString live
        = fromDayTotals ? QStringLiteral("p.voided = 0") : QStringLiteral("p.voided_at IS NULL");
    // Each total sums the amount over rows meeting the condition, and COALESCE turns an empty
    // match into 0 rather than null.
    const auto total = [](const QString &condition, const QString &amount, const char *name) {
        return QStringLiteral(
                   "CAST(COALESCE(SUM(CASE WHEN %1 THEN %2 ELSE 0 END), 0) AS BIGINT) AS %3")
            .arg(condition, amount, QLatin1StringView(name));
    };
    const QString refined = live + QStringLiteral(" AND p.form = 'refined'");
    PurchasePage page;
    // listed counts every matching purchase, voided ones included; the other sums cover live ones,
    // with top and bottom over refined live ones only. Three matches with one voided give listed 3
    // and count 2.
    QSqlQuery sums
        = db.exec(QStringLiteral("SELECT ")
                      + QStringList{total(QStringLiteral("1 = 1"), count, "listed"),
                                    total(live, count, "live"),
                                    total(refined, count, "refined"),
                                    total(refined, QStringLiteral("p.top_mg"), "top_mg"),
                                    total(refined, QStringLiteral("p.bottom_mg"), "bottom_mg"),
                                    total(live, QStringLiteral("p.weight_mg"), "weight_mg"),
                                    total(live, QStringLiteral("p.value_pesewas"), "value_pesewas")}
                            .join(QStringLiteral(", "))
                      + from + where,
                  values);
    // With no result row the page keeps its zero totals.
    if (sums.next()) {
        const SqlRow sum(sums);
        page.total = sum.value("listed").toLongLong();
        page.totals.count = sum.value("live").toLongLong();
        page.totals.refinedCount = sum.value("refined").toLongLong();
        page.totals.topMg = sum.value("top_mg").toLongLong();
        page.totals.bottomMg = sum.value("bottom_mg").toLongLong();
        page.totals.weightMg = sum.value("weight_mg").toLongLong();
        page.totals.amountPesewas = sum.value("value_pesewas").toLongLong();
    }
    // limit and offset follow the WHERE values to match the LIMIT and OFFSET placeholders; the
    // page query always uses the joined SELECT, so every column the conditions name resolves.
    values << limit << offset;
    // Newest purchase date first, with id settling ties so pages stay stable between requests.
    QSqlQuery rows = db.exec(kSelectPurchases + where
                                 + QStringLiteral(" ORDER BY p.purchase_date DESC, p.id DESC "
                                                  "LIMIT ? OFFSET ?"),
                             values);
    const SqlRow row(rows);
    while (rows.next())
        page.items.append(purchaseOf(row));
    return page;
}

} // namespace tamrik::server
