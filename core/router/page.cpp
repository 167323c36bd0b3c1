/*
 * The base widget of routed screens, holding the context and the match; with no parent given it is
 * created under the router's host for the page being built.
 */
#include "core/router/page.h"

#include "core/appcontext.h"
#include "core/router/router.h"

namespace tamrik {

Page::Page(AppContext &context, RouteMatch match, QWidget *parent)
    : QWidget(parent != nullptr ? parent : context.router.hostForNewPage())
    , m_context(context)
    , m_match(std::move(match))
{}

void Page::setLocation(const Location &location)
{
    // An equal location emits nothing, so listeners hear only real query changes.
    if (location == m_match.location)
        return;
    m_match.location = location;
    Q_EMIT locationChanged(location);
}

bool Page::printDocument(QPrinter &)
{
    // The base has no document, so the frame prints its blank page.
    return false;
}

} // namespace tamrik

#include "moc_page.cpp"
