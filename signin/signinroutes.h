#pragma once

#include "signin/googlehandoff.h"

namespace tamrik {

class RouteTable;

// Puts the screens outside the frame in place of their placeholders. The Google buttons open
// the browser and keep time through handoffHost.
void registerSignInRoutes(RouteTable &routes, HandoffHost handoffHost = HandoffHost::system());

} // namespace tamrik
