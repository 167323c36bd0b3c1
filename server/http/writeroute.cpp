/*
 * Runs one write for a route. It is set up with the constructor, optionally once() and onPath(),
 * and then run() is called. run() passes the signed-in caller to the write, appends each returned
 * activity to the audit log and returns the answer. With once() this goes through Idempotency
 * under the action and the compared body; otherwise it runs in a database transaction that first
 * locks the caller's company.
 */
#include "server/http/writeroute.h"

#include "server/audit/auditlog.h"
#include "server/servercontext.h"
#include "server/store/database.h"

namespace tamrik::server {

// Keeps a reference to request, so the request must outlive this object. The compared body starts
// as a copy of the request body.
WriteRoute::WriteRoute(ServerContext &context, const ApiRequest &request)
    : m_context(context)
    , m_request(request)
    , m_repeatedBody(request.body)
{}

WriteRoute &WriteRoute::once(const QString &action, RequestIdRule rule)
{
    m_onceAction = action;
    m_rule = rule;
    return *this;
}

WriteRoute &WriteRoute::onPath(const QString &key)
{
    // Overwrites any body field of the same key with the path's id, so one requestId sent to two
    // different records does not count as the same request.
    m_repeatedBody.insert(key, m_request.idArg());
    return *this;
}

ApiResponse WriteRoute::run(const std::function<Written(const Caller &caller)> &write) const
{
    const Caller &caller = m_request.user();
    const auto recordAndLog = [&] {
        const Written written = write(caller);
        for (const Activity &activity : written.activities)
            m_context.audit.append(
                caller, activity.action, activity.entityType, activity.entityId, activity.summary);
        return written.answer;
    };
    if (m_onceAction)
        return Idempotency(m_context.db, m_context.clock)
            .once(caller, *m_onceAction, m_repeatedBody, m_rule, recordAndLog);
    // The company lock is taken before the write, so the write and its audit entries commit
    // together or not at all.
    return m_context.db.transaction([&] {
        m_context.db.lockCompany(caller.companyId);
        return recordAndLog();
    });
}

} // namespace tamrik::server
