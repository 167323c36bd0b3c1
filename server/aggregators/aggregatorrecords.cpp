#include "server/aggregators/aggregatorrecords.h"

#include "core/formats.h"
#include "server/books/businessday.h"
#include "server/books/checkedsum.h"
#include "server/clock.h"
#include "server/http/listquery.h"
#include "server/store/database.h"

#include <QSqlQuery>

#include <algorithm>
#include <tuple>

namespace tamrik {

namespace {

// The company id is bound twice for the two sums and once for the aggregators.
const QString kSelect = QStringLiteral(
    "SELECT a.id, a.name, a.contact_person, a.phone, a.email, a.location, a.notes, "
    "a.created_at, COALESCE(m.received, 0), m.last_at, COALESCE(d.weight, 0), "
    "COALESCE(d.total, 0) FROM aggregators a "
    "LEFT JOIN (SELECT aggregator_id, CAST(SUM(delta_pesewas) AS BIGINT) AS received, "
    "MAX(CASE WHEN delta_pesewas > 0 AND reversed = 0 THEN at END) AS last_at "
    "FROM ledger_entries WHERE company_id = ? AND aggregator_id IS NOT NULL "
    "GROUP BY aggregator_id) m ON m.aggregator_id = a.id "
    "LEFT JOIN (SELECT aggregator_id, CAST(SUM(weight_mg) AS BIGINT) AS weight, "
    "CAST(SUM(total_pesewas) AS BIGINT) AS total FROM deliveries "
    "WHERE company_id = ? AND voided_at IS NULL GROUP BY aggregator_id) d "
    "ON d.aggregator_id = a.id WHERE a.company_id = ?");

AggregatorRecord recordOf(const QSqlQuery &row)
{
    AggregatorRecord record;
    record.id = row.value(0).toLongLong();
    record.name = row.value(1).toString();
    record.contactPerson = row.value(2).toString();
    record.phone = row.value(3).toString();
    record.email = row.value(4).toString();
    record.location = row.value(5).toString();
    record.notes = row.value(6).toString();
    record.createdAt = row.value(7).toLongLong();
    record.receivedPesewas = row.value(8).toLongLong();
    if (!row.value(9).isNull())
        record.lastReceivedAt = row.value(9).toLongLong();
    record.deliveredMg = row.value(10).toLongLong();
    record.deliveredPesewas = row.value(11).toLongLong();
    return record;
}

const QString kSelectDeliveries
    = QStringLiteral("SELECT id, delivery_date, reference, weight_mg, total_pesewas, cost_pesewas, "
                     "source_summary, notes, voided_at, void_reason, aggregator_id FROM deliveries "
                     "WHERE company_id = ?");

QJsonObject deliveryOf(const QSqlQuery &row)
{
    return QJsonObject{
        {QStringLiteral("id"), row.value(0).toLongLong()},
        {QStringLiteral("date"), row.value(1).toString()},
        {QStringLiteral("reference"), row.value(2).toString()},
        {QStringLiteral("weightMg"), row.value(3).toLongLong()},
        {QStringLiteral("totalPesewas"), row.value(4).toLongLong()},
        {QStringLiteral("costPesewas"), row.value(5).toLongLong()},
        {QStringLiteral("sourceSummary"), row.value(6).toString()},
        {QStringLiteral("karat"), QJsonValue()},
        {QStringLiteral("notes"), row.value(7).toString()},
        {QStringLiteral("voidedAt"),
         row.value(8).isNull() ? QJsonValue() : QJsonValue(isoMoment(row.value(8).toLongLong()))},
        {QStringLiteral("voidReason"), row.value(9).toString()},
        {QStringLiteral("aggregatorId"), row.value(10).toLongLong()}};
}

} // namespace

QJsonObject AggregatorRecord::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("contactPerson"), contactPerson},
                       {QStringLiteral("phone"), phone},
                       {QStringLiteral("email"), email},
                       {QStringLiteral("location"), location},
                       {QStringLiteral("notes"), notes},
                       {QStringLiteral("receivedPesewas"), receivedPesewas},
                       {QStringLiteral("deliveredMg"), deliveredMg},
                       {QStringLiteral("deliveredPesewas"), deliveredPesewas},
                       {QStringLiteral("balancePesewas"), balancePesewas()},
                       {QStringLiteral("lastReceivedAt"),
                        lastReceivedAt ? QJsonValue(isoMoment(*lastReceivedAt)) : QJsonValue()},
                       {QStringLiteral("createdAt"), isoMoment(createdAt)}};
}

AggregatorList
listAggregators(Database &db, qint64 companyId, const QString &search, qint64 limit, qint64 offset)
{
    QVariantList values{companyId, companyId, companyId};
    QString condition;
    if (!search.trimmed().isEmpty()) {
        const QString pattern = containsPattern(search.trimmed());
        condition = QStringLiteral(
            " AND (LOWER(a.name) LIKE ? ESCAPE '!' OR LOWER(a.contact_person) LIKE ? ESCAPE '!' "
            "OR LOWER(a.phone) LIKE ? ESCAPE '!' OR LOWER(a.location) LIKE ? ESCAPE '!')");
        values << pattern << pattern << pattern << pattern;
    }
    AggregatorList list;
    list.total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM (") + kSelect + condition
                               + QStringLiteral(") counted"),
                           values)
                     .toLongLong();
    values << limit << offset;
    QSqlQuery rows = db.exec(kSelect + condition
                                 + QStringLiteral(" ORDER BY LOWER(a.name), a.id LIMIT ? OFFSET ?"),
                             values);
    while (rows.next())
        list.items.append(recordOf(rows));
    return list;
}

std::optional<AggregatorRecord> findAggregator(Database &db, qint64 companyId, qint64 id)
{
    QSqlQuery row
        = db.exec(kSelect + QStringLiteral(" AND a.id = ?"), {companyId, companyId, companyId, id});
    if (!row.next())
        return std::nullopt;
    return recordOf(row);
}

QJsonArray aggregatorDeliveries(Database &db, qint64 companyId, qint64 aggregatorId)
{
    QSqlQuery rows = db.exec(kSelectDeliveries
                                 + QStringLiteral(" AND aggregator_id = ? ORDER BY "
                                                  "delivery_date DESC, id DESC"),
                             {companyId, aggregatorId});
    QJsonArray deliveries;
    while (rows.next())
        deliveries.append(deliveryOf(rows));
    return deliveries;
}

QJsonObject deliveryJson(Database &db, qint64 companyId, qint64 deliveryId)
{
    QSqlQuery row
        = db.exec(kSelectDeliveries + QStringLiteral(" AND id = ?"), {companyId, deliveryId});
    if (!row.next())
        return {};
    return deliveryOf(row);
}

QJsonArray aggregatorAccount(Database &db, qint64 companyId, qint64 aggregatorId)
{
    struct Line
    {
        QString date;
        qint64 at = 0;
        qint64 seq = 0; // the order of recording within one moment
        QJsonObject json;
        qint64 change = 0;
    };
    QList<Line> lines;
    QSqlQuery money = db.exec(
        QStringLiteral("SELECT group_id, MIN(at), MIN(reason), CAST(SUM(delta_pesewas) AS "
                       "BIGINT), MIN(id) FROM ledger_entries WHERE company_id = ? AND "
                       "aggregator_id = ? GROUP BY group_id"),
        {companyId, aggregatorId});
    while (money.next()) {
        const qint64 amount = money.value(3).toLongLong();
        const QString reason = money.value(2).toString();
        const QString what = amount >= 0 ? QStringLiteral("Money received")
                                         : QStringLiteral("Money received undone");
        const qint64 at = money.value(1).toLongLong();
        lines.append({businessDate(at),
                      at,
                      money.value(4).toLongLong(),
                      QJsonObject{{QStringLiteral("key"),
                                   QStringLiteral("money-") + money.value(0).toString()},
                                  {QStringLiteral("reference"), QString()},
                                  {QStringLiteral("description"),
                                   reason.isEmpty() ? what : what + QStringLiteral(" · ") + reason},
                                  {QStringLiteral("receivedPesewas"), amount},
                                  {QStringLiteral("deliveredPesewas"), 0}},
                      amount});
    }
    QSqlQuery gold = db.exec(
        QStringLiteral("SELECT id, delivery_date, reference, weight_mg, total_pesewas, "
                       "created_at FROM deliveries WHERE company_id = ? AND aggregator_id = ? "
                       "AND voided_at IS NULL"),
        {companyId, aggregatorId});
    while (gold.next()) {
        const qint64 total = gold.value(4).toLongLong();
        lines.append({gold.value(1).toString(),
                      gold.value(5).toLongLong(),
                      gold.value(0).toLongLong(),
                      QJsonObject{{QStringLiteral("key"),
                                   QStringLiteral("delivery-%1").arg(gold.value(0).toLongLong())},
                                  {QStringLiteral("reference"), gold.value(2).toString()},
                                  {QStringLiteral("description"),
                                   QStringLiteral("Gold delivered: %1")
                                       .arg(formatWeight(gold.value(3).toLongLong()))},
                                  {QStringLiteral("receivedPesewas"), 0},
                                  {QStringLiteral("deliveredPesewas"), total}},
                      checkedSubtract(0, total)});
    }
    std::sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
        return std::tie(a.date, a.at, a.seq) < std::tie(b.date, b.at, b.seq);
    });
    QJsonArray account;
    qint64 balance = 0;
    for (Line &line : lines) {
        balance = checkedAdd(balance, line.change);
        line.json.insert(QStringLiteral("date"), line.date);
        line.json.insert(QStringLiteral("balancePesewas"), balance);
        account.append(line.json);
    }
    return account;
}

} // namespace tamrik
