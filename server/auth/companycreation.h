#pragma once

#include "server/http/accountwrite.h"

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

// Inserts a company, its settings and its first administrator; runs inside writeAccount(), whose
// write has already checked that the e-mail address is free. Gives the administrator and the
// company's first activity entry.
AccountWritten createCompany(ServerContext &context, const NewCompany &company);
QString companyNameOf(Database &db, qint64 companyId);

} // namespace tamrik::server
