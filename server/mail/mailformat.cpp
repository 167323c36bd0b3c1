#include "server/mail/mailformat.h"

namespace tamrik {

QByteArray formatMail(const QString &from, const MailMessage &message, const QDateTime &date)
{
    QByteArray content;
    content += "From: " + from.toUtf8() + "\r\n";
    content += "To: " + message.to.toUtf8() + "\r\n";
    content += "Subject: =?UTF-8?B?" + message.subject.toUtf8().toBase64() + "?=\r\n";
    content += "Date: " + date.toString(Qt::RFC2822Date).toUtf8() + "\r\n";
    content += "MIME-Version: 1.0\r\n";
    content += "Content-Type: text/plain; charset=utf-8\r\n";
    content += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    content += message.body.toUtf8().replace("\r\n", "\n").replace("\n", "\r\n");
    return content;
}

} // namespace tamrik
