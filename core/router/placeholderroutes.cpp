#include "core/router/placeholderroutes.h"

#include "core/router/placeholderpage.h"
#include "core/router/routetable.h"

namespace tamrik {

void registerPlaceholderRoutes(RouteTable &routes)
{
    struct Screen
    {
        const char16_t *pattern;
        RouteCheck check;
        const char16_t *name;
    };
    using enum RouteCheck;
    static constexpr Screen kScreens[]{
        {u"/login", None, u"Sign in"},
        {u"/signup", None, u"Create an account"},
        {u"/forgot-password", None, u"Forgotten password"},
        {u"/recover", None, u"Recovery code"},
        {u"/auth/callback", None, u"Signing in"},
        {u"/sales", SignedIn, u"Sales and Payments"},
        {u"/buy-gold", SignedIn, u"Buy gold"},
        {u"/buy-gold/:id/receipt", SignedIn, u"Receipt"},
        {u"/transactions", SignedIn, u"Transactions"},
        {u"/customers", SignedIn, u"Customers"},
        {u"/customers/:id/statement", SignedIn, u"Customer statement"},
        {u"/customers/:id", SignedIn, u"Customer"},
        {u"/expenses", Access, u"Expenses"},
        {u"/overview", Access, u"Overview"},
        {u"/creditors", Access, u"Creditors"},
        {u"/debtors", Access, u"Debtors"},
        {u"/day-end", Access, u"Day end"},
        {u"/cash-movement", Access, u"Cash movement"},
        {u"/staff", Access, u"Staff"},
        {u"/financial-report", Access, u"Financial report"},
        {u"/activity-log", Access, u"Activity log"},
        {u"/backup", Access, u"Backup"},
        {u"/settings", Access, u"Settings"},
    };
    for (const Screen &screen : kScreens) {
        const QString name = QString::fromUtf16(screen.name);
        routes.add({QString::fromUtf16(screen.pattern),
                    screen.check,
                    [name](AppContext &context, const RouteMatch &match) -> Page * {
                        return new PlaceholderPage(context, match, name);
                    }});
    }
}

} // namespace tamrik
