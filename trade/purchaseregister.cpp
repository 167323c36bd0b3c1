/*
 * Pure helpers for the purchases register, with no widgets: query parameters for the list and the
 * export, the rate-changed check and tip, weight and karat cell texts, and the totals,
 * empty-state, receipt-path and export-header texts. The list and export queries both start from
 * filteredQuery, so they send the same search and form.
 */
#include "trade/purchaseregister.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

constexpr QStringView kDash = u"\u2014";

QueryParams filteredQuery(const QString &search, const QString &form)
{
    // The search is set even when empty. The form is added only when a filter is chosen, so
    // "Both", whose value is empty, sends no form.
    QueryParams params{{u"search"_s, search}};
    if (!form.isEmpty())
        params.set(u"form"_s, form);
    return params;
}

} // namespace

QList<LabelOption> goldFilterOptions()
{
    return {{QString(), u"Both"_s}, {u"refined"_s, u"Refined"_s}, {u"unrefined"_s, u"Unrefined"_s}};
}

QueryParams purchaseListQuery(const QString &search, const QString &form, int page)
{
    // set returns the parameters, so the page and page size chain onto the filtered query.
    return filteredQuery(search, form).set(u"page"_s, page).set(u"pageSize"_s, kPurchasePageSize);
}

QueryParams purchaseExportQuery(const QString &search, const QString &form)
{
    // The export always asks for page 1 with the export page size, so all matching purchases come
    // back in one request.
    return filteredQuery(search, form)
        .set(u"page"_s, 1)
        .set(u"pageSize"_s, kPurchaseExportPageSize);
}

bool isRateChanged(const Purchase &purchase)
{
    // A purchase with no recorded settings price never counts as changed. Only a recorded price
    // that differs from the Gold Board price does.
    return purchase.settingsPricePesewas
           && *purchase.settingsPricePesewas != purchase.goldBoardPricePesewas;
}

QString rateChangedTip(const Purchase &purchase)
{
    if (!isRateChanged(purchase))
        return {};
    return u"Changed by "_s + purchase.createdByName + u". Settings price was GH\u20B5 "_s
           + formatAmount(purchase.settingsPricePesewas);
}

QString gramsTwoDecimals(qint64 milligrams, bool grouped)
{
    // Integer division truncates toward zero, so adding 5 with the value's sign rounds halves away
    // from zero. For example, 1234565 mg gives (1234565+5)/10 = 123457 cg, shown as "1234.57", and
    // -15 mg gives (-15-5)/10 = -2 cg.
    const qint64 centigrams = (milligrams + (milligrams < 0 ? -5 : 5)) / 10;
    return grouped ? formatAmount(centigrams) : toScaledText(centigrams, 2);
}

QString readingsCell(const Purchase &purchase)
{
    if (!purchase.topMg || !purchase.bottomMg)
        return kDash.toString();
    return gramsTwoDecimals(*purchase.topMg, true) + u" / "_s
           + gramsTwoDecimals(*purchase.bottomMg, true);
}

QString karatCell(std::optional<double> karat, bool zeroIsAbsent)
{
    // With zeroIsAbsent set, 0 shows as a dash like a missing karat. Otherwise it prints "0.00".
    if (!karat || (zeroIsAbsent && *karat == 0))
        return kDash.toString();
    // Adding 0.0 turns a negative zero into positive zero, so it never prints as "-0.00".
    return QString::number(*karat + 0.0, 'f', 2);
}

QString totalsLotsText(qint64 count)
{
    // Only a count of exactly 1 takes the singular, so 0 reads "0 lots".
    return u"Totals \u00B7 "_s + formatCount(count) + (count == 1 ? u" lot"_s : u" lots"_s);
}

QString purchasesEmptyText(bool filtered)
{
    return filtered ? u"No purchases match your search."_s : u"No gold purchased yet."_s;
}

QString receiptPath(qint64 purchaseId)
{
    return u"/buy-gold/%1/receipt"_s.arg(purchaseId);
}

QStringList purchaseExportHeaders()
{
    return {u"Date"_s,
            u"Reference"_s,
            u"Customer"_s,
            u"Gold"_s,
            u"Top (g)"_s,
            u"Bottom (g)"_s,
            u"Weight (g)"_s,
            u"Assay"_s,
            u"Gold Board price (GHS)"_s,
            u"Settings price (GHS)"_s,
            u"Value (GHS)"_s,
            u"Voided"_s};
}

} // namespace tamrik
