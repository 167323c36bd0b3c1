#pragma once

#include "tests/support/fakeauthstate.h"
#include "tests/support/testclient.h"

namespace tamrik::test {

// Who is signed in, as the test says, made before the client whose router follows it.
struct SignedInFirst
{
    SignedInFirst(std::optional<Role> role, bool loading)
        : signedIn(role, loading)
    {}

    FakeAuthState signedIn;
};

// The client whose router and pages take the test's word for who is signed in; its server calls
// go nowhere.
struct RouterClient : SignedInFirst, TestClient
{
    explicit RouterClient(std::optional<Role> role,
                          RouteTable routes,
                          bool loading = false,
                          std::function<void()> reload = {})
        : SignedInFirst(role, loading)
        , TestClient(
              kNowhere, std::move(routes), {.signedIn = &signedIn, .reload = std::move(reload)})
    {}
};

} // namespace tamrik::test
