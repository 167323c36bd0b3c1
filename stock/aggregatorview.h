#pragma once

class QWidget;

namespace tamrik {

class CompanyUnits;
struct Aggregator;

// The top of an aggregator's page: the cards "Money received", "Gold taken" and "Money owed"
// (named moneyReceivedCard, goldTakenCard and moneyOwedCard), then the notes when there are any.
QWidget *
aggregatorSummary(const Aggregator &aggregator, const CompanyUnits &units, QWidget *parent);

} // namespace tamrik
