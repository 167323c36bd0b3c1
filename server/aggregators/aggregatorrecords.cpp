/*
 * Reads and writes aggregators and their gold deliveries, with every query scoped to one company
 * id. kSelectAggregators joins each aggregator to its ledger money and its unvoided deliveries,
 * and aggregatorOf turns a row into an AggregatorRecord; listing and lookup append conditions to
 * that select. Deliveries come back as JSON through kSelectDeliveries and deliveryOf.
 * aggregatorAccount merges money groups and deliveries into one dated account with a running
 * balance. The remaining functions insert and update aggregator rows and insert, cost and void
 * delivery rows.
 */
#include "server/aggregators/aggregatorrecords.h"

#include "core/formats.h"
#include "server/books/businessday.h"
#include "server/books/checkedsum.h"
#include "server/clock.h"
#include "server/http/listquery.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QSqlQuery>

#include <algorithm>
#include <tuple>

namespace tamrik::server {

namespace {

// The company id is bound twice for the two sums and once for the aggregators.
const QString kSelectAggregators = QStringLiteral(
    "SELECT a.id, a.name, a.contact_person, a.phone, a.email, a.location, a.notes, "
    "a.created_at, COALESCE(m.received, 0) AS received, m.last_at, COALESCE(d.weight, 0) AS "
    "weight, COALESCE(d.total, 0) AS total FROM aggregators a "
    "LEFT JOIN (SELECT aggregator_id, CAST(SUM(delta_pesewas) AS BIGINT) AS received, "
    "MAX(CASE WHEN delta_pesewas > 0 AND reversed = 0 THEN at END) AS last_at "
    "FROM ledger_entries WHERE company_id = ? AND aggregator_id IS NOT NULL "
    "GROUP BY aggregator_id) m ON m.aggregator_id = a.id "
    "LEFT JOIN (SELECT aggregator_id, CAST(SUM(weight_mg) AS BIGINT) AS weight, "
    "CAST(SUM(total_pesewas) AS BIGINT) AS total FROM deliveries "
    "WHERE company_id = ? AND voided_at IS NULL GROUP BY aggregator_id) d "
    "ON d.aggregator_id = a.id WHERE a.company_id = ?");

AggregatorRecord aggregatorOf(const SqlRow &row)
{
    AggregatorRecord record;
    record.id = row.value("id").toLongLong();
    record.name = row.value("name").toString();
    record.contactPerson = row.value("contact_person").toString();
    record.phone = row.value("phone").toString();
    record.email = row.value("email").toString();
    record.location = row.value("location").toString();
    record.notes = row.value("notes").toString();
    record.createdAt = row.value("created_at").toLongLong();
    // received nets every ledger delta, reversed ones included, and is 0 when there are no entries
    // at all.
    record.receivedPesewas = row.value("received").toLongLong();
    // last_at is null when no positive unreversed entry exists, which leaves lastReceivedAt unset.
    if (!row.isNull("last_at"))
        record.lastReceivedAt = row.value("last_at").toLongLong();
    // Only unvoided deliveries are summed; an aggregator with none gets 0 from the COALESCE.
    record.deliveredMg = row.value("weight").toLongLong();
    record.deliveredPesewas = row.value("total").toLongLong();
    return record;
}

// Ends in its WHERE clause with the company id as the first bind, so callers append AND conditions
// and their values after it.
const QString kSelectDeliveries
    = QStringLiteral("SELECT id, delivery_date, reference, weight_mg, total_pesewas, cost_pesewas, "
                     "source_summary, notes, voided_at, void_reason, aggregator_id FROM deliveries "
                     "WHERE company_id = ?");

QJsonObject deliveryOf(const SqlRow &row)
{
    // karat is always written as null here, and voidedAt is null unless the row is voided; a null
    // aggregator_id comes out as 0.
    return QJsonObject{{QStringLiteral("id"), row.value("id").toLongLong()},
                       {QStringLiteral("date"), row.value("delivery_date").toString()},
                       {QStringLiteral("reference"), row.value("reference").toString()},
                       {QStringLiteral("weightMg"), row.value("weight_mg").toLongLong()},
                       {QStringLiteral("totalPesewas"), row.value("total_pesewas").toLongLong()},
                       {QStringLiteral("costPesewas"), row.value("cost_pesewas").toLongLong()},
                       {QStringLiteral("sourceSummary"), row.value("source_summary").toString()},
                       {QStringLiteral("karat"), QJsonValue()},
                       {QStringLiteral("notes"), row.value("notes").toString()},
                       {QStringLiteral("voidedAt"),
                        row.isNull("voided_at")
                            ? QJsonValue()
                            : QJsonValue(isoMoment(row.value("voided_at").toLongLong()))},
                       {QStringLiteral("voidReason"), row.value("void_reason").toString()},
                       {QStringLiteral("aggregatorId"), row.value("aggregator_id").toLongLong()}};
}

} // namespace

QJsonObject AggregatorRecord::toJson() const
{
    // lastReceivedAt is null in the JSON when unset; times go out as ISO moments through
    // isoMoment.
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
    // Binds are positional: the three company ids come first, then four search patterns, then
    // limit and offset, matching the order of the ? marks in the SQL.
    QVariantList values{companyId, companyId, companyId};
    QString condition;
    // A blank or space-only search adds no condition.
    if (!search.trimmed().isEmpty()) {
        const QString pattern = containsPattern(search.trimmed());
        condition = QStringLiteral(
            " AND (LOWER(a.name) LIKE ? ESCAPE '!' OR LOWER(a.contact_person) LIKE ? ESCAPE '!' "
            "OR LOWER(a.phone) LIKE ? ESCAPE '!' OR LOWER(a.location) LIKE ? ESCAPE '!')");
        // The same pattern fills all four LIKE places, so a match in any of name, contact, phone
        // or location counts; '!' is the escape character.
        values << pattern << pattern << pattern << pattern;
    }
    AggregatorList list;
    // The count wraps the same select and condition before limit and offset are added, so total
    // covers every match, not just this page.
    list.total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM (") + kSelectAggregators + condition
                               + QStringLiteral(") counted"),
                           values)
                     .toLongLong();
    values << limit << offset;
    // Lower-cased name, then id, gives a stable order so pages neither overlap nor skip rows.
    QSqlQuery rows = db.exec(kSelectAggregators + condition
                                 + QStringLiteral(" ORDER BY LOWER(a.name), a.id LIMIT ? OFFSET ?"),
                             values);
    const SqlRow row(rows);
    while (rows.next())
        list.items.append(aggregatorOf(row));
    return list;
}

std::optional<AggregatorRecord> findAggregator(Database &db, qint64 companyId, qint64 id)
{
    // Binds three company ids, then the aggregator id; an id from another company finds nothing
    // and gives nullopt.
    QSqlQuery row = db.exec(kSelectAggregators + QStringLiteral(" AND a.id = ?"),
                            {companyId, companyId, companyId, id});
    if (!row.next())
        return std::nullopt;
    return aggregatorOf(SqlRow(row));
}

QJsonArray aggregatorDeliveries(Database &db, qint64 companyId, qint64 aggregatorId)
{
    // Newest delivery date first, then higher id; voided deliveries are included here with their
    // voidedAt set.
    QSqlQuery rows = db.exec(kSelectDeliveries
                                 + QStringLiteral(" AND aggregator_id = ? ORDER BY "
                                                  "delivery_date DESC, id DESC"),
                             {companyId, aggregatorId});
    const SqlRow row(rows);
    QJsonArray deliveries;
    while (rows.next())
        deliveries.append(deliveryOf(row));
    return deliveries;
}

QJsonObject deliveryJson(Database &db, qint64 companyId, qint64 deliveryId)
{
    // Returns an empty object when no delivery of that company has this id.
    QSqlQuery row
        = db.exec(kSelectDeliveries + QStringLiteral(" AND id = ?"), {companyId, deliveryId});
    if (!row.next())
        return {};
    return deliveryOf(SqlRow(row));
}

QJsonArray aggregatorAccount(Database &db, qint64 companyId, qint64 aggregatorId)
{
    // One account line, from either a money group or a delivery, holding the fields it is sorted
    // by and its signed effect on the balance.
    struct Line
    {
        QString date;
        qint64 at = 0;
        qint64 seq = 0; // the order of recording within one moment
        QJsonObject json;
        qint64 change = 0;
    };
    QList<Line> lines;
    // One line per group_id: its entries' deltas are summed, and the earliest time, the smallest
    // reason text and the smallest id stand for the whole group.
    QSqlQuery money = db.exec(
        QStringLiteral("SELECT group_id, MIN(at) AS at, MIN(reason) AS reason, "
                       "CAST(SUM(delta_pesewas) AS BIGINT) AS amount, MIN(id) AS first_id FROM "
                       "ledger_entries WHERE company_id = ? AND aggregator_id = ? GROUP BY "
                       "group_id"),
        {companyId, aggregatorId});
    const SqlRow moneyRow(money);
    while (money.next()) {
        const qint64 amount = moneyRow.value("amount").toLongLong();
        const QString reason = moneyRow.value("reason").toString();
        // A group that nets below zero is labelled undone; a net of zero still reads as received.
        const QString what = amount >= 0 ? QStringLiteral("Money received")
                                         : QStringLiteral("Money received undone");
        const qint64 at = moneyRow.value("at").toLongLong();
        // Money lines take their date from businessDate of the earliest time; deliveries below use
        // their stored delivery_date.
        lines.append(
            {businessDate(at),
             at,
             moneyRow.value("first_id").toLongLong(),
             QJsonObject{{QStringLiteral("key"),
                          QStringLiteral("money-") + moneyRow.value("group_id").toString()},
                         {QStringLiteral("reference"), QString()},
                         {QStringLiteral("description"),
                          reason.isEmpty() ? what : what + QStringLiteral(" · ") + reason},
                         {QStringLiteral("receivedPesewas"), amount},
                         {QStringLiteral("deliveredPesewas"), 0}},
             amount});
    }
    // Only unvoided deliveries enter the account, each one lowering the balance by its total.
    QSqlQuery gold = db.exec(
        QStringLiteral("SELECT id, delivery_date, reference, weight_mg, total_pesewas, "
                       "created_at FROM deliveries WHERE company_id = ? AND aggregator_id = ? "
                       "AND voided_at IS NULL"),
        {companyId, aggregatorId});
    const SqlRow goldRow(gold);
    while (gold.next()) {
        const qint64 total = goldRow.value("total_pesewas").toLongLong();
        lines.append(
            {goldRow.value("delivery_date").toString(),
             goldRow.value("created_at").toLongLong(),
             goldRow.value("id").toLongLong(),
             QJsonObject{{QStringLiteral("key"),
                          QStringLiteral("delivery-%1").arg(goldRow.value("id").toLongLong())},
                         {QStringLiteral("reference"), goldRow.value("reference").toString()},
                         {QStringLiteral("description"),
                          QStringLiteral("Gold delivered: %1")
                              .arg(formatWeight(goldRow.value("weight_mg").toLongLong()))},
                         {QStringLiteral("receivedPesewas"), 0},
                         {QStringLiteral("deliveredPesewas"), total}},
             checkedSubtract(0, total)});
    }
    // Orders by date text, then moment, then seq. seq comes from ledger ids for money and from
    // delivery ids for gold, so it only settles ties within one date and moment.
    std::sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) {
        return std::tie(a.date, a.at, a.seq) < std::tie(b.date, b.at, b.seq);
    });
    QJsonArray account;
    // Starts at zero, since the account covers every money group and every unvoided delivery of
    // the aggregator.
    qint64 balance = 0;
    for (Line &line : lines) {
        // Example: 5000 received and then a 3000 delivery give balances of 5000 and 2000; a
        // negative balance means more was delivered than paid for.
        balance = checkedAdd(balance, line.change);
        line.json.insert(QStringLiteral("date"), line.date);
        line.json.insert(QStringLiteral("balancePesewas"), balance);
        account.append(line.json);
    }
    return account;
}

QJsonArray aggregatorOptions(Database &db, qint64 companyId)
{
    // Uses the same name order as listAggregators, for choosing an aggregator by name.
    QSqlQuery rows = db.exec(QStringLiteral("SELECT id, name FROM aggregators WHERE "
                                            "company_id = ? ORDER BY LOWER(name), id"),
                             {companyId});
    const SqlRow row(rows);
    QJsonArray list;
    while (rows.next()) {
        list.append(QJsonObject{{QStringLiteral("id"), row.value("id").toLongLong()},
                                {QStringLiteral("name"), row.value("name").toString()}});
    }
    return list;
}

std::optional<QString> aggregatorName(Database &db, qint64 companyId, qint64 id)
{
    const QVariant name
        = db.scalar(QStringLiteral("SELECT name FROM aggregators WHERE id = ? AND company_id = ?"),
                    {id, companyId});
    // No matching row in this company gives an invalid result, and so nullopt.
    return name.isValid() ? std::optional<QString>(name.toString()) : std::nullopt;
}

qint64 insertAggregator(Database &db,
                        qint64 companyId,
                        const AggregatorDetails &details,
                        qint64 createdBy,
                        qint64 createdAt)
{
    // Optional fields pass through COALESCE, so a null is stored as an empty string; name is bound
    // as given. RETURNING id gives the new row's id.
    return db
        .scalar(QStringLiteral("INSERT INTO aggregators (company_id, name, contact_person, phone, "
                               "email, location, notes, created_by, created_at) VALUES (?, ?, "
                               "COALESCE(?, ''), COALESCE(?, ''), COALESCE(?, ''), COALESCE(?, "
                               "''), COALESCE(?, ''), ?, ?) RETURNING id"),
                {companyId,
                 details.name,
                 details.contactPerson,
                 details.phone,
                 details.email,
                 details.location,
                 details.notes,
                 createdBy,
                 createdAt})
        .toLongLong();
}

void updateAggregatorDetails(Database &db,
                             qint64 companyId,
                             qint64 id,
                             const AggregatorDetails &details)
{
    // Rewrites every field at once; the company_id condition means an id from another company
    // changes nothing.
    db.exec(QStringLiteral("UPDATE aggregators SET name = ?, contact_person = COALESCE(?, ''), "
                           "phone = COALESCE(?, ''), email = COALESCE(?, ''), location = "
                           "COALESCE(?, ''), notes = COALESCE(?, '') WHERE id = ? AND "
                           "company_id = ?"),
            {details.name,
             details.contactPerson,
             details.phone,
             details.email,
             details.location,
             details.notes,
             id,
             companyId});
}

bool deliveryReferenceTaken(Database &db, qint64 companyId, const QString &reference)
{
    // Voided deliveries are not excluded, so their references stay taken.
    return db
        .scalar(QStringLiteral("SELECT id FROM deliveries WHERE company_id = ? AND reference = ?"),
                {companyId, reference})
        .isValid();
}

qint64 insertDeliveryRow(Database &db, const DeliveryRow &delivery)
{
    // Cost starts at 0 and source_summary starts empty; setDeliveryCost fills them in afterwards.
    return db
        .scalar(QStringLiteral("INSERT INTO deliveries (company_id, aggregator_id, reference, "
                               "delivery_date, weight_mg, total_pesewas, cost_pesewas, "
                               "source_summary, notes, created_by, created_at) VALUES (?, ?, ?, "
                               "?, ?, ?, 0, '', COALESCE(?, ''), ?, ?) RETURNING id"),
                {delivery.companyId,
                 delivery.aggregatorId,
                 delivery.reference,
                 delivery.date,
                 delivery.weightMg,
                 delivery.totalPesewas,
                 delivery.notes,
                 delivery.createdBy,
                 delivery.createdAt})
        .toLongLong();
}

void setDeliveryCost(Database &db, qint64 deliveryId, qint64 costPesewas, const QString &source)
{
    // Matches by delivery id alone and overwrites the cost and source written at insert.
    db.exec(
        QStringLiteral("UPDATE deliveries SET cost_pesewas = ?, source_summary = ? WHERE id = ?"),
        {costPesewas, source, deliveryId});
}

void markDeliveryVoided(
    Database &db, qint64 deliveryId, qint64 at, const QString &reason, qint64 by)
{
    // Voiding keeps the row: it drops out of the aggregator sums and the account, but still
    // appears in aggregatorDeliveries and deliveryJson.
    db.exec(QStringLiteral("UPDATE deliveries SET voided_at = ?, void_reason = ?, voided_by = ? "
                           "WHERE id = ?"),
            {at, reason, by, deliveryId});
}

} // namespace tamrik::server
