#pragma once

#include "core/fielderrors.h"
#include "customers/accountwords.h"
#include "customers/types.h"

#include <QString>
#include <QStringView>

#include <optional>

// The money dialog as plain data and pure rules: the dialog keeps a MoneyDraft, shows the
// messages of validate() under the fields and sends requestOf().
namespace tamrik {

struct MoneyDraft
{
    std::optional<qint64> partyId;
    MoneyDirection direction = MoneyDirection::ToCustomer;
    std::optional<qint64> amountPesewas; // as typed; none while empty or unreadable
    QString date;                        // YYYY-MM-DD
    QString method = QStringLiteral("cash");
    QString notes;

    friend bool operator==(const MoneyDraft &, const MoneyDraft &) = default;
};

// A fresh opening: no customer unless one is given, paying the customer, cash, dated today.
MoneyDraft newMoneyDraft(std::optional<qint64> partyId, const QString &today);

// "Enter an amount" unless above 0, "Enter the date" when empty.
FieldErrors validate(const MoneyDraft &draft);
// A customer is chosen and the amount is above 0.
bool canRecord(const MoneyDraft &draft);

// The body of POST /parties/payments; only for a draft that can be recorded.
PaymentRequest requestOf(const MoneyDraft &draft, const QString &requestId);

// "Money · Ama Boateng", or "Money to or from a customer" with no customer.
QString moneyDialogTitle(const QString &customerName);
// What the dialog explains, by whether the role may hand over advances (trade).
QString moneyDialogText(bool canTrade);
// "Paid by" when paying the customer, "Received by" when the customer pays.
QString methodFieldLabel(MoneyDirection direction);
// "Pay GH₵ 50.00" or "Receive GH₵ 50.00"; the amount reads 0.00 while none is typed.
QString recordButtonText(MoneyDirection direction, std::optional<qint64> amountPesewas);

inline constexpr QStringView kRecordedNotice = u"Recorded";
inline constexpr QStringView kRecordingLabel = u"Recording\u2026";
inline constexpr QStringView kWhichWayLabel = u"Which way";
inline constexpr QStringView kPayTheCustomer = u"Pay the customer";
inline constexpr QStringView kCustomerPaysUs = u"Customer pays us";
inline constexpr QStringView kAccountNowLabel = u"Account now";
inline constexpr QStringView kAfterThisLabel = u"After this";
inline constexpr QStringView kNoCustomersYet
    = u"No one registered yet \u2014 add them under Customers";

} // namespace tamrik
