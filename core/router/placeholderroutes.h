#pragma once

#include "core/router/routetable.h"

#include <span>

namespace tamrik {

// A screen shown as a page naming it, under its pattern and check.
struct PlaceholderScreen
{
    const char16_t *pattern;
    RouteCheck check;
    const char16_t *name;
};

void registerPlaceholders(RouteTable &routes, std::span<const PlaceholderScreen> screens);

// The screens not built yet, each a placeholder until its subsystem registers the real one under
// the same pattern. app/ calls this before the subsystems.
void registerPlaceholderRoutes(RouteTable &routes);

} // namespace tamrik
