#pragma once

#include <QFuture>
#include <QString>
#include <QUrl>

namespace tamrik {

// Only web (http, https), e-mail (mailto) and telephone (tel) addresses may leave the program.
bool isBrowserAddress(const QUrl &address);

// Opens the address in the user's default browser or mail or phone program. Fails with a
// HostCommandError when the address is refused or nothing could open it.
QFuture<void> openInBrowser(const QString &address);

} // namespace tamrik
