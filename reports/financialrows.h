#pragma once

#include "core/api/querystring.h"
#include "core/formats.h"
#include "core/lists/periodrange.h"
#include "core/tone.h"
#include "money/types.h"
#include "reports/financialtypes.h"
#include "trade/types.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The financial report as rows and texts: what the screen shows and the paper prints.
namespace tamrik {

// A bold row is a result (margin, profit, total); a muted row a detail under another.
enum class RowEmphasis { Plain, Bold, Muted };

struct ReportRow
{
    QString label;
    QStringList cells; // one per column after the label; empty where the row has nothing
    RowEmphasis emphasis = RowEmphasis::Plain;

    friend bool operator==(const ReportRow &, const ReportRow &) = default;
};

// A titled table; amounts are without the currency symbol, so a subtracted one reads with a
// leading minus. Columns after the label are right-aligned, except an explanation column.
struct ReportTable
{
    QString title;
    QString subtitle;
    QStringList headers;    // one per column, the label's first
    bool explained = false; // the last column is a left-aligned explanation
    QList<ReportRow> rows;
};

struct ReportCard
{
    QString label;
    QString value;
    QString note;
    std::optional<Tone> tone;
};

// The period as the server is asked for it: each date left out when empty.
QueryParams periodQuery(const DateRange &range);
// "1 Dec 2026 to 16 Dec 2026", "The start to …", "All records through …".
QString periodLine(const DateRange &range, const QString &today);
// What every amount and weight of the report is in.
QString periodUnits();

// Gold purchased, gold delivered, gross margin and net profit; the purchases card waits for
// its totals (none until they load).
QList<ReportCard> reportCards(const ProfitReport &profit,
                              const std::optional<PurchaseTotals> &purchases,
                              WeightUnit unit);

ReportTable profitAndLoss(const ProfitReport &profit);
// Purchases ("—" until their totals load), deliveries and the stock of today (0 until the
// overview loads).
ReportTable goldMovement(const ProfitReport &profit,
                         const std::optional<PurchaseTotals> &purchases,
                         const std::optional<FinancialPosition> &position,
                         WeightUnit unit);
ReportTable moneyHeld(const MoneyBalances &balances, const QString &today);
ReportTable whoOwesWhom(const FinancialPosition &position, const QString &today);

} // namespace tamrik
