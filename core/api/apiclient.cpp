/*
 * Turns each server call into a QFuture of parsed JSON. request() fills an HttpCall from the
 * options and from the session read at call time. It sends the call through the transport and
 * hands the reply to valueOf() on this object's thread, which gives the value or throws ApiError.
 * An answered 401 with a refresh token leads to one refreshSession() and, if that succeeds, one
 * repeat with refreshing off. pollGoogleHandoff() sends its call directly and reads the reply
 * itself.
 */
#include "core/api/apiclient.h"

#include "core/api/apierror.h"
#include "core/api/continueon.h"
#include "core/api/httptransport.h"
#include "core/api/jsonbody.h"
#include "core/api/querystring.h"
#include "core/session/session.h"

#include <QJsonDocument>

namespace tamrik {

namespace {

const QString kInternal = QStringLiteral("internal");
const QString kSomethingWentWrong = QStringLiteral("Something went wrong");

QByteArray jsonText(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// A missing or empty code becomes "internal", a missing message becomes the fallback, and
// non-string field entries are dropped; a null or non-object body gives only those two defaults.
ApiError errorOfBody(const QJsonValue &body, const QString &fallbackMessage)
{
    const QJsonObject object = body.toObject();
    const QJsonValue code = object.value(QStringLiteral("code"));
    const QJsonValue message = object.value(QStringLiteral("message"));
    QMap<QString, QString> fields;
    const QJsonObject fieldObject = object.value(QStringLiteral("fields")).toObject();
    for (auto it = fieldObject.begin(); it != fieldObject.end(); ++it) {
        if (it.value().isString())
            fields.insert(it.key(), it.value().toString());
    }
    return ApiError(code.isString() && !code.toString().isEmpty() ? code.toString() : kInternal,
                    message.isString() && !message.toString().isEmpty() ? message.toString()
                                                                        : fallbackMessage,
                    fields);
}

// The one place where a reply becomes a value or an ApiError.
QJsonValue valueOf(const HttpReply &reply, const QByteArray &method)
{
    // Transport failures throw before any status is read; only a timed-out write asks the user to
    // check whether it was saved before repeating it.
    switch (reply.outcome) {
    case HttpReply::Outcome::TimedOut:
        throw ApiError(
            kInternal,
            method == "GET"
                ? QStringLiteral("The server did not answer. Check your connection and try again.")
                : QStringLiteral("The server did not answer. Check your connection, "
                                 "then check whether it was saved before trying again."));
    case HttpReply::Outcome::Unreachable:
        throw ApiError(kInternal,
                       QStringLiteral("Cannot reach the server. Check your connection."));
    case HttpReply::Outcome::Answered:
        break;
    }
    // 204 yields undefined, kept apart from the null that an empty or non-JSON body gives; e.g.
    // status 200 with an empty body returns null.
    if (reply.status == 204)
        return QJsonValue(QJsonValue::Undefined);
    const QJsonValue body = readJsonBody(reply.body).value_or(QJsonValue(QJsonValue::Null));
    // Every non-2xx status, including a 401 left over after refreshing, becomes an ApiError.
    if (reply.status < 200 || reply.status > 299)
        throw errorOfBody(body, kSomethingWentWrong);
    return body;
}

} // namespace

ApiClient::ApiClient(HttpTransport &transport, Session &session, QObject *parent)
    : QObject(parent)
    , m_transport(transport)
    , m_session(session)
{}

QFuture<QJsonValue>
ApiClient::request(const QString &path, const RequestOptions &options, bool allowRefresh)
{
    // The session is read once, and the same record gives the bearer token now and the refresh
    // token on 401. With no session the call goes out without a token.
    const std::optional<SessionRecord> session = m_session.currentSession();
    HttpCall call;
    call.method = options.method.isEmpty() ? QByteArray("GET") : options.method;
    call.path = path;
    call.body = options.body;
    call.timeoutMs = options.timeoutMs.value_or(m_transport.defaultTimeoutMs());
    call.extraHeaders = options.headers;
    call.accessToken = session ? session->accessToken : QString();

    const auto answered = [this, path, options, allowRefresh, session, method = call.method](
                              QFuture<HttpReply> finished) -> QFuture<QJsonValue> {
        const HttpReply reply = finished.result();
        const bool refusedToken
            = reply.outcome == HttpReply::Outcome::Answered && reply.status == 401;
        // Only an answered 401 with refreshing allowed and a non-empty refresh token is retried;
        // other replies, including a 401 without a session, go straight to valueOf().
        if (!refusedToken || !allowRefresh || !session || session->refreshToken.isEmpty())
            return QtFuture::makeReadyFuture(valueOf(reply, method));
        const auto refreshed = [this, path, options, reply, method](QFuture<bool> renewed) {
            // A failed refresh surfaces the error of the original 401 reply, not anything from the
            // refresh.
            if (!renewed.result())
                return QtFuture::makeReadyFuture(valueOf(reply, method));
            // The repeat passes allowRefresh false, so a second 401 ends as an error instead of
            // looping.
            return request(path, options, false);
        };
        return continueOn(this, m_session.refreshSession(session->refreshToken), refreshed)
            .unwrap();
    };
    // continueOn runs the handler on this object's thread and cancels the result if the client is
    // destroyed first; unwrap() flattens the nested future.
    return continueOn(this, m_transport.send(call), answered).unwrap();
}

QFuture<QJsonValue> ApiClient::get(const QString &path)
{
    return request(path);
}

QFuture<QJsonValue>
ApiClient::post(const QString &path, const QJsonObject &body, std::optional<int> timeoutMs)
{
    return request(path, RequestOptions{"POST", jsonText(body), timeoutMs, {}});
}

QFuture<QJsonValue> ApiClient::put(const QString &path, const QJsonObject &body)
{
    return request(path, RequestOptions{"PUT", jsonText(body), std::nullopt, {}});
}

QFuture<QJsonValue> ApiClient::remove(const QString &path)
{
    return request(path, RequestOptions{"DELETE", QByteArray("{}"), std::nullopt, {}});
}

QString ApiClient::googleStartAddress(const QString &mode,
                                      const QString &companyName,
                                      const QString &fullName) const
{
    const QueryParams params{{QStringLiteral("mode"), mode},
                             {QStringLiteral("companyName"), companyName},
                             {QStringLiteral("fullName"), fullName}};
    return m_transport.baseUrl() + QStringLiteral("/auth/google/start") + queryString(params);
}

QFuture<GoogleHandoffPoll> ApiClient::pollGoogleHandoff(const QString &secret)
{
    HttpCall call;
    call.method = "POST";
    call.path = QStringLiteral("/auth/google/handoff");
    call.body = jsonText(QJsonObject{{QStringLiteral("secret"), secret}});
    return continueOn(this, m_transport.send(call), [](QFuture<HttpReply> finished) {
        const HttpReply reply = finished.result();
        GoogleHandoffPoll poll;
        // A reply that never arrived and a 202 both read as Pending rather than as an error.
        if (reply.outcome != HttpReply::Outcome::Answered || reply.status == 202)
            return poll;
        const QJsonObject body = readJsonBody(reply.body).value_or(QJsonValue()).toObject();
        if (reply.status < 200 || reply.status > 299)
            throw errorOfBody(body, QStringLiteral("Google sign-in failed. Try again."));
        // On 2xx, an "error" key means refused, a "session" object means signed in, and anything
        // else stays Pending.
        if (body.contains(QStringLiteral("error"))) {
            poll.state = GoogleHandoffPoll::State::Refused;
            poll.error = body.value(QStringLiteral("error")).toString();
        } else if (body.value(QStringLiteral("session")).isObject()) {
            poll.state = GoogleHandoffPoll::State::SignedIn;
            poll.session = sessionFromTokens(body.value(QStringLiteral("session")).toObject());
        }
        return poll;
    });
}

} // namespace tamrik

#include "moc_apiclient.cpp"
