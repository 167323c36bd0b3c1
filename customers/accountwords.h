#pragma once

#include <QString>
#include <QStringView>

// How the customer screens put an account into words. A balance above 0 is owed by the business
// to the customer, below 0 by the customer to the business.
namespace tamrik {

// "Settled"; "We owe GH₵ 500.00"; "They owe GH₵ 100.00" (the amount without its sign).
QString balanceInWords(qint64 balancePesewas);

// "due to customer" above 0, "due from customer" below 0, "settled" at 0.
QString directionWords(qint64 balancePesewas);

// "1 lot", "3 lots": the count and the noun, with an s unless the count is 1.
QString countWithNoun(qint64 count, QStringView noun);

// Which way money moves between the business and a customer.
enum class MoneyDirection { ToCustomer, FromCustomer };

// to_customer / from_customer on the wire.
QString directionCode(MoneyDirection direction);
MoneyDirection directionOf(const QString &code);

// "Paid to customer" for to_customer, "Settled by customer" for from_customer.
QString movementLabel(const QString &directionCode);

// The account once the payment is on it: paying the customer takes it down, the customer paying
// puts it up.
qint64 balanceAfter(qint64 balancePesewas, MoneyDirection direction, qint64 amountPesewas);

} // namespace tamrik
