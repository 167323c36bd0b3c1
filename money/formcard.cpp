/*
 * Lays out a card frame: a section-styled title, a wrapping muted description, a medium gap, then
 * m_body, the layout that callers fill through body().
 */
#include "money/formcard.h"

#include "core/ui/sizes.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tamrik {

FormCard::FormCard(const QString &title, const QString &description, QWidget *parent)
    : QFrame(parent)
    , m_body(new QVBoxLayout)
{
    setProperty("card", true);
    auto *layout = new QVBoxLayout(this);
    sizes::setMargins(layout, Space::Card);
    sizes::setSpacing(layout, Space::Hairline);
    auto *heading = new QLabel(title, this);
    heading->setProperty("textRole", "section");
    auto *text = new QLabel(description, this);
    text->setProperty("textRole", "muted");
    text->setWordWrap(true);
    layout->addWidget(heading);
    layout->addWidget(text);
    sizes::addGap(layout, Space::Medium);
    sizes::setSpacing(m_body, Space::Medium);
    layout->addLayout(m_body);
    // The trailing stretch keeps the fields at the top when the card is taller than its content.
    layout->addStretch(1);
}

} // namespace tamrik

#include "moc_formcard.cpp"
