#pragma once

#include "core/export/exportrows.h"
#include "core/formats.h"
#include "stock/types.h"

#include <QString>
#include <QStringView>

// The gold inventory's texts and pure pieces: the cards' figures, the client-side searches of
// the two stock tables, and the batches export. The page assembles them with the list widgets.
namespace tamrik {

// "22K", or "Unrefined" for gold with no karat.
QString stockKaratLabel(std::optional<int> karat);

// The "Average cost / g" card: the average of the overview, GH₵ 0.00 with no gold on hand, or
// the refusal of the arithmetic.
QString averageCostText(const StockOverview &overview);
// "Across 3 karat groups".
QString karatGroupsNote(qsizetype groups);
// "1 batch", "2 batches".
QString batchCountText(qint64 lots);
// A count's difference: "+0.50 g" above 0, "-0.50 g" below.
QString differenceText(qint64 differenceMg, WeightUnit unit);

// The search of "Stock by karat": the trimmed, lower-case search within the karat label +
// " in stock", in lower case. An empty search matches every row.
bool karatRowMatches(const KaratStock &row, const QString &search);
// The search of the batches: within the source + " " + the karat label, in lower case.
bool lotMatches(const StockLot &lot, const QString &search);

// "gold-batches.csv": the header row, then per batch its date as stored, source, karat label,
// both weights in grams with three decimals and the cost per gram in the export's money form.
ExportRows batchExportRows(const QList<StockLot> &lots);

inline constexpr QStringView kInventoryTitle = u"Gold inventory";
inline constexpr QStringView kInventoryDescription
    = u"Gold bought from customers, by karat and batch. It comes in through Buy gold.";
inline constexpr QStringView kKaratTableTitle = u"Stock by karat";
inline constexpr QStringView kKaratSearch = u"Search karat";
inline constexpr QStringView kNoGoldInStock = u"No gold in stock.";
inline constexpr QStringView kBatchesTitle = u"Batches, oldest first";
inline constexpr QStringView kBatchesDescription = u"Sales use the oldest batch first";
inline constexpr QStringView kBatchesSearch = u"Search batches";
inline constexpr QStringView kNoBatches = u"No batches.";
inline constexpr QStringView kBatchesExportFile = u"gold-batches.csv";
inline constexpr QStringView kCountsTitle = u"Stock counts";
inline constexpr QStringView kCountsDescription
    = u"Each count and any gold found or missing. Differences feed the financial report.";
inline constexpr QStringView kNoCounts = u"No stock count has been recorded yet.";

} // namespace tamrik
