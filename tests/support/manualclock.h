#pragma once

#include "host/clock.h"

#include <QObject>
#include <QPointer>

#include <algorithm>
#include <vector>

// A clock that only moves when the test advances it; due actions run in time order.
class ManualClock final : public tamrik::Clock
{
public:
    qint64 elapsedMs() const override { return m_now; }

    void callAfter(qint64 ms, QObject *context, std::function<void()> action) override
    {
        m_pending.push_back({m_now + ms, m_nextOrder++, context, std::move(action)});
    }

    // Runs everything due within the next ms, including actions scheduled meanwhile.
    void advance(qint64 ms)
    {
        const qint64 target = m_now + ms;
        for (;;) {
            const auto next = std::min_element(
                m_pending.begin(), m_pending.end(), [](const Pending &a, const Pending &b) {
                    return std::pair(a.due, a.order) < std::pair(b.due, b.order);
                });
            if (next == m_pending.end() || next->due > target)
                break;
            Pending due = std::move(*next);
            m_pending.erase(next);
            m_now = due.due;
            if (due.context)
                due.action();
        }
        m_now = target;
    }

    // Actions waiting for their time whose context still lives.
    int pendingCount() const
    {
        return int(std::count_if(m_pending.begin(), m_pending.end(), [](const Pending &pending) {
            return !pending.context.isNull();
        }));
    }

private:
    struct Pending
    {
        qint64 due;
        quint64 order;
        QPointer<QObject> context;
        std::function<void()> action;
    };

    qint64 m_now = 0;
    quint64 m_nextOrder = 0;
    std::vector<Pending> m_pending;
};
