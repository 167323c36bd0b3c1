#pragma once

#include "core/shell/localpreferences.h"

#include <QFuture>
#include <QObject>
#include <QString>

class QSettings;

namespace tamrik {

class HttpTransport;
struct HttpReply;

// The company server the client talks to: the built-in address, or another one the user chose,
// which the preferences keep. A new address is kept only once a TAMRIK server has answered there.
class ServerAddress final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServerAddress)

public:
    static constexpr int kCheckTimeoutMs = 10000;
    static constexpr char16_t kRefusedAddress[]
        = u"Enter an address that starts with https:// (http:// only for a server on this "
          u"computer).";
    static constexpr char16_t kNoAnswer[]
        = u"No TAMRIK server answered at that address. Check the address and the connection.";

    // Points the transport at the kept choice, when the address rule still allows it.
    ServerAddress(QSettings &settings,
                  QString builtIn,
                  HttpTransport &transport,
                  QObject *parent = nullptr);

    QString current() const;
    const QString &builtIn() const { return m_builtIn; }

    // Asks the server at the address who is signed in; the answer of a TAMRIK server (a user, or
    // its refusal as an error body) counts. Then keeps the address and sends every call there.
    // Fails with an ApiError carrying the text to show; the current server stays.
    QFuture<void> change(const QString &address);

    // Whether a reply to GET /auth/me came from a TAMRIK server.
    static bool isServerAnswer(const HttpReply &reply);

signals:
    // Calls go to this address from now on.
    void changed(const QString &address);

private:
    void keep(const QString &address);

    LocalPreferences m_preferences;
    QString m_builtIn;
    HttpTransport &m_transport;
};

} // namespace tamrik
