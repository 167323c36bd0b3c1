/*
 * Sends test HTTP requests through cpp-httplib and turns each answer into a Reply. The verb
 * helpers encode a JSON body and pass through request. request builds a fresh client for the
 * stored port, adds headers and an optional bearer token, and parses the body as a JSON object or
 * array.
 */
#include "tests/server/httpendpoint.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <httplib.h>

namespace tamrik::test {

// Reads name from the nested fields object; a missing level gives an empty string.
QString Reply::field(const QString &name) const
{
    return json.toObject().value(QStringLiteral("fields")).toObject().value(name).toString();
}

Reply HttpEndpoint::request(const QString &method,
                            const QString &path,
                            const QByteArray &body,
                            const QString &token,
                            const Headers &headers)
{
    httplib::Client client("127.0.0.1", m_port);
    // Waits up to 60 seconds for an answer before the request fails.
    client.set_read_timeout(60, 0);
    client.set_url_encode(false); // paths come already encoded
    httplib::Headers sent;
    for (auto it = headers.cbegin(); it != headers.cend(); ++it)
        sent.emplace(it.key().toStdString(), it.value().toStdString());
    if (!token.isEmpty())
        sent.emplace("Authorization", ("Bearer " + token).toStdString());
    const std::string target = path.toStdString();
    const std::string content = body.toStdString();
    const char *type = "application/json";
    // Any method other than GET, POST or PUT is sent as DELETE.
    httplib::Result result
        = method == QStringLiteral("GET")    ? client.Get(target.c_str(), sent)
          : method == QStringLiteral("POST") ? client.Post(target.c_str(), sent, content, type)
          : method == QStringLiteral("PUT")  ? client.Put(target.c_str(), sent, content, type)
                                             : client.Delete(target.c_str(), sent, content, type);
    Reply reply;
    // With no result, such as no connection or a timeout, the reply keeps status 0.
    if (!result)
        return reply;
    reply.status = result->status;
    reply.body = QByteArray::fromStdString(result->body);
    // A body that is not JSON leaves json as an empty object; an array body replaces it with the
    // array.
    reply.json = QJsonDocument::fromJson(reply.body).object();
    if (QJsonDocument::fromJson(reply.body).isArray())
        reply.json = QJsonDocument::fromJson(reply.body).array();
    return reply;
}

Reply HttpEndpoint::get(const QString &path, const QString &token)
{
    return request(QStringLiteral("GET"), path, {}, token);
}

Reply HttpEndpoint::post(const QString &path,
                         const QJsonObject &body,
                         const QString &token,
                         const Headers &headers)
{
    return request(QStringLiteral("POST"),
                   path,
                   QJsonDocument(body).toJson(QJsonDocument::Compact),
                   token,
                   headers);
}

Reply HttpEndpoint::put(const QString &path, const QJsonObject &body, const QString &token)
{
    return request(
        QStringLiteral("PUT"), path, QJsonDocument(body).toJson(QJsonDocument::Compact), token);
}

Reply HttpEndpoint::del(const QString &path, const QString &token)
{
    // DELETE carries an empty JSON object as its body.
    return request(QStringLiteral("DELETE"), path, "{}", token);
}

} // namespace tamrik::test
