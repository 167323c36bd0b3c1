/*
 * Lays out a report card: a heading column with the title and an optional muted description, a row
 * of aside widgets to the right of it, and a body layout below for callers to fill. The aside and
 * body layouts are stored so addAside, addLink and body() can add to them after construction.
 */
#include "reports/reportsection.h"

#include "core/ui/sizes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamrik {

ReportSection::ReportSection(const QString &title, const QString &description, QWidget *parent)
    : QFrame(parent)
    , m_title(new QLabel(title, this))
    , m_asides(new QHBoxLayout)
    , m_body(new QVBoxLayout)
{
    setProperty("card", true);
    auto *column = new QVBoxLayout(this);
    sizes::setMargins(column, Space::Card);
    sizes::setSpacing(column, Space::Medium);

    auto *top = new QHBoxLayout;
    sizes::setSpacing(top, Space::Medium);
    auto *heading = new QVBoxLayout;
    sizes::setSpacing(heading, Space::Hairline);
    m_title->setProperty("textRole", "section");
    heading->addWidget(m_title);
    // With no description, no label is added, so the title stands alone with no empty gap.
    if (!description.isEmpty()) {
        auto *text = new QLabel(description, this);
        text->setProperty("textRole", "muted");
        text->setWordWrap(true);
        heading->addWidget(text);
    }
    // The heading's stretch pushes the asides to the card's right edge.
    top->addLayout(heading, 1);
    sizes::setSpacing(m_asides, Space::Medium);
    top->addLayout(m_asides);
    column->addLayout(top);

    m_body->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(m_body, Space::Small);
    // The body takes any extra height of the card.
    column->addLayout(m_body, 1);
}

QString ReportSection::title() const
{
    return m_title->text();
}

void ReportSection::addAside(QWidget *aside)
{
    // The widget is reparented to the card, so any caller's widget can be passed in.
    aside->setParent(this);
    m_asides->addWidget(aside, 0, Qt::AlignTop);
}

QPushButton *ReportSection::addLink(const QString &text)
{
    auto *link = new QPushButton(text, this);
    link->setProperty("variant", "link");
    link->setCursor(Qt::PointingHandCursor);
    addAside(link);
    return link;
}

} // namespace tamrik

#include "moc_reportsection.cpp"
