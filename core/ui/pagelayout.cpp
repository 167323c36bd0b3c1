/*
 * Builds each screen's scaffold: a frameless scroll area fills the page, and the column inside it
 * takes margins and spacing chosen by PageSpacing, with a stretch at its foot. Sections go in just
 * above that stretch, so they stack from the top in the order they are added.
 */
#include "core/ui/pagelayout.h"

#include "core/ui/pageheader.h"
#include "core/ui/sizes.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tamrik {

namespace {

struct Room
{
    Space side;
    Space top;
    Space bottom;
    Space between;
};

// Standard, and any value not matched above, falls through to the plain page margins.
Room roomOf(PageSpacing spacing)
{
    switch (spacing) {
    case PageSpacing::Form:
        return {Space::PageWide, Space::Page, Space::PageWide, Space::Larger};
    case PageSpacing::Document:
        return {Space::PageWide, Space::Card, Space::PageWide, Space::Large};
    case PageSpacing::Standard:
        break;
    }
    return {Space::Page, Space::Page, Space::Page, Space::Large};
}

} // namespace

PageLayout::PageLayout(QWidget *page, PageSpacing spacing)
{
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(page);
    // Resizable, so the column is kept the width of the viewport.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    m_content = new QWidget(scroll);
    scroll->setWidget(m_content);

    m_sections = new QVBoxLayout(m_content);
    const Room room = roomOf(spacing);
    sizes::setMargins(m_sections, room.side, room.top, room.side, room.bottom);
    sizes::setSpacing(m_sections, room.between);
    // This stretch must stay the last item, because both addSection overloads insert before it.
    m_sections->addStretch();
}

PageHeader *PageLayout::addHeader(const QString &title, const QString &description)
{
    // Parented to the scrolled column, like every other section.
    auto *header = new PageHeader(title, description, m_content);
    addSection(header);
    return header;
}

// count() - 1 is the stretch's index. In a new layout count() is 1, so the first section goes in
// at 0 and the stretch moves to 1.
void PageLayout::addSection(QWidget *section, Qt::Alignment alignment)
{
    // Before the closing stretch.
    m_sections->insertWidget(m_sections->count() - 1, section, 0, alignment);
}

void PageLayout::addSection(QLayout *section)
{
    m_sections->insertLayout(m_sections->count() - 1, section);
}

} // namespace tamrik
