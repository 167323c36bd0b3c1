#pragma once

#include "core/export/exportrows.h"
#include "core/types.h"

#include <QList>
#include <QString>

// The two sides of the open accounts: creditors, whom the business owes (balance above 0), and
// debtors, who owe the business (balance below 0). Both read the one list of unsettled customers.
namespace tamrik {

enum class AccountSide { Creditors, Debtors };

// What a side shows, in the words of the screen.
struct SideTexts
{
    QString path;
    QString title;
    QString description;
    QString totalLabel;
    QString totalNote;
    QString countNoteEnding; // after "N customer(s)"
    QString balanceHeader;
    QString balanceExportHeader;
    QString emptyText;
    QString exportFile;
    AccountSide other;
};

const SideTexts &sideTexts(AccountSide side);

// The customers of the side, in the order read.
QList<UnsettledParty> sideRows(AccountSide side, const QList<UnsettledParty> &parties);
// The sum of the balances without their sign.
qint64 sideTotal(const QList<UnsettledParty> &rows);
// "3 customers waiting to be paid", "1 customer with gold still to bring".
QString sideCountNote(AccountSide side, qint64 count);

// The export of every row of the side.
ExportRows sideExportRows(AccountSide side, const QList<UnsettledParty> &rows);

} // namespace tamrik
