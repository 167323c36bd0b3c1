#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QUrl>

namespace tamrik::server {

struct ApiResponse
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QByteArray location; // for redirects

    static ApiResponse redirect(const QUrl &target);

    static ApiResponse json(const QJsonValue &value, int status = 200);
    static ApiResponse noContent();
    static ApiResponse html(const QString &page, int status = 200);
    // A small page for people who reach the server in a browser: a heading and one paragraph.
    static ApiResponse page(const QString &heading, const QString &text, int status = 200);
    static ApiResponse bytes(QByteArray data, QByteArray contentType);
};

} // namespace tamrik::server
