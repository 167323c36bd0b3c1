/*
 * Holds the fixed list of money register kinds, each a code with a label and an icon name. It also
 * gives the lookups the register's rows use: a kind by its code, the page a row links to, and
 * whether a row shows as money in. The kinds list is built once and shared by all callers.
 */
#include "money/companyregister.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamrik {

const QList<RegisterKind> &registerKinds()
{
    static const QList<RegisterKind> kinds{
        {u"gold_purchase"_s, u"Gold purchased"_s, u"coins"_s},
        {u"customer_payment"_s, u"Customer money"_s, u"hand-coins"_s},
        {u"staff_money"_s, u"Staff money"_s, u"wallet"_s},
        {u"gold_delivery"_s, u"Gold delivered"_s, u"truck"_s},
        {u"aggregator_payment"_s, u"Aggregator money"_s, u"arrow-down-left"_s},
        {u"expense"_s, u"Expense"_s, u"receipt"_s},
    };
    return kinds;
}

std::optional<RegisterKind> registerKind(const QString &code)
{
    const QList<RegisterKind> &kinds = registerKinds();
    // Compares against each kind's code. An unknown code gives none rather than a default kind.
    const auto it = std::ranges::find(kinds, code, &RegisterKind::code);
    if (it == kinds.end())
        return std::nullopt;
    return *it;
}

std::optional<QString> registerLinkTarget(const RegisterRow &row)
{
    // A purchase receipt comes first; otherwise the customer or the aggregator page. A row lacking
    // the matching id links nowhere.
    if (row.kind == u"gold_purchase"_s && row.purchaseId)
        return u"/buy-gold/%1/receipt"_s.arg(*row.purchaseId);
    if (row.counterpartyKind == u"customer"_s && row.partyId)
        return u"/customers/%1"_s.arg(*row.partyId);
    if (row.counterpartyKind == u"aggregator"_s && row.aggregatorId)
        return u"/aggregators/%1"_s.arg(*row.aggregatorId);
    return std::nullopt;
}

bool registerMoneyInToned(const RegisterRow &row)
{
    // Voided rows and reversals keep their direction but are not shown as money in.
    return row.moneyDirection == u"in"_s && !row.voided && !row.reversal;
}

} // namespace tamrik
