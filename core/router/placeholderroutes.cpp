/*
 * Turns each placeholder entry into a route whose factory builds a PlaceholderPage showing the
 * screen's name.
 */
#include "core/router/placeholderroutes.h"

#include "core/router/placeholderpage.h"

namespace tamrik {

void registerPlaceholders(RouteTable &routes, std::span<const PlaceholderScreen> screens)
{
    for (const PlaceholderScreen &screen : screens) {
        // The name is converted once and the lambda holds its own copy, so each page build reuses
        // it without reading the entry again.
        const QString name = QString::fromUtf16(screen.name);
        routes.add({QString::fromUtf16(screen.pattern),
                    screen.check,
                    [name](AppContext &context, const RouteMatch &match) -> Page * {
                        return new PlaceholderPage(context, match, name);
                    }});
    }
}

} // namespace tamrik
