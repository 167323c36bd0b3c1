#pragma once

#include "core/auth/authstate.h"

namespace tamrik {

// Who is signed in, set by the test; answer() ends the start-up question like the AuthProvider
// does.
class FakeAuthState final : public AuthState
{
public:
    explicit FakeAuthState(std::optional<Role> role = std::nullopt, bool loading = false)
        : m_loading(loading)
        , m_role(role)
    {}

    bool isLoading() const override { return m_loading; }
    std::optional<Role> currentRole() const override { return m_role; }

    void answer(std::optional<Role> role)
    {
        m_loading = false;
        m_role = role;
        Q_EMIT changed();
    }

private:
    bool m_loading;
    std::optional<Role> m_role;
};

} // namespace tamrik
