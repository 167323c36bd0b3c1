/*
 * Describes the columns of the purchases table. Each column pairs a key and header with a function
 * that turns a Purchase into a cell value, and may add right alignment, a text colour, a tooltip
 * or a minimum width. The rate column marks a changed rate three ways: a warning colour, a
 * "Changed" badge and a tooltip.
 */
#include "trade/purchasecolumns.h"

#include "core/formats.h"
#include "core/roles.h"
#include "core/session/companyunits.h"
#include "core/ui/theme.h"
#include "trade/purchaseregister.h"
#include "trade/valuation.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Wide enough for "Receipt" and the "Voided" badge or "Void" button side by side.
constexpr int kActionsWidth = 150;

QVariant rateColour(const Purchase &purchase)
{
    // An empty QVariant leaves the default text colour.
    return isRateChanged(purchase) ? QVariant(Theme::tone(Tone::Warning).foreground) : QVariant();
}

QVariant rateCell(const Purchase &purchase)
{
    const QString rate = formatAmount(purchase.goldBoardPricePesewas);
    // An unchanged rate is a plain string, and a changed one becomes CellParts with a warning
    // badge.
    if (!isRateChanged(purchase))
        return rate;
    return QVariant::fromValue(
        CellParts{.text = rate, .badges = {CellBadge{Tone::Warning, u"Changed"_s}}});
}

} // namespace

// The gold column captures units by reference, so units must outlive the returned columns.
QList<Column<Purchase>> purchaseColumns(const CompanyUnits &units)
{
    // Columns appear in this order. The actions column's cell is always an empty string and only
    // reserves kActionsWidth.
    return {
        {u"date"_s,
         u"Date"_s,
         [](const Purchase &p) {
             return QVariant(formatDate(p.date));
         }},
        {u"reference"_s,
         u"Reference"_s,
         [](const Purchase &p) {
             return QVariant(formatReference(p.reference));
         }},
        {u"customer"_s,
         u"Customer"_s,
         [](const Purchase &p) {
             // With no party code the muted part stays empty; otherwise the code follows a middle
             // dot.
             const QString code = formatReference(p.partyCode);
             return QVariant::fromValue(
                 CellParts{.text = p.partyName,
                           .mutedText = code.isEmpty() ? QString() : u"\u00B7 "_s + code});
         }},
        {u"gold"_s,
         u"Gold"_s,
         [&units](const Purchase &p) {
             // A karat goes into the label only for a refined purchase that has a stock karat; any
             // other purchase passes nullopt.
             return QVariant(units.formatWeight(p.weightMg) + u" \u00B7 "_s
                             + karatLabel(p.isRefined() && p.stockKarat
                                              ? std::optional<double>(*p.stockKarat)
                                              : std::nullopt));
         }},
        {.key = u"readings"_s,
         .header = u"Top / bottom (g)"_s,
         .cell = [](const Purchase &p) { return QVariant(readingsCell(p)); },
         .right = true},
        {.key = u"assay"_s,
         .header = u"Assay"_s,
         .cell = [](const Purchase &p) { return QVariant(karatCell(p.karat, true)); },
         .right = true},
        {.key = u"karatUsed"_s,
         .header = u"Karat used"_s,
         .cell = [](const Purchase &p) { return QVariant(karatCell(p.karatUsed, false)); },
         .right = true},
        {.key = u"rate"_s,
         .header = u"Rate (GH\u20B5)"_s,
         .cell = rateCell,
         .right = true,
         .foreground = rateColour,
         .toolTip =
             [](const Purchase &p) {
                 // An empty tip gives no tooltip at all.
                 const QString tip = rateChangedTip(p);
                 return tip.isEmpty() ? QVariant() : QVariant(tip);
             }},
        {.key = u"value"_s,
         .header = u"Value (GH\u20B5)"_s,
         .cell = [](const Purchase &p) { return QVariant(formatAmount(p.amountPesewas)); },
         .right = true},
        {u"method"_s,
         u"Paid by"_s,
         [](const Purchase &p) {
             return QVariant(methodLabel(p.method));
         }},
        {u"recordedBy"_s,
         u"Recorded by"_s,
         [](const Purchase &p) {
             return QVariant(p.createdByName);
         }},
        {.key = u"actions"_s,
         .header = {},
         .cell = [](const Purchase &) { return QVariant(QString()); },
         .minWidth = kActionsWidth},
    };
}

} // namespace tamrik
