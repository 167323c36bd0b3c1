/*
 * Declares Reply, which holds the status, raw body and parsed JSON of one answer, and
 * HttpEndpoint, a base class whose subclasses set the port that requests go to.
 */
#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QMap>
#include <QString>

namespace tamrik::test {

struct Reply
{
    int status = 0;
    QByteArray body;
    QJsonValue json;

    // code and message read top-level strings and give empty strings when json is not an object or
    // lacks the key.
    QString code() const { return json.toObject().value(QStringLiteral("code")).toString(); }
    QString message() const { return json.toObject().value(QStringLiteral("message")).toString(); }
    QString field(const QString &name) const;
    QJsonObject object() const { return json.toObject(); }
};

using Headers = QMap<QString, QString>;

// Plain HTTP requests to a server listening on a loopback port; a reply without a status means the
// server did not answer.
class HttpEndpoint
{
public:
    int port() const { return m_port; }

    Reply request(const QString &method,
                  const QString &path,
                  const QByteArray &body = {},
                  const QString &token = {},
                  const Headers &headers = {});
    Reply get(const QString &path, const QString &token = {});
    Reply post(const QString &path,
               const QJsonObject &body,
               const QString &token = {},
               const Headers &headers = {});
    Reply put(const QString &path, const QJsonObject &body, const QString &token = {});
    Reply del(const QString &path, const QString &token = {});

protected:
    // Only subclasses can construct one; they call setPort once their server listens, and until
    // then requests go to port 0.
    HttpEndpoint() = default;
    ~HttpEndpoint() = default;
    Q_DISABLE_COPY_MOVE(HttpEndpoint)

    void setPort(int port) { m_port = port; }

private:
    int m_port = 0;
};

} // namespace tamrik::test
