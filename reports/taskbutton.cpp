/*
 * Builds a large push button whose face is two labels in a vertical layout: a semibold title and a
 * small, word-wrapped subtitle. The button's own text is left empty. The title and subtitle are
 * given as its accessible name and description, and the accessors read them back from the labels.
 */
#include "reports/taskbutton.h"

#include "core/ui/sizes.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tamrik {

TaskButton::TaskButton(const QString &title, const QString &subtitle, QWidget *parent)
    : QPushButton(parent)
    , m_title(new QLabel(title, this))
    , m_subtitle(new QLabel(subtitle, this))
{
    setProperty("task", true);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setCursor(Qt::PointingHandCursor);
    // Expanding width lets a row of these buttons share the available width.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    auto *column = new QVBoxLayout(this);
    // A button takes its size from its text; these labels need the layout's.
    column->setSizeConstraint(QLayout::SetMinimumSize);
    sizes::setMargins(column, Space::Large, Space::Medium, Space::Large, Space::Medium);
    sizes::setSpacing(column, Space::Hairline);
    m_title->setProperty("weight", "semibold");
    m_subtitle->setProperty("textRole", "small");
    m_subtitle->setWordWrap(true);
    for (QLabel *label : {m_title, m_subtitle}) {
        // The labels let mouse events pass through, so a click anywhere on the face reaches the
        // button.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(label);
    }
}

QString TaskButton::title() const
{
    return m_title->text();
}

QString TaskButton::subtitle() const
{
    return m_subtitle->text();
}

} // namespace tamrik

#include "moc_taskbutton.cpp"
