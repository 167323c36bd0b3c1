/*
 * Appends timestamped UTF-8 lines to a log file and rolls it to numbered copies before it would
 * pass kMaxBytes. The mutex serializes writes from several threads.
 */
#include "core/errors/diagnosticlog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace tamrik {

DiagnosticLog::DiagnosticLog(QString filePath)
    : m_filePath(std::move(filePath))
{}

QString DiagnosticLog::defaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)
           + QStringLiteral("/logs/tamrik.log");
}

void DiagnosticLog::write(const QString &entry)
{
    const QByteArray line
        = (QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs) + u' ' + entry + u'\n')
              .toUtf8();
    std::lock_guard lock(m_mutex);
    // The folder is made on each write, so a deleted log directory comes back.
    QDir().mkpath(QFileInfo(m_filePath).absolutePath());
    if (QFileInfo(m_filePath).size() + line.size() > kMaxBytes)
        rollOver();
    QFile file(m_filePath);
    if (file.open(QIODevice::Append))
        file.write(line);
}

void DiagnosticLog::rollOver()
{
    const auto numbered = [this](int n) {
        return m_filePath + u'.' + QString::number(n);
    };
    QFile::remove(numbered(kKeptFiles));
    // Shifts .1 up towards .kKeptFiles, dropping the oldest copy; then the live file becomes .1
    // and the next write starts a fresh file.
    for (int n = kKeptFiles - 1; n >= 1; --n)
        QFile::rename(numbered(n), numbered(n + 1));
    QFile::rename(m_filePath, numbered(1));
}

} // namespace tamrik
