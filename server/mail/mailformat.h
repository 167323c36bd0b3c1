#pragma once

#include "server/mail/mailsender.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace tamrik::server {

// One sender as written in From: an optional display name and an address.
struct Mailbox
{
    QString name;
    QString address;

    // "NAME <ADDRESS>" or "ADDRESS"; throws std::invalid_argument for anything else.
    static Mailbox parse(const QString &text);
    QByteArray header() const;
    QString domain() const;
};

// The trimmed address when it is one mailbox fit for a header and the SMTP envelope: no spaces,
// line breaks, angle brackets, commas or quotes that could add recipients, headers or commands.
// Throws a permanent MailError otherwise.
QString usableAddress(const QString &address);

// A fresh Message-ID in the sender's domain, "<…@domain>".
QString newMessageId(const Mailbox &from);

// One message as RFC 5322 text with CRLF line ends: headers, a blank line, the UTF-8 body. Only
// the checked recipient address goes into a header as it is; the subject is always encoded, so
// no text of a person, customer or company can start a header line.
QByteArray formatMail(const Mailbox &from,
                      const MailMessage &message,
                      const QDateTime &date,
                      const QString &messageId);

} // namespace tamrik::server
