#pragma once

namespace tamrik::server {

class BackupStore;
class Router;
struct ServerContext;

// GET /backups/status, POST /backups/run, GET /backups/export and POST /backups/restore.
void registerBackupRoutes(Router &router, ServerContext &context, BackupStore &store);

} // namespace tamrik::server
