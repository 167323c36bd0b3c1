/*
 * Turns day summaries into display data used by both the day-end page and the printed document:
 * figure cards for the company and own views, the readings line, and titled figure lists. The
 * functions only read their input and format text. Where a section has nothing to show, they
 * return none so the caller can leave it out.
 */
#include "money/daycards.h"

#include "core/formats.h"
#include "core/tone.h"
#include "money/dayfigures.h"
#include "trade/valuation.h"

using namespace Qt::StringLiterals;

namespace tamrik {

QList<DayCard> companyCards(const DaySummary &day)
{
    // Computed once because it sets both the card's value and its tone.
    const qint64 in = moneyIn(day);
    return {
        {u"Gold purchased"_s,
         formatWeight(day.goldIn.weightMg),
         goldInNote(day.goldIn, u"Nothing came in"_s)},
        {u"Gold delivered"_s, formatWeight(day.goldOut.weightMg), goldOutNote(day.goldOut)},
        {u"Money out"_s,
         formatMoney(moneyOut(day)),
         day.expenseCount > 0 ? u"Paid to customers, and expenses"_s : u"Paid to customers"_s},
        {u"Money in"_s,
         formatMoney(in),
         u"From aggregators, and settled back by customers"_s,
         in > 0 ? std::optional<Tone>(Tone::Success) : std::nullopt},
    };
}

QList<DayCard> ownCards(const OwnDaySummary &day, const QString &today)
{
    QList<DayCard> cards{
        {u"Gold you bought"_s,
         formatWeight(day.goldIn.weightMg),
         goldInNote(day.goldIn, u"Nothing bought"_s)},
        {u"You paid out"_s,
         formatMoney(paidOut(day)),
         day.expenseCount > 0 ? u"To customers, and expenses"_s : u"To customers"_s},
    };
    // With a holding, the third card shows the closing amount, titled "You are holding" when the
    // summary's date is today and with the date otherwise. Without a holding, it shows the total
    // that customers handed back.
    if (day.holding) {
        cards.append({day.date == today ? u"You are holding"_s
                                        : u"Holding at the end of "_s + formatDate(day.date),
                      formatMoney(day.holding->closingPesewas),
                      u"Company money to hand back or buy with"_s});
    } else {
        cards.append({u"Taken from customers"_s,
                      formatMoney(day.settledByCustomers.total()),
                      u"Money customers handed back"_s});
    }
    return cards;
}

std::optional<QString> readingsLine(const GoldIn &goldIn)
{
    // A refined count of zero or less means there is no readings line.
    if (goldIn.refinedCount <= 0)
        return std::nullopt;
    return readingsTotalText(int(goldIn.refinedCount), goldIn.topMg, goldIn.bottomMg);
}

std::optional<DayFigureList> marginFigures(const DaySummary &day)
{
    // A day with nothing delivered has no margin section.
    if (day.goldOut.count <= 0)
        return std::nullopt;
    return DayFigureList{u"Margin on the gold delivered"_s,
                         {{u"Valued at"_s, formatMoney(day.goldOut.valuePesewas)},
                          {u"What it cost"_s, formatMoney(day.goldOut.costPesewas)},
                          {u"Margin"_s, formatMoney(day.marginPesewas)}}};
}

DayFigureList moneyHeldFigures(const DaySummary &day, const QString &today)
{
    const DayBalances &held = day.balances;
    return {moneyHeldTitle(day.date, today),
            {{u"Vault cash"_s, formatMoney(held.vault)},
             {u"With staff"_s, formatMoney(held.staff)},
             {u"Bank"_s, formatMoney(held.bank)},
             {u"Mobile money"_s, formatMoney(held.mobileMoney)},
             {u"Total"_s, formatMoney(held.total)}}};
}

std::optional<DayFigureList> holdingFigures(const OwnDaySummary &day)
{
    if (!day.holding)
        return std::nullopt;
    const DayHolding &held = *day.holding;
    // "Handed back" is negated so returned money reads as a deduction; a returnedPesewas of 50000
    // is shown as formatMoney(-50000).
    return DayFigureList{u"Company money in your hands"_s,
                         {{u"Start of the day"_s, formatMoney(held.openingPesewas)},
                          {u"Given to you"_s, formatMoney(held.receivedPesewas)},
                          {u"Handed back"_s, formatMoney(-held.returnedPesewas)},
                          {u"Paid and received"_s, formatMoney(held.otherPesewas)},
                          {u"End of the day"_s, formatMoney(held.closingPesewas)}}};
}

} // namespace tamrik
