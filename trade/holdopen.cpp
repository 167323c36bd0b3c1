/*
 * Keeps a modal dialog open while its write is pending. One HoldOpen filter, parented to the
 * dialog so it is deleted with it, watches both the dialog and its parent backdrop, and a
 * pendingChanged connection disables the close and "Cancel" buttons.
 */
#include "trade/holdopen.h"

#include "core/saving/apimutation.h"
#include "core/ui/modaldialog.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

namespace tamrik {

namespace {

class HoldOpen final : public QObject
{
public:
    HoldOpen(ModalDialog &dialog, ApiMutation &mutation)
        : QObject(&dialog)
        , m_mutation(&mutation)
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // With the mutation gone or idle, every event passes through untouched.
        if (!m_mutation || !m_mutation->pending())
            return QObject::eventFilter(watched, event);
        // Swallows presses sent to the dialog itself or to its backdrop. Presses on child buttons
        // are not sent to this filter, which is why those buttons are disabled separately.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride)
            return static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape;
        return QObject::eventFilter(watched, event);
    }

private:
    // The page that owns the save can go first, while the dialog still takes events.
    QPointer<ApiMutation> m_mutation;
};

} // namespace

void holdOpenWhilePending(ModalDialog &dialog, ApiMutation &mutation)
{
    auto *hold = new HoldOpen(dialog, mutation);
    dialog.installEventFilter(hold);
    // The backdrop, whose press outside the dialog would close it.
    if (dialog.parentWidget())
        dialog.parentWidget()->installEventFilter(hold);
    // The dialog is the connection's context, so the connection ends with the dialog and the
    // captured reference stays valid. Push buttons are matched by the exact text "Cancel".
    QObject::connect(&mutation, &ApiMutation::pendingChanged, &dialog, [&dialog](bool pending) {
        for (QToolButton *close : dialog.findChildren<QToolButton *>())
            close->setEnabled(!pending);
        for (QPushButton *button : dialog.findChildren<QPushButton *>()) {
            if (button->text() == QLatin1String("Cancel"))
                button->setEnabled(!pending);
        }
    });
}

} // namespace tamrik
