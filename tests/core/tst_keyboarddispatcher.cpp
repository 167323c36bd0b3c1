/*
 * Checks KeyboardDispatcher, which turns a keystroke and a KeyContext (role, single keys, typing,
 * dialog, menu) into a KeyDecision. A table-driven test checks single presses with a clock stuck
 * at zero. The other tests use the Keyboard fixture, whose clock they move by hand, to follow the
 * G prefix. G waits for a second key, and a letter under 1500 ms later navigates. Any other letter
 * or a pause ends the wait. Role-specific second keys, turning single keys off and typing in a
 * field are checked on the same fixture.
 */
#include "core/shell/keyboarddispatcher.h"

#include <QTest>

using namespace tamrik;
using namespace std::chrono_literals;

namespace {

// Key code comes from the lowercase letter, since Qt has one key code per letter whatever the
// case, while the text keeps the case typed; 'C' gives Key_A + 2 = Key_C with text "C".
KeyStroke letter(char c, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QChar lower = QChar::fromLatin1(c).toLower();
    return KeyStroke{
        Qt::Key_A + (lower.unicode() - u'a'), QString(QChar::fromLatin1(c)), modifiers};
}

// Ctrl turns a letter's text into a control character; the key code still names it.
KeyStroke ctrl(int key)
{
    // Masking keeps the low five bits: Key_N is 0x4E, so its text becomes the character 0x0E.
    return KeyStroke{key, QString(QChar(key & 0x1f)), Qt::ControlModifier};
}

// Dispatcher with a movable clock; the default context is an admin with single keys on and no
// field, dialog or menu active.
struct Keyboard
{
    std::chrono::milliseconds now{10'000};
    KeyboardDispatcher dispatcher{[this] {
        return now;
    }};
    KeyContext context{Role::Admin, true, false, false, false};

    KeyDecision press(const KeyStroke &stroke) { return dispatcher.dispatch(stroke, context); }
};

} // namespace

class TestKeyboardDispatcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decisions_data();
    void decisions();
    void gThenS();
    void gThenNOnlyEndsTheWait();
    void gPauseSDoesNothing();
    void prefixLastsJustUnder1500Ms();
    void gThenLetterOutsideRoleNavigation();
    void singleKeysOff();
    void noPrefixWhileTyping();
};

void TestKeyboardDispatcher::decisions_data()
{
    QTest::addColumn<KeyStroke>("stroke");
    QTest::addColumn<KeyContext>("context");
    QTest::addColumn<KeyCommand>("command");
    QTest::addColumn<QString>("target");

    // Base context; each variant turns on one flag so a row shows that flag's effect alone.
    const KeyContext free{Role::Admin, true, false, false, false};
    KeyContext typing = free;
    typing.typingInField = true;
    KeyContext dialog = free;
    dialog.dialogOpen = true;
    KeyContext menu = free;
    menu.menuOpen = true;

    const auto row = [](const char *name,
                        const KeyStroke &stroke,
                        const KeyContext &context,
                        KeyCommand command,
                        const QString &target = {}) {
        QTest::addRow("%s", name) << stroke << context << command << target;
    };
    using K = KeyCommand;
    // Function keys act whatever is focused or open.
    row("F1 in a field", {Qt::Key_F1, {}, {}}, typing, K::ShowShortcuts);
    row("F5 in a dialog", {Qt::Key_F5, {}, {}}, dialog, K::RefreshData);
    row("F11 in a menu", {Qt::Key_F11, {}, {}}, menu, K::ToggleFullScreen);
    // A modifier pressed alone is no command.
    row("shift alone", {Qt::Key_Shift, {}, Qt::ShiftModifier}, free, K::None);
    // Ctrl shortcuts work while typing, but Ctrl N is dropped with a dialog open while Ctrl P
    // still prints.
    row("ctrl R in a field", ctrl(Qt::Key_R), typing, K::RefreshData);
    row("ctrl N", ctrl(Qt::Key_N), typing, K::Navigate, "/buy-gold");
    row("ctrl N with a dialog open", ctrl(Qt::Key_N), dialog, K::None);
    row("ctrl P", ctrl(Qt::Key_P), dialog, K::Print);
    // Ctrl = and Ctrl Shift + both zoom in, so either key on the same physical button works.
    row("ctrl =", {Qt::Key_Equal, "=", Qt::ControlModifier}, free, K::ZoomIn);
    row("ctrl +", {Qt::Key_Plus, "+", Qt::ControlModifier | Qt::ShiftModifier}, free, K::ZoomIn);
    row("ctrl -", {Qt::Key_Minus, "-", Qt::ControlModifier}, free, K::ZoomOut);
    row("ctrl 0", {Qt::Key_0, "0", Qt::ControlModifier}, free, K::ZoomActualSize);
    row("ctrl B in a field", ctrl(Qt::Key_B), typing, K::ToggleSidebar);
    // Only listed Ctrl keys act; Ctrl C and Ctrl Alt N give None.
    row("ctrl C is no single key", ctrl(Qt::Key_C), free, K::None);
    row("ctrl alt N", {Qt::Key_N, "n", Qt::ControlModifier | Qt::AltModifier}, free, K::None);
    // Alt with a menu letter opens that menu even from a field; Alt N has no menu.
    row("alt F", {Qt::Key_F, "f", Qt::AltModifier}, free, K::OpenMenu);
    row("alt H in a field", {Qt::Key_H, "h", Qt::AltModifier}, typing, K::OpenMenu);
    row("alt N", {Qt::Key_N, "n", Qt::AltModifier}, free, K::None);
    // Bare letters navigate only with no field, dialog or menu active; capital C with Shift maps
    // the same as c.
    row("N", letter('n'), free, K::Navigate, "/buy-gold");
    row("C", letter('c'), free, K::Navigate, "/customers?new=1");
    row("capital C", letter('C', Qt::ShiftModifier), free, K::Navigate, "/customers?new=1");
    row("?", {Qt::Key_Question, "?", Qt::ShiftModifier}, free, K::ShowShortcuts);
    row("/", {Qt::Key_Slash, "/", {}}, free, K::FocusSearch);
    // G alone starts the prefix, and S without it does nothing.
    row("G", letter('g'), free, K::AwaitSecondKey);
    row("S alone", letter('s'), free, K::None);
    row("N in a field", letter('n'), typing, K::None);
    row("C in a dialog", letter('c'), dialog, K::None);
    row("N in a menu", letter('n'), menu, K::None);
    row("/ in a field", {Qt::Key_Slash, "/", {}}, typing, K::None);
}

void TestKeyboardDispatcher::decisions()
{
    QFETCH(KeyStroke, stroke);
    QFETCH(KeyContext, context);
    QFETCH(KeyCommand, command);
    QFETCH(QString, target);

    // Clock fixed at zero: each row is one press, so time plays no part.
    KeyboardDispatcher dispatcher([] { return 0ms; });
    const KeyDecision decision = dispatcher.dispatch(stroke, context);
    QCOMPARE(decision.command, command);
    if (command == KeyCommand::Navigate)
        QCOMPARE(decision.target.toString(), target);
    if (command == KeyCommand::OpenMenu)
        QCOMPARE(decision.menu, stroke.text.front());
}

void TestKeyboardDispatcher::gThenS()
{
    Keyboard keyboard;
    QCOMPARE(keyboard.press(letter('g')).command, KeyCommand::AwaitSecondKey);
    // 400 ms is well inside the prefix window.
    keyboard.now += 400ms;
    const KeyDecision decision = keyboard.press(letter('s'));
    QCOMPARE(decision.command, KeyCommand::Navigate);
    QCOMPARE(decision.target.toString(), QStringLiteral("/sales"));
    QVERIFY(!keyboard.dispatcher.prefixPending());
}

void TestKeyboardDispatcher::gThenNOnlyEndsTheWait()
{
    Keyboard keyboard;
    keyboard.press(letter('g'));
    keyboard.now += 100ms;
    // N has no G-prefixed target for an admin, so it gives None but still clears the wait instead
    // of acting as buy-gold.
    QCOMPARE(keyboard.press(letter('n')).command, KeyCommand::None);
    QVERIFY(!keyboard.dispatcher.prefixPending());
    // The wait is over, so the next N is the buy-gold key again.
    QCOMPARE(keyboard.press(letter('n')).target.toString(), QStringLiteral("/buy-gold"));
}

void TestKeyboardDispatcher::gPauseSDoesNothing()
{
    Keyboard keyboard;
    keyboard.press(letter('g'));
    // The prefix lapses by elapsed time alone: prefixPending reports it gone without another
    // press.
    keyboard.now += 2000ms;
    QVERIFY(!keyboard.dispatcher.prefixPending());
    QCOMPARE(keyboard.press(letter('s')).command, KeyCommand::None);
}

void TestKeyboardDispatcher::prefixLastsJustUnder1500Ms()
{
    Keyboard keyboard;
    keyboard.press(letter('g'));
    // 1499 ms still counts but exactly 1500 ms does not, so the window is elapsed < 1500 ms.
    keyboard.now += 1499ms;
    QCOMPARE(keyboard.press(letter('t')).target.toString(), QStringLiteral("/transactions"));

    // A fresh G restarts the window from the current clock.
    keyboard.press(letter('g'));
    keyboard.now += 1500ms;
    QCOMPARE(keyboard.press(letter('t')).command, KeyCommand::None);
}

void TestKeyboardDispatcher::gThenLetterOutsideRoleNavigation()
{
    Keyboard keyboard;
    // Second keys depend on role: staff get nothing for G O but do get G M.
    keyboard.context.role = Role::Staff;
    keyboard.press(letter('g'));
    QCOMPARE(keyboard.press(letter('o')).command, KeyCommand::None);
    keyboard.press(letter('g'));
    QCOMPARE(keyboard.press(letter('m')).target.toString(), QStringLiteral("/my-money"));
}

void TestKeyboardDispatcher::singleKeysOff()
{
    Keyboard keyboard;
    // With single keys off, letters including G do nothing and leave no prefix, while Ctrl
    // shortcuts still work.
    keyboard.context.singleKeys = false;
    QCOMPARE(keyboard.press(letter('n')).command, KeyCommand::None);
    QCOMPARE(keyboard.press(letter('c')).command, KeyCommand::None);
    QCOMPARE(keyboard.press(letter('g')).command, KeyCommand::None);
    QVERIFY(!keyboard.dispatcher.prefixPending());
    QCOMPARE(keyboard.press(ctrl(Qt::Key_N)).target.toString(), QStringLiteral("/buy-gold"));
}

void TestKeyboardDispatcher::noPrefixWhileTyping()
{
    Keyboard keyboard;
    keyboard.press(letter('g'));
    // Context is checked again on the second key, so a pending G does not capture a letter typed
    // into a field.
    keyboard.context.typingInField = true;
    // Typing "s" into a field right after a G outside it stays typing.
    QCOMPARE(keyboard.press(letter('s')).command, KeyCommand::None);
}

QTEST_GUILESS_MAIN(TestKeyboardDispatcher)
#include "tst_keyboarddispatcher.moc"
