#pragma once

#include <QObject>
#include <QPointer>

#include "core/frame/updatedialog.h"

class QWidget;

namespace tamrik {

class UpdateController;

// Shows the update dialog over the owner's window while the controller's state is not idle, and
// tells the controller when the user closes it.
class UpdatePrompt final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdatePrompt)

public:
    UpdatePrompt(UpdateController &controller, QWidget &owner);

    // The open dialog, or null.
    UpdateDialog *dialog() const { return m_dialog; }

private:
    void statusChanged();

    UpdateController &m_controller;
    QWidget &m_owner;
    QPointer<UpdateDialog> m_dialog;
};

} // namespace tamrik
