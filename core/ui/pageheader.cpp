/*
 * Lays out a page's title and description in a text column with a row of actions beside it. When
 * the header is narrow it flips the box direction so the actions sit under the text. setTitle
 * keeps the accessible name in step with the shown title.
 */
#include "core/ui/pageheader.h"

#include "core/ui/sizes.h"
#include "core/ui/theme.h"

#include <QBoxLayout>
#include <QLabel>
#include <QResizeEvent>

namespace tamrik {

namespace {
// Design pixels: sizes::px turns this into real pixels at the window's zoom, so the breakpoint
// moves as the zoom changes.
constexpr int kNarrowWidth = 640;
}

PageHeader::PageHeader(const QString &title, const QString &description, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
    , m_actions(new QHBoxLayout)
    , m_title(new QLabel(title, this))
    , m_description(new QLabel(description, this))
{
    // Styling rules can select the label by this textRole property.
    m_title->setProperty("textRole", "title");
    // A long title wraps rather than pushing the actions past the edge of the page.
    m_title->setWordWrap(true);
    m_title->setAccessibleName(title);
    m_description->setProperty("textRole", "muted");
    m_description->setWordWrap(true);
    // Hidden when empty, so the column's spacing leaves no blank gap under the title.
    m_description->setVisible(!description.isEmpty());

    auto *text = new QVBoxLayout;
    sizes::setSpacing(text, Space::Tight);
    text->addWidget(m_title);
    text->addWidget(m_description);

    sizes::setSpacing(m_actions, Space::Small);
    m_layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(m_layout, Space::Medium);
    // Stretch 1 gives the text all the spare width, which pushes the actions to the far end.
    m_layout->addLayout(text, 1);
    // m_actions was built without a parent; adding it here gives it one.
    m_layout->addLayout(m_actions);
}

void PageHeader::setTitle(const QString &title)
{
    m_title->setText(title);
    m_title->setAccessibleName(title);
}

void PageHeader::setDescription(const QString &description)
{
    m_description->setText(description);
    m_description->setVisible(!description.isEmpty());
}

void PageHeader::addAction(QWidget *action)
{
    m_actions->addWidget(action);
}

QString PageHeader::title() const
{
    return m_title->text();
}

void PageHeader::resizeEvent(QResizeEvent *event)
{
    const bool narrow = event->size().width() < sizes::px(this, kNarrowWidth);
    // TopToBottom puts the action row under the text; LeftToRight puts it back beside it.
    m_layout->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_actions->setAlignment(narrow ? Qt::AlignLeft : Qt::AlignRight | Qt::AlignTop);
    QWidget::resizeEvent(event);
}

} // namespace tamrik

#include "moc_pageheader.cpp"
