#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace tamrik::server {

class Router;

// Sends requests straight to the server's router, as a client on this computer would, so every
// rule, right and ledger entry applies. Any answer outside 200–299 throws std::runtime_error.
class InProcessClient
{
public:
    explicit InProcessClient(const Router &router);

    void setAccessToken(const QString &token) { m_accessToken = token; }

    QJsonValue get(const QString &path);
    QJsonValue post(const QString &path, const QJsonObject &body);
    QJsonValue put(const QString &path, const QJsonObject &body);

private:
    QJsonValue send(const QString &method, const QString &path, const QJsonObject &body);

    const Router &m_router;
    QString m_deviceId; // the set-up identifies itself as one computer, as a client does
    QString m_accessToken;
};

} // namespace tamrik::server
