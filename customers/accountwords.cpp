/*
 * Turns a signed balance in pesewas into the screen's words, maps payment directions to and from
 * their wire codes, and works out a balance once a payment is on it. Every function is a pure
 * mapping with no state beyond the two code strings.
 */
#include "customers/accountwords.h"

#include "core/formats.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

const QString kToCustomer = u"to_customer"_s;
const QString kFromCustomer = u"from_customer"_s;

} // namespace

QString balanceInWords(qint64 balancePesewas)
{
    if (balancePesewas == 0)
        return u"Settled"_s;
    if (balancePesewas > 0)
        return u"We owe "_s + formatMoney(balancePesewas);
    // The balance is negated so the amount shows without its sign, e.g. -10000 is passed to
    // formatMoney as 10000.
    return u"They owe "_s + formatMoney(-balancePesewas);
}

QString directionWords(qint64 balancePesewas)
{
    if (balancePesewas == 0)
        return u"settled"_s;
    return balancePesewas > 0 ? u"due to customer"_s : u"due from customer"_s;
}

QString countWithNoun(qint64 count, QStringView noun)
{
    // Only a count of exactly 1 drops the s, so 0 also reads as plural: "0 lots".
    return QString::number(count) + u' ' + noun.toString() + (count == 1 ? QString() : u"s"_s);
}

QString directionCode(MoneyDirection direction)
{
    return direction == MoneyDirection::ToCustomer ? kToCustomer : kFromCustomer;
}

MoneyDirection directionOf(const QString &code)
{
    // Any code other than from_customer, an empty or unknown one included, reads as ToCustomer.
    return code == kFromCustomer ? MoneyDirection::FromCustomer : MoneyDirection::ToCustomer;
}

QString movementLabel(const QString &directionCode)
{
    // The same default as directionOf: anything but from_customer is labelled as paid to the
    // customer.
    return directionCode == kFromCustomer ? u"Settled by customer"_s : u"Paid to customer"_s;
}

qint64 balanceAfter(qint64 balancePesewas, MoneyDirection direction, qint64 amountPesewas)
{
    // Example: a balance of 500 with 200 paid to the customer gives 300; with 200 paid by the
    // customer it gives 700.
    return direction == MoneyDirection::ToCustomer ? balancePesewas - amountPesewas
                                                   : balancePesewas + amountPesewas;
}

} // namespace tamrik
