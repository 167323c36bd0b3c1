/*
 * Turns the register's search and balance filter into the list and export queries, and turns a
 * customer's balance and contact values into the texts the register shows. Both queries start from
 * the same filtered base and differ only in paging.
 */
#include "customers/customerregister.h"

using namespace Qt::StringLiterals;

namespace tamrik {

QList<LabelOption> balanceFilterOptions()
{
    // The empty value belongs to Everyone. balanceFilterOf maps anything but "true" back to
    // Everyone, so each option's value maps back to its own filter.
    return {{QString(), u"Everyone"_s}, {u"true"_s, u"Only those who still owe"_s}};
}

BalanceFilter balanceFilterOf(const QString &value)
{
    // Only the exact text "true" selects OnlyOwing; an empty, unknown or differently cased value
    // falls back to Everyone.
    return value == u"true"_s ? BalanceFilter::OnlyOwing : BalanceFilter::Everyone;
}

namespace {

QueryParams filteredQuery(const QString &search, BalanceFilter filter)
{
    // withBalanceOnly is added only for OnlyOwing and is never sent as false.
    QueryParams params{{u"search"_s, search}};
    if (filter == BalanceFilter::OnlyOwing)
        params.set(u"withBalanceOnly"_s, true);
    return params;
}

} // namespace

QueryParams customerListQuery(const QString &search, BalanceFilter filter, int page)
{
    return filteredQuery(search, filter).set(u"page"_s, page).set(u"pageSize"_s, kCustomerPageSize);
}

QueryParams customerExportQuery(const QString &search, BalanceFilter filter)
{
    // Page 1 with the export page size asks for every match in one response.
    return filteredQuery(search, filter)
        .set(u"page"_s, 1)
        .set(u"pageSize"_s, kCustomerExportPageSize);
}

AccountCell accountCell(qint64 balancePesewas)
{
    // Positive means the business owes the customer. For -30000 the cell reads "They owe " plus
    // formatAmount(30000): the sign is dropped because the wording carries the direction.
    if (balancePesewas == 0)
        return {u"Settled"_s, AccountTone::Muted};
    if (balancePesewas > 0)
        return {u"We owe "_s + formatAmount(balancePesewas), AccountTone::Warning};
    return {u"They owe "_s + formatAmount(-balancePesewas), AccountTone::Plain};
}

QString valueOrDash(const QString &value)
{
    // A whitespace-only value counts as empty, but a non-empty value is returned as it came,
    // untrimmed.
    return value.trimmed().isEmpty() ? u"\u2014"_s : value;
}

QString customerPath(qint64 id)
{
    return u"/customers/"_s + QString::number(id);
}

QStringList customerExportHeaders()
{
    return {u"Customer no."_s,
            u"Name"_s,
            u"Phone"_s,
            u"Location"_s,
            u"Email"_s,
            u"Gold supplied (GHS)"_s,
            u"Paid (GHS)"_s,
            u"Balance (GHS)"_s,
            u"Lots"_s};
}

} // namespace tamrik
