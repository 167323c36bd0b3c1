/*
 * Routes each HTTP request to the first added route whose method and whole-path pattern match,
 * with the pattern's groups as path arguments. dispatch() goes through handle(): match, then
 * admit() authenticates from the Authorization header and checks the role, and only then is the
 * body read under the route's limit, parsed as a JSON object and passed to the handler. An
 * HttpError thrown anywhere becomes its own status and body. Any other exception is logged, when a
 * logger is set, and answered as an internal error.
 */
#include "server/http/router.h"

#include "server/http/httperror.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <exception>

namespace tamrik::server {

void Router::add(const QString &method,
                 const QString &pattern,
                 RouteAccess access,
                 Handler handler,
                 qint64 bodyLimit)
{
    // anchoredPattern makes the pattern match the whole path, so "/items/(\d+)" takes "/items/42"
    // but not "/items/42/x". Routes are kept in the order added, and match() takes the first that
    // fits.
    m_routes.append(Route{method,
                          QRegularExpression(QRegularExpression::anchoredPattern(pattern)),
                          std::move(access),
                          std::move(handler),
                          bodyLimit});
}

const Router::Route *Router::match(ApiRequest &request) const
{
    for (const Route &route : m_routes) {
        // The method is compared exactly. A path that fits only under another method ends as
        // notFound.
        if (route.method != request.method)
            continue;
        const QRegularExpressionMatch found = route.pattern.match(request.path);
        if (!found.hasMatch())
            continue;
        // Group 0 is the whole match, so mid(1) keeps only the groups: "/items/(\d+)" on
        // "/items/42" gives pathArgs ["42"].
        request.pathArgs = found.capturedTexts().mid(1);
        return &route;
    }
    return nullptr;
}

ApiResponse Router::dispatch(ApiRequest &request) const
{
    // Reads nothing; it only checks a rawBody that is already filled against the route's limit.
    return dispatch(request, [](ApiRequest &read, qint64 limit) {
        if (read.rawBody.size() > limit)
            throw HttpError::tooLarge();
    });
}

ApiResponse Router::dispatch(ApiRequest &request, const BodyReader &readBody) const
{
    // HttpError is caught first so its own status survives. The other two cases fall through to
    // the same internal-error answer, one logging the exception's text and one logging without it.
    try {
        return handle(request, readBody);
    } catch (const HttpError &error) {
        return ApiResponse::json(error.body(), error.status());
    } catch (const std::exception &error) {
        if (m_logger)
            m_logger(QStringLiteral("error: %1 %2 failed: %3")
                         .arg(request.method, request.path, QString::fromUtf8(error.what())));
    } catch (...) {
        if (m_logger)
            m_logger(QStringLiteral("error: %1 %2 failed").arg(request.method, request.path));
    }
    const HttpError internal = HttpError::internal();
    return ApiResponse::json(internal.body(), internal.status());
}

ApiResponse Router::handle(ApiRequest &request, const BodyReader &readBody) const
{
    const Route *route = match(request);
    if (!route)
        throw HttpError::notFound(QStringLiteral("That address is not part of this server."));
    admit(*route, request);
    // The body is read only after admit(), so a caller who is refused never makes the server read
    // the body.
    readBody(request, route->bodyLimit);

    // An empty or whitespace-only body is not parsed and leaves request.body as it was. Anything
    // else must be a JSON object; an array, a scalar or a parse error gives badRequest.
    if (!request.rawBody.trimmed().isEmpty()) {
        QJsonParseError parseError;
        const QJsonDocument document = QJsonDocument::fromJson(request.rawBody, &parseError);
        if (parseError.error != QJsonParseError::NoError || !document.isObject())
            throw HttpError::badRequest();
        request.body = document.object();
    }
    return route->handler(request);
}

void Router::admit(const Route &route, ApiRequest &request) const
{
    // Routes that need no sign-in leave request.caller untouched.
    if (route.access.needsSignIn()) {
        const QString authorization = request.header(QStringLiteral("authorization"));
        const QString prefix = QStringLiteral("Bearer ");
        // The scheme is matched case-insensitively, and the token is the trimmed rest of the
        // header. Without an authenticator, every route that needs sign-in answers unauthorized.
        if (!authorization.startsWith(prefix, Qt::CaseInsensitive) || !m_authenticate)
            throw HttpError::unauthorized();
        request.caller = m_authenticate(authorization.mid(prefix.size()).trimmed());
        if (!request.caller)
            throw HttpError::unauthorized();
        // A caller who is signed in but whose role the route refuses gets forbidden rather than
        // unauthorized.
        if (!route.access.allows(request.caller->role))
            throw HttpError::forbidden();
    }
}

} // namespace tamrik::server
