#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tamrik::server {

// The receipt in words, as the customer gets it by WhatsApp, text message or e-mail: the lot,
// its value, what was paid and where the account stands after it.
QString receiptText(const QJsonObject &purchase, const QString &businessName);

// A phone number as WhatsApp and the text gateway take it: digits only, with a Ghana number
// written 0XXXXXXXXX turned into 233XXXXXXXXX; none when it holds too few digits.
std::optional<QString> internationalNumber(const QString &phone);

// https://wa.me/<number>?text=… with the text encoded.
QString whatsappLink(const QString &number, const QString &text);

} // namespace tamrik::server
