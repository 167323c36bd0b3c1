/*
 * Text and matching helpers for the inventory page. They format the overview's figures, test table
 * rows against a search, and turn lots into export rows. Each is a free function over the stock
 * types, with no shared state.
 */
#include "stock/inventory.h"

#include "core/export/csv.h"
#include "stock/averagecost.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

bool containsSearch(const QString &haystack, const QString &search)
{
    // Both sides are lower-cased but only the search is trimmed. An empty search is contained in
    // any string, so every row matches it.
    return haystack.toLower().contains(search.trimmed().toLower());
}

} // namespace

QString stockKaratLabel(std::optional<int> karat)
{
    // The integer karat is widened to the double that karatLabel takes; a missing karat stays
    // nullopt.
    return karatLabel(karat ? std::optional<double>(*karat) : std::nullopt);
}

QString averageCostText(const StockOverview &overview)
{
    // With no gold on hand, zero money is returned before averageCostPerGram is called, so the
    // average is never computed over a zero weight.
    if (overview.totalWeightMg == 0)
        return formatMoney(0);
    try {
        return formatMoney(averageCostPerGram(overview.totalCostPesewas, overview.totalWeightMg));
    } catch (const std::exception &refusal) {
        // The exception's text is decoded as UTF-8 and becomes the card's value in place of a
        // figure, so the page keeps drawing.
        return QString::fromUtf8(refusal.what());
    }
}

QString karatGroupsNote(qsizetype groups)
{
    return u"Across "_s + formatCount(groups) + u" karat groups"_s;
}

QString batchCountText(qint64 lots)
{
    return formatCount(lots) + (lots == 1 ? u" batch"_s : u" batches"_s);
}

QString differenceText(qint64 differenceMg, WeightUnit unit)
{
    const QString weight = formatWeight(differenceMg, unit);
    // Only a positive difference has a plus added; zero and negative values take formatWeight's
    // text unchanged.
    return differenceMg > 0 ? u"+"_s + weight : weight;
}

bool karatRowMatches(const KaratStock &row, const QString &search)
{
    return containsSearch(stockKaratLabel(row.karat) + u" in stock"_s, search);
}

bool lotMatches(const StockLot &lot, const QString &search)
{
    return containsSearch(lot.source + u' ' + stockKaratLabel(lot.karat), search);
}

ExportRows batchExportRows(const QList<StockLot> &lots)
{
    ExportRows rows{{u"Received"_s,
                     u"Source"_s,
                     u"Karat"_s,
                     u"Received (g)"_s,
                     u"Remaining (g)"_s,
                     u"Cost per g (GHS)"_s}};
    for (const StockLot &lot : lots) {
        rows.append({lot.receivedOn,
                     lot.source,
                     stockKaratLabel(lot.karat),
                     toScaledText(lot.receivedMg, 3),
                     toScaledText(lot.remainingMg, 3),
                     csvMoney(lot.unitCostPerGramPesewas)});
    }
    return rows;
}

} // namespace tamrik
