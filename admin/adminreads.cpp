/*
 * Builds the administration screens' cached reads. Each one watches the ReadCache under a fixed
 * JSON-array key, with a loader that calls the ApiClient. It pairs that with a decoder: recordsOf
 * for the two lists, and recordOf for the single backup status. The loaders hold api by reference,
 * so api must outlive every owner.
 */
#include "admin/adminreads.h"

#include "core/api/apiclient.h"
#include "core/saving/readcache.h"

using namespace Qt::StringLiterals;

namespace tamrik::adminreads {

Read<QList<StaffUser>> users(ReadCache &cache, ApiClient &api, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"users"_s}, [&api] { return api.users().list(); }, {}, owner),
            &recordsOf<StaffUser>};
}

Read<QList<StaffHolding>> staffHoldings(ReadCache &cache, ApiClient &api, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"treasury"_s, u"staff-holdings"_s},
                [&api] { return api.treasury().staffHoldings(); },
                {},
                owner),
            &recordsOf<StaffHolding>};
}

Read<BackupStatus> backupStatus(ReadCache &cache, ApiClient &api, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"backup"_s}, [&api] { return api.backup().status(); }, {}, owner),
            &recordOf<BackupStatus>};
}

} // namespace tamrik::adminreads
