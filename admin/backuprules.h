#pragma once

#include "core/busylabels.h"
#include <QString>
#include <QStringView>

#include <optional>

// The backup screen's texts as pure functions: copy sizes and types, and the restore
// confirmation, which reads two details of the chosen file and nothing else.
namespace tamrik {

// "—" without a size, else whole kilobytes rounded: 1536 bytes read "2 KB", 500 bytes "0 KB".
QString copySizeText(std::optional<qint64> sizeBytes);
// "Saved on server" for a copy kept on the server ("cloud"), else "Downloaded".
QString copyTypeText(const QString &kind);

// What the restore confirmation shows of a backup file: its exportedAt moment and the name of its
// first company, each only when the file is JSON holding it as text.
struct BackupFileDetails
{
    std::optional<QString> exportedAt;
    std::optional<QString> companyName;

    friend bool operator==(const BackupFileDetails &, const BackupFileDetails &) = default;
};
BackupFileDetails backupFileDetails(const QString &content);

QString restoreTitle(const BackupFileDetails &details);
QString restoreText(const BackupFileDetails &details);
QString restoredNotice(const QString &restoredFrom);
QString savedFileNotice(const QString &filename);

inline constexpr QStringView kBackupTitle = u"Backup";
inline constexpr QStringView kBackupSectionText
    = u"Everything is copied automatically every night on the TAMRIK server. You can also save a "
      u"copy of your company's data on the server right now, or download one to keep yourself.";
inline constexpr QStringView kSaveCopyButton = u"Save a copy now";
// Drawn after their icons.
inline constexpr QStringView kDownloadButton = u"Download a copy";
inline constexpr QStringView kRestoreButton = u"Restore from file";
inline constexpr QStringView kNightlyLabel = u"Nightly server backup";
inline constexpr QStringView kNightlyNone = u"Not yet";
inline constexpr QStringView kNightlyNote = u"The whole system, copied every night";
inline constexpr QStringView kLastCopyLabel = u"Your last saved copy";
inline constexpr QStringView kLastCopyNone = u"None yet";
inline constexpr QStringView kLastCopyNote = u"Saved on the server with Save a copy now";
inline constexpr QStringView kSavedCopiesTitle = u"Saved copies";
inline constexpr QStringView kNoCopies = u"No copies saved yet.";
inline constexpr QStringView kCopySavedNotice = u"Copy saved on the server";
inline constexpr QStringView kRestoreConfirm = u"Restore";
inline constexpr QStringView kBackupFileFilter = u"JSON files (*.json)";

} // namespace tamrik
