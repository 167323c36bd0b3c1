/*
 * Builds the rows of the purchases CSV: one header row from purchaseExportHeaders, then one row
 * per purchase in the order given. Absent optional values become empty cells. Weights go through
 * gramsTwoDecimals ungrouped and money through csvMoney.
 */
#include "trade/purchaseexport.h"

#include "core/export/csv.h"
#include "trade/purchaseregister.h"
#include "trade/valuation.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

ExportCell gramsOrEmpty(std::optional<qint64> milligrams)
{
    // An absent reading gives an empty cell rather than "0.00", so a missing reading reads
    // differently from a zero one.
    return milligrams ? ExportCell(gramsTwoDecimals(*milligrams, false)) : ExportCell();
}

} // namespace

ExportRows purchaseExportRows(const QList<Purchase> &purchases)
{
    ExportRows rows;
    ExportRow header;
    for (const QString &text : purchaseExportHeaders())
        header.append(text);
    rows.append(header);
    for (const Purchase &p : purchases) {
        // A karat of 0 counts as not assayed and exports empty, like a missing one. The cells
        // below must stay in the same order as purchaseExportHeaders.
        const bool assayed = p.karat && *p.karat != 0;
        rows.append(
            {p.date,
             formatReference(p.reference),
             p.partyName,
             p.isRefined() ? u"Refined"_s : u"Unrefined"_s,
             gramsOrEmpty(p.topMg),
             gramsOrEmpty(p.bottomMg),
             gramsTwoDecimals(p.weightMg, false),
             assayed ? ExportCell(karatCell(p.karat, true)) : ExportCell(),
             csvMoney(p.goldBoardPricePesewas),
             p.settingsPricePesewas ? ExportCell(csvMoney(*p.settingsPricePesewas)) : ExportCell(),
             csvMoney(p.amountPesewas),
             p.isVoided() ? u"yes"_s : QString()});
    }
    return rows;
}

} // namespace tamrik
