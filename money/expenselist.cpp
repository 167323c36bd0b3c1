/*
 * Turns the expense filters into the server's query and builds the texts a row and its void
 * confirmation show. Both queries start from filterQuery's keys. The list adds page and page size,
 * and the export adds only the large page size. withoutEmpty then drops null and empty values, so
 * equal filters give equal queries and equal cache keys.
 */
#include "money/expenselist.h"

#include "core/formats.h"
#include "core/lists/periodrange.h"
#include "core/roles.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

QueryParams filterQuery(const ExpenseFilters &filters, const QString &today)
{
    // When periodRange gives no range, from and to are set to null, and withoutEmpty later removes
    // them.
    const std::optional<DateRange> range = periodRange(filters.period, today);
    QueryParams query{
        {u"search"_s, filters.search.trimmed()},
        {u"category"_s, filters.category},
        {u"createdById"_s, filters.createdById ? QJsonValue(*filters.createdById) : QJsonValue()},
        {u"from"_s, range ? QJsonValue(range->from) : QJsonValue()},
        {u"to"_s, range ? QJsonValue(range->to) : QJsonValue()}};
    return query;
}

// A key's own value where the wire asks for one: null and empty values stay out of the address
// and out of the cache key.
QueryParams withoutEmpty(const QueryParams &query)
{
    QueryParams kept;
    for (const auto &[name, value] : query.entries()) {
        // A 0, false or non-empty value is kept; only null, undefined and empty strings are
        // dropped.
        if (value.isNull() || value.isUndefined()
            || (value.isString() && value.toString().isEmpty()))
            continue;
        kept.set(name, value);
    }
    return kept;
}

} // namespace

QueryParams expenseListQuery(const ExpenseFilters &filters, const QString &today, int page)
{
    QueryParams query = filterQuery(filters, today);
    // page is a number, so withoutEmpty keeps it, page 1 included.
    query.set(u"page"_s, page);
    query.set(u"pageSize"_s, kExpensePageSize);
    return withoutEmpty(query);
}

QueryParams expenseExportQuery(const ExpenseFilters &filters, const QString &today)
{
    QueryParams query = filterQuery(filters, today);
    query.set(u"pageSize"_s, kExpenseExportPageSize);
    return withoutEmpty(query);
}

QString paidFromText(const Expense &expense)
{
    // Any paidFrom other than "staff", including an empty one, reads as the vault.
    if (expense.paidFrom == u"staff"_s)
        return expense.createdByName + u"'s money"_s;
    return u"Vault"_s;
}

QString categoryLabel(const QString &category)
{
    return labelOf(expenseCategoryLabels(), category).value_or(humanize(category));
}

QString voidExpenseTitle(const Expense &expense)
{
    // A blank or whitespace description gives "Void this expense?". Otherwise the description is
    // used untrimmed.
    const QString what
        = expense.description.trimmed().isEmpty() ? u"this expense"_s : expense.description;
    return u"Void "_s + what + u"?"_s;
}

QString voidExpenseDescription(const Expense &expense)
{
    // Uses the same staff-or-vault test as paidFromText, but with a lower-case "the vault" so it
    // reads well in the middle of the sentence.
    const QString where
        = expense.paidFrom == u"staff"_s ? expense.createdByName + u"'s money"_s : u"the vault"_s;
    return formatMoney(expense.amountPesewas) + u" goes back to "_s + where
           + u". The expense stays on the list, marked void."_s;
}

} // namespace tamrik
