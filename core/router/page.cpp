#include "core/router/page.h"

namespace tamrik {

Page::Page(AppContext &context, RouteMatch match, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_match(std::move(match))
{}

void Page::setLocation(const Location &location)
{
    if (location == m_match.location)
        return;
    m_match.location = location;
    Q_EMIT locationChanged(location);
}

bool Page::printDocument(QPrinter &)
{
    return false;
}

} // namespace tamrik
