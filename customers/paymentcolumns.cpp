/*
 * Defines the payment table's columns. Each column is a key, a header and a function that turns a
 * payment into the cell's value. The amount column also uses designated fields for right
 * alignment, a foreground colour and a text style, and uses them to mute and strike through voided
 * payments. A last column with no header shows a warning badge only on voided rows.
 */
#include "customers/paymentcolumns.h"

#include "core/formats.h"
#include "core/roles.h"
#include "core/ui/theme.h"
#include "customers/accountwords.h"
#include "trade/valuation.h"

using namespace Qt::StringLiterals;

namespace tamrik {

QList<Column<CustomerPayment>> paymentColumns()
{
    return {
        {u"date"_s,
         u"Date"_s,
         [](const CustomerPayment &p) {
             // Each cell function receives one CustomerPayment and returns a QVariant for the
             // model to display.
             return QVariant(formatDate(p.date));
         }},
        {u"reference"_s,
         u"Reference"_s,
         [](const CustomerPayment &p) {
             return QVariant(formatReference(p.reference));
         }},
        {u"movement"_s,
         u"Movement"_s,
         [](const CustomerPayment &p) {
             return QVariant(movementLabel(p.direction));
         }},
        {u"method"_s,
         u"By"_s,
         [](const CustomerPayment &p) {
             return QVariant(methodLabel(p.method));
         }},
        {.key = u"amount"_s,
         .header = u"Amount (GH\u20B5)"_s,
         .cell = [](const CustomerPayment &p) { return QVariant(formatAmount(p.amountPesewas)); },
         .right = true,
         .foreground = [](const CustomerPayment &p) -> QVariant {
             // An empty QVariant leaves the table's default colour in place.
             return p.isVoided() ? QVariant(Theme::mutedText()) : QVariant();
         },
         .textStyle =
             [](const CustomerPayment &p) {
                 return p.isVoided() ? CellTextStyle::StruckThrough : CellTextStyle::Plain;
             }},
        {u"recordedBy"_s,
         u"Recorded by"_s,
         [](const CustomerPayment &p) {
             return QVariant(p.createdByName);
         }},
        {u"status"_s,
         QString(),
         [](const CustomerPayment &p) {
             // Payments that are not voided get an empty string, so their status cell stays blank.
             return p.isVoided() ? QVariant::fromValue(CellBadge{Tone::Warning, u"Voided"_s})
                                 : QVariant(QString());
         }},
    };
}

} // namespace tamrik
