/*
 * Runs a thread that, once a minute, asks BackupStore whether the nightly copy is due, logging how
 * many companies were copied or why it failed. The destructor sets m_stopping and wakes the
 * thread, so shutdown does not wait for the minute to end.
 */
#include "server/backups/nightlybackups.h"

#include "server/backups/backupstore.h"

#include <chrono>

namespace tamrik::server {

// m_thread is declared last, so the store, log, mutex and flag exist before loop() starts.
NightlyBackups::NightlyBackups(BackupStore &store, std::function<void(const QString &)> log)
    : m_store(store)
    , m_log(std::move(log))
    , m_thread([this] { loop(); })
{}

NightlyBackups::~NightlyBackups()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void NightlyBackups::loop()
{
    std::unique_lock lock(m_mutex);
    while (!m_wake.wait_for(lock, std::chrono::minutes(1), [this] { return m_stopping; })) {
        // The lock is released during the copy, so the destructor can set m_stopping meanwhile; it
        // still waits at join until the copy ends.
        lock.unlock();
        try {
            if (const int copied = m_store.runNightlyIfDue(); copied > 0)
                m_log(QStringLiteral("Nightly backup: copied %1 companies").arg(copied));
        } catch (const std::exception &error) {
            m_log(QStringLiteral("Nightly backup failed: %1").arg(QString::fromUtf8(error.what())));
        }
        lock.lock();
    }
}

} // namespace tamrik::server
