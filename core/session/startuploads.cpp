/*
 * Runs the saved-session load and the device-identity load side by side and finishes one shared
 * promise once both have reported back. On the way, the identity is handed to the transport.
 */
#include "core/session/startuploads.h"

#include "core/api/continueon.h"
#include "core/api/httptransport.h"
#include "core/session/deviceidentity.h"
#include "core/session/session.h"

#include <QPromise>

#include <memory>

namespace tamrik {

QFuture<void>
startUpLoads(Session &session, HttpTransport &transport, const HostCommandRunner &host)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // Both continuations decrement this counter, and whichever one reaches zero finishes the
    // promise, in either order.
    auto remaining = std::make_shared<int>(2);
    const auto oneDone = [promise, remaining] {
        if (--*remaining == 0)
            promise->finish();
    };
    continueOn(&session, session.loadSession(), [oneDone](const QFuture<void> &) { oneDone(); });
    continueOn(&transport,
               loadDeviceIdentity(host),
               [&transport, oneDone](const QFuture<DeviceIdentity> &identity) {
                   transport.setDeviceIdentity(identity.result());
                   oneDone();
               });
    return promise->future();
}

} // namespace tamrik
