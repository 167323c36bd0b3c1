/*
 * Builds the top of an aggregator's page from one Aggregator: a three-column grid of stat cards,
 * then a notes label when there are notes. Every widget is parented under the returned summary,
 * which belongs to the given parent.
 */
#include "stock/aggregatorview.h"

#include "core/formats.h"
#include "core/session/companyunits.h"
#include "core/ui/sizes.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "stock/aggregatorregister.h"
#include "stock/types.h"

#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace tamrik {

QWidget *aggregatorSummary(const Aggregator &aggregator, const CompanyUnits &units, QWidget *parent)
{
    auto *summary = new QWidget(parent);
    auto *layout = new QVBoxLayout(summary);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Large);

    auto *grid = new StatGrid(summary);
    grid->setWideColumns(3);
    auto *received = new StatCard(kMoneyReceivedLabel.toString(),
                                  formatMoney(aggregator.receivedPesewas),
                                  u"Total they have sent you"_s,
                                  grid);
    received->setObjectName(u"moneyReceivedCard"_s);
    auto *taken = new StatCard(kGoldTakenLabel.toString(),
                               units.formatWeight(aggregator.deliveredMg),
                               worthNote(aggregator.deliveredPesewas),
                               grid);
    taken->setObjectName(u"goldTakenCard"_s);
    // The owed card's value, note and tone come from owedCard; e.g. a balance of 0 gives "Settled"
    // in the success tone.
    const OwedCard owed = owedCard(aggregator);
    auto *owedCardView = new StatCard(kMoneyOwedLabel.toString(), owed.value, owed.note, grid);
    owedCardView->setObjectName(u"moneyOwedCard"_s);
    owedCardView->setTone(owed.tone);
    for (StatCard *card : {received, taken, owedCardView})
        grid->addCard(card);
    layout->addWidget(grid);

    // Notes made only of whitespace are skipped. Other notes are shown untrimmed as plain text, so
    // markup in them is not interpreted.
    if (!aggregator.notes.trimmed().isEmpty()) {
        auto *notes = new QLabel(aggregator.notes, summary);
        notes->setObjectName(u"aggregatorNotes"_s);
        notes->setWordWrap(true);
        notes->setTextFormat(Qt::PlainText);
        notes->setProperty("textRole", "note");
        layout->addWidget(notes);
    }
    return summary;
}

} // namespace tamrik
