#include "server/updates/updateroutes.h"

#include "server/http/router.h"
#include "server/servercontext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace tamrik::server {

namespace {

ApiResponse publishedFile(ServerContext &context, ApiRequest &request)
{
    // The route admits only plain file names (no separators, no leading dot).
    const QString name = request.pathArgs.value(0);
    if (context.updatesDir.isEmpty())
        throw HttpError::notFound(QStringLiteral("No updates are published on this server."));
    // Only a regular file that is itself in the folder: no link, wherever it points.
    const QString folder = QFileInfo(context.updatesDir).canonicalFilePath();
    const QFileInfo published(QDir(context.updatesDir).filePath(name));
    QFile file(published.filePath());
    if (folder.isEmpty() || published.isSymLink() || !published.isFile()
        || published.canonicalFilePath() != QDir(folder).filePath(name)
        || !file.open(QIODevice::ReadOnly))
        throw HttpError::notFound(QStringLiteral("That update file is not published."));
    const QByteArray type = name.endsWith(QStringLiteral(".json"))
                                ? QByteArray("application/json")
                                : QByteArray("application/octet-stream");
    return ApiResponse::bytes(file.readAll(), type);
}

} // namespace

void registerUpdateRoutes(Router &router, ServerContext &context)
{
    router.add("GET",
               "/updates/([A-Za-z0-9][A-Za-z0-9._-]*)",
               RouteAccess::open(),
               context,
               publishedFile);
}

} // namespace tamrik::server
