#pragma once

#include "server/auth/userrecord.h"

#include <QString>

namespace tamrik::server {

class Database;
struct ServerContext;

struct NewCompany
{
    QString companyName;
    QString fullName;
    QString email;
    QString passwordHash;
    QString recoveryCodeHash;
    bool emailVerified = false;
};

// Inserts a company, its settings and its first administrator and logs it; runs inside the
// caller's transaction, which has already checked that the e-mail address is free.
UserRecord createCompany(ServerContext &context, const NewCompany &company);
QString companyNameOf(Database &db, qint64 companyId);

} // namespace tamrik::server
