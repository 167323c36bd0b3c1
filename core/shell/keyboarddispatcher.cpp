/*
 * Turns one key press and its focus context into a KeyDecision without acting on it. Checks run in
 * this order: function keys, Ctrl combinations, Alt menu letters, then plain single keys. Plain
 * single keys apply only when single keys are on and nothing else owns the keyboard. The only
 * state is the clock time of a pending G, and the next plain key within kPrefixWait is read as a
 * navigation letter.
 */
#include "core/shell/keyboarddispatcher.h"

#include "core/navigationaccess.h"

namespace tamrik {

namespace {

// The key's character in lower case, from what it typed or, when a modifier turned that into a
// control character, from its key code; null when the key has no usable value.
QChar keyCharacter(const KeyStroke &stroke)
{
    // Typed text such as ? is taken as it is. With Ctrl held, the text is a control character and
    // fails isPrint, so the key code below is used; for example, Ctrl+R gives r.
    if (stroke.text.size() == 1 && stroke.text.front().isPrint())
        return stroke.text.front().toLower();
    // Letter codes are consecutive, so Key_A + 17 maps to r.
    if (stroke.key >= Qt::Key_A && stroke.key <= Qt::Key_Z)
        return QChar(u'a' + (stroke.key - Qt::Key_A));
    if (stroke.key >= Qt::Key_0 && stroke.key <= Qt::Key_9)
        return QChar(u'0' + (stroke.key - Qt::Key_0));
    switch (stroke.key) {
    case Qt::Key_Equal:
        return u'=';
    case Qt::Key_Plus:
        return u'+';
    case Qt::Key_Minus:
        return u'-';
    case Qt::Key_Slash:
        return u'/';
    case Qt::Key_Question:
        return u'?';
    default:
        return {};
    }
}

KeyDecision command(KeyCommand kind)
{
    return KeyDecision{kind, {}, {}};
}

KeyDecision goTo(const QString &location)
{
    return KeyDecision{KeyCommand::Navigate, Location::parse(location), {}};
}

} // namespace

KeyboardDispatcher::KeyboardDispatcher(MonotonicClock clock)
    : m_clock(std::move(clock))
{}

bool KeyboardDispatcher::prefixPending() const
{
    // The prefix lapses by itself: once 1500 ms have passed since the G, this returns false even
    // though the start time is still stored.
    return m_prefixStartedAt && m_clock() - *m_prefixStartedAt < kPrefixWait;
}

KeyDecision KeyboardDispatcher::dispatch(const KeyStroke &stroke, const KeyContext &context)
{
    switch (stroke.key) {
    case Qt::Key_F1:
        return command(KeyCommand::ShowShortcuts);
    case Qt::Key_F5:
        return command(KeyCommand::RefreshData);
    case Qt::Key_F11:
        return command(KeyCommand::ToggleFullScreen);
    default:
        break;
    }

    const QChar key = keyCharacter(stroke);
    // Keys with no character, such as the arrows, are left unhandled and pass on to widgets.
    if (key.isNull())
        return {};
    const bool ctrl = stroke.modifiers.testFlag(Qt::ControlModifier);
    const bool alt = stroke.modifiers.testFlag(Qt::AltModifier);

    if (ctrl && !alt) {
        switch (key.unicode()) {
        case u'r':
            return command(KeyCommand::RefreshData);
        case u'n':
            // Unlike the other Ctrl commands, Ctrl+N does nothing while a dialog is open.
            return context.dialogOpen ? KeyDecision{} : goTo(QStringLiteral("/buy-gold"));
        case u'p':
            return command(KeyCommand::Print);
        case u'=':
        case u'+':
            return command(KeyCommand::ZoomIn);
        case u'-':
            return command(KeyCommand::ZoomOut);
        case u'0':
            return command(KeyCommand::ZoomActualSize);
        case u'b':
            return command(KeyCommand::ToggleSidebar);
        default:
            return {};
        }
    }
    // Any Alt combination other than a plain Alt with one of the five menu letters is declined, so
    // it never reaches the single-key handling.
    if (alt) {
        if (!ctrl && QStringView(u"fvgth").contains(key))
            return KeyDecision{KeyCommand::OpenMenu, {}, key};
        return {};
    }
    // Plain keys are left alone while typing, in dialogs or in menus. These cases skip singleKey,
    // so a pending G survives them until it times out.
    if (!context.singleKeys || context.typingInField || context.dialogOpen || context.menuOpen)
        return {};
    return singleKey(key, context);
}

KeyDecision KeyboardDispatcher::singleKey(QChar key, const KeyContext &context)
{
    if (prefixPending()) {
        // Any key consumes the pending prefix, matched or not. An unknown letter ends the wait and
        // does nothing.
        m_prefixStartedAt.reset();
        if (!context.role)
            return {};
        for (const NavigationGroup &group : navigationFor(*context.role)) {
            for (const NavigationEntry &entry : group.entries) {
                // The first group and entry with a matching letter win.
                if (entry.letter == key)
                    return goTo(entry.path);
            }
        }
        return {};
    }
    // This clears a prefix that had already timed out, so a stale start time never lingers.
    m_prefixStartedAt.reset();

    switch (key.unicode()) {
    case u'g':
        m_prefixStartedAt = m_clock();
        return command(KeyCommand::AwaitSecondKey);
    case u'n':
        return goTo(QStringLiteral("/buy-gold"));
    case u'c':
        return goTo(QStringLiteral("/customers?new=1"));
    case u'?':
        return command(KeyCommand::ShowShortcuts);
    case u'/':
        return command(KeyCommand::FocusSearch);
    default:
        return {};
    }
}

} // namespace tamrik
