/*
 * Blocks each way of pasting into a QLineEdit by swallowing the event or disabling the action
 * before the base class can act on it.
 */
#include "signin/nopastelineedit.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace tamrik {

NoPasteLineEdit::NoPasteLineEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // Dropping dragged text is another way of pasting.
    setAcceptDrops(false);
}

void NoPasteLineEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::Paste)) {
        // Accepted so the key press does not pass on to a parent.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void NoPasteLineEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // X11 pastes the selection on a middle click.
    if (event->button() == Qt::MiddleButton) {
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

void NoPasteLineEdit::contextMenuEvent(QContextMenuEvent *event)
{
    // The standard menu is kept with only Paste disabled. popup does not block, so the menu
    // deletes itself when it closes.
    QMenu *menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction *action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste"))
            action->setEnabled(false);
    }
    menu->popup(event->globalPos());
}

} // namespace tamrik

#include "moc_nopastelineedit.cpp"
