#pragma once

#include "core/api/querystring.h"

#include <QList>
#include <QString>

#include <optional>

// What the transactions register is narrowed and ordered by, and the queries of GET /register
// made from it.
namespace tamrik {

struct TransactionOrder
{
    QString label;
    QString sortBy; // "date" or "amount"
    QString order;  // "desc" or "asc"
};

// "Newest first" (the default), "Oldest first", "Largest first", "Smallest first".
const QList<TransactionOrder> &transactionOrders();

struct TransactionFilters
{
    QString search;
    QString period = QStringLiteral("all");
    QString kind;                    // empty for every kind
    std::optional<int> karat;        // none or 0: any karat
    std::optional<qint64> createdBy; // none for everyone
    bool includeUndone = true;
    int order = 0; // an index of transactionOrders()
};

inline constexpr int kTransactionPageSize = 25;
// The export asks for the whole filtered register at once.
inline constexpr int kTransactionExportPageSize = 100000;

// search, from and to (of the period as of today), kind, karat, createdById (each left out when
// empty), then includeUndone, sortBy and order always, then page and pageSize.
QueryParams transactionListQuery(const TransactionFilters &filters, const QString &today, int page);
// The same filters and order for page 1 of the whole register.
QueryParams transactionExportQuery(const TransactionFilters &filters, const QString &today);

} // namespace tamrik
