/*
 * Registers the five sign-in routes in the route table. Each route gets RouteCheck::None and a
 * factory that builds a new page from the app context and the route match on every visit. Only the
 * login and sign-up factories capture handoffHost, copying it by value into their lambdas, because
 * only those two page constructors take it.
 */
#include "signin/signinroutes.h"

#include "core/router/routetable.h"
#include "signin/callbackpage.h"
#include "signin/forgotpasswordpage.h"
#include "signin/recoverpage.h"
#include "signin/signinpage.h"
#include "signin/signuppage.h"

namespace tamrik {

void registerSignInRoutes(RouteTable &routes, HandoffHost handoffHost)
{
    // No check is attached to these paths; the login page itself sends away a user who is already
    // signed in.
    routes.add({QStringLiteral("/login"),
                RouteCheck::None,
                [handoffHost](AppContext &context, const RouteMatch &match) -> Page * {
                    return new SignInPage(context, match, handoffHost);
                }});
    routes.add({QStringLiteral("/auth/callback"),
                RouteCheck::None,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new CallbackPage(context, match);
                }});
    routes.add({QStringLiteral("/signup"),
                RouteCheck::None,
                [handoffHost](AppContext &context, const RouteMatch &match) -> Page * {
                    return new SignUpPage(context, match, handoffHost);
                }});
    routes.add({QStringLiteral("/forgot-password"),
                RouteCheck::None,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new ForgotPasswordPage(context, match);
                }});
    routes.add({QStringLiteral("/recover"),
                RouteCheck::None,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new RecoverPage(context, match);
                }});
}

} // namespace tamrik
