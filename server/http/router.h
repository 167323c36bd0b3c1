#pragma once

#include "server/access/routeaccess.h"
#include "server/http/apirequest.h"
#include "server/http/apiresponse.h"

#include <QList>
#include <QRegularExpression>

#include <functional>

namespace tamrik::server {

// The endpoint table: every route names its method, path pattern, who may call it and its body
// limit. dispatch() is the one place that authenticates, checks access, reads and parses bodies
// and turns every failure into a status with the error body. Who is calling is settled from the
// headers before a byte of the body is read.
class Router
{
public:
    using Handler = std::function<ApiResponse(ApiRequest &)>;
    using Authenticate = std::function<std::optional<Caller>(const QString &accessToken)>;
    using Logger = std::function<void(const QString &line)>;
    // Fills request.rawBody from the connection once the caller is admitted; throws
    // HttpError::tooLarge() rather than read more than limit bytes.
    using BodyReader = std::function<void(ApiRequest &request, qint64 limit)>;

    static constexpr qint64 kDefaultBodyLimit = 1024 * 1024;
    static constexpr qint64 kLargestBodyLimit = 64 * 1024 * 1024;

    // pattern is a regular expression over the whole path; its groups become pathArgs.
    void add(const QString &method,
             const QString &pattern,
             RouteAccess access,
             Handler handler,
             qint64 bodyLimit = kDefaultBodyLimit);
    // A handler that takes the server's context first.
    template<typename Context>
    void add(const char *method,
             const char *pattern,
             RouteAccess access,
             Context &context,
             ApiResponse (*handler)(Context &, ApiRequest &),
             qint64 bodyLimit = kDefaultBodyLimit)
    {
        add(
            QString::fromLatin1(method),
            QString::fromLatin1(pattern),
            std::move(access),
            [&context, handler](ApiRequest &request) { return handler(context, request); },
            bodyLimit);
    }
    void setAuthenticator(Authenticate authenticate) { m_authenticate = std::move(authenticate); }
    void setLogger(Logger logger) { m_logger = std::move(logger); }

    // For a request whose body has been read already.
    ApiResponse dispatch(ApiRequest &request) const;
    ApiResponse dispatch(ApiRequest &request, const BodyReader &readBody) const;

private:
    struct Route
    {
        QString method;
        QRegularExpression pattern;
        RouteAccess access;
        Handler handler;
        qint64 bodyLimit;
    };

    ApiResponse handle(ApiRequest &request, const BodyReader &readBody) const;
    const Route *match(ApiRequest &request) const;
    void admit(const Route &route, ApiRequest &request) const;

    QList<Route> m_routes;
    Authenticate m_authenticate;
    Logger m_logger;
};

} // namespace tamrik::server
