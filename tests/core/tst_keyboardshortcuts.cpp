/*
 * Drives KeyboardShortcuts through real Qt key events on a shown window. The Window fixture signs
 * in as admin with the routes from registerStandInRoutes and starts the router at /overview. It
 * installs the filter on the whole application, so key events for every widget pass through it,
 * and removes it when the fixture ends. Tests check navigation, shell zoom and refreshRequested,
 * that letters typed into a field stay text, and that an open shortcuts or page dialog blocks
 * shortcuts. takesTyping is also checked directly on several widget kinds.
 */
#include "core/shell/keyboardshortcuts.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

#include "core/appcontext.h"
#include "core/router/router.h"
#include "core/shell/shell.h"
#include "core/ui/appearance.h"
#include "core/ui/modaldialog.h"
#include "tests/support/routerclient.h"
#include "tests/support/standinroutes.h"

using namespace tamrik;
using namespace std::chrono_literals;

namespace {

// Route table holding the routes added by registerStandInRoutes, so targets such as /sales and
// /buy-gold can be reached.
RouteTable placeholderTable()
{
    RouteTable routes;
    tamrik::test::registerStandInRoutes(routes);
    return routes;
}

// A signed-in window with a button and a text field, the keyboard filter on the application.
struct Window : test::RouterClient
{
    // Router, context and services come from RouterClient; the keyboard reads the fixture's clock
    // so tests control the G prefix window.
    Window()
        : RouterClient(Role::Admin, placeholderTable())
        , keyboard(context, [this] { return now; })
    {
        auto *layout = new QVBoxLayout(&widget);
        button = new QPushButton(QStringLiteral("Something"), &widget);
        field = new QLineEdit(&widget);
        layout->addWidget(button);
        layout->addWidget(field);
        router.start(context, Location(QStringLiteral("/overview")));
        // Filtering on qApp rather than one widget catches keys sent to any child, as the button
        // and field are.
        qApp->installEventFilter(&keyboard);
        widget.show();
        widget.activateWindow();
    }
    // Takes the filter off the shared application when the fixture ends.
    ~Window() { qApp->removeEventFilter(&keyboard); }

    void type(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Focus first so the key lands where a user would be typing.
        target->setFocus();
        QTest::keyClick(target, key, modifiers);
    }

    // Shell holds the zoom and open frame dialog that tests read back.
    Shell &shell = services.shell();
    std::chrono::milliseconds now{1'000};
    KeyboardShortcuts keyboard;
    QWidget widget;
    QPushButton *button = nullptr;
    QLineEdit *field = nullptr;
};

} // namespace

class TestKeyboardShortcuts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void gThenSGoesToSales();
    void gThenNIsHandledOnce();
    void lettersInAFieldAreTyped();
    void ctrlKeysWorkInAField();
    void questionMarkOpensShortcutsAndBlocksSingleKeys();
    void aPageDialogBlocksShortcutsUntilClosed();
    void typingTargets();
};

void TestKeyboardShortcuts::gThenSGoesToSales()
{
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(&window.widget));
    window.type(window.button, Qt::Key_G);
    // 300 ms keeps the S inside the prefix window.
    window.now += 300ms;
    window.type(window.button, Qt::Key_S);
    QCOMPARE(window.router.location().toString(), QStringLiteral("/sales"));
}

void TestKeyboardShortcuts::gThenNIsHandledOnce()
{
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(&window.widget));
    // The N passes from the button up to the window; seen twice it would open buy-gold.
    window.type(window.button, Qt::Key_G);
    window.type(window.button, Qt::Key_N);
    QCOMPARE(window.router.location().toString(), QStringLiteral("/overview"));
    // A second N, no longer after G, is the single key for buy-gold.
    window.type(window.button, Qt::Key_N);
    QCOMPARE(window.router.location().toString(), QStringLiteral("/buy-gold"));
}

void TestKeyboardShortcuts::lettersInAFieldAreTyped()
{
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(&window.widget));
    window.field->setFocus();
    // Every letter, the G prefix and the slash included, goes into the field as text, and the
    // route stays put.
    QTest::keyClicks(window.field, QStringLiteral("gsnc/"));
    QCOMPARE(window.field->text(), QStringLiteral("gsnc/"));
    QCOMPARE(window.router.location().toString(), QStringLiteral("/overview"));
}

void TestKeyboardShortcuts::ctrlKeysWorkInAField()
{
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(&window.widget));
    QSignalSpy refresh(&window.keyboard, &KeyboardShortcuts::refreshRequested);
    // Ctrl and function keys still act from the field, and none of them add text to it.
    window.type(window.field, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(window.router.location().toString(), QStringLiteral("/buy-gold"));
    window.type(window.field, Qt::Key_Equal, Qt::ControlModifier);
    // One Ctrl = step must leave the shell's zoom at exactly 1.1.
    QCOMPARE(window.shell.zoom(), 1.1);
    window.type(window.field, Qt::Key_F5);
    QCOMPARE(refresh.count(), 1);
    QCOMPARE(window.field->text(), QString());
}

void TestKeyboardShortcuts::questionMarkOpensShortcutsAndBlocksSingleKeys()
{
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(&window.widget));
    window.button->setFocus();
    // Shift ? opens the shortcuts frame dialog; while it is open neither N nor Ctrl N navigates.
    QTest::keyClick(window.button, '?', Qt::ShiftModifier);
    QCOMPARE(window.shell.dialog(), FrameDialog::Shortcuts);
    window.type(window.button, Qt::Key_N);
    QCOMPARE(window.router.location().toString(), QStringLiteral("/overview"));
    window.type(window.button, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(window.router.location().toString(), QStringLiteral("/overview"));
}

void TestKeyboardShortcuts::aPageDialogBlocksShortcutsUntilClosed()
{
    Window window;
    QVERIFY(QTest::qWaitForWindowActive(&window.widget));
    // A page-level ModalDialog: while it is open, keys on its button must not navigate, and after
    // reject the single keys work again.
    ModalDialog dialog(&window.widget);
    dialog.setTitle(QStringLiteral("Void this purchase?"));
    QPushButton *keep
        = dialog.addButton(QStringLiteral("Keep it"), ModalDialog::ButtonRole::Cancel);
    dialog.open();
    window.type(keep, Qt::Key_N);
    QCOMPARE(window.router.location().toString(), QStringLiteral("/overview"));
    window.type(keep, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(window.router.location().toString(), QStringLiteral("/overview"));
    dialog.reject();
    window.type(window.button, Qt::Key_N);
    QCOMPARE(window.router.location().toString(), QStringLiteral("/buy-gold"));
}

void TestKeyboardShortcuts::typingTargets()
{
    QLineEdit line;
    QTextEdit editable;
    QTextEdit document;
    document.setReadOnly(true);
    QPushButton button;
    // takesTyping is true only for the editable text widgets here; a read-only QTextEdit, a button
    // and nullptr all give false.
    QVERIFY(KeyboardShortcuts::takesTyping(&line));
    QVERIFY(KeyboardShortcuts::takesTyping(&editable));
    QVERIFY(!KeyboardShortcuts::takesTyping(&document));
    QVERIFY(!KeyboardShortcuts::takesTyping(&button));
    QVERIFY(!KeyboardShortcuts::takesTyping(nullptr));
}

QTEST_MAIN(TestKeyboardShortcuts)
#include "tst_keyboardshortcuts.moc"
