/*
 * Runs an account change and its audit entries in one database transaction. The write callback
 * returns the account and its activities. Each activity becomes an audit entry under that
 * account's company, id and full name, and the account is returned.
 */
#include "server/http/accountwrite.h"

#include "server/audit/auditlog.h"
#include "server/servercontext.h"
#include "server/store/database.h"

namespace tamrik::server {

UserRecord writeAccount(ServerContext &context, const std::function<AccountWritten()> &write)
{
    return context.db.transaction([&] {
        const AccountWritten written = write();
        const UserRecord &account = written.account;
        for (const Activity &activity : written.activities)
            context.audit.append(AuditEntry{account.companyId,
                                            account.id,
                                            account.fullName,
                                            activity.action,
                                            activity.entityType,
                                            activity.entityId,
                                            activity.summary});
        return account;
    });
}

} // namespace tamrik::server
