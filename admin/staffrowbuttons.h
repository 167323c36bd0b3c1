#pragma once

#include "admin/staffrules.h"

#include <QWidget>

class QPushButton;

namespace tamrik {

// The small buttons at the right of one staff row: those the row offers, "Remove" in the danger
// colour, and "Deactivate" or "Reactivate" last.
class StaffRowButtons final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StaffRowButtons)

public:
    StaffRowButtons(const StaffRowActions &actions, bool active, QWidget *parent = nullptr);

    // While any activation change runs the last button is disabled; this row's reads "Saving…".
    void setActivationBusy(bool anyRunning, bool thisRow);
    // The button of that text, if the row offers it.
    QPushButton *button(const QString &text) const;

signals:
    void changeRoleClicked();
    void resetPasswordClicked();
    void removeClicked();
    void toggleActiveClicked();

private:
    QPushButton *add(const QString &text, void (StaffRowButtons::*clicked)());

    QPushButton *m_toggle = nullptr;
    QString m_toggleText;
};

} // namespace tamrik
