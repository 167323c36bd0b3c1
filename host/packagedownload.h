#pragma once

#include <QByteArray>
#include <QFuture>
#include <QUrl>

#include "core/updates/updatefacility.h"

class QNetworkAccessManager;

namespace tamrik {

// Fetches a whole body over HTTP(S), failing on a network error or a status other than 200.
// The listener hears Started (with the length when the server gave one), Progress for every
// chunk read and Finished, on the network's thread.
QFuture<QByteArray>
downloadBody(QNetworkAccessManager &network, const QUrl &url, DownloadListener listener = {});

// https://, or http:// to a loopback host.
bool isSafeUpdateUrl(const QUrl &url);

} // namespace tamrik
