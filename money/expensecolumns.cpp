/*
 * Defines the expense table's columns and the string form of its void links. Voided rows get
 * muted, struck-through details and a "Voided" badge. For those allowed to void, a live row gets a
 * TableLink whose target expenseVoidTarget builds and voidedIdOf parses back.
 */
#include "money/expensecolumns.h"

#include "core/formats.h"
#include "core/ui/theme.h"
#include "money/expenselist.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

const QString kVoidScheme = u"void:"_s;

QVariant mutedWhenVoided(const Expense &expense)
{
    return expense.isVoided() ? QVariant(Theme::mutedText()) : QVariant();
}

CellTextStyle struckWhenVoided(const Expense &expense)
{
    return expense.isVoided() ? CellTextStyle::StruckThrough : CellTextStyle::Plain;
}

} // namespace

QString expenseVoidTarget(qint64 expenseId)
{
    return kVoidScheme + QString::number(expenseId);
}

std::optional<qint64> voidedIdOf(const QString &target)
{
    if (!target.startsWith(kVoidScheme))
        return std::nullopt;
    bool ok = false;
    // Example: "void:42" gives 42; "void:" or "void:x" fail toLongLong and give nullopt, as does
    // "edit:42" above.
    const qint64 id = target.mid(kVoidScheme.size()).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

QList<Column<Expense>> expenseColumns(bool canVoid)
{
    return {
        {u"date"_s,
         u"Date"_s,
         [](const Expense &e) {
             return QVariant(formatDate(e.date));
         }},
        {u"category"_s,
         u"Category"_s,
         [](const Expense &e) {
             return QVariant(categoryLabel(e.category));
         }},
        {.key = u"details"_s,
         .header = u"Details"_s,
         .cell =
             [](const Expense &e) {
                 // The middle dot joins description and payee, e.g. "Fuel · Star Oil"; an empty
                 // payee leaves the description alone.
                 return QVariant(e.payee.isEmpty() ? e.description
                                                   : e.description + u" \u00B7 "_s + e.payee);
             },
         .foreground = mutedWhenVoided,
         .textStyle = struckWhenVoided},
        {u"paidFrom"_s,
         u"Paid from"_s,
         [](const Expense &e) {
             return QVariant(paidFromText(e));
         }},
        {u"recordedBy"_s,
         u"Recorded by"_s,
         [](const Expense &e) {
             return QVariant(e.createdByName);
         }},
        {.key = u"amount"_s,
         .header = u"Amount"_s,
         .cell = [](const Expense &e) { return QVariant(formatMoney(e.amountPesewas)); },
         .right = true},
        {u"status"_s,
         QString(),
         [canVoid](const Expense &e) {
             // Voided is checked first, so a voided row shows the badge even to those who may
             // void.
             if (e.isVoided())
                 return QVariant::fromValue(CellBadge{Tone::Warning, u"Voided"_s});
             if (canVoid)
                 return QVariant::fromValue(TableLink{expenseVoidTarget(e.id), u"Void"_s});
             // An empty QVariant leaves the status cell blank for live rows seen by those who may
             // not void.
             return QVariant();
         }},
    };
}

} // namespace tamrik
