#include "server/http/apiresponse.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace tamrik {

ApiResponse ApiResponse::json(const QJsonValue &value, int status)
{
    ApiResponse response;
    response.status = status;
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

ApiResponse ApiResponse::bytes(QByteArray data, QByteArray contentType)
{
    ApiResponse response;
    response.body = std::move(data);
    response.contentType = std::move(contentType);
    return response;
}

} // namespace tamrik
