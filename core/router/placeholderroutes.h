#pragma once

#include "core/router/routetable.h"

#include <span>

namespace tamrik {

// A screen shown as a page naming it, under its pattern and check (the tests' stand-ins).
struct PlaceholderScreen
{
    const char16_t *pattern;
    RouteCheck check;
    const char16_t *name;
};

void registerPlaceholders(RouteTable &routes, std::span<const PlaceholderScreen> screens);

} // namespace tamrik
