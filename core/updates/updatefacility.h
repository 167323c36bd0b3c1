#pragma once

#include <QFuture>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace tamrik {

// A newer version than the running one, as a check found it.
struct UpdateOffer
{
    QString version;
    QString currentVersion;
    QString body;        // the release notes
    QString date;        // the publication moment, not shown
    QJsonObject rawJson; // the manifest as read
};

// What a download reports, in order: Started once, Progress for every chunk, Finished once.
struct DownloadEvent
{
    enum class Kind { Started, Progress, Finished };

    Kind kind = Kind::Started;
    std::optional<qint64> contentLength; // Started: the total, when the server gave one
    qint64 chunkLength = 0;              // Progress: bytes in this chunk

    static DownloadEvent started(std::optional<qint64> contentLength)
    {
        DownloadEvent event;
        event.contentLength = contentLength;
        return event;
    }
    static DownloadEvent progress(qint64 chunkLength)
    {
        DownloadEvent event;
        event.kind = Kind::Progress;
        event.chunkLength = chunkLength;
        return event;
    }
    static DownloadEvent finished()
    {
        DownloadEvent event;
        event.kind = Kind::Finished;
        return event;
    }
};

using DownloadListener = std::function<void(const DownloadEvent &)>;

// The host's updater as the screens call it. Futures finish on the screens' thread.
class UpdateFacility
{
public:
    virtual ~UpdateFacility() = default;

    // The offer, or none when nothing newer is published; fails when no endpoint gives a valid
    // manifest for this platform.
    virtual QFuture<std::optional<UpdateOffer>> check() = 0;
    // Downloads the offer's package, verifies its signature and installs it. The listener is
    // called on the screens' thread.
    virtual QFuture<void> downloadAndInstall(const UpdateOffer &offer, DownloadListener listener)
        = 0;
    // Ends the program and starts the installed one; throws when it cannot.
    virtual void restart() = 0;
};

} // namespace tamrik
