#pragma once

#include "server/audit/activity.h"
#include "server/books/idempotency.h"
#include "server/http/apirequest.h"
#include "server/http/apiresponse.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace tamrik::server {

struct ServerContext;

// What a write's domain call hands back: the answer, and the activity entries it leaves.
struct Written
{
    ApiResponse answer;
    QList<Activity> activities;
};

// The one way a route writes: the body is read first, then the domain call runs in one
// transaction with the company locked, and its activity entries are appended in that same
// transaction. once() makes the write record at most once per requestId (see Idempotency);
// the claim is taken in the write's own transaction too.
class WriteRoute
{
public:
    WriteRoute(ServerContext &context, const ApiRequest &request);

    // Records once per requestId under action. The requestId is read from the body; a path
    // argument that picks the record is part of what counts as the same request (onPath()).
    WriteRoute &once(const QString &action, RequestIdRule rule = RequestIdRule::Required);
    // Adds key = the first path argument to what a repeat is compared with.
    WriteRoute &onPath(const QString &key);

    ApiResponse run(const std::function<Written(const Caller &caller)> &write) const;

private:
    ServerContext &m_context;
    const ApiRequest &m_request;
    std::optional<QString> m_onceAction;
    RequestIdRule m_rule = RequestIdRule::Required;
    QJsonObject m_repeatedBody;
};

} // namespace tamrik::server
