#include "customers/accountfigures.h"

#include "core/formats.h"
#include "customers/accountwords.h"
#include "trade/valuation.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace tamrik {

// A positive balance means the company owes and is the only case with a tone. For example, −25000
// gives "The customer owes" with formatMoney(25000), and 0 gives "Settled".
AccountFigure accountFigure(qint64 balancePesewas)
{
    if (balancePesewas == 0)
        return {u"Account"_s, u"Settled"_s, u"Gold supplied and money paid agree"_s, std::nullopt};
    if (balancePesewas > 0)
        return {u"The company owes"_s,
                formatMoney(balancePesewas),
                u"For gold already supplied"_s,
                Tone::Warning};
    return {u"The customer owes"_s,
            formatMoney(-balancePesewas),
            u"Money taken against gold still to come"_s,
            std::nullopt};
}

QList<AccountFigure> accountFigures(const CustomerAccount &account)
{
    const Customer &customer = account.customer;
    // The account card always comes first, followed by the gold, money and registration cards. The
    // gold note joins the lot count with the value of the gold.
    return {accountFigure(customer.balancePesewas),
            {u"Gold supplied"_s,
             formatWeight(account.goldWeightMg),
             countWithNoun(customer.purchaseCount, u"lot") + u" \u00B7 worth "_s
                 + formatMoney(customer.goldValuePesewas),
             std::nullopt},
            {u"Money paid out"_s,
             formatMoney(customer.paidPesewas),
             u"Net of anything settled back"_s,
             std::nullopt},
            {u"Customer since"_s,
             formatDate(customer.createdAt),
             u"Registered as "_s + formatReference(customer.code),
             std::nullopt}};
}

QString customerDescription(const Customer &customer)
{
    QStringList parts;
    // Parts are trimmed, and blank or whitespace-only ones are dropped so no separator stands
    // alone. With only a code and an e-mail, the result is the reference, " · ", and then the
    // e-mail.
    for (const QString &part :
         {formatReference(customer.code), customer.phone, customer.location, customer.email}) {
        if (!part.trimmed().isEmpty())
            parts.append(part.trimmed());
    }
    return parts.join(u" \u00B7 "_s);
}

} // namespace tamrik
