/*
 * Builds the customers export as a header row, then one row per customer in the order given, with
 * money in csvMoney form and the balance keeping its sign.
 */
#include "customers/customerexport.h"

#include "core/export/csv.h"
#include "customers/customerregister.h"
#include "trade/valuation.h"

namespace tamrik {

ExportRows customerExportRows(const QList<Customer> &customers)
{
    ExportRows rows;
    ExportRow header;
    for (const QString &text : customerExportHeaders())
        header.append(text);
    rows.append(header);
    // An empty list still gives the header row alone.
    for (const Customer &customer : customers) {
        rows.append({formatReference(customer.code),
                     customer.name,
                     customer.phone,
                     customer.location,
                     customer.email,
                     csvMoney(customer.goldValuePesewas),
                     csvMoney(customer.paidPesewas),
                     csvMoney(customer.balancePesewas),
                     customer.purchaseCount});
    }
    return rows;
}

} // namespace tamrik
