#include "server/parties/partyrecords.h"

#include "server/clock.h"
#include "server/http/listquery.h"
#include "server/store/database.h"
#include "trade/valuation.h"

#include <QSqlQuery>
#include <QStringList>

namespace tamrik::server {

namespace {

// The customers with their running accounts, which the database keeps as records come and go.
const QString kSelectParties = QStringLiteral(
    "SELECT p.id, p.code, p.name, p.phone, p.email, p.location, p.id_number, p.notes, "
    "p.created_at, COALESCE(t.value_pesewas, 0), COALESCE(t.weight_mg, 0), COALESCE(t.lots, 0), "
    "COALESCE(t.paid_pesewas, 0) FROM parties p LEFT JOIN party_totals t ON t.party_id = p.id "
    "WHERE p.company_id = ?");

PartyRecord recordOf(const QSqlQuery &row)
{
    PartyRecord party;
    party.id = row.value(0).toLongLong();
    party.code = row.value(1).toString();
    party.name = row.value(2).toString();
    party.phone = row.value(3).toString();
    party.email = row.value(4).toString();
    party.location = row.value(5).toString();
    party.idNumber = row.value(6).toString();
    party.notes = row.value(7).toString();
    party.createdAt = row.value(8).toLongLong();
    party.goldValuePesewas = row.value(9).toLongLong();
    party.goldWeightMg = row.value(10).toLongLong();
    party.purchaseCount = row.value(11).toLongLong();
    party.paidPesewas = row.value(12).toLongLong();
    return party;
}

} // namespace

QJsonObject PartyRecord::toJson() const
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("code"), code},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("phone"), phone},
                       {QStringLiteral("email"), email},
                       {QStringLiteral("location"), location},
                       {QStringLiteral("idNumber"), idNumber},
                       {QStringLiteral("notes"), notes},
                       {QStringLiteral("balancePesewas"), balancePesewas()},
                       {QStringLiteral("goldValuePesewas"), goldValuePesewas},
                       {QStringLiteral("goldWeightMg"), goldWeightMg},
                       {QStringLiteral("paidPesewas"), paidPesewas},
                       {QStringLiteral("purchaseCount"), purchaseCount},
                       {QStringLiteral("createdAt"), isoMoment(createdAt)}};
}

PartyList
listParties(Database &db, qint64 companyId, const PartyFilter &filter, qint64 limit, qint64 offset)
{
    QStringList where;
    QVariantList values{companyId};
    const QString search = filter.search.trimmed();
    if (!search.isEmpty()) {
        const QString pattern = containsPattern(search);
        // A customer number matches however it is typed: with hyphens, in lower case, or with
        // the letters that read like digits.
        const QString number = formatReference(search).remove(QLatin1Char('-'));
        where << QStringLiteral("(LOWER(p.name) LIKE ? ESCAPE '!' OR LOWER(p.phone) LIKE ? "
                                "ESCAPE '!'")
                     + (number.isEmpty() ? QString()
                                         : QStringLiteral(" OR p.code LIKE ? ESCAPE '!'"))
                     + QLatin1Char(')');
        values << pattern << pattern;
        if (!number.isEmpty())
            values << containsPattern(number).toUpper();
    }
    if (filter.withBalanceOnly)
        where << QStringLiteral("COALESCE(t.value_pesewas, 0) <> COALESCE(t.paid_pesewas, 0)");
    if (filter.dealtWithBy) {
        where << QStringLiteral(
            "(p.created_by = ? OR EXISTS (SELECT 1 FROM purchases x WHERE x.party_id = p.id AND "
            "x.created_by = ?) OR EXISTS (SELECT 1 FROM ledger_entries x WHERE x.party_id = p.id "
            "AND x.user_id = ?))");
        values << *filter.dealtWithBy << *filter.dealtWithBy << *filter.dealtWithBy;
    }
    const QString conditions = where.isEmpty()
                                   ? QString()
                                   : QStringLiteral(" AND ") + where.join(QStringLiteral(" AND "));
    PartyList list;
    list.total = db.scalar(QStringLiteral("SELECT COUNT(*) FROM (") + kSelectParties + conditions
                               + QStringLiteral(") counted"),
                           values)
                     .toLongLong();
    values << limit << offset;
    QSqlQuery rows = db.exec(kSelectParties + conditions
                                 + QStringLiteral(" ORDER BY LOWER(p.name), p.id LIMIT ? OFFSET ?"),
                             values);
    while (rows.next())
        list.items.append(recordOf(rows));
    return list;
}

std::optional<PartyRecord> findParty(Database &db, qint64 companyId, qint64 id)
{
    QSqlQuery row = db.exec(kSelectParties + QStringLiteral(" AND p.id = ?"), {companyId, id});
    if (!row.next())
        return std::nullopt;
    return recordOf(row);
}

} // namespace tamrik::server
