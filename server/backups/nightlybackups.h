#pragma once

#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace tamrik::server {

class BackupStore;

// Looks once a minute whether the nightly copy of every company is due, on a thread of its own,
// until destroyed.
class NightlyBackups
{
public:
    NightlyBackups(BackupStore &store, std::function<void(const QString &)> log);
    ~NightlyBackups();
    NightlyBackups(const NightlyBackups &) = delete;
    NightlyBackups &operator=(const NightlyBackups &) = delete;

private:
    void loop();

    BackupStore &m_store;
    std::function<void(const QString &)> m_log;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace tamrik::server
