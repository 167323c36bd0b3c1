/*
 * Connects the application's key events to the dispatcher and carries out its decisions.
 * eventFilter picks one receiver per press. handle builds a KeyContext from the signed-in role,
 * the shell's settings and the focus and dialog state. It then acts through the router and shell
 * or emits a signal for other frame parts. Returning true consumes the key, so widgets never see a
 * handled shortcut.
 */
#include "core/shell/keyboardshortcuts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <algorithm>

#include "core/appcontext.h"
#include "core/auth/authstate.h"
#include "core/router/router.h"
#include "core/shell/shell.h"
#include "core/ui/modaldialog.h"

namespace tamrik {

namespace {

// A page's own dialog is drawn inside the window, so the application sees no modal window.
bool pageDialogOpen()
{
    // With no active window, no page dialog can be open.
    const QWidget *window = QApplication::activeWindow();
    if (window == nullptr)
        return false;
    // All descendants of the active window are searched, and any open ModalDialog counts.
    const QList<ModalDialog *> dialogs = window->findChildren<ModalDialog *>();
    return std::any_of(dialogs.cbegin(), dialogs.cend(), [](const ModalDialog *dialog) {
        return dialog->isOpen();
    });
}

} // namespace

KeyboardShortcuts::KeyboardShortcuts(AppContext &context, MonotonicClock clock, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_dispatcher(std::move(clock))
{}

bool KeyboardShortcuts::takesTyping(const QWidget *widget)
{
    if (widget == nullptr)
        return false;
    // Combo boxes and spin boxes count as taking typing whatever their state. Text edits count
    // only when editable, so a read-only text view still lets single keys through.
    if (qobject_cast<const QLineEdit *>(widget) != nullptr
        || qobject_cast<const QComboBox *>(widget) != nullptr
        || qobject_cast<const QAbstractSpinBox *>(widget) != nullptr)
        return true;
    if (const auto *text = qobject_cast<const QTextEdit *>(widget))
        return !text->isReadOnly();
    if (const auto *text = qobject_cast<const QPlainTextEdit *>(widget))
        return !text->isReadOnly();
    return false;
}

bool KeyboardShortcuts::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return QObject::eventFilter(watched, event);
    // A key press travels from the focus widget up to its window; decide on it only once.
    auto *widget = static_cast<QWidget *>(watched);
    QWidget *focus = QApplication::focusWidget();
    // With no focus widget, the window itself is the first receiver. For example, a press in a
    // line edit reaches the edit and then its parents, and only the edit's pass is handled.
    const bool firstReceiver = focus != nullptr ? widget == focus : widget->isWindow();
    if (!firstReceiver)
        return QObject::eventFilter(watched, event);
    return handle(*static_cast<QKeyEvent *>(event));
}

bool KeyboardShortcuts::handle(const QKeyEvent &event)
{
    const KeyContext keyContext{
        m_context.auth.currentRole(),
        m_context.shell.singleKeys(),
        takesTyping(QApplication::focusWidget()),
        m_context.shell.dialog() != FrameDialog::None
            || QApplication::activeModalWidget() != nullptr || pageDialogOpen(),
        QApplication::activePopupWidget() != nullptr,
    };
    const KeyDecision decision = m_dispatcher.dispatch(
        KeyStroke{event.key(), event.text(), event.modifiers()}, keyContext);

    switch (decision.command) {
    case KeyCommand::None:
        return false;
    case KeyCommand::AwaitSecondKey:
        // The G is consumed even though nothing happens yet, so widgets never receive it.
        break;
    case KeyCommand::Navigate:
        m_context.router.navigate(decision.target);
        break;
    case KeyCommand::ShowShortcuts:
        m_context.shell.openDialog(FrameDialog::Shortcuts);
        break;
    case KeyCommand::ZoomIn:
        m_context.shell.zoomIn();
        break;
    case KeyCommand::ZoomOut:
        m_context.shell.zoomOut();
        break;
    case KeyCommand::ZoomActualSize:
        m_context.shell.zoomToActualSize();
        break;
    case KeyCommand::RefreshData:
        Q_EMIT refreshRequested();
        break;
    case KeyCommand::Print:
        Q_EMIT printRequested();
        break;
    case KeyCommand::ToggleFullScreen:
        Q_EMIT fullScreenRequested();
        break;
    case KeyCommand::FocusSearch:
        Q_EMIT searchFocusRequested();
        break;
    case KeyCommand::ToggleSidebar:
        Q_EMIT sidebarToggleRequested();
        break;
    case KeyCommand::OpenMenu:
        Q_EMIT menuRequested(decision.menu);
        break;
    }
    // Every decision other than None ends here, so the key event is consumed.
    return true;
}

} // namespace tamrik

#include "moc_keyboardshortcuts.cpp"
