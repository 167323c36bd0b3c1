#pragma once

#include <QString>

#include <mutex>

namespace tamrik {

// The client's own record of what went wrong: a text file in the user's data folder that rolls
// over to tamrik.log.1 … .3 when it grows past kMaxBytes. Safe to write from any thread.
class DiagnosticLog
{
public:
    static constexpr qint64 kMaxBytes = 1024 * 1024;
    static constexpr int kKeptFiles = 3;

    explicit DiagnosticLog(QString filePath = defaultPath());

    // <data folder>/logs/tamrik.log
    static QString defaultPath();
    const QString &filePath() const { return m_filePath; }

    // One entry, headed by the current moment in UTC. Failures to write are ignored.
    void write(const QString &entry);

private:
    void rollOver();

    QString m_filePath;
    std::mutex m_mutex;
};

} // namespace tamrik
