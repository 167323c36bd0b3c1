#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tamrik::server {

class Clock;
class Database;

// One copy of a company's books in the history.
struct BackupCopy
{
    qint64 id = 0;
    qint64 startedAt = 0;
    QString kind;   // "cloud": kept on the server; "download": taken away by the company
    QString status; // "success" or "failed"
    std::optional<qint64> sizeBytes;
    QString error;
};

// The copies of the books kept under the data folder (DATA/backups/company-ID/), and their
// history: copies asked for, downloaded, made before a restore, and the nightly copy of every
// company.
class BackupStore
{
public:
    enum class Reason { Asked, Nightly, BeforeRestore };

    // Copy files kept per company and reason, newest first; an older copy's file is removed
    // (its line in the history stays), so the data folder cannot grow without bound.
    static constexpr int kCopiesKept = 10;

    BackupStore(Database &db, const Clock &clock, QString dataDir);

    // Writes a copy of the company's books to a file and records it; a copy that could not be
    // written is recorded as failed with its error. Removes the files of copies beyond the kept
    // number.
    BackupCopy saveCopy(qint64 companyId, Reason reason);
    void recordDownload(qint64 companyId, qint64 sizeBytes);
    // serverBackupAt, lastSuccessAt and history, as the backup screen reads them.
    QJsonObject status(qint64 companyId);
    // Once a night, from 01:00 business time: a copy of every company. Gives the number of
    // companies copied, 0 when the night's copy is already done or another server sharing the
    // database has taken it on.
    int runNightlyIfDue();

private:
    // True for the one caller that records the night first.
    bool claimNight(qint64 nightStartsAt);
    qint64 insertCopy(qint64 companyId, qint64 startedAt, const QString &kind, Reason reason);
    QString folderOf(qint64 companyId) const;
    void removeOldCopies(qint64 companyId, Reason reason);

    Database &m_db;
    const Clock &m_clock;
    QString m_dataDir;
};

} // namespace tamrik::server
