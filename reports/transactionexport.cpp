/*
 * Turns register rows into CSV export rows: a fixed header, then one row per register row. Each
 * cell is either text or an empty ExportCell. Whether the row moved gold and which way money moved
 * decide which cells are filled. Kind, method and undone state are turned into readable labels.
 */
#include "reports/transactionexport.h"

#include "core/export/csv.h"
#include "core/formats.h"
#include "core/roles.h"
#include "money/companyregister.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

ExportCell moneyWhen(bool shown, qint64 pesewas)
{
    // An empty cell is used rather than a zero, so a column is blank where the movement does not
    // apply.
    return shown ? ExportCell(csvMoney(pesewas)) : ExportCell();
}

QString undoneText(const RegisterRow &row)
{
    // A voided row reads "Voided" even if it is also a reversal.
    if (row.voided)
        return u"Voided"_s;
    return row.reversal ? u"Undone"_s : QString();
}

} // namespace

ExportRows transactionExportRows(const QList<RegisterRow> &rows)
{
    ExportRows table{{u"Date"_s,
                      u"Movement"_s,
                      u"Reference"_s,
                      u"With"_s,
                      u"Gold (g)"_s,
                      u"Karat"_s,
                      u"Money in (GHS)"_s,
                      u"Money out (GHS)"_s,
                      u"Gold value (GHS)"_s,
                      u"Method"_s,
                      u"Recorded by"_s,
                      u"Undone"_s}};
    for (const RegisterRow &row : rows) {
        // A non-empty gold direction marks a gold movement; it fills the weight and gold value
        // columns.
        const bool gold = !row.goldDirection.isEmpty();
        const std::optional<RegisterKind> kind = registerKind(row.kind);
        table.append({row.createdAt,
                      kind ? kind->label : humanize(row.kind),
                      row.reference,
                      row.counterparty,
                      gold ? ExportCell(toScaledText(row.weightMg.value_or(0), 3)) : ExportCell(),
                      row.karat ? ExportCell(*row.karat) : ExportCell(),
                      moneyWhen(row.moneyDirection == u"in"_s, row.amountPesewas),
                      moneyWhen(row.moneyDirection == u"out"_s, row.amountPesewas),
                      moneyWhen(gold, row.amountPesewas),
                      labelOf(paymentMethodLabels(), row.method).value_or(QString()),
                      row.createdByName,
                      undoneText(row)});
    }
    return table;
}

} // namespace tamrik
