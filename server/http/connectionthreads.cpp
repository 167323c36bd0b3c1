/*
 * Runs httplib's connection jobs on threads that grow on demand. enqueue queues a job and starts a
 * thread only when more jobs wait than there are idle threads and fewer than kMostThreads run;
 * otherwise it wakes one idle thread. Each worker takes jobs from the shared queue under m_mutex.
 * A worker idle for kIdleEnd records its id in m_ended, and the next enqueue joins it. shutdown
 * sets m_stopping and joins all threads once they have drained the queue.
 */
#include "server/http/connectionthreads.h"

#include <algorithm>

namespace tamrik::server {

ConnectionThreads::~ConnectionThreads()
{
    shutdown();
}

void ConnectionThreads::enqueue(std::function<void()> job)
{
    std::lock_guard lock(m_mutex);
    joinEnded();
    m_jobs.push_back(std::move(job));
    const auto running = std::ssize(m_threads) - std::ssize(m_ended);
    if (std::ssize(m_jobs) > m_waiting && running < kMostThreads)
        m_threads.emplace_back([this] { work(); });
    else
        m_wake.notify_one();
}

void ConnectionThreads::shutdown()
{
    std::list<std::thread> threads;
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
        m_wake.notify_all();
        threads.swap(m_threads);
        m_ended.clear();
    }
    // Outside the lock: the threads take it to finish the queue.
    for (std::thread &thread : threads)
        thread.join();
}

void ConnectionThreads::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        ++m_waiting;
        const bool woken
            = m_wake.wait_for(lock, kIdleEnd, [this] { return !m_jobs.empty() || m_stopping; });
        --m_waiting;
        // A timeout ends the thread, and so does a wake by shutdown when the queue is empty. While
        // stopping, queued jobs are still served first.
        if (!woken || m_jobs.empty())
            break;
        std::function<void()> job = std::move(m_jobs.front());
        m_jobs.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
    if (!m_stopping)
        m_ended.push_back(std::this_thread::get_id());
}

void ConnectionThreads::joinEnded()
{
    for (const std::thread::id id : m_ended) {
        const auto thread = std::ranges::find(m_threads, id, &std::thread::get_id);
        thread->join();
        m_threads.erase(thread);
    }
    m_ended.clear();
}

} // namespace tamrik::server
