/*
 * Works out the day end's derived figures from a company DaySummary or a person's OwnDaySummary:
 * the money in and out sums, the tests for an empty day, the card notes, the money table rows, the
 * check lines and the title and status texts. None of these functions keeps state; each reads its
 * arguments and returns a new value. moneyOut and moneyIn feed both the company Total row and
 * nothingMoved, so the table's total and the "Nothing moved" check rest on the same sums. Amounts
 * stay in pesewas until a formatter turns them into text.
 */
#include "money/dayfigures.h"

#include "core/formats.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Picks the suffix only on count == 1. A count of 1 with " lot" and " lots" takes " lot"; a count
// of 0 or 3 takes " lots".
QString counted(qint64 count, const QString &one, const QString &many)
{
    return formatCount(count) + (count == 1 ? one : many);
}

// The count shows in the label only when positive, so a count of 0 gives plain "Expenses". The
// amount sits in the out column, and the in column's 0 leaves that cell empty.
MoneyRow expensesRow(qint64 count, qint64 pesewas)
{
    const QString label = count > 0 ? u"Expenses (%1)"_s.arg(formatCount(count)) : u"Expenses"_s;
    return {label, pesewas, 0};
}

// Rows come in the order Cash, Mobile money, Bank. The out amount is taken from the first argument
// and the in amount from the second.
QList<MoneyRow> methodRows(const ByMethod &out, const ByMethod &in)
{
    return {{u"Cash"_s, out.cash, in.cash},
            {u"Mobile money"_s, out.mobileMoney, in.mobileMoney},
            {u"Bank"_s, out.bank, in.bank}};
}

DayCheck inOrder(const QString &text)
{
    return {text, true, QString()};
}

// With nothing unpaid the check is a tick with paidText. Otherwise it is a warning pointing at
// /creditors, whose text is the formatted amount followed by `owed`. The callers' owed texts start
// with a space.
DayCheck unpaidCheck(qint64 unpaidPesewas, const QString &paidText, const QString &owed)
{
    if (unpaidPesewas == 0)
        return inOrder(paidText);
    return {formatMoney(unpaidPesewas) + owed, false, u"/creditors"_s};
}

} // namespace

// Money to staff is left out, so paid 1000 and expenses 200 give 1200 pesewas whatever went to
// staff.
qint64 moneyOut(const DaySummary &day)
{
    return day.paidToCustomers.total() + day.expensePesewas;
}

qint64 moneyIn(const DaySummary &day)
{
    return day.settledByCustomers.total() + day.fromAggregatorsPesewas;
}

// True only when no gold moved either way, both money sums are zero and the staff amounts add up
// to zero.
bool nothingMoved(const DaySummary &day)
{
    return day.goldIn.count == 0 && day.goldOut.count == 0 && moneyIn(day) == 0
           && moneyOut(day) == 0 && day.toStaffPesewas + day.fromStaffPesewas == 0;
}

qint64 paidOut(const OwnDaySummary &day)
{
    return day.paidToCustomers.total() + day.expensePesewas;
}

bool recordedNothing(const OwnDaySummary &day)
{
    // A day with no holding at all counts as still. Expenses are tested by their count, not their
    // amount.
    const bool holdingStill
        = !day.holding
          || (day.holding->receivedPesewas == 0 && day.holding->returnedPesewas == 0
              && day.holding->otherPesewas == 0);
    return day.goldIn.count == 0 && day.paidToCustomers.total() == 0
           && day.settledByCustomers.total() == 0 && day.expenseCount == 0 && holdingStill;
}

// A count of 2 gives the plural note with a middle dot before the formatted value. A count of 0
// returns the caller's `none` text unchanged.
QString goldInNote(const GoldIn &goldIn, const QString &none)
{
    if (goldIn.count == 0)
        return none;
    return counted(goldIn.count, u" lot"_s, u" lots"_s) + u" \u00B7 "_s
           + formatMoney(goldIn.valuePesewas);
}

QString goldOutNote(const GoldOut &goldOut)
{
    if (goldOut.count == 0)
        return u"Nothing went out"_s;
    return counted(goldOut.count, u" delivery"_s, u" deliveries"_s) + u" \u00B7 "_s
           + formatMoney(goldOut.valuePesewas);
}

// The Total row takes moneyOut and moneyIn rather than adding up the rows above it. The staff row
// comes after Total with the Aside style, so its amounts sit outside both totals.
QList<MoneyRow> companyMoneyRows(const DaySummary &day)
{
    QList<MoneyRow> rows = methodRows(day.paidToCustomers, day.settledByCustomers);
    rows.append({u"From aggregators"_s, 0, day.fromAggregatorsPesewas});
    rows.append(expensesRow(day.expenseCount, day.expensePesewas));
    rows.append({u"Total"_s, moneyOut(day), moneyIn(day), MoneyRow::Style::Total});
    rows.append({u"To / from staff (not in totals)"_s,
                 day.toStaffPesewas,
                 day.fromStaffPesewas,
                 MoneyRow::Style::Aside});
    return rows;
}

QList<MoneyRow> ownMoneyRows(const OwnDaySummary &day)
{
    QList<MoneyRow> rows = methodRows(day.paidToCustomers, day.settledByCustomers);
    rows.append(expensesRow(day.expenseCount, day.expensePesewas));
    // The own table has no aggregator row, so its in total is only what customers settled.
    rows.append({u"Total"_s, paidOut(day), day.settledByCustomers.total(), MoneyRow::Style::Total});
    return rows;
}

// Only an exact zero gives an empty cell; any other value is formatted.
QString moneyCell(qint64 pesewas)
{
    return pesewas == 0 ? QString() : formatAmount(pesewas);
}

// The unpaid check and the staff check always come first, in that order. Added gold, voided
// records and a quiet day add a line only when they apply, and added gold counts as in order.
QList<DayCheck> companyChecks(const DaySummary &day)
{
    QList<DayCheck> checks{unpaidCheck(day.unpaidGoldPesewas,
                                       u"Every lot purchased today has been paid for"_s,
                                       u" of today's gold is still owed to customers"_s)};
    if (day.staffHoldingPesewas == 0)
        checks.append(inOrder(u"No company money is out with staff"_s));
    else
        checks.append({formatMoney(day.staffHoldingPesewas) + u" is still in staff hands"_s,
                       false,
                       u"/cash-vault"_s});
    if (day.goldAddedCount > 0)
        checks.append(inOrder(counted(day.goldAddedCount, u" batch"_s, u" batches"_s)
                              + u" of mined gold added \u00B7 "_s + formatWeight(day.goldAddedMg)));
    if (day.voidedCount > 0)
        checks.append({counted(day.voidedCount, u" record was"_s, u" records were"_s)
                           + u" voided or undone on this day"_s,
                       false,
                       u"/transactions"_s});
    if (nothingMoved(day))
        checks.append(inOrder(u"Nothing moved on this day"_s));
    return checks;
}

QList<DayCheck> ownChecks(const OwnDaySummary &day)
{
    QList<DayCheck> checks{unpaidCheck(day.unpaidGoldPesewas,
                                       u"Every lot you bought today has been paid for"_s,
                                       u" of the gold you bought is still owed to customers"_s)};
    // The plural is built by suffix: 1 reads "1 of your record was voided…", 2 reads "2 of your
    // records were voided…".
    if (day.voidedCount > 0)
        checks.append({formatCount(day.voidedCount) + u" of your record"_s
                           + (day.voidedCount == 1 ? u" was"_s : u"s were"_s)
                           + u" voided on this day"_s,
                       false,
                       u"/transactions"_s});
    if (recordedNothing(day))
        checks.append(inOrder(u"You recorded nothing on this day"_s));
    return checks;
}

QString summaryTitle(const QString &date)
{
    return u"Day-end summary for "_s + formatDate(date);
}

QString ownSummaryTitle(const QString &fullName, const QString &date)
{
    return u"Day-end summary for "_s + fullName + u", "_s + formatDate(date);
}

QString closedLine(const DayClose &close)
{
    return u" Closed by "_s + close.closedByName + u" on "_s + formatDateTime(close.closedAt)
           + u"."_s;
}

// A closed day's line starts with a space, as closedLine's does; the open lines do not. "Today" is
// decided by plain string equality between day.date and today.
QString ownStatusLine(const OwnDaySummary &day, const QString &today)
{
    if (day.close)
        return u" Signed off by "_s + day.close->closedByName + u" on "_s
               + formatDateTime(day.close->closedAt)
               + u". Nothing more can be recorded on this day."_s;
    return (day.date == today ? u"Today is still open."_s : u"This day has not been signed off."_s)
           + u" Your administrator signs off the day once everyone is done."_s;
}

// Like ownStatusLine, this compares the date strings exactly.
QString moneyHeldTitle(const QString &date, const QString &today)
{
    return date == today ? u"Money held right now"_s
                         : u"Money held at the end of "_s + formatDate(date);
}

QString closeDayTitle(const QString &date)
{
    return u"Close "_s + formatDate(date) + u"?"_s;
}

// The weight comes from goldIn.weightMg and the money from the whole paid-to-customers total.
QString closeDayDescription(const DaySummary &day)
{
    return u"This signs off "_s + formatWeight(day.goldIn.weightMg) + u" of gold purchased and "_s
           + formatMoney(day.paidToCustomers.total())
           + u" paid to customers. Your name, the time and these figures are recorded."_s;
}

QString reopenDayTitle(const QString &date)
{
    return u"Reopen "_s + formatDate(date) + u"?"_s;
}

} // namespace tamrik
