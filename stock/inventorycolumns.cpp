/*
 * Column definitions for the inventory's three tables. Each is a list of Column entries whose cell
 * lambdas turn one row into the value drawn. Weight cells capture the CompanyUnits by reference
 * and format on each draw, so that object must outlive the columns. Money, karat and difference
 * texts come from the shared formatters and the inventory helpers, and the difference column also
 * takes a colour from the theme. Entries that set alignment, style or colour use designated
 * initialisers; the rest give only key, header and cell by position.
 */
#include "stock/inventorycolumns.h"

#include "core/formats.h"
#include "core/session/companyunits.h"
#include "core/ui/theme.h"
#include "stock/inventory.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

QVariant differenceColour(const StockCount &count)
{
    // Found gold (a positive difference) takes the success tone and missing gold takes the danger
    // tone. A zero difference returns an empty QVariant, so no colour is given.
    if (count.differenceMg > 0)
        return Theme::tone(Tone::Success).foreground;
    if (count.differenceMg < 0)
        return Theme::tone(Tone::Danger).foreground;
    return {};
}

} // namespace

QList<Column<KaratStock>> karatStockColumns(const CompanyUnits &units)
{
    return {
        {.key = u"karat"_s,
         .header = u"Karat"_s,
         .cell = [](const KaratStock &row) { return QVariant(stockKaratLabel(row.karat)); },
         .textStyle =
             [](const KaratStock &) {
                 // Every karat cell is bold, whatever the row holds.
                 return CellTextStyle::Bold;
             }},
        {u"batches"_s,
         u"Batches"_s,
         [](const KaratStock &row) {
             // The lot count picks the singular or plural text, so 1 gives "1 batch" and 3 gives
             // "3 batches".
             return QVariant(batchCountText(row.lotCount));
         }},
        {u"weight"_s,
         u"Weight"_s,
         [&units](const KaratStock &row) {
             // formatWeight takes the row's milligrams; the unit comes from units, not from the
             // row.
             return QVariant(units.formatWeight(row.weightMg));
         }},
        {.key = u"average"_s,
         .header = u"Avg cost / g (GH\u20B5)"_s,
         .cell
         = [](const KaratStock &row) { return QVariant(formatAmount(row.avgCostPerGramPesewas)); },
         .right = true},
        {.key = u"cost"_s,
         .header = u"Recorded cost (GH\u20B5)"_s,
         .cell = [](const KaratStock &row) { return QVariant(formatMoney(row.costPesewas)); },
         .right = true},
        {u"status"_s,
         u"Status"_s,
         [](const KaratStock &) {
             // The cell ignores its row, so every summary row shows the same success badge.
             return QVariant::fromValue(CellBadge{Tone::Success, u"In stock"_s});
         }},
    };
}

QList<Column<StockLot>> stockLotColumns(const CompanyUnits &units)
{
    return {
        {u"receivedOn"_s,
         u"Received"_s,
         [](const StockLot &lot) {
             // The stored date string is formatted for display, whereas the batch export keeps it
             // as stored.
             return QVariant(formatDate(lot.receivedOn));
         }},
        {u"source"_s,
         u"Source"_s,
         [](const StockLot &lot) {
             // The source is shown exactly as the lot holds it.
             return QVariant(lot.source);
         }},
        {u"karat"_s,
         u"Karat"_s,
         [](const StockLot &lot) {
             return QVariant(stockKaratLabel(lot.karat));
         }},
        {.key = u"receivedMg"_s,
         .header = u"Received"_s,
         .cell
         = [&units](const StockLot &lot) { return QVariant(units.formatWeight(lot.receivedMg)); },
         .right = true},
        {.key = u"remainingMg"_s,
         .header = u"Remaining"_s,
         .cell
         = [&units](const StockLot &lot) { return QVariant(units.formatWeight(lot.remainingMg)); },
         .right = true},
        {.key = u"costPerGram"_s,
         .header = u"Cost / g (GH\u20B5)"_s,
         .cell
         = [](const StockLot &lot) { return QVariant(formatAmount(lot.unitCostPerGramPesewas)); },
         .right = true},
    };
}

QList<Column<StockCount>> stockCountColumns(const CompanyUnits &units)
{
    return {
        {u"date"_s,
         u"Date"_s,
         [](const StockCount &count) {
             // Count dates go through the same formatDate as batch dates.
             return QVariant(formatDate(count.date));
         }},
        {u"karat"_s,
         u"Karat"_s,
         [](const StockCount &count) {
             return QVariant(stockKaratLabel(count.karat));
         }},
        {.key = u"expected"_s,
         .header = u"System"_s,
         .cell
         = [&units](
               const StockCount &count) { return QVariant(units.formatWeight(count.expectedMg)); },
         .right = true},
        {.key = u"counted"_s,
         .header = u"Counted"_s,
         .cell
         = [&units](
               const StockCount &count) { return QVariant(units.formatWeight(count.countedMg)); },
         .right = true},
        {.key = u"difference"_s,
         .header = u"Difference"_s,
         .cell =
             [&units](const StockCount &count) {
                 // The sign comes from differenceText and the colour from differenceColour, both
                 // keyed on differenceMg: +500 mg shows a plus sign in the success tone, and -500
                 // mg shows in the danger tone.
                 return QVariant(differenceText(count.differenceMg, units.weightUnit()));
             },
         .right = true,
         .foreground = differenceColour},
        {.key = u"value"_s,
         .header = u"Value (GH\u20B5)"_s,
         .cell = [](const StockCount &count) { return QVariant(formatAmount(count.valuePesewas)); },
         .right = true},
        {u"reason"_s,
         u"Reason"_s,
         [](const StockCount &count) {
             // The reason and the counter's name are shown as stored, without formatting.
             return QVariant(count.reason);
         }},
        {u"byName"_s,
         u"Counted by"_s,
         [](const StockCount &count) {
             return QVariant(count.byName);
         }},
    };
}

} // namespace tamrik
