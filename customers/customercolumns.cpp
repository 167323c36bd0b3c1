/*
 * Defines the customer register's table columns, each a key, a header and a function from a
 * Customer to its cell value. The account column is right-aligned and also supplies a foreground
 * colour from the tone that accountCell gives the balance.
 */
#include "customers/customercolumns.h"

#include "core/formats.h"
#include "core/ui/theme.h"
#include "customers/customerregister.h"
#include "trade/valuation.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

QVariant accountColour(const Customer &customer)
{
    // Maps each AccountTone to a colour; Plain returns an empty QVariant, leaving the table's
    // default colour.
    switch (accountCell(customer.balancePesewas).tone) {
    case AccountTone::Muted:
        return Theme::mutedText();
    case AccountTone::Warning:
        return Theme::tone(Tone::Warning).foreground;
    case AccountTone::Plain:
        return {};
    }
    // Reached only if the tone holds a value outside the enum's three cases.
    return {};
}

} // namespace

QList<Column<Customer>> customerColumns()
{
    return {
        {u"number"_s,
         u"Customer no."_s,
         [](const Customer &c) {
             // The number cell is a TableLink, so the table draws it as a link to the customer's
             // page.
             return QVariant::fromValue(TableLink{customerPath(c.id), formatReference(c.code)});
         }},
        {u"name"_s,
         u"Customer"_s,
         [](const Customer &c) {
             return QVariant(c.name);
         }},
        {u"phone"_s,
         u"Phone"_s,
         [](const Customer &c) {
             return QVariant(valueOrDash(c.phone));
         }},
        {u"location"_s,
         u"Location"_s,
         [](const Customer &c) {
             return QVariant(valueOrDash(c.location));
         }},
        {u"email"_s,
         u"Email"_s,
         [](const Customer &c) {
             return QVariant(valueOrDash(c.email));
         }},
        {.key = u"account"_s,
         .header = u"Account (GH\u20B5)"_s,
         .cell = [](const Customer &c) { return QVariant(accountCell(c.balancePesewas).text); },
         .right = true,
         .foreground = accountColour},
        {u"since"_s,
         u"Customer since"_s,
         [](const Customer &c) {
             return QVariant(formatDate(c.createdAt));
         }},
    };
}

} // namespace tamrik
