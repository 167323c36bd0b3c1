/*
 * Registers a placeholder screen for each listed route pattern, through registerPlaceholders. Each
 * entry pairs the pattern with its route check and the title the placeholder shows.
 */
#include "tests/support/standinroutes.h"

#include "core/router/placeholderroutes.h"

namespace tamrik::test {

void registerStandInRoutes(RouteTable &routes)
{
    using enum RouteCheck;
    // Has static storage and is fixed at compile time, with 28 entries. The five sign-in pages use
    // None and the rest use SignedIn or Access, named bare through the using enum.
    static constexpr PlaceholderScreen kScreens[]{
        {u"/login", None, u"Sign in"},
        {u"/signup", None, u"Create an account"},
        {u"/forgot-password", None, u"Forgotten password"},
        {u"/recover", None, u"Recovery code"},
        {u"/auth/callback", None, u"Signing in"},
        {u"/my-money", SignedIn, u"My money"},
        {u"/sales", SignedIn, u"Sales and Payments"},
        {u"/buy-gold", SignedIn, u"Buy gold"},
        {u"/buy-gold/:id/receipt", SignedIn, u"Receipt"},
        {u"/customers", SignedIn, u"Customers"},
        {u"/customers/:id/statement", SignedIn, u"Customer statement"},
        {u"/customers/:id", SignedIn, u"Customer"},
        {u"/expenses", Access, u"Expenses"},
        {u"/creditors", Access, u"Creditors"},
        {u"/debtors", Access, u"Debtors"},
        {u"/day-end", Access, u"Day end"},
        {u"/inventory", Access, u"Gold inventory"},
        {u"/staff", Access, u"Staff"},
        {u"/aggregators", Access, u"Aggregators"},
        {u"/aggregators/:id", Access, u"Aggregator"},
        {u"/cash-vault", Access, u"Cash vault"},
        {u"/financial-report", Access, u"Financial report"},
        {u"/backup", Access, u"Backup"},
        {u"/settings", Access, u"Settings"},
        {u"/transactions", SignedIn, u"Transactions"},
        {u"/activity-log", Access, u"Activity log"},
        {u"/overview", Access, u"Overview"},
        {u"/cash-movement", Access, u"Cash movement"},
    };
    registerPlaceholders(routes, kScreens);
}

} // namespace tamrik::test
