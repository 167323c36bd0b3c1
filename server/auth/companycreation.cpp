/*
 * Writes a new company with its settings row and its first administrator, and looks up a company's
 * name. createCompany() works in dependency order: the company insert yields the id that the
 * settings and user rows need. The user's fields are gathered in a UserRecord, which is returned
 * together with the parts of an activity entry for the caller to record.
 */
#include "server/auth/companycreation.h"

#include "server/clock.h"
#include "server/servercontext.h"
#include "server/store/database.h"
#include "server/users/usernames.h"
#include "server/validation/fieldrules.h"

#include <QSqlQuery>

namespace tamrik::server {

AccountWritten createCompany(ServerContext &context, const NewCompany &company)
{
    const qint64 now = context.clock.nowMs();
    UserRecord user;
    user.companyId
        = context.db
              .scalar(QStringLiteral(
                          "INSERT INTO companies (name, created_at) VALUES (?, ?) RETURNING id"),
                      {company.companyName, now})
              .toLongLong();
    user.fullName = company.fullName;
    user.email = company.email;
    user.role = QStringLiteral("admin");
    user.emailVerified = company.emailVerified;
    // The sign-in name comes from freeUsername() applied to the full name, not from anything the
    // request supplied.
    user.username = freeUsername(context.db, company.fullName);
    context.db.exec(
        QStringLiteral("INSERT INTO settings (company_id, business_name) VALUES (?, ?)"),
        {user.companyId, company.companyName});
    // RETURNING id gives the new row's key in the same statement. The returned record and the
    // activity entry both use that key.
    user.id
        = context.db
              .scalar(QStringLiteral(
                          "INSERT INTO users (company_id, full_name, username, email, email_key, "
                          "email_verified, password_hash, role, recovery_code_hash, created_at) "
                          "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"),
                      {user.companyId,
                       company.fullName,
                       user.username,
                       company.email,
                       emailKey(company.email),
                       company.emailVerified ? 1 : 0,
                       company.passwordHash,
                       user.role,
                       company.recoveryCodeHash,
                       now})
              .toLongLong();
    // The second part holds the action, entity type, entity id and summary, with the user's id as
    // text; nothing is written to the activity log here.
    return AccountWritten{user,
                          {{QStringLiteral("company_created"),
                            QStringLiteral("user"),
                            QString::number(user.id),
                            QStringLiteral("Created %1 with administrator %2 (%3)")
                                .arg(company.companyName, company.fullName, user.username)}}};
}

QString companyNameOf(Database &db, qint64 companyId)
{
    return db.scalar(QStringLiteral("SELECT name FROM companies WHERE id = ?"), {companyId})
        .toString();
}

} // namespace tamrik::server
