#pragma once

#include <QChar>
#include <QString>
#include <Qt>

#include <chrono>
#include <optional>

#include "core/monotonicclock.h"
#include "core/roles.h"
#include "core/router/location.h"

namespace tamrik {

// One key press as the window saw it: the Qt::Key code, the text it typed and the modifiers.
struct KeyStroke
{
    int key = 0;
    QString text;
    Qt::KeyboardModifiers modifiers;
};

// Where the focus was when the key went down.
struct KeyContext
{
    std::optional<Role> role;
    bool singleKeys = true;
    bool typingInField = false; // a text field, text area, choice list or editable text
    bool dialogOpen = false;
    bool menuOpen = false;
};

enum class KeyCommand {
    None,
    AwaitSecondKey, // a G started the wait for a navigation letter
    ShowShortcuts,
    RefreshData,
    ToggleFullScreen,
    Navigate,
    Print,
    ZoomIn,
    ZoomOut,
    ZoomActualSize,
    FocusSearch,
    OpenMenu,
    ToggleSidebar,
};

struct KeyDecision
{
    KeyCommand command = KeyCommand::None;
    Location target; // Navigate
    QChar menu;      // OpenMenu: f, v, g, t or h

    bool handled() const { return command != KeyCommand::None; }
};

// Decides what a key press anywhere in the window does. The G prefix is the only state: a G outside
// fields waits 1500 ms for a navigation letter.
class KeyboardDispatcher
{
public:
    static constexpr std::chrono::milliseconds kPrefixWait{1500};

    explicit KeyboardDispatcher(MonotonicClock clock = steadyClock());

    KeyDecision dispatch(const KeyStroke &stroke, const KeyContext &context);
    bool prefixPending() const;

private:
    KeyDecision singleKey(QChar key, const KeyContext &context);

    MonotonicClock m_clock;
    std::optional<std::chrono::milliseconds> m_prefixStartedAt;
};

} // namespace tamrik
