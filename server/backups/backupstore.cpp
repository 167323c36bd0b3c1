/*
 * Saves each company's books as JSON files under the data folder and keeps one row per copy in
 * backup_copies. saveCopy inserts the row as failed, writes the file through QSaveFile, then marks
 * it success and trims older copies of the same reason. runNightlyIfDue claims the night in
 * nightly_backup_claims so that a single claimant makes the nightly copies for all companies.
 * status reports the latest successful nightly and asked server copies and the history of the
 * other copies.
 */
#include "server/backups/backupstore.h"

#include "server/backups/booksdocument.h"
#include "server/books/businessday.h"
#include "server/clock.h"
#include "server/store/database.h"
#include "server/store/sqlrow.h"

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QSqlQuery>

namespace tamrik::server {

namespace {

constexpr qint64 kNightlyHourMs = 60 * 60 * 1000; // 01:00 business time

// These codes are stored in the reason column and in file names; the queries below compare against
// them as literal text.
QString reasonCode(BackupStore::Reason reason)
{
    switch (reason) {
    case BackupStore::Reason::Asked:
        return QStringLiteral("asked");
    case BackupStore::Reason::Nightly:
        return QStringLiteral("nightly");
    case BackupStore::Reason::BeforeRestore:
        return QStringLiteral("before_restore");
    }
    return {};
}

QJsonValue momentOrNull(const QVariant &ms)
{
    // MAX over no rows gives null, which becomes a JSON null rather than a moment at zero.
    return ms.isNull() || !ms.isValid() ? QJsonValue() : QJsonValue(isoMoment(ms.toLongLong()));
}

} // namespace

BackupStore::BackupStore(Database &db, const Clock &clock, QString dataDir)
    : m_db(db)
    , m_clock(clock)
    , m_dataDir(std::move(dataDir))
{}

qint64
BackupStore::insertCopy(qint64 companyId, qint64 startedAt, const QString &kind, Reason reason)
{
    // Each row starts as failed, so a copy cut short before its final update still reads as
    // failed.
    return m_db
        .scalar(QStringLiteral("INSERT INTO backup_copies (company_id, started_at, kind, reason, "
                               "status) VALUES (?, ?, ?, ?, 'failed') RETURNING id"),
                {companyId, startedAt, kind, reasonCode(reason)})
        .toLongLong();
}

BackupCopy BackupStore::saveCopy(qint64 companyId, Reason reason)
{
    BackupCopy copy;
    copy.startedAt = m_clock.nowMs();
    copy.kind = QStringLiteral("cloud");
    copy.id = insertCopy(companyId, copy.startedAt, copy.kind, reason);
    const QByteArray content
        = QJsonDocument(BooksDocument::exportBooks(m_db, companyId, copy.startedAt))
              .toJson(QJsonDocument::Compact);
    const QString folder = folderOf(companyId);
    // A nightly copy 42 saved at 14:07:05.123 UTC is named with the date, then
    // 140705123-nightly-42.json; the id keeps names apart within one millisecond.
    const QString name = QStringLiteral("%1-%2-%3.json")
                             .arg(QDateTime::fromMSecsSinceEpoch(copy.startedAt, Qt::UTC)
                                      .toString(QStringLiteral("yyyyMMdd-HHmmsszzz")),
                                  reasonCode(reason))
                             .arg(copy.id);
    QSaveFile file(QDir(folder).filePath(name));
    // With no data folder the check stops before mkpath, so no folder is created relative to the
    // working directory; a short write skips commit, and QSaveFile then discards its temporary
    // file rather than leaving a partial copy under the name.
    if (m_dataDir.isEmpty() || !QDir().mkpath(folder) || !file.open(QIODevice::WriteOnly)
        || file.write(content) != content.size() || !file.commit()) {
        copy.status = QStringLiteral("failed");
        copy.error
            = m_dataDir.isEmpty()
                  ? QStringLiteral("The server has no data folder.")
                  : QStringLiteral("The copy could not be written: %1").arg(file.errorString());
        m_db.exec(QStringLiteral("UPDATE backup_copies SET error = ? WHERE id = ?"),
                  {copy.error, copy.id});
        return copy;
    }
    copy.status = QStringLiteral("success");
    copy.sizeBytes = content.size();
    m_db.exec(QStringLiteral("UPDATE backup_copies SET status = 'success', size_bytes = ?, "
                             "file_name = ? WHERE id = ?"),
              {*copy.sizeBytes, name, copy.id});
    // Old copies are trimmed only after a success, so a failed save never removes an earlier good
    // copy.
    removeOldCopies(companyId, reason);
    return copy;
}

QString BackupStore::folderOf(qint64 companyId) const
{
    return QDir(m_dataDir).filePath(QStringLiteral("backups/company-%1").arg(companyId));
}

void BackupStore::removeOldCopies(qint64 companyId, Reason reason)
{
    QSqlQuery rows = m_db.exec(
        QStringLiteral("SELECT id, file_name FROM backup_copies WHERE company_id = ? AND reason = "
                       "? AND file_name IS NOT NULL ORDER BY started_at DESC, id DESC"),
        {companyId, reasonCode(reason)});
    const SqlRow copy(rows);
    QList<std::pair<qint64, QString>> older;
    // Rows come newest first; the first kCopiesKept are kept and each later one is queued. With
    // five copies and kCopiesKept at 3, the two oldest go.
    for (int kept = 0; rows.next(); ++kept) {
        if (kept >= kCopiesKept)
            older.append({copy.value("id").toLongLong(), copy.value("file_name").toString()});
    }
    const QDir folder(folderOf(companyId));
    for (const auto &[id, fileName] : older) {
        // The name is cleared when the file is gone, whether removed now or already missing, so
        // the row is not picked again; a file that could not be removed keeps its name and is
        // tried next time.
        if (QFile::remove(folder.filePath(fileName)) || !folder.exists(fileName))
            m_db.exec(QStringLiteral("UPDATE backup_copies SET file_name = NULL WHERE id = ?"),
                      {id});
    }
}

void BackupStore::recordDownload(qint64 companyId, qint64 sizeBytes)
{
    // Recorded as kind download with reason asked and no file name, so it shows in the history but
    // is never trimmed and never counts toward lastSuccessAt, which needs kind cloud.
    const qint64 id
        = insertCopy(companyId, m_clock.nowMs(), QStringLiteral("download"), Reason::Asked);
    m_db.exec(
        QStringLiteral("UPDATE backup_copies SET status = 'success', size_bytes = ? WHERE id = ?"),
        {sizeBytes, id});
}

QJsonObject BackupStore::status(qint64 companyId)
{
    const QVariant nightly = m_db.scalar(
        QStringLiteral("SELECT MAX(started_at) FROM backup_copies WHERE company_id = ? AND "
                       "reason = 'nightly' AND status = 'success'"),
        {companyId});
    const QVariant asked = m_db.scalar(
        QStringLiteral("SELECT MAX(started_at) FROM backup_copies WHERE company_id = ? AND "
                       "reason = 'asked' AND kind = 'cloud' AND status = 'success'"),
        {companyId});
    // The history leaves out nightly copies but keeps asked, before_restore and download rows,
    // failed ones included.
    QSqlQuery rows = m_db.exec(
        QStringLiteral("SELECT id, started_at, kind, status, size_bytes, error FROM backup_copies "
                       "WHERE company_id = ? AND reason <> 'nightly' ORDER BY started_at DESC, "
                       "id DESC"),
        {companyId});
    const SqlRow row(rows);
    QJsonArray history;
    while (rows.next()) {
        QJsonObject copy{
            {QStringLiteral("id"), row.value("id").toLongLong()},
            {QStringLiteral("startedAt"), isoMoment(row.value("started_at").toLongLong())},
            {QStringLiteral("kind"), row.value("kind").toString()},
            {QStringLiteral("status"), row.value("status").toString()}};
        if (!row.isNull("size_bytes"))
            copy.insert(QStringLiteral("sizeBytes"), row.value("size_bytes").toLongLong());
        if (!row.isNull("error"))
            copy.insert(QStringLiteral("error"), row.value("error").toString());
        history.append(copy);
    }
    return QJsonObject{{QStringLiteral("serverBackupAt"), momentOrNull(nightly)},
                       {QStringLiteral("lastSuccessAt"), momentOrNull(asked)},
                       {QStringLiteral("history"), history}};
}

bool BackupStore::claimNight(qint64 nightStartsAt)
{
    // With ON CONFLICT DO NOTHING, RETURNING yields a row only to the insert that created it, so
    // of several callers reaching the same night only one gets true.
    QSqlQuery claimed = m_db.exec(
        QStringLiteral("INSERT INTO nightly_backup_claims (night_starts_at, claimed_at) VALUES "
                       "(?, ?) ON CONFLICT (night_starts_at) DO NOTHING RETURNING night_starts_at"),
        {nightStartsAt, m_clock.nowMs()});
    return claimed.next();
}

int BackupStore::runNightlyIfDue()
{
    const qint64 now = m_clock.nowMs();
    // Due from one hour after the start of the current business day; before that nothing is done.
    const qint64 tonight = *dayStartMs(businessDate(now)) + kNightlyHourMs;
    if (now < tonight)
        return 0;
    const QVariant last = m_db.scalar(
        QStringLiteral("SELECT MAX(started_at) FROM backup_copies WHERE reason = 'nightly'"));
    // A nightly copy started at or after tonight means tonight is already done, and the claim
    // insert is skipped.
    if (!last.isNull() && last.isValid() && last.toLongLong() >= tonight)
        return 0;
    if (!claimNight(tonight))
        return 0;
    // Ids are read out completely before any copy is saved, so saveCopy's own statements do not
    // run while this result is still being stepped through.
    QList<qint64> companies;
    QSqlQuery rows = m_db.exec(QStringLiteral("SELECT id FROM companies ORDER BY id"));
    const SqlRow company(rows);
    while (rows.next())
        companies.append(company.value("id").toLongLong());
    for (const qint64 companyId : companies)
        saveCopy(companyId, Reason::Nightly);
    // The number of companies tried, failed copies included.
    return static_cast<int>(companies.size());
}

} // namespace tamrik::server
