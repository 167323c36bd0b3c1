#pragma once

#include <QString>
#include <QtGlobal>

namespace tamrik::server {

// The signed-in user behind a request, read fresh from the store for every call.
struct Caller
{
    qint64 userId = 0;
    qint64 companyId = 0;
    qint64 sessionId = 0;
    QString role;
    QString fullName;
    QString username;
};

} // namespace tamrik::server
