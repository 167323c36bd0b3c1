#pragma once

#include "core/api/querystring.h"
#include "core/fielderrors.h"
#include "money/types.h"

#include <QString>
#include <QStringView>

// The rules of the money screens over plain values: what the ledger list asks for, which entries
// can be corrected, how a signed amount reads, and the checks of the money forms.
namespace tamrik {

inline constexpr int kLedgerPageSize = 20;
inline constexpr QStringView kAssign = u"assign";
inline constexpr QStringView kReturn = u"return";

// What the money register list shows now.
struct LedgerFilter
{
    QString search = {};
    QString period = QStringLiteral("all"); // a code of periods()
    QString account = {};                   // a money location key; empty for all
    int page = 1;
    // The signed-in user's own money: no account, and the server narrows to their entries.
    bool ownMoney = false;
};

// The query of GET /treasury/ledger as of the given day.
QueryParams ledgerQuery(const LedgerFilter &filter, const QString &today);

// A movement of one of the twelve kinds that moved money and has not been undone or corrected.
bool offersCorrection(const LedgerEntry &entry);

// "+ GH₵ 1,234.00" for money in (and for none), "− GH₵ 1,234.00" with the minus sign for money out.
QString signedAmountText(qint64 deltaPesewas);
// "GH₵ 1,234.00" of the delta's size.
QString sizeText(qint64 deltaPesewas);
// The size of the delta as the correct-amount field starts: "1,234.00".
QString correctionAmountText(qint64 deltaPesewas);

// Correct dialog: "amount" and "reason".
FieldErrors validateCorrection(const QString &amountText, const QString &reason);
// Undo may be confirmed once the reason has 3 characters after trimming.
bool undoReasonGiven(const QString &reason);

// The note sent with money an aggregator sent: the arrival's label and the trimmed note, the empty
// ones dropped, joined by " · ".
QString fundingNote(const QString &arrivalLabel, const QString &note);
// Record money received: "aggregator" and "amount".
FieldErrors validateFunding(const QString &aggregatorId, const QString &amountText);

// The holding the staff move would leave; an amount that does not parse counts as 0.
qint64 holdingAfter(qint64 holdingPesewas, QStringView direction, const QString &amountText);
// Money with staff: "staff" and "amount".
FieldErrors validateStaffMove(const QString &staffId, const QString &amountText);
// The staff choice's text of a holding: "Ama — holding 1,200.00".
QString holdingChoiceText(const StaffHolding &holding);
// How many people hold money, negative holdings included.
int holderCount(const QList<StaffHolding> &holdings);

} // namespace tamrik
