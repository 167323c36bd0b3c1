#pragma once

#include "core/session/hostcommandrunner.h"

#include <QFuture>

namespace tamrik {

class HttpTransport;
class Session;

// The two start-up loads, run together: the saved session, and the device identity that the
// transport then sends with every call. Finishes when both have finished; never fails.
QFuture<void>
startUpLoads(Session &session, HttpTransport &transport, const HostCommandRunner &host);

} // namespace tamrik
