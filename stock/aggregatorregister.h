#pragma once

#include "core/api/querystring.h"
#include "core/export/exportrows.h"
#include "core/tone.h"
#include "stock/types.h"

#include <QString>
#include <QStringView>

#include <optional>

// The aggregator register's texts and pure pieces: the list query, the account in words, the
// cards over the rows shown, and the export. The page assembles them with the list widgets.
namespace tamrik {

inline constexpr int kAggregatorPageSize = 25;
// The export asks for every matching aggregator at once.
inline constexpr int kAggregatorExportPageSize = 100000;

// GET /aggregators: search (left out when empty), page and pageSize.
QueryParams aggregatorListQuery(const QString &search, int page);
QueryParams aggregatorExportQuery(const QString &search);

// An account in words: "Settled"; "GH₵ 6,000.00 owed to them" above 0 (the business owes the
// aggregator); "GH₵ 300.00 owed to you" below 0.
QString accountInWords(qint64 balancePesewas);
// The "Money owed" column: muted when settled, the danger tone when owed to the business.
enum class OwedTone { Muted, Plain, Danger };
OwedTone owedTone(qint64 balancePesewas);

// The three cards over the rows of the register page.
struct AggregatorCards
{
    qint64 receivedPesewas = 0;
    qint64 deliveredMg = 0;
    qint64 deliveredPesewas = 0;
    qint64 owedPesewas = 0; // the positive balances only

    friend bool operator==(const AggregatorCards &, const AggregatorCards &) = default;
};

// The cards over the rows, only when every matching aggregator is on the page.
std::optional<AggregatorCards> aggregatorCards(const AggregatorList &page);
// The note of "Money received", which depends on whether a search is set.
QString moneyReceivedNote(const QString &search);
// "Worth GH₵ 75,000.00 as recorded".
QString worthNote(qint64 deliveredPesewas);

// The aggregator page's "Money owed" card: "Settled" in the success tone at 0, else the amount
// without its sign, in the warning tone above 0 and the danger tone below, with its note.
struct OwedCard
{
    QString value;
    QString note;
    Tone tone = Tone::Success;

    friend bool operator==(const OwedCard &, const OwedCard &) = default;
};
OwedCard owedCard(const Aggregator &aggregator);
// The aggregator page's description: the contact person, phone and location that are present,
// joined by " · ".
QString aggregatorDescription(const Aggregator &aggregator);

// "aggregators.csv": the header row, then per aggregator its details, the money received in the
// export's money form and the two moments cut to their date.
ExportRows aggregatorExportRows(const QList<Aggregator> &aggregators);

// The aggregator's page, opened by a row or the name link.
QString aggregatorPath(qint64 id);
// The address the frame's "New aggregator" command opens.
inline constexpr QStringView kNewAggregatorQueryKey = u"new";

inline constexpr QStringView kAggregatorsTitle = u"Aggregators";
inline constexpr QStringView kAddAggregatorLabel = u"Add aggregator";
inline constexpr QStringView kAggregatorDirectoryTitle = u"Aggregator directory";
inline constexpr QStringView kAggregatorDirectoryDescription
    = u"The buyers who pay for gold before or after taking it. Open one for its account.";
inline constexpr QStringView kAggregatorSearch = u"Search aggregators";
inline constexpr QStringView kNoAggregators = u"No aggregators yet. Add the first one.";
inline constexpr QStringView kAggregatorsExportFile = u"aggregators.csv";
inline constexpr QStringView kMoneyReceivedLabel = u"Money received";
inline constexpr QStringView kGoldTakenLabel = u"Gold taken";
inline constexpr QStringView kMoneyOwedLabel = u"Money owed";
inline constexpr QStringView kWhatYouOweNote = u"What you still owe aggregators";

} // namespace tamrik
