/*
 * Keeps one UpdateDialog in step with the controller. On each status change it either closes and
 * drops the dialog when the state is Idle, or creates the dialog if needed and shows the new
 * status. When the user closes the dialog, it is dropped and the controller is told through
 * close().
 */
#include "core/frame/updateprompt.h"

#include <QWidget>

#include "core/frame/updatedialog.h"
#include "core/updates/updatecontroller.h"

namespace tamrik {

UpdatePrompt::UpdatePrompt(UpdateController &controller, QWidget &owner)
    : QObject(&owner)
    , m_controller(controller)
    , m_owner(owner)
{
    connect(&controller, &UpdateController::statusChanged, this, &UpdatePrompt::statusChanged);
    // Called once at construction, so a controller that is already past Idle shows its dialog
    // straight away.
    statusChanged();
}

void UpdatePrompt::statusChanged()
{
    const UpdateStatus &status = m_controller.status();
    if (status.state == UpdateStatus::State::Idle) {
        if (m_dialog) {
            UpdateDialog *closing = m_dialog;
            // m_dialog is cleared before reject, so if reject emits closed, the handler sees a
            // different dialog and skips the controller's close().
            m_dialog = nullptr;
            closing->reject();
            closing->deleteLater();
        }
        return;
    }
    if (!m_dialog) {
        m_dialog = new UpdateDialog(&m_owner);
        UpdateDialog *opened = m_dialog;
        connect(opened, &UpdateDialog::installRequested, &m_controller, &UpdateController::install);
        connect(opened,
                &UpdateDialog::retryRequested,
                &m_controller,
                &UpdateController::checkOnRequest);
        connect(opened, &ModalDialog::closed, this, [this, opened] {
            // Ignores a dialog that is no longer current, such as one already closed by the Idle
            // branch.
            if (m_dialog != opened)
                return;
            m_dialog = nullptr;
            opened->deleteLater();
            m_controller.close();
        });
    }
    m_dialog->showStatus(status);
    m_dialog->open();
}

} // namespace tamrik

#include "moc_updateprompt.cpp"
