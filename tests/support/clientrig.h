#pragma once

#include "core/api/apiclient.h"
#include "core/api/httptransport.h"
#include "core/session/session.h"
#include "tests/support/fixedhardwareprobe.h"
#include "tests/support/memorycredentialstore.h"
#include "tests/support/testhost.h"

namespace tamrik::test {

// The client core wired as the application wires it, against a base URL of the test's choosing
// and the in-memory host.
struct ClientRig
{
    explicit ClientRig(const QString &baseUrl)
        : host(store, probe)
        , transport(baseUrl)
        , session(host.runner(), transport)
        , api(transport, session)
    {}

    MemoryCredentialStore store;
    FixedHardwareProbe probe;
    TestHost host;
    HttpTransport transport;
    Session session;
    ApiClient api;
};

} // namespace tamrik::test
