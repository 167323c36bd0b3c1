#pragma once

#include "tests/support/forwardinggateway.h"

#include <QList>
#include <QStringList>
#include <QUrlQuery>

#include <algorithm>
#include <functional>
#include <mutex>
#include <optional>

// A gateway in front of the live server for the report screens: passes on what a screen reads
// besides its list, keeps the query of every request for the list's path, and can answer those
// requests with a refusal in the server's place while a condition on their query holds.
namespace tamrik::test {

class ReadGateway
{
public:
    using Condition = std::function<bool(const QUrlQuery &)>;

    ReadGateway(const QString &target, const QByteArray &listPath)
        : m_gateway(target)
    {
        for (const QByteArray path : {"/auth/me", "/settings", "/users"})
            m_gateway.forward("GET", path);
        m_gateway.on("GET", listPath, [this](const CapturedRequest &request) {
            const QByteArray target = request.target;
            const qsizetype mark = target.indexOf('?');
            const QUrlQuery query(mark < 0 ? QString() : QString::fromUtf8(target.mid(mark + 1)));
            std::lock_guard lock(m_mutex);
            m_queries.append(query);
            if (m_refusal && m_refuseWhen(query))
                return *m_refusal;
            return m_gateway.pass(request);
        });
    }

    QString baseUrl() const { return m_gateway.baseUrl(); }

    // Refuses the list's requests whose query meets the condition, until allow().
    void refuse(
        const QByteArray &body, Condition when = [](const QUrlQuery &) { return true; })
    {
        std::lock_guard lock(m_mutex);
        m_refusal = CannedAnswer(500, body);
        m_refuseWhen = std::move(when);
    }
    void allow()
    {
        std::lock_guard lock(m_mutex);
        m_refusal.reset();
    }

    QList<QUrlQuery> queries() const
    {
        std::lock_guard lock(m_mutex);
        return m_queries;
    }
    // Whether any request so far had a query meeting the condition. Requests travel on several
    // connections at once, so the one received last need not be the one sent last.
    bool asked(const Condition &condition) const
    {
        std::lock_guard lock(m_mutex);
        return std::ranges::any_of(m_queries, condition);
    }
    // Whether any request had every one of the name=value pairs.
    bool askedFor(const QStringList &pairs) const
    {
        return asked([&pairs](const QUrlQuery &query) {
            return std::ranges::all_of(pairs, [&query](const QString &pair) {
                const qsizetype mark = pair.indexOf(u'=');
                return query.hasQueryItem(pair.left(mark))
                       && query.queryItemValue(pair.left(mark)) == pair.mid(mark + 1);
            });
        });
    }
    std::optional<QUrlQuery> lastQuery() const
    {
        std::lock_guard lock(m_mutex);
        if (m_queries.isEmpty())
            return std::nullopt;
        return m_queries.constLast();
    }

private:
    ForwardingGateway m_gateway;
    mutable std::mutex m_mutex;
    QList<QUrlQuery> m_queries;
    std::optional<CannedAnswer> m_refusal;
    Condition m_refuseWhen;
};

} // namespace tamrik::test
