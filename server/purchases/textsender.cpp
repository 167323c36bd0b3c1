/*
 * OutboxTextSender writes each message to its own file in a folder; UnavailableTextSender throws
 * TextSendError on every send.
 */
#include "server/purchases/textsender.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QUuid>

namespace tamrik::server {

OutboxTextSender::OutboxTextSender(QString directory)
    : m_directory(std::move(directory))
{
    QDir().mkpath(m_directory);
}

void OutboxTextSender::send(const QString &number, const QString &text)
{
    // A UTC time to the millisecond plus a random UUID: names sort by time and two sends in one
    // millisecond still differ.
    const QString name
        = QStringLiteral("%1-%2.sms")
              .arg(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmsszzz")),
                   QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QByteArray content = ("To: " + number + "\r\n\r\n" + text).toUtf8();
    QSaveFile file(QDir(m_directory).filePath(name));
    // QSaveFile only moves the file into place on commit(), so no half-written .sms appears; any
    // failed step throws.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw TextSendError("The text message could not be written to the outbox folder.");
}

void UnavailableTextSender::send(const QString &, const QString &)
{
    throw TextSendError("Text messages are not set up on this server.");
}

} // namespace tamrik::server
