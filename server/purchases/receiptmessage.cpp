/*
 * Builds the plain-text receipt for a purchase record, and the chat link that sends it to a
 * customer's phone. receiptText reads the record's JSON fields, internationalNumber reduces a
 * typed phone number to digits, and whatsappLink joins the number and the percent-encoded text.
 */
#include "server/purchases/receiptmessage.h"

#include "core/formats.h"
#include "core/roles.h"
#include "trade/valuation.h"

#include <QStringList>
#include <QUrl>

namespace tamrik::server {

QString receiptText(const QJsonObject &purchase, const QString &businessName)
{
    const auto integer = [&](const char *name) {
        return purchase.value(QLatin1String(name)).toInteger();
    };
    const QJsonValue stockKarat = purchase.value(QStringLiteral("stockKarat"));
    // A null stockKarat marks unrefined gold. Otherwise the karat label names the gold.
    const QString gold = stockKarat.isNull()
                             ? QStringLiteral("unrefined gold")
                             : QStringLiteral("%1 gold").arg(karatLabel(stockKarat.toDouble()));
    const qint64 value = integer("amountPesewas");
    const qint64 paid = integer("paidPesewas");
    const qint64 balance = integer("customerBalancePesewas");
    QStringList lines;
    lines << QStringLiteral("%1 — receipt %2")
                 .arg(businessName,
                      formatReference(purchase.value(QStringLiteral("reference")).toString()));
    lines << QStringLiteral("%1: %2 of %3 from %4.")
                 .arg(formatDate(purchase.value(QStringLiteral("date")).toString()),
                      formatWeight(integer("weightMg")),
                      gold,
                      purchase.value(QStringLiteral("partyName")).toString());
    lines << QStringLiteral("Value of gold: %1.").arg(formatMoney(value));
    lines << (paid > 0 ? QStringLiteral("Paid today: %1 by %2.")
                             .arg(formatMoney(paid),
                                  methodLabel(purchase.value(QStringLiteral("method")).toString())
                                      .toLower())
                       : QStringLiteral("Nothing paid today."));
    // The unpaid part of this lot is shown only when something is left. For example, a value of
    // 10,000 with 4,000 paid shows 6,000.
    if (paid < value)
        lines
            << QStringLiteral("Left on account from this lot: %1.").arg(formatMoney(value - paid));
    // The sign of the balance picks the wording. A positive balance is what the business owes the
    // customer, and a negative one is what the customer owes, shown as a positive amount.
    if (balance == 0)
        lines << QStringLiteral("Account after this: settled in full.");
    else if (balance > 0)
        lines << QStringLiteral("Account after this: %1 owes you %2.")
                     .arg(businessName, formatMoney(balance));
    else
        lines << QStringLiteral("Account after this: you owe %1 %2.")
                     .arg(businessName, formatMoney(-balance));
    return lines.join(QLatin1Char('\n'));
}

std::optional<QString> internationalNumber(const QString &phone)
{
    QString digits;
    for (const QChar c : phone) {
        if (c.isDigit())
            digits.append(c);
    }
    // A ten-digit number starting with 0 has that 0 replaced by 233, so "024 123 4567" becomes
    // "233241234567". Numbers of any other length keep their digits as typed.
    if (digits.size() == 10 && digits.startsWith(QLatin1Char('0')))
        digits = QStringLiteral("233") + digits.mid(1);
    // Fewer than seven digits at this point gives no number.
    if (digits.size() < 7)
        return std::nullopt;
    return digits;
}

QString whatsappLink(const QString &number, const QString &text)
{
    // The text is percent-encoded so that spaces and newlines survive in the query.
    return QStringLiteral("https://wa.me/%1?text=%2")
        .arg(number, QString::fromLatin1(QUrl::toPercentEncoding(text)));
}

} // namespace tamrik::server
