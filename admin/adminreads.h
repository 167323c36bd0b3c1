#pragma once

#include "admin/types.h"
#include "core/saving/read.h"

#include <QList>

class QObject;

namespace tamrik {

class ApiClient;
class ReadCache;

// The cached reads of the administration screens, each under its fixed key.
namespace adminreads {

// (users): everyone with an account, archived people included.
Read<QList<StaffUser>> users(ReadCache &cache, ApiClient &api, QObject *owner);
// (treasury, staff-holdings): the company money each person holds now.
Read<QList<StaffHolding>> staffHoldings(ReadCache &cache, ApiClient &api, QObject *owner);
// (backup): the backup status with the company's copies.
Read<BackupStatus> backupStatus(ReadCache &cache, ApiClient &api, QObject *owner);

} // namespace adminreads

} // namespace tamrik
