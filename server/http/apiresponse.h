#pragma once

#include <QByteArray>
#include <QJsonValue>

namespace tamrik {

struct ApiResponse
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";

    static ApiResponse json(const QJsonValue &value, int status = 200);
    static ApiResponse noContent();
    static ApiResponse html(const QString &page, int status = 200);
    static ApiResponse bytes(QByteArray data, QByteArray contentType);
};

} // namespace tamrik
