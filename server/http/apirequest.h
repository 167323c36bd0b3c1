#pragma once

#include "server/auth/caller.h"
#include "server/http/jsonbody.h"

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace tamrik::server {

// One request as the handlers see it: matched path arguments, query, parsed body and caller.
struct ApiRequest
{
    QString method;
    QString path;
    QStringList pathArgs;
    QMap<QString, QString> query;
    QMap<QString, QString> headers; // names in lower case
    QByteArray rawBody;
    QJsonObject body;
    QString remoteAddress;
    std::optional<Caller> caller;

    QString header(const QString &name) const { return headers.value(name.toLower()); }
    // The caller of a route that requires sign-in; the router guarantees there is one.
    const Caller &user() const { return *caller; }
    qint64 idArg(int index = 0) const { return pathArgs.value(index).toLongLong(); }
    JsonBody json() const { return JsonBody(body); }
};

} // namespace tamrik::server
