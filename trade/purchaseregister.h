#pragma once

#include "core/api/querystring.h"
#include "core/formats.h"
#include "trade/types.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The gold purchases register's texts and pure pieces: the list query, the "Gold" filter, the
// cells of the readings and the rate, and the totals bar. The page assembles them with the list
// widgets.
namespace tamrik {

// "Both" (value "", no filter), "Refined", "Unrefined"; the value is the form sent.
QList<LabelOption> goldFilterOptions();

inline constexpr int kPurchasePageSize = 25;
// The export asks for every matching purchase at once.
inline constexpr int kPurchaseExportPageSize = 100000;

// GET /purchases: search, form only when filtering, page and pageSize 25. An empty search is left
// out of the address.
QueryParams purchaseListQuery(const QString &search, const QString &form, int page);
QueryParams purchaseExportQuery(const QString &search, const QString &form);

// Priced at a rate other than the settings rate of the time.
bool isRateChanged(const Purchase &purchase);
// "Changed by Kofi. Settings price was GH₵ 15,000.00"; empty when the rate was not changed.
QString rateChangedTip(const Purchase &purchase);

// Grams with exactly two decimals, halves away from zero: "1,234.57" grouped, "1234.57" not.
QString gramsTwoDecimals(qint64 milligrams, bool grouped);
// "25.40 / 1.40", or "—" unless both readings are present.
QString readingsCell(const Purchase &purchase);
// A karat with two decimals, or "—" when absent (and, for the assay, when 0).
QString karatCell(std::optional<double> karat, bool zeroIsAbsent);

// "Totals · 3 lots", "Totals · 1 lot".
QString totalsLotsText(qint64 count);
// "No purchases match your search." with a search or filter set, else "No gold purchased yet."
QString purchasesEmptyText(bool filtered);

QString receiptPath(qint64 purchaseId);

inline constexpr QStringView kSalesTitle = u"Sales and Payments";
inline constexpr QStringView kSalesDescription
    = u"Every lot purchased from a customer, and what has been paid against it";
inline constexpr QStringView kCreditorsLabel = u"Creditors";
inline constexpr QStringView kDebtorsLabel = u"Debtors";
inline constexpr QStringView kPurchasesTitle = u"Gold purchases";
inline constexpr QStringView kPurchasesDescription
    = u"Every lot purchased from a customer, with the readings and the rate it was priced at.";
inline constexpr QStringView kPurchaseSearchPlaceholder = u"Search purchases";
inline constexpr QStringView kGoldFilterLabel = u"Gold";
inline constexpr QStringView kPurchasesExportFile = u"gold-purchases.csv";
inline constexpr QStringView kVoidedLabel = u"Voided";
inline constexpr QStringView kVoidLabel = u"Void";
inline constexpr QStringView kReceiptLabel = u"Receipt";
inline constexpr QStringView kVoidedLotsLeftOut = u"Voided lots left out";

// The export's header row in order.
QStringList purchaseExportHeaders();

} // namespace tamrik
