/*
 * Pure helpers for the aggregator register and an aggregator's page. They build the list and
 * export query parameters, turn a signed balance into words, a tone or a card, total the cards
 * over a page of rows, and assemble the page description, the CSV rows and the page path. They
 * share no state, and each result depends only on its arguments.
 */
#include "stock/aggregatorregister.h"

#include "core/export/csv.h"
#include "core/formats.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

QueryParams searchQuery(const QString &search)
{
    QueryParams params;
    // Trimming is only used to test for emptiness, and the untrimmed text is what gets sent; a
    // search of only spaces leaves the key out entirely.
    if (!search.trimmed().isEmpty())
        params.set(u"search"_s, search);
    return params;
}

} // namespace

QueryParams aggregatorListQuery(const QString &search, int page)
{
    return searchQuery(search).set(u"page"_s, page).set(u"pageSize"_s, kAggregatorPageSize);
}

QueryParams aggregatorExportQuery(const QString &search)
{
    // The export always asks for page 1 with the export page size, so one request carries every
    // match up to that size.
    return searchQuery(search).set(u"page"_s, 1).set(u"pageSize"_s, kAggregatorExportPageSize);
}

QString accountInWords(qint64 balancePesewas)
{
    if (balancePesewas == 0)
        return u"Settled"_s;
    // A positive balance means the business owes the aggregator, a negative one that the
    // aggregator owes the business; the amount is always shown without its sign, e.g. -30000 is
    // formatted as 30000 plus " owed to you".
    if (balancePesewas > 0)
        return formatMoney(balancePesewas) + u" owed to them"_s;
    return formatMoney(-balancePesewas) + u" owed to you"_s;
}

OwedTone owedTone(qint64 balancePesewas)
{
    if (balancePesewas == 0)
        return OwedTone::Muted;
    return balancePesewas > 0 ? OwedTone::Plain : OwedTone::Danger;
}

std::optional<AggregatorCards> aggregatorCards(const AggregatorList &page)
{
    // Totals are only meaningful when the page holds every match; e.g. a total of 30 with 25 rows
    // on the page gives nullopt and no cards.
    if (page.items.size() != page.total)
        return std::nullopt;
    AggregatorCards cards;
    for (const Aggregator &aggregator : page.items) {
        cards.receivedPesewas += aggregator.receivedPesewas;
        cards.deliveredMg += aggregator.deliveredMg;
        cards.deliveredPesewas += aggregator.deliveredPesewas;
        // Negative balances are clamped to 0 so they do not offset what is owed to others;
        // balances of 5000 and -2000 give owedPesewas 5000.
        cards.owedPesewas += std::max<qint64>(aggregator.balancePesewas, 0);
    }
    return cards;
}

QString moneyReceivedNote(const QString &search)
{
    return search.trimmed().isEmpty() ? u"Total sent to you by all aggregators"_s
                                      : u"Total sent by the aggregators shown"_s;
}

QString worthNote(qint64 deliveredPesewas)
{
    return u"Worth "_s + formatMoney(deliveredPesewas) + u" as recorded"_s;
}

OwedCard owedCard(const Aggregator &aggregator)
{
    const qint64 balance = aggregator.balancePesewas;
    if (balance == 0)
        return {u"Settled"_s, u"Nothing outstanding either way"_s, Tone::Success};
    if (balance > 0)
        return {formatMoney(balance), u"Owed to "_s + aggregator.name, Tone::Warning};
    return {formatMoney(-balance), aggregator.name + u" owes you"_s, Tone::Danger};
}

QString aggregatorDescription(const Aggregator &aggregator)
{
    QStringList parts;
    // Parts are taken in the order contact, phone, location; blank ones are skipped and the rest
    // are trimmed, so all three empty gives an empty string.
    for (const QString &part : {aggregator.contactPerson, aggregator.phone, aggregator.location}) {
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    }
    return parts.join(u" \u00B7 "_s);
}

ExportRows aggregatorExportRows(const QList<Aggregator> &aggregators)
{
    ExportRows rows{{u"Name"_s,
                     u"Contact person"_s,
                     u"Phone"_s,
                     u"Location"_s,
                     u"Email"_s,
                     u"Money received (GHS)"_s,
                     u"Last received"_s,
                     u"Notes"_s,
                     u"On record since"_s}};
    for (const Aggregator &aggregator : aggregators) {
        // left(10) keeps the first ten characters of each moment, its date when the value begins
        // with one; an empty value stays empty.
        rows.append({aggregator.name,
                     aggregator.contactPerson,
                     aggregator.phone,
                     aggregator.location,
                     aggregator.email,
                     csvMoney(aggregator.receivedPesewas),
                     aggregator.lastReceivedAt.left(10),
                     aggregator.notes,
                     aggregator.createdAt.left(10)});
    }
    return rows;
}

QString aggregatorPath(qint64 id)
{
    return u"/aggregators/"_s + QString::number(id);
}

} // namespace tamrik
