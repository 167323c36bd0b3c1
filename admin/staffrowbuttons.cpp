/*
 * Builds a row's action buttons, aligned right after a stretch, each shown only when its
 * StaffRowActions flag is set; each click is re-emitted as the matching signal. The toggle keeps
 * its label so setActivationBusy can swap it for the saving label and back.
 */
#include "admin/staffrowbuttons.h"

#include "core/ui/sizes.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace tamrik {

StaffRowButtons::StaffRowButtons(const StaffRowActions &actions, bool active, QWidget *parent)
    : QWidget(parent)
{
    auto *row = new QHBoxLayout(this);
    sizes::setMargins(row, Space::None, Space::None, Space::Small, Space::None);
    sizes::setSpacing(row, Space::Tight);
    // The stretch comes first, pushing every button to the right edge.
    row->addStretch(1);
    if (actions.changeRole)
        add(kChangeRoleButton.toString(), &StaffRowButtons::changeRoleClicked);
    if (actions.resetPassword)
        add(kResetPasswordButton.toString(), &StaffRowButtons::resetPasswordClicked);
    if (actions.remove)
        add(kRemoveButton.toString(), &StaffRowButtons::removeClicked)
            ->setProperty("textTone", QStringLiteral("danger"));
    if (actions.toggleActive) {
        // The label is fixed at construction from active; the staff page makes new buttons on each
        // refresh to show a changed state.
        m_toggleText = active ? kDeactivateButton.toString() : kReactivateButton.toString();
        m_toggle = add(m_toggleText, &StaffRowButtons::toggleActiveClicked);
    }
}

QPushButton *StaffRowButtons::add(const QString &text, void (StaffRowButtons::*clicked)())
{
    auto *button = new QPushButton(text, this);
    button->setProperty("buttonSize", QStringLiteral("small"));
    button->setAutoDefault(false);
    layout()->addWidget(button);
    connect(button, &QPushButton::clicked, this, clicked);
    return button;
}

void StaffRowButtons::setActivationBusy(bool anyRunning, bool thisRow)
{
    // A row without the toggle ignores the busy state.
    if (!m_toggle)
        return;
    m_toggle->setEnabled(!anyRunning);
    // With anyRunning set and thisRow false, the toggle is disabled but keeps its label; with both
    // set, it also shows the saving label.
    m_toggle->setText(anyRunning && thisRow ? kSavingLabel.toString() : m_toggleText);
}

QPushButton *StaffRowButtons::button(const QString &text) const
{
    // The lookup is by visible text and returns the first match, so a toggle showing the saving
    // label is found under that text.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

} // namespace tamrik

#include "moc_staffrowbuttons.cpp"
