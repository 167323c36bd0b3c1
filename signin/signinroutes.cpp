#include "signin/signinroutes.h"

#include "core/router/routetable.h"
#include "signin/callbackpage.h"
#include "signin/signinpage.h"

namespace tamrik {

void registerSignInRoutes(RouteTable &routes)
{
    routes.add({QStringLiteral("/login"),
                RouteCheck::None,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new SignInPage(context, match);
                }});
    routes.add({QStringLiteral("/auth/callback"),
                RouteCheck::None,
                [](AppContext &context, const RouteMatch &match) -> Page * {
                    return new CallbackPage(context, match);
                }});
}

} // namespace tamrik
