/*
 * Keeps gold stock as batches drawn first in, first out, and values what is left of each batch by
 * its share of the batch cost. add opens a batch. takeOldest draws weight from the oldest open
 * batches and records each draw in stock_takes. restoreDelivery adds a delivery's draws back.
 * withdrawPurchase voids a purchase's batches only while nothing has been drawn from them. onHand
 * reads sums from stock_totals, while overview recomputes them from the open batches, with all
 * cost division rounded through mulDivRound.
 */
#include "server/stock/stockbatches.h"

#include "core/formats.h"
#include "server/books/checkedsum.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QJsonArray>
#include <QSqlQuery>
#include <QStringList>

namespace tamrik::server {

namespace {

// Wide enough to hold the product of any two qint64 values before dividing.
__extension__ typedef __int128 Wide;

// An absent id binds as a null of the column's type rather than as an invalid QVariant.
QVariant optionalValue(const std::optional<qint64> &value)
{
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::LongLong));
}

QVariant optionalKarat(const std::optional<int> &karat)
{
    return karat ? QVariant(*karat) : QVariant(QMetaType(QMetaType::Int));
}

// A NULL karat in a row means unrefined gold.
std::optional<int> karatOf(const QVariant &value)
{
    return value.isNull() ? std::nullopt : std::optional<int>(value.toInt());
}

// The karat condition on alias b and its bound values.
QString scopeCondition(const KaratScope &scope, QVariantList &values)
{
    // An all-karat scope adds and binds nothing. Unrefined gold needs IS NULL, because = ? never
    // matches NULL in SQL.
    if (scope.allKarats)
        return {};
    if (!scope.karat)
        return QStringLiteral(" AND b.karat IS NULL");
    values << *scope.karat;
    return QStringLiteral(" AND b.karat = ?");
}

// The cost of what is left of a batch. The database keeps the same figure, summed per karat, in
// stock_totals.
qint64 remainingCost(qint64 costPesewas, qint64 receivedMg, qint64 remainingMg)
{
    // Example: a 3000 mg batch that cost 1000 pesewas, with 2000 mg left, is worth 1000 × 2000 ÷
    // 3000 = 666.67, rounded to 667.
    return receivedMg == 0 ? 0 : mulDivRound(costPesewas, remainingMg, receivedMg);
}

// Voided and emptied batches are left out. Callers append any karat condition and the ordering.
const QString kOpenBatches = QStringLiteral(
    "SELECT b.id, b.received_on, b.source, b.karat, b.received_mg, b.remaining_mg, "
    "b.cost_pesewas FROM stock_batches b WHERE b.company_id = ? AND b.voided_at IS NULL AND "
    "b.remaining_mg > 0");

} // namespace

// c must not be zero; remainingCost, costPerGram and the count route all check for a zero divisor
// before calling.
qint64 mulDivRound(qint64 a, qint64 b, qint64 c)
{
    const Wide product = static_cast<Wide>(a) * b;
    // Signs are taken off before dividing and put back after, so rounding treats positive and
    // negative results alike.
    const bool negative = (product < 0) != (c < 0);
    const Wide top = product < 0 ? -product : product;
    const Wide bottom = c < 0 ? -static_cast<Wide>(c) : c;
    // Adding half the divisor before integer division rounds the magnitude half up. For example, 7
    // ÷ 2 becomes (14 + 2) ÷ 4 = 4, and with the sign restored −7 ÷ 2 becomes −4.
    const Wide quotient = (2 * top + bottom) / (2 * bottom);
    return static_cast<qint64>(negative ? -quotient : quotient);
}

qint64 costPerGram(qint64 costPesewas, qint64 weightMg)
{
    // Weight is in milligrams, so multiplying by 1000 gives pesewas per gram. For example, 500000
    // pesewas for 10000 mg is 50000 per gram.
    return weightMg == 0 ? 0 : mulDivRound(costPesewas, 1000, weightMg);
}

StockBatches::StockBatches(Database &db)
    : m_db(db)
{}

qint64 StockBatches::add(qint64 companyId, const NewBatch &batch)
{
    // A new batch starts full, so received_mg and remaining_mg both take the batch weight.
    return m_db
        .scalar(
            QStringLiteral("INSERT INTO stock_batches (company_id, purchase_id, adjustment_id, "
                           "received_on, source, karat, received_mg, remaining_mg, cost_pesewas, "
                           "created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
            {companyId,
             optionalValue(batch.purchaseId),
             optionalValue(batch.adjustmentId),
             batch.receivedOn,
             batch.source,
             optionalKarat(batch.karat),
             batch.weightMg,
             batch.weightMg,
             batch.costPesewas,
             batch.createdAt})
        .toLongLong();
}

KaratHolding StockBatches::onHand(qint64 companyId, const KaratScope &scope)
{
    QVariantList values{companyId};
    QString condition;
    // With a single-karat scope, only the stock_totals rows for that karat are summed.
    if (!scope.allKarats) {
        condition = QStringLiteral(" AND karat = ?");
        values << scope.karat.value_or(0);
    }
    QSqlQuery rows = m_db.exec(QStringLiteral("SELECT remaining_mg, remaining_cost_pesewas FROM "
                                              "stock_totals WHERE company_id = ?")
                                   + condition,
                               values);
    const SqlRow row(rows);
    KaratHolding holding;
    while (rows.next()) {
        holding.weightMg = checkedAdd(holding.weightMg, checkedFigure(row.value("remaining_mg")));
        holding.costPesewas
            = checkedAdd(holding.costPesewas, checkedFigure(row.value("remaining_cost_pesewas")));
    }
    return holding;
}

TakenGold StockBatches::takeOldest(qint64 companyId,
                                   qint64 weightMg,
                                   const KaratScope &scope,
                                   const TakeOwner &owner)
{
    // The company id comes first so that any karat value binds after it, matching the order of the
    // placeholders.
    QVariantList values{companyId};
    const QString condition = scopeCondition(scope, values);
    QSqlQuery rows = m_db.exec(
        kOpenBatches + condition + QStringLiteral(" ORDER BY b.received_on, b.id"), values);
    // Takes are gathered in full before any write, so the batch query is read as far as needed
    // before the same connection runs its updates and inserts.
    struct Take
    {
        qint64 batchId;
        qint64 takenMg;
        qint64 costPesewas;
        qint64 leftMg;
        QString words;
    };
    QList<Take> takes;
    qint64 needed = weightMg;
    const SqlRow row(rows);
    // Stops when the weight is met or the batches run out. If they run out, the gold returned
    // weighs less than asked.
    while (needed > 0 && rows.next()) {
        const qint64 received = row.value("received_mg").toLongLong();
        const qint64 remaining = row.value("remaining_mg").toLongLong();
        const qint64 cost = row.value("cost_pesewas").toLongLong();
        const qint64 taken = std::min(needed, remaining);
        // A take costs the drop in the batch's remaining cost, so all takes from a batch add up to
        // its cost exactly. For a 3000 mg batch costing 1000: the first 1000 mg costs 1000 − 667 =
        // 333, the next 667 − 333 = 334, and the last 333, totalling 1000.
        const qint64 takenCost = remainingCost(cost, received, remaining)
                                 - remainingCost(cost, received, remaining - taken);
        const std::optional<int> karat = karatOf(row.value("karat"));
        const QString words
            = QStringLiteral("%1 %2 from %3 (%4)")
                  .arg(formatWeight(taken),
                       karatLabel(karat ? std::optional<double>(*karat) : std::nullopt),
                       row.value("source").toString(),
                       row.value("received_on").toString());
        takes.append({row.value("id").toLongLong(), taken, takenCost, remaining - taken, words});
        needed -= taken;
    }
    TakenGold gold;
    QStringList summary;
    for (const Take &take : takes) {
        // Each batch is set to the remaining weight computed above rather than decremented in SQL.
        // Each take is linked to whichever owner id is set.
        m_db.exec(QStringLiteral("UPDATE stock_batches SET remaining_mg = ? WHERE id = ?"),
                  {take.leftMg, take.batchId});
        m_db.exec(
            QStringLiteral("INSERT INTO stock_takes (company_id, batch_id, delivery_id, "
                           "adjustment_id, taken_mg, cost_pesewas) VALUES (?, ?, ?, ?, ?, ?)"),
            {companyId,
             take.batchId,
             optionalValue(owner.deliveryId),
             optionalValue(owner.adjustmentId),
             take.takenMg,
             take.costPesewas});
        gold.weightMg = checkedAdd(gold.weightMg, take.takenMg);
        gold.costPesewas = checkedAdd(gold.costPesewas, take.costPesewas);
        summary << take.words;
    }
    // Batches are named oldest first, separated by semicolons.
    gold.summary = summary.join(QStringLiteral("; "));
    return gold;
}

void StockBatches::restoreDelivery(qint64 companyId, qint64 deliveryId)
{
    QSqlQuery takes = m_db.exec(QStringLiteral("SELECT batch_id, taken_mg FROM stock_takes WHERE "
                                               "company_id = ? AND delivery_id = ?"),
                                {companyId, deliveryId});
    const SqlRow take(takes);
    QList<std::pair<qint64, qint64>> back;
    // Rows are read into a list before any update, as in takeOldest.
    while (takes.next())
        back.append({take.value("batch_id").toLongLong(), take.value("taken_mg").toLongLong()});
    for (const auto &[batchId, takenMg] : back)
        m_db.exec(QStringLiteral("UPDATE stock_batches SET remaining_mg = remaining_mg + ? WHERE "
                                 "id = ? AND company_id = ?"),
                  {takenMg, batchId, companyId});
}

bool StockBatches::withdrawPurchase(qint64 companyId, qint64 purchaseId, qint64 at)
{
    // scalar gives an invalid QVariant when no row matches. So untouched means no batch of the
    // purchase has less left than it received.
    const bool untouched
        = !m_db.scalar(QStringLiteral("SELECT id FROM stock_batches WHERE company_id = ? AND "
                                      "purchase_id = ? AND remaining_mg < received_mg"),
                       {companyId, purchaseId})
               .isValid();
    if (!untouched)
        return false;
    // Zeroing what is left, together with voided_at, takes the batches out of the open-batch
    // query.
    m_db.exec(QStringLiteral("UPDATE stock_batches SET remaining_mg = 0, voided_at = ? WHERE "
                             "company_id = ? AND purchase_id = ?"),
              {at, companyId, purchaseId});
    return true;
}

QJsonObject StockBatches::overview(qint64 companyId)
{
    // Oldest first, so the lots list reads in the order takeOldest would draw from them.
    QSqlQuery rows
        = m_db.exec(kOpenBatches + QStringLiteral(" ORDER BY b.received_on, b.id"), {companyId});
    struct Group
    {
        std::optional<int> karat;
        qint64 lots = 0;
        qint64 weightMg = 0;
        qint64 costPesewas = 0;
    };
    QList<Group> groups;
    QJsonArray lots;
    qint64 totalWeight = 0;
    qint64 totalCost = 0;
    const SqlRow row(rows);
    while (rows.next()) {
        const std::optional<int> karat = karatOf(row.value("karat"));
        const qint64 received = row.value("received_mg").toLongLong();
        const qint64 remaining = row.value("remaining_mg").toLongLong();
        const qint64 cost = row.value("cost_pesewas").toLongLong();
        const qint64 left = remainingCost(cost, received, remaining);
        lots.append(
            QJsonObject{{QStringLiteral("id"), row.value("id").toLongLong()},
                        {QStringLiteral("receivedOn"), row.value("received_on").toString()},
                        {QStringLiteral("source"), row.value("source").toString()},
                        {QStringLiteral("karat"), karat ? QJsonValue(*karat) : QJsonValue()},
                        {QStringLiteral("receivedMg"), received},
                        {QStringLiteral("remainingMg"), remaining},
                        {QStringLiteral("unitCostPerGramPesewas"), costPerGram(cost, received)}});
        // Groups are found by linear search on karat. An empty optional matches only other
        // unrefined lots.
        auto group = std::find_if(
            groups.begin(), groups.end(), [&](const Group &g) { return g.karat == karat; });
        if (group == groups.end()) {
            groups.append(Group{karat});
            group = groups.end() - 1;
        }
        ++group->lots;
        group->weightMg = checkedAdd(group->weightMg, remaining);
        // A group's cost sums each lot's remaining cost, so its average per gram is weighted by
        // what is left, not by what was received.
        group->costPesewas = checkedAdd(group->costPesewas, left);
        totalWeight = checkedAdd(totalWeight, remaining);
        totalCost = checkedAdd(totalCost, left);
    }
    // Finest gold first, unrefined gold last.
    std::sort(groups.begin(), groups.end(), [](const Group &a, const Group &b) {
        return a.karat.value_or(0) > b.karat.value_or(0);
    });
    QJsonArray summary;
    for (const Group &group : groups) {
        summary.append(QJsonObject{
            {QStringLiteral("karat"), group.karat ? QJsonValue(*group.karat) : QJsonValue()},
            {QStringLiteral("lotCount"), group.lots},
            {QStringLiteral("weightMg"), group.weightMg},
            {QStringLiteral("avgCostPerGramPesewas"),
             costPerGram(group.costPesewas, group.weightMg)},
            {QStringLiteral("costPesewas"), group.costPesewas}});
    }
    return QJsonObject{{QStringLiteral("totalWeightMg"), totalWeight},
                       {QStringLiteral("totalCostPesewas"), totalCost},
                       {QStringLiteral("summary"), summary},
                       {QStringLiteral("lots"), lots}};
}

} // namespace tamrik::server
