/*
 * Writes each message straight to a folder as one .eml file, named by the UTC time to the
 * millisecond plus a UUID. The content comes from formatMail with a fresh Message-ID.
 */
#include "server/mail/outboxmailer.h"

#include "server/store/storeerror.h"

#include <QDateTime>
#include <QDir>
#include <QSaveFile>
#include <QUuid>

namespace tamrik::server {

OutboxMailer::OutboxMailer(QString directory, Mailbox from)
    : m_directory(std::move(directory))
    , m_from(std::move(from))
{
    // The folder is created up front. A folder that cannot be made shows up later as a StoreError
    // from send().
    QDir().mkpath(m_directory);
}

std::optional<qint64> OutboxMailer::send(const MailMessage &message)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString name = QStringLiteral("%1-%2.eml")
                             .arg(now.toString(QStringLiteral("yyyyMMdd-HHmmsszzz")),
                                  QUuid::createUuid().toString(QUuid::WithoutBraces));
    const QByteArray content = formatMail(m_from, message, now, newMessageId(m_from));

    QSaveFile file(QDir(m_directory).filePath(name));
    // QSaveFile writes to a temporary file and puts it under the final name only on commit, so no
    // partial .eml appears. A short write or a failed commit throws StoreError, not MailError.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        throw StoreError("The e-mail could not be written to the outbox folder.");
    return std::nullopt;
}

} // namespace tamrik::server
