/*
 * Swallows context-menu events except on text inputs. eventFilter asks allowsContextMenu about the
 * widget that got the event and consumes the event when the answer is no.
 */
#include "host/contextmenufilter.h"

#include <QAbstractSpinBox>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tamrik {

ContextMenuFilter::ContextMenuFilter(QObject *parent)
    : QObject(parent)
{}

bool ContextMenuFilter::allowsContextMenu(const QWidget *widget)
{
    if (!widget)
        return false;
    // Text areas receive the click on their viewport.
    if (auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
        area && area->viewport() == widget) {
        // The area itself is judged instead, so an editable text area's viewport gets its menu.
        widget = area;
    }
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QAbstractSpinBox *>(widget))
        return true;
    // Text areas count only while editable; read-only ones show nothing.
    if (auto *edit = qobject_cast<const QTextEdit *>(widget))
        return !edit->isReadOnly();
    if (auto *edit = qobject_cast<const QPlainTextEdit *>(widget))
        return !edit->isReadOnly();
    return false;
}

bool ContextMenuFilter::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true stops the event. Non-widget objects and all other events pass through
    // unchanged.
    if (event->type() == QEvent::ContextMenu && watched->isWidgetType())
        return !allowsContextMenu(static_cast<QWidget *>(watched));
    return QObject::eventFilter(watched, event);
}

} // namespace tamrik

#include "moc_contextmenufilter.cpp"
