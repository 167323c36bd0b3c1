#pragma once

#include "core/router/routetable.h"
#include "reports/reportroutes.h"
#include "tests/support/liveserver.h"
#include "tests/support/standinroutes.h"

// What the report screen tests share: the routes.
namespace tamrik::test {

inline constexpr int kWait = 20000;

inline RouteTable reportRoutes()
{
    RouteTable routes;
    tamrik::test::registerStandInRoutes(routes);
    registerReportRoutes(routes);
    return routes;
}

} // namespace tamrik::test
