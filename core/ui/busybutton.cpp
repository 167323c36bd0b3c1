/*
 * Ties a button's label and enabled state to an ApiMutation's pending signal.
 */
#include "core/ui/busybutton.h"

#include "core/saving/apimutation.h"

#include <QAbstractButton>

namespace tamrik {

void bindBusy(ApiMutation &mutation, QAbstractButton *button, const QString &busyText)
{
    QObject::connect(&mutation,
                     &ApiMutation::pendingChanged,
                     button,
                     [button, busyText, idleText = button->text()](bool pending) mutable {
                         // The idle label is read again at each start, so a label changed between
                         // saves is the one restored; the connection ends with the button, its
                         // receiver.
                         if (pending)
                             idleText = button->text();
                         button->setText(pending ? busyText : idleText);
                         button->setEnabled(!pending);
                     });
}

} // namespace tamrik
