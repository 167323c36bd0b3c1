/*
 * Builds a row of checkable buttons joined into one segmented control, one for each (value, label)
 * pair, with the value as each button's object name. A QButtonGroup keeps a single button checked.
 * Its toggle signal becomes chosen(value) unless setValue is making the change, which it marks
 * with m_settingValue for the length of the call. value() and button() get their answer by walking
 * m_buttons in order.
 */
#include "core/ui/choicetoggle.h"

#include "core/ui/theme.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScopedValueRollback>

namespace tamrik {

ChoiceToggle::ChoiceToggle(const QList<std::pair<QString, QString>> &choices, QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (qsizetype index = 0; index < choices.size(); ++index) {
        const auto &[value, label] = choices[index];
        auto *button = new QPushButton(label, this);
        button->setCheckable(true);
        // Read out as one choice among several; the group already keeps one checked.
        button->setAutoExclusive(true);
        button->setObjectName(value);
        const bool first = index == 0;
        const bool last = index == choices.size() - 1;
        // The style sheet reads this property to round only the outer ends; a lone choice is
        // marked first.
        button->setProperty("segment",
                            first ? QStringLiteral("first")
                                  : (last ? QStringLiteral("last") : QStringLiteral("middle")));
        m_group->addButton(button);
        layout->addWidget(button);
        m_buttons.append({value, button});
    }
    // The stretch keeps the buttons at their natural width at the left instead of spreading them
    // across the row.
    layout->addStretch();
    // The first choice is pressed before the signal is connected, so building emits nothing; with
    // no choices value() is empty.
    if (!m_buttons.isEmpty())
        m_buttons.first().second->setChecked(true);
    // Checked by a click, the keyboard or an assistive tool's toggle action alike.
    connect(m_group, &QButtonGroup::buttonToggled, this, [this](QAbstractButton *, bool checked) {
        // buttonToggled fires both for the button turned off and for the one turned on; only the
        // latter passes the checked test, so one press emits once.
        if (checked && !m_settingValue)
            Q_EMIT chosen(value());
    });
}

QString ChoiceToggle::value() const
{
    for (const auto &[value, button] : m_buttons) {
        if (button->isChecked())
            return value;
    }
    return {};
}

void ChoiceToggle::setValue(const QString &value)
{
    // The rollback resets the flag when the call returns; an unknown value leaves the current
    // button pressed.
    const QScopedValueRollback setting(m_settingValue, true);
    if (QPushButton *target = button(value))
        target->setChecked(true);
}

QPushButton *ChoiceToggle::button(const QString &value) const
{
    for (const auto &[name, button] : m_buttons) {
        if (name == value)
            return button;
    }
    return nullptr;
}

} // namespace tamrik

#include "moc_choicetoggle.cpp"
