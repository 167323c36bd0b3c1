#include "money/ledgercolumns.h"

#include "core/formats.h"
#include "core/roles.h"
#include "core/ui/theme.h"
#include "money/moneyrules.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Room for "Correct" and "Undo" side by side, in design pixels.
constexpr int kActionsWidth = 176;

QVariant amountColour(const LedgerEntry &entry)
{
    return entry.deltaPesewas < 0 ? QVariant(Theme::tone(Tone::Danger).foreground) : QVariant();
}

QVariant detailsTip(const LedgerEntry &entry)
{
    return entry.reason;
}

} // namespace

QList<Column<LedgerEntry>> ledgerColumns(bool withCorrections)
{
    QList<Column<LedgerEntry>> columns{
        {u"date"_s,
         u"Date"_s,
         [](const LedgerEntry &e) {
             return QVariant(formatDateTime(e.timestamp));
         }},
        {u"activity"_s,
         u"Activity"_s,
         [](const LedgerEntry &e) {
             if (e.kind == u"reversal"_s)
                 return QVariant::fromValue(CellBadge{Tone::Warning, u"Reversal"_s});
             return QVariant(humanize(e.kind));
         }},
        {u"account"_s,
         u"Account"_s,
         [](const LedgerEntry &e) {
             return QVariant(
                 labelOf(moneyLocationLabels(), e.account).value_or(humanize(e.account)));
         }},
        {u"from"_s,
         u"From"_s,
         [](const LedgerEntry &e) {
             return QVariant(e.aggregatorName.value_or(u"\u2014"_s));
         }},
        {.key = u"details"_s,
         .header = u"Details"_s,
         .cell = [](const LedgerEntry &e) { return QVariant(e.reason); },
         .toolTip = detailsTip},
        {u"by"_s,
         u"By"_s,
         [](const LedgerEntry &e) {
             return QVariant(e.userName);
         }},
        {.key = u"amount"_s,
         .header = u"Amount (GH\u20B5)"_s,
         .cell = [](const LedgerEntry &e) { return QVariant(signedAmountText(e.deltaPesewas)); },
         .right = true,
         .foreground = amountColour},
    };
    if (withCorrections) {
        columns.append({.key = u"actions"_s,
                        .header = QString(),
                        .cell = [](const LedgerEntry &) { return QVariant(QString()); },
                        .minWidth = kActionsWidth});
    }
    return columns;
}

} // namespace tamrik
