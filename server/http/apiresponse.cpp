/*
 * Builds the HTTP answers that handlers return. Each factory starts from the ApiResponse defaults
 * (status 200, JSON content type, no location) and changes only what its kind of answer needs.
 * json serializes compactly, html and page carry UTF-8 markup, redirect and noContent clear the
 * content type, and bytes passes data through with a type the caller chooses.
 */
#include "server/http/apiresponse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tamrik::server {

ApiResponse ApiResponse::json(const QJsonValue &value, int status)
{
    ApiResponse response;
    response.status = status;
    // A JSON document holds an array or an object. Any other value, such as a number, string or
    // null, goes through toObject and is sent as an empty object {}.
    if (value.isArray())
        response.body = QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact);
    else
        response.body = QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact);
    return response;
}

ApiResponse ApiResponse::noContent()
{
    ApiResponse response;
    response.status = 204;
    // With the type cleared, the server writes no body for this 204.
    response.contentType.clear();
    return response;
}

ApiResponse ApiResponse::html(const QString &page, int status)
{
    ApiResponse response;
    response.status = status;
    response.body = page.toUtf8();
    response.contentType = "text/html; charset=utf-8";
    return response;
}

ApiResponse ApiResponse::redirect(const QUrl &target)
{
    ApiResponse response;
    response.status = 302;
    response.contentType.clear();
    response.location = target.toEncoded();
    return response;
}

ApiResponse ApiResponse::page(const QString &heading, const QString &text, int status)
{
    return html(
        QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\">"
                       "<meta name=\"viewport\" content=\"width=device-width\">"
                       "<title>TAMRIK</title><style>body{font-family:sans-serif;max-width:32rem;"
                       "margin:4rem auto;padding:0 1rem;color:#1c1917}h1{font-size:1.4rem}"
                       "</style></head><body><h1>%1</h1><p>%2</p></body></html>")
            .arg(heading.toHtmlEscaped(), text.toHtmlEscaped()),
        status);
}

ApiResponse ApiResponse::bytes(QByteArray data, QByteArray contentType)
{
    ApiResponse response;
    response.body = std::move(data);
    response.contentType = std::move(contentType);
    return response;
}

} // namespace tamrik::server
