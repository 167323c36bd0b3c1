/*
 * Builds the ledger table's column list for ColumnModel. Each column maps a LedgerEntry to a cell
 * value, and some add a width cap, right alignment, a colour or a tooltip. The seven data columns
 * are always present. The actions column, with empty cells, is appended only when corrections are
 * allowed.
 */
#include "money/ledgercolumns.h"

#include "core/formats.h"
#include "core/roles.h"
#include "core/ui/theme.h"
#include "money/moneyrules.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Widths in design pixels, so the eight columns stay within a register at the usual window width.
constexpr int kActionsWidth = 176; // "Correct" and "Undo" side by side
constexpr int kActivityWidth = 170;
constexpr int kAccountWidth = 125;
constexpr int kFromWidth = 130;
constexpr int kDetailsWidth = 170;
constexpr int kByWidth = 110;

QVariant amountColour(const LedgerEntry &entry)
{
    // Only money out, a negative delta, is coloured. A zero delta and money in return an empty
    // QVariant and keep the default colour.
    return entry.deltaPesewas < 0 ? QVariant(Theme::tone(Tone::Danger).foreground) : QVariant();
}

QVariant detailsTip(const LedgerEntry &entry)
{
    // The details cell is capped at 170 pixels, so the tooltip carries the full reason.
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
        {.key = u"activity"_s,
         .header = u"Activity"_s,
         .cell =
             [](const LedgerEntry &e) {
                 // Only the "reversal" kind gets a badge. Every other kind is shown as humanised
                 // text.
                 if (e.kind == u"reversal"_s)
                     return QVariant::fromValue(CellBadge{Tone::Warning, u"Reversal"_s});
                 return QVariant(humanize(e.kind));
             },
         .maxWidth = kActivityWidth},
        {.key = u"account"_s,
         .header = u"Account"_s,
         .cell =
             [](const LedgerEntry &e) {
                 // An account key that moneyLocationLabels does not know is shown humanised.
                 return QVariant(
                     labelOf(moneyLocationLabels(), e.account).value_or(humanize(e.account)));
             },
         .maxWidth = kAccountWidth},
        {.key = u"from"_s,
         .header = u"From"_s,
         .cell
         = [](const LedgerEntry &e) { return QVariant(e.aggregatorName.value_or(u"\u2014"_s)); },
         .maxWidth = kFromWidth},
        {.key = u"details"_s,
         .header = u"Details"_s,
         .cell = [](const LedgerEntry &e) { return QVariant(e.reason); },
         .maxWidth = kDetailsWidth,
         .toolTip = detailsTip},
        {.key = u"by"_s,
         .header = u"By"_s,
         .cell = [](const LedgerEntry &e) { return QVariant(e.userName); },
         .maxWidth = kByWidth},
        {.key = u"amount"_s,
         .header = u"Amount (GH\u20B5)"_s,
         .cell = [](const LedgerEntry &e) { return QVariant(signedAmountText(e.deltaPesewas)); },
         .right = true,
         .foreground = amountColour},
    };
    if (withCorrections) {
        // The actions column takes a minimum width rather than a maximum, so its two buttons are
        // not squeezed.
        columns.append({.key = u"actions"_s,
                        .header = QString(),
                        .cell = [](const LedgerEntry &) { return QVariant(QString()); },
                        .minWidth = kActionsWidth});
    }
    return columns;
}

} // namespace tamrik
