/*
 * Builds the GET /register query from the register's filters. A shared helper adds the optional
 * filters, the sort taken from transactionOrders and the paging. The list query and the export
 * query differ only in the page and the page size.
 */
#include "reports/transactionfilters.h"

#include "core/lists/periodrange.h"

using namespace Qt::StringLiterals;

namespace tamrik {

const QList<TransactionOrder> &transactionOrders()
{
    // The static list is built on first use, and the same list is returned every time after that.
    static const QList<TransactionOrder> orders{
        {u"Newest first"_s, u"date"_s, u"desc"_s},
        {u"Oldest first"_s, u"date"_s, u"asc"_s},
        {u"Largest first"_s, u"amount"_s, u"desc"_s},
        {u"Smallest first"_s, u"amount"_s, u"asc"_s},
    };
    return orders;
}

namespace {

QueryParams
pagedQuery(const TransactionFilters &filters, const QString &today, int page, int pageSize)
{
    QueryParams query;
    // A search of only spaces is left out entirely.
    if (const QString search = filters.search.trimmed(); !search.isEmpty())
        query.set(u"search"_s, search);
    // When periodRange gives no range for the period, neither from nor to is sent.
    if (const std::optional<DateRange> range = periodRange(filters.period, today)) {
        query.set(u"from"_s, range->from);
        query.set(u"to"_s, range->to);
    }
    if (!filters.kind.isEmpty())
        query.set(u"kind"_s, filters.kind);
    // A karat of 0 counts as any karat and is left out, the same as none.
    if (filters.karat && *filters.karat != 0)
        query.set(u"karat"_s, *filters.karat);
    if (filters.createdBy)
        query.set(u"createdById"_s, *filters.createdBy);
    // includeUndone is sent even when it is true.
    query.set(u"includeUndone"_s, filters.includeUndone);
    const QList<TransactionOrder> &orders = transactionOrders();
    // An order index outside the list falls back to the first entry; order 7, for example, becomes
    // date desc.
    const TransactionOrder &order = orders.value(filters.order, orders.first());
    query.set(u"sortBy"_s, order.sortBy);
    query.set(u"order"_s, order.order);
    query.set(u"page"_s, page);
    query.set(u"pageSize"_s, pageSize);
    return query;
}

} // namespace

QueryParams transactionListQuery(const TransactionFilters &filters, const QString &today, int page)
{
    return pagedQuery(filters, today, page, kTransactionPageSize);
}

QueryParams transactionExportQuery(const TransactionFilters &filters, const QString &today)
{
    // The export always asks for page 1 with the very large export page size, not the list's 25.
    return pagedQuery(filters, today, 1, kTransactionExportPageSize);
}

} // namespace tamrik
