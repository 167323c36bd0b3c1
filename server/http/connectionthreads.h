#pragma once

#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace tamrik::server {

// The HTTP server's threads: each open connection is served on a thread of its own, started when
// every thread is busy, up to a ceiling, and ended after a while without work. A fixed pool lets a
// handful of idle or slowly sending connections hold every thread while other requests wait;
// here they hold only their own.
class ConnectionThreads final : public httplib::TaskQueue
{
public:
    static constexpr int kMostThreads = 256;
    static constexpr std::chrono::seconds kIdleEnd{30};

    ConnectionThreads() = default;
    ~ConnectionThreads() override;
    ConnectionThreads(const ConnectionThreads &) = delete;
    ConnectionThreads &operator=(const ConnectionThreads &) = delete;

    void enqueue(std::function<void()> job) override;
    // Serves what is queued, then ends every thread.
    void shutdown() override;

private:
    void work();
    // Joins the threads that ended for want of work; call with the mutex held.
    void joinEnded();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    std::list<std::thread> m_threads;
    std::vector<std::thread::id> m_ended;
    int m_waiting = 0;
    bool m_stopping = false;
};

} // namespace tamrik::server
