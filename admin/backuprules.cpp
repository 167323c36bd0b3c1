/*
 * Produces the backup screen's display texts and reads a chosen backup file for its confirmation.
 * backupFileDetails parses the file text as JSON and picks out two strings. restoreTitle and
 * restoreText turn those into the confirmation wording. The other functions format copy sizes,
 * copy types and notices.
 */
#include "admin/backuprules.h"

#include "core/formats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tamrik {

namespace {

constexpr qint64 kBytesPerKilobyte = 1024;

std::optional<QString> textOf(const QJsonValue &value)
{
    // Anything other than a JSON string, including a missing key, gives no value.
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

} // namespace

QString copySizeText(std::optional<qint64> sizeBytes)
{
    if (!sizeBytes)
        return QStringLiteral("\u2014");
    // Adds half a kilobyte before the integer division, so the result rounds to the nearest
    // kilobyte. For example, 1536 + 512 = 2048 gives 2, and 500 + 512 = 1012 gives 0.
    const qint64 kilobytes = (*sizeBytes + kBytesPerKilobyte / 2) / kBytesPerKilobyte;
    return formatCount(kilobytes) + QStringLiteral(" KB");
}

QString copyTypeText(const QString &kind)
{
    return kind == QLatin1String("cloud") ? QStringLiteral("Saved on server")
                                          : QStringLiteral("Downloaded");
}

BackupFileDetails backupFileDetails(const QString &content)
{
    // Text that is not a JSON object gives an empty object, so both details come out empty instead
    // of failing.
    const QJsonObject file = QJsonDocument::fromJson(content.toUtf8()).object();
    // If data or companies is missing, or the array is empty, at(0) is undefined and the name
    // reads as absent.
    const QJsonValue firstCompany = file.value(QLatin1String("data"))
                                        .toObject()
                                        .value(QLatin1String("companies"))
                                        .toArray()
                                        .at(0);
    return {textOf(file.value(QLatin1String("exportedAt"))),
            textOf(firstCompany.toObject().value(QLatin1String("name")))};
}

QString restoreTitle(const BackupFileDetails &details)
{
    // Without a readable export moment, the title names no date.
    if (!details.exportedAt)
        return QStringLiteral("Restore the books from this file?");
    return QStringLiteral("Restore the books from ") + formatDateTime(*details.exportedAt)
           + QStringLiteral("?");
}

QString restoreText(const BackupFileDetails &details)
{
    // Without a company name, the description starts straight with the warning.
    const QString owner = details.companyName ? QStringLiteral("This file is ")
                                                    + *details.companyName + QStringLiteral("'s. ")
                                              : QString();
    return owner
           + QStringLiteral(
               "Everything recorded since the file was made is replaced by what is in it. A copy "
               "of the books as they are now is saved on the server first, so this can be undone "
               "by restoring that copy. People, computers and the activity log are not changed.");
}

QString restoredNotice(const QString &restoredFrom)
{
    return QStringLiteral("Books restored from ") + formatDateTime(restoredFrom)
           + QStringLiteral(". What was there before is saved under Saved copies.");
}

QString savedFileNotice(const QString &filename)
{
    return QStringLiteral("Saved ") + filename;
}

} // namespace tamrik
