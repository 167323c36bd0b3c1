/*
 * Builds the table columns for one side of the open accounts. Each column pairs a key and header
 * with a cell function that reads an UnsettledParty, and the amount columns are right-aligned and
 * formatted from pesewas.
 */
#include "customers/accountcolumns.h"

#include "core/formats.h"
#include "core/ui/theme.h"
#include "customers/customerregister.h"
#include "trade/valuation.h"

#include <cstdlib>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// The row is taken only to fit the foreground callback's signature; every row gets the same
// warning colour.
QVariant warningColour(const UnsettledParty &)
{
    return Theme::tone(Tone::Warning).foreground;
}

} // namespace

QList<Column<UnsettledParty>> accountColumns(AccountSide side)
{
    // Shared by the three amount columns, which capture it by value.
    const auto amount = [](qint64 pesewas) {
        return QVariant(formatAmount(pesewas));
    };
    // Plain columns are given positionally as key, header and cell, while amount columns use
    // designated fields to set right alignment. The balance cell drops the sign, so −150000 and
    // 150000 pesewas format alike, and the side's header says who owes; only creditors get a
    // foreground colour.
    return {
        {u"number"_s,
         u"Customer no."_s,
         [](const UnsettledParty &p) {
             // The cell carries both the customer page path and the displayed reference, so the
             // table can render it as a link.
             return QVariant::fromValue(TableLink{customerPath(p.id), formatReference(p.code)});
         }},
        {u"name"_s,
         u"Customer"_s,
         [](const UnsettledParty &p) {
             return QVariant(p.name);
         }},
        {u"phone"_s,
         u"Phone"_s,
         [](const UnsettledParty &p) {
             return QVariant(valueOrDash(p.phone));
         }},
        {.key = u"gold"_s,
         .header = u"Gold supplied (GH\u20B5)"_s,
         .cell = [amount](const UnsettledParty &p) { return amount(p.goldValuePesewas); },
         .right = true},
        {.key = u"paid"_s,
         .header = u"Money paid (GH\u20B5)"_s,
         .cell = [amount](const UnsettledParty &p) { return amount(p.paidPesewas); },
         .right = true},
        {.key = u"balance"_s,
         .header = sideTexts(side).balanceHeader,
         .cell = [amount](const UnsettledParty &p) { return amount(std::llabs(p.balancePesewas)); },
         .right = true,
         .foreground = side == AccountSide::Creditors ? &warningColour : nullptr},
        {u"since"_s,
         u"Customer since"_s,
         [](const UnsettledParty &p) {
             return QVariant(formatDate(p.createdAt));
         }},
    };
}

} // namespace tamrik
