/*
 * Turns a method, a path with an optional query string and a JSON body into an ApiRequest, hands
 * it to the router's dispatch, and gives back the decoded answer. The three verb methods all go
 * through send. The device id is made once for each client, so every request from one client
 * carries the same identity. Once setAccessToken is called, every request after it carries that
 * token as a bearer header.
 */
#include "server/demo/inprocessclient.h"

#include "server/http/router.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QUrlQuery>
#include <QUuid>

#include <stdexcept>

namespace tamrik::server {

InProcessClient::InProcessClient(const Router &router)
    : m_router(router)
    , m_deviceId(QUuid::createUuid().toString(QUuid::WithoutBraces))
{}

QJsonValue InProcessClient::get(const QString &path)
{
    return send(QStringLiteral("GET"), path, {});
}

QJsonValue InProcessClient::post(const QString &path, const QJsonObject &body)
{
    return send(QStringLiteral("POST"), path, body);
}

QJsonValue InProcessClient::put(const QString &path, const QJsonObject &body)
{
    return send(QStringLiteral("PUT"), path, body);
}

QJsonValue
InProcessClient::send(const QString &method, const QString &path, const QJsonObject &body)
{
    ApiRequest request;
    request.method = method;
    // With no '?' indexOf gives -1 and left(-1) keeps the whole path, so "/expenses" stays whole
    // while "/expenses?search=ink" splits into "/expenses" and the query "search=ink".
    const qsizetype question = path.indexOf(QLatin1Char('?'));
    request.path = path.left(question);
    if (question >= 0) {
        const QUrlQuery query(path.mid(question + 1));
        for (const auto &[name, value] : query.queryItems(QUrl::FullyDecoded))
            request.query.insert(name, value);
    }
    request.remoteAddress = QStringLiteral("127.0.0.1");
    request.headers.insert(QStringLiteral("content-type"), QStringLiteral("application/json"));
    request.headers.insert(QStringLiteral("x-device-id"), m_deviceId);
    request.headers.insert(QStringLiteral("x-device-name"), QStringLiteral("Demo set-up"));
    if (!m_accessToken.isEmpty())
        request.headers.insert(QStringLiteral("authorization"),
                               QStringLiteral("Bearer ") + m_accessToken);
    // GET requests carry no body; any other method sends the object as compact JSON, so an empty
    // object goes as "{}".
    if (method != QStringLiteral("GET"))
        request.rawBody = QJsonDocument(body).toJson(QJsonDocument::Compact);

    const ApiResponse response = m_router.dispatch(request);
    // Any status outside 200–299 becomes an exception whose text holds the method, the path, the
    // status and the body.
    if (response.status < 200 || response.status > 299) {
        throw std::runtime_error(QStringLiteral("%1 %2 was refused (%3): %4")
                                     .arg(method, path)
                                     .arg(response.status)
                                     .arg(QString::fromUtf8(response.body))
                                     .toStdString());
    }
    // An empty body gives a null QJsonValue.
    if (response.body.isEmpty())
        return {};
    const QJsonDocument answer = QJsonDocument::fromJson(response.body);
    // Anything that is not an array is returned as an object, so a body that does not parse comes
    // back as an empty object.
    return answer.isArray() ? QJsonValue(answer.array()) : QJsonValue(answer.object());
}

} // namespace tamrik::server
