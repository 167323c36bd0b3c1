/*
 * Serves the four backup endpoints, all limited to callers with the Company capability. A server
 * copy and a restore first save a file through BackupStore and stop with 500 when that fails. Each
 * write then runs in a WriteRoute whose callback returns the answer together with one activity
 * entry of code, entity type, entity id and text. Export builds the books as indented JSON and
 * returns them in the answer body, recording only a download row in the store.
 */
#include "server/backups/backuproutes.h"

#include "server/access/routeaccess.h"
#include "server/backups/backupstore.h"
#include "server/backups/booksdocument.h"
#include "server/clock.h"
#include "server/http/router.h"
#include "server/http/writeroute.h"
#include "server/servercontext.h"
#include "server/store/database.h"

#include <QDateTime>
#include <QJsonDocument>

namespace tamrik::server {

namespace {

// Rounds to the nearest kilobyte: 300 bytes gives 0 KB, 1,535 gives 1 KB and 1,536 gives 2 KB.
QString sizeText(qint64 bytes)
{
    return QStringLiteral("%1 KB").arg((bytes + 512) / 1024);
}

ApiResponse runCopy(ServerContext &context, BackupStore &store, ApiRequest &request)
{
    const Caller &caller = request.user();
    // Saved before the WriteRoute; on failure the 500 is thrown and no activity entry is written,
    // though the row saveCopy inserted stays with status failed.
    const BackupCopy copy = store.saveCopy(caller.companyId, BackupStore::Reason::Asked);
    if (copy.status != QStringLiteral("success"))
        throw HttpError(500,
                        QStringLiteral("internal"),
                        QStringLiteral("The copy could not be saved on the server. Try again in "
                                       "a moment."));
    // The copy is a file of its own; what is written in the books is only the activity entry.
    return WriteRoute(context, request).run([&](const Caller &) {
        // sizeBytes is dereferenced only after the success check, the only case in which saveCopy
        // sets it.
        return Written{
            ApiResponse::json(QJsonObject{{QStringLiteral("id"), copy.id},
                                          {QStringLiteral("startedAt"), isoMoment(copy.startedAt)},
                                          {QStringLiteral("kind"), copy.kind},
                                          {QStringLiteral("status"), copy.status},
                                          {QStringLiteral("sizeBytes"), *copy.sizeBytes}}),
            {{QStringLiteral("backup_saved"),
              QStringLiteral("backup"),
              QString::number(copy.id),
              QStringLiteral("Saved a copy of the books on the server (%1)")
                  .arg(sizeText(*copy.sizeBytes))}}};
    });
}

ApiResponse exportCopy(ServerContext &context, BackupStore &store, ApiRequest &request)
{
    const Caller &caller = request.user();
    const qint64 now = context.clock.nowMs();
    // The books and the file name use the same moment now, so the name matches the time written
    // into the export.
    const QByteArray content
        = QJsonDocument(BooksDocument::exportBooks(context.db, caller.companyId, now))
              .toJson(QJsonDocument::Indented);
    // The name carries the UTC minute, e.g. a moment at 14:07 UTC ends in -1407.json.
    const QString filename = QStringLiteral("tamrik-backup-%1.json")
                                 .arg(QDateTime::fromMSecsSinceEpoch(now, Qt::UTC)
                                          .toString(QStringLiteral("yyyy-MM-dd-HHmm")));
    return WriteRoute(context, request).run([&](const Caller &) {
        // The download row is written inside the WriteRoute callback, next to its activity entry.
        store.recordDownload(caller.companyId, content.size());
        return Written{
            ApiResponse::json(QJsonObject{{QStringLiteral("filename"), filename},
                                          {QStringLiteral("content"), QString::fromUtf8(content)}}),
            {{QStringLiteral("backup_downloaded"),
              QStringLiteral("backup"),
              filename,
              QStringLiteral("Downloaded a copy of the books (%1)")
                  .arg(sizeText(content.size()))}}};
    });
}

ApiResponse restoreCopy(ServerContext &context, BackupStore &store, ApiRequest &request)
{
    JsonBody body = request.json();
    const QString content = body.text(QStringLiteral("content")).value_or(QString());
    body.errors().throwIfAny();
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(content.toUtf8(), &parseError);
    // Text that is not JSON, or whose top level is not an object, is refused before any check or
    // copy.
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        throw HttpError::invalid(
            {}, QStringLiteral("This file is not a TAMRIK backup, so nothing was restored."));
    const Caller &caller = request.user();
    // A file that would be refused costs no copy of the books.
    const CheckedBooks books = BooksDocument::checkBooks(
        context.db, caller.companyId, document.object(), context.clock.nowMs());
    // The safety copy is taken only once checkBooks has returned, and a failed copy stops the
    // restore, so the books are not replaced without a copy of them as they were.
    const BackupCopy before = store.saveCopy(caller.companyId, BackupStore::Reason::BeforeRestore);
    if (before.status != QStringLiteral("success"))
        throw HttpError(500,
                        QStringLiteral("internal"),
                        QStringLiteral("The books could not be copied before the restore, so "
                                       "nothing was restored."));
    // restoredFrom comes from the uploaded document and goes into both the answer and the activity
    // text.
    const QString restoredFrom = BooksDocument::exportedAt(document.object());
    return WriteRoute(context, request).run([&](const Caller &) {
        // The checked books, not the raw document, are written; the entry names the safety copy,
        // e.g. "kept as copy 42".
        BooksDocument::restoreBooks(context.db, caller.companyId, books);
        return Written{
            ApiResponse::json(QJsonObject{{QStringLiteral("restoredFrom"), restoredFrom}}),
            {{QStringLiteral("books_restored"),
              QStringLiteral("backup"),
              QString::number(before.id),
              QStringLiteral("Restored the books from the copy of %1; the books as they were are "
                             "kept as copy %2")
                  .arg(restoredFrom)
                  .arg(before.id)}}};
    });
}

} // namespace

void registerBackupRoutes(Router &router, ServerContext &context, BackupStore &store)
{
    // All four routes share this one access rule.
    const RouteAccess administrators = RouteAccess::of(Access{Capability::Company});
    router.add(QStringLiteral("GET"),
               QStringLiteral("/backups/status"),
               administrators,
               [&store](ApiRequest &request) {
                   return ApiResponse::json(store.status(request.user().companyId));
               });
    router.add(
        QStringLiteral("POST"),
        QStringLiteral("/backups/run"),
        administrators,
        [&context, &store](ApiRequest &request) { return runCopy(context, store, request); });
    router.add(
        QStringLiteral("GET"),
        QStringLiteral("/backups/export"),
        administrators,
        [&context, &store](ApiRequest &request) { return exportCopy(context, store, request); });
    // Only the restore route raises the body limit, since the whole books arrive in a single JSON
    // string.
    router.add(
        QStringLiteral("POST"),
        QStringLiteral("/backups/restore"),
        administrators,
        [&context, &store](ApiRequest &request) { return restoreCopy(context, store, request); },
        Router::kLargestBodyLimit);
}

} // namespace tamrik::server
