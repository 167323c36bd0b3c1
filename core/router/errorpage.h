#pragma once

#include <exception>

#include "core/router/routetable.h"

namespace tamrik {

class Page;
struct AppContext;

// The page shown in place of a screen whose construction failed. Every failing screen goes through
// here, so this is the one place where the client's error screen is plugged in.
Page *makeErrorPage(AppContext &context, const RouteMatch &match, std::exception_ptr error);

} // namespace tamrik
