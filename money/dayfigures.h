#pragma once

#include "money/daytypes.h"

#include <QList>
#include <QString>

// The day end's figures and texts, worked out from a day summary: the sums the screen adds,
// the card notes, the money table's rows, the checks and the status lines. The printed summary
// and the screen both show these.
namespace tamrik {

// Paid to customers and expenses; settled back and from aggregators. Money to and from staff is
// in neither.
qint64 moneyOut(const DaySummary &day);
qint64 moneyIn(const DaySummary &day);
bool nothingMoved(const DaySummary &day);

// Paid to customers and the person's own expenses.
qint64 paidOut(const OwnDaySummary &day);
bool recordedNothing(const OwnDaySummary &day);

// "1 lot · GH₵ 500.00", or the text for none ("Nothing came in", "Nothing bought").
QString goldInNote(const GoldIn &goldIn, const QString &none);
QString goldOutNote(const GoldOut &goldOut);

// One row of a money table: amounts without the symbol, a zero leaving its cell empty.
struct MoneyRow
{
    enum class Style { Plain, Total, Aside };

    QString label;
    qint64 outPesewas = 0;
    qint64 inPesewas = 0;
    Style style = Style::Plain;

    friend bool operator==(const MoneyRow &, const MoneyRow &) = default;
};

// Cash, Mobile money, Bank, From aggregators, Expenses, Total, then the staff row outside it.
QList<MoneyRow> companyMoneyRows(const DaySummary &day);
// Cash, Mobile money, Bank, Expenses and Total.
QList<MoneyRow> ownMoneyRows(const OwnDaySummary &day);
// A cell of a money table: the amount without the symbol, empty at zero.
QString moneyCell(qint64 pesewas);

// One line of "Checks": in order (a tick) or not (a warning), and the screen it points to when
// not in order.
struct DayCheck
{
    QString text;
    bool inOrder = true;
    QString link;

    friend bool operator==(const DayCheck &, const DayCheck &) = default;
};

QList<DayCheck> companyChecks(const DaySummary &day);
QList<DayCheck> ownChecks(const OwnDaySummary &day);

// "Day-end summary for 4 March 2026" and its own-view form with the person's name.
QString summaryTitle(const QString &date);
QString ownSummaryTitle(const QString &fullName, const QString &date);
// " Closed by Ama on …." for the company view, " Signed off by …" or the open lines for the own.
QString closedLine(const DayClose &close);
QString ownStatusLine(const OwnDaySummary &day, const QString &today);
// "Money held right now" on today, else "Money held at the end of …".
QString moneyHeldTitle(const QString &date, const QString &today);

// The close and reopen dialogs' titles and the close dialog's sentence.
QString closeDayTitle(const QString &date);
QString closeDayDescription(const DaySummary &day);
QString reopenDayTitle(const QString &date);

} // namespace tamrik
