#pragma once

#include "core/api/querystring.h"
#include "core/formats.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The customer register's texts and pure pieces: the list query, the balance filter and the
// account column. The page assembles them with the list widgets.
namespace tamrik {

enum class BalanceFilter { Everyone, OnlyOwing };

// "Everyone" (value "") then "Only those who still owe" (value "true", the withBalanceOnly sent).
QList<LabelOption> balanceFilterOptions();
BalanceFilter balanceFilterOf(const QString &value);

inline constexpr int kCustomerPageSize = 25;
// The export asks for every matching customer at once.
inline constexpr int kCustomerExportPageSize = 100000;

// GET /parties: search, withBalanceOnly only when filtering (unsettled accounts either way),
// page and pageSize 25. An empty search is left out of the address.
QueryParams customerListQuery(const QString &search, BalanceFilter filter, int page);
QueryParams customerExportQuery(const QString &search, BalanceFilter filter);

// The "Account (GH₵)" cell: "Settled" muted at 0, "We owe 1,250.00" in the warning colour when
// the business owes the customer, "They owe 300.00" in the plain colour when the customer owes.
enum class AccountTone { Muted, Warning, Plain };

struct AccountCell
{
    QString text;
    AccountTone tone = AccountTone::Plain;

    friend bool operator==(const AccountCell &, const AccountCell &) = default;
};

AccountCell accountCell(qint64 balancePesewas);

// A contact value of the register, or "—" when empty.
QString valueOrDash(const QString &value);

// The customer's page, opened by a row or the number link.
QString customerPath(qint64 id);
// The address the frame's "New customer" command opens.
inline constexpr QStringView kNewCustomerQueryKey = u"new";

inline constexpr QStringView kCustomersTitle = u"Customers";
inline constexpr QStringView kAddCustomerLabel = u"Add customer";
inline constexpr QStringView kCustomerDirectoryTitle = u"Customer directory";
inline constexpr QStringView kCustomerDirectoryDescription
    = u"Everyone who brings gold to the company, and where each account stands";
inline constexpr QStringView kCustomerSearchPlaceholder = u"Search name, number or phone";
inline constexpr QStringView kBalanceFilterLabel = u"Balance";
inline constexpr QStringView kNoCustomersMatch = u"No one matches.";
inline constexpr QStringView kCustomersExportFile = u"customers.csv";

// The export's header row in order.
QStringList customerExportHeaders();

} // namespace tamrik
