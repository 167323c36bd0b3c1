/*
 * Builds a card from a caption row, a selectable figure and a word-wrapped note that is hidden
 * while empty. The caption row can also hold one action widget. Text roles and the tone are
 * dynamic properties that the application style sheet selects on, so changing the tone means
 * restyling the figure.
 */
#include "core/ui/statcard.h"

#include "core/ui/sizes.h"

#include <QBoxLayout>
#include <QLabel>
#include <QStyle>

namespace tamrik {

StatCard::StatCard(const QString &label, const QString &value, const QString &note, QWidget *parent)
    : QFrame(parent)
    , m_top(new QHBoxLayout)
    , m_label(new QLabel(label, this))
    , m_value(new QLabel(value, this))
    , m_note(new QLabel(note, this))
{
    setProperty("card", true);
    setAccessibleName(label);
    // Cards of one row share its height.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    m_label->setProperty("textRole", "caption");
    m_value->setProperty("textRole", "figure");
    m_value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_note->setProperty("textRole", "muted");
    // A long note wraps rather than widening the card past its column.
    m_note->setWordWrap(true);
    m_note->setVisible(!note.isEmpty());
    // Starts the figure with an empty tone property, which matches none of the figure's tone
    // rules.
    setTone(std::nullopt);

    m_top->setContentsMargins(0, 0, 0, 0);
    m_top->addWidget(m_label, 1);
    auto *layout = new QVBoxLayout(this);
    sizes::setMargins(layout, Space::Larger, Space::Large, Space::Larger, Space::Large);
    sizes::setSpacing(layout, Space::Snug);
    layout->addLayout(m_top);
    layout->addWidget(m_value);
    layout->addWidget(m_note);
}

void StatCard::setLabel(const QString &label)
{
    m_label->setText(label);
    setAccessibleName(label);
}

void StatCard::setValue(const QString &value)
{
    m_value->setText(value);
}

void StatCard::setNote(const QString &note)
{
    m_note->setText(note);
    m_note->setVisible(!note.isEmpty());
}

void StatCard::setTone(std::optional<Tone> tone)
{
    QString name;
    if (tone == Tone::Success)
        name = QStringLiteral("success");
    else if (tone == Tone::Warning)
        name = QStringLiteral("warning");
    else if (tone == Tone::Danger)
        name = QStringLiteral("danger");
    m_value->setProperty("tone", name);
    // A polished widget does not pick up a changed property by itself; unpolishing and then
    // polishing makes the sheet test the tone selector again.
    m_value->style()->unpolish(m_value);
    m_value->style()->polish(m_value);
}

void StatCard::setAction(QWidget *action)
{
    // Deleting the previous action also takes it out of the top row, so the card holds at most one
    // action; passing null only removes the old one.
    delete m_action;
    m_action = action;
    if (action)
        m_top->addWidget(action, 0, Qt::AlignRight);
}

QString StatCard::label() const
{
    return m_label->text();
}

QString StatCard::value() const
{
    return m_value->text();
}

QString StatCard::note() const
{
    return m_note->text();
}

} // namespace tamrik

#include "moc_statcard.cpp"
