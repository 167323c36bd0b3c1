/*
 * Builds the same scaffold as PageLayout without its margins or stretch: the page gets a
 * frameless, resizable scroll area, and the returned layout belongs to the scrolled widget.
 */
#include "core/ui/scrollingcontent.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace tamrik {

QVBoxLayout *scrollingContent(QWidget *page)
{
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    outer->addWidget(scroll);
    auto *content = new QWidget(scroll);
    scroll->setWidget(content);
    return new QVBoxLayout(content);
}

} // namespace tamrik
