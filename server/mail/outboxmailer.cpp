#include "server/mail/outboxmailer.h"

#include "server/store/storeerror.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QUuid>

namespace tamrik {

OutboxMailer::OutboxMailer(QString directory, QString fromAddress)
    : m_directory(std::move(directory))
    , m_from(std::move(fromAddress))
{
    QDir().mkpath(m_directory);
}

void OutboxMailer::send(const MailMessage &message)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString name = QStringLiteral("%1-%2.eml")
                             .arg(now.toString(QStringLiteral("yyyyMMdd-HHmmsszzz")),
                                  QUuid::createUuid().toString(QUuid::WithoutBraces));
    QByteArray content;
    content += "From: " + m_from.toUtf8() + "\r\n";
    content += "To: " + message.to.toUtf8() + "\r\n";
    content += "Subject: =?UTF-8?B?" + message.subject.toUtf8().toBase64() + "?=\r\n";
    content += "Date: " + now.toString(Qt::RFC2822Date).toUtf8() + "\r\n";
    content += "MIME-Version: 1.0\r\n";
    content += "Content-Type: text/plain; charset=utf-8\r\n";
    content += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    content += message.body.toUtf8().replace("\n", "\r\n");

    QSaveFile file(QDir(m_directory).filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw StoreError("The e-mail could not be written to the outbox folder.");
}

} // namespace tamrik
