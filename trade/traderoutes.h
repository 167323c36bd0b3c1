#pragma once

#include "trade/sendreceiptdialog.h"

namespace tamrik {

class RouteTable;

// The trade screens: buy gold and the purchase receipt. openUrl opens the WhatsApp link of a
// receipt send (the host's "Open in browser"); without one the system's URL handler opens it.
void registerTradeRoutes(RouteTable &routes, OpenUrl openUrl = {});

} // namespace tamrik
