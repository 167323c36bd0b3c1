#pragma once

#include "server/mail/mailsender.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tamrik {

// One message as RFC 5322 text with CRLF line ends: headers, a blank line, the UTF-8 body.
QByteArray formatMail(const QString &from, const MailMessage &message, const QDateTime &date);

} // namespace tamrik
