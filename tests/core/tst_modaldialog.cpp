/*
 * Widget tests for ModalDialog and ConfirmDialog. Before each test, init builds and shows a fresh
 * 800 by 600 window and gives focus to an opener line edit; cleanup destroys that window.
 * formDialog builds a dialog with two fields and Save and Cancel buttons, and stores pointers to
 * them in the members. voidDialog builds a ConfirmDialog that asks for a reason. The tests cover
 * closing by Escape, by a backdrop click, by the close button and by Cancel, focus returning to
 * the opener, focus staying inside the dialog, button layout, the reason rule and the pending
 * state.
 */
#include "core/ui/confirmdialog.h"
#include "core/ui/modaldialog.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tamrik;

class TestModalDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void escapeClosesAndFocusReturns();
    void pressOutsideCloses();
    void closeButtonCloses();
    void focusStaysInside();
    void buttonsRightAlignedCancelFirst();
    void reasonNeedsThreeTrimmedCharacters_data();
    void reasonNeedsThreeTrimmedCharacters();
    void pendingReadsWorking();
    void closingEmptiesReason();
    void withoutReasonConfirmsAtOnce();

private:
    ModalDialog *formDialog();
    ConfirmDialog *voidDialog();

    // Owned by the fixture and rebuilt by every init, so no widget state carries over from one
    // test to the next.
    std::unique_ptr<QWidget> m_window;
    // Not owned; the widgets belong to the window or the dialog. formDialog refills the dialog
    // pointers each time it runs.
    QLineEdit *m_opener = nullptr;
    QLineEdit *m_first = nullptr;
    QLineEdit *m_second = nullptr;
    QPushButton *m_cancel = nullptr;
    QPushButton *m_save = nullptr;
};

void TestModalDialog::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(800, 600);
    auto *layout = new QVBoxLayout(m_window.get());
    m_opener = new QLineEdit(m_window.get());
    layout->addWidget(m_opener);
    // A second focusable widget outside the dialog, so Tab would have somewhere to go if focus
    // escaped the dialog.
    layout->addWidget(new QLineEdit(m_window.get()));
    m_window->show();
    // Waits until the window is exposed, so that focus changes and synthetic mouse clicks reach
    // real widgets.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Focus is set after showing the window; later tests check that it comes back here when a
    // dialog closes.
    m_opener->setFocus();
}

void TestModalDialog::cleanup()
{
    m_window.reset();
}

ModalDialog *TestModalDialog::formDialog()
{
    auto *dialog = new ModalDialog(m_opener);
    dialog->setTitle("Edit details");
    m_first = new QLineEdit(dialog);
    m_second = new QLineEdit(dialog);
    dialog->body()->addWidget(m_first);
    dialog->body()->addWidget(m_second);
    // Save is added before Cancel, yet buttonsRightAlignedCancelFirst expects Cancel to sit to the
    // left.
    m_save = dialog->addButton("Save", ModalDialog::ButtonRole::Primary);
    m_cancel = dialog->addButton("Cancel", ModalDialog::ButtonRole::Cancel);
    return dialog;
}

ConfirmDialog *TestModalDialog::voidDialog()
{
    // With both trailing flags true the dialog gets a reason edit; withoutReasonConfirmsAtOnce
    // passes both false and gets none.
    return new ConfirmDialog(
        {"Void this purchase?", "The gold comes back out of stock.", "Void purchase", true, true},
        m_opener);
}

void TestModalDialog::escapeClosesAndFocusReturns()
{
    ModalDialog *dialog = formDialog();
    QSignalSpy rejected(dialog, &ModalDialog::rejected);
    dialog->open();
    QVERIFY(dialog->isVisible());
    // Opening the dialog moves focus to its first field, not to the title or the buttons.
    QVERIFY(m_first->hasFocus());
    // Text is typed first, so Escape must close the dialog even when there is unsaved input.
    QTest::keyClicks(m_first, "abc");
    QTest::keyClick(m_first, Qt::Key_Escape);
    QVERIFY(!dialog->isOpen());
    // Escape counts as a rejection and emits the signal exactly once.
    QCOMPARE(rejected.count(), 1);
    QVERIFY(m_opener->hasFocus());
}

void TestModalDialog::pressOutsideCloses()
{
    ModalDialog *dialog = formDialog();
    QSignalSpy closed(dialog, &ModalDialog::closed);
    dialog->open();
    // A click inside the dialog, near its lower-left corner, must leave it open.
    QTest::mouseClick(dialog, Qt::LeftButton, {}, QPoint(5, dialog->height() - 5));
    QVERIFY(dialog->isOpen());

    // The open dialog's parent is treated as the backdrop. Point (5, 5) of the backdrop falls
    // outside the centred dialog, so the click lands on the backdrop itself.
    QWidget *backdrop = dialog->parentWidget();
    QTest::mouseClick(backdrop, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(!dialog->isOpen());
    QCOMPARE(closed.count(), 1);
}

void TestModalDialog::closeButtonCloses()
{
    ModalDialog *dialog = formDialog();
    dialog->open();
    QToolButton *close = nullptr;
    // The close button is found by its accessible name; if several match, the last one wins.
    for (auto *button : dialog->findChildren<QToolButton *>()) {
        if (button->accessibleName() == "Close")
            close = button;
    }
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!dialog->isOpen());
    QVERIFY(m_opener->hasFocus());
}

void TestModalDialog::focusStaysInside()
{
    ModalDialog *dialog = formDialog();
    dialog->open();
    QWidget *start = QApplication::focusWidget();
    QList<QWidget *> visited;
    // Eight Tab presses are enough for the cycle to wrap back to the starting widget, which is
    // checked below.
    for (int i = 0; i < 8; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
        QVERIFY(dialog->isAncestorOf(visited.last()));
    }
    QVERIFY(visited.contains(m_second));
    QVERIFY(visited.contains(m_save));
    QVERIFY(visited.contains(start));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // Backtab from the eighth widget visited must return to the seventh, so the reverse cycle
    // matches the forward one.
    QCOMPARE(QApplication::focusWidget(), visited.at(6));
}

void TestModalDialog::buttonsRightAlignedCancelFirst()
{
    ModalDialog *dialog = formDialog();
    dialog->open();
    QVERIFY(m_cancel->x() < m_save->x());
    // Save's right edge must lie in the last quarter of the dialog; with a width of 400, the edge
    // must pass x = 300.
    QVERIFY(m_save->geometry().right() > dialog->width() * 3 / 4);
    QTest::mouseClick(m_cancel, Qt::LeftButton);
    QVERIFY(!dialog->isOpen());
    // Centred in the window.
    const QRect shown = dialog->geometry();
    // 400 is half the 800-pixel width set in init; 2 pixels of slack allow for rounding.
    QVERIFY(qAbs(shown.center().x() - 400) <= 2);
}

void TestModalDialog::reasonNeedsThreeTrimmedCharacters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::addRow("empty") << "" << false;
    QTest::addRow("two letters") << "ab" << false;
    QTest::addRow("spaces only") << "     " << false;
    // Trimming leaves "ab", only two characters, so padding with spaces does not count towards the
    // minimum.
    QTest::addRow("two letters padded with spaces") << "   ab   " << false;
    QTest::addRow("three letters") << "typ" << true;
    QTest::addRow("three letters padded") << "  typ  " << true;
}

void TestModalDialog::reasonNeedsThreeTrimmedCharacters()
{
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    ConfirmDialog *dialog = voidDialog();
    QSignalSpy confirmed(dialog, &ConfirmDialog::confirmed);
    dialog->open();
    QCOMPARE(dialog->reasonEdit()->placeholderText(), "Why is this being done?");
    QVERIFY(dialog->reasonEdit()->hasFocus());
    QTest::keyClicks(dialog->reasonEdit(), typed);
    // The button is enabled only when the trimmed reason has at least three characters.
    QCOMPARE(dialog->confirmButton()->isEnabled(), enabled);
    // The click is made even when the button is disabled; a disabled button emits nothing, so the
    // count stays 0.
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QCOMPARE(confirmed.count(), enabled ? 1 : 0);
    // The signal carries the trimmed reason, not the raw text typed.
    if (enabled)
        QCOMPARE(confirmed.at(0).at(0).toString(), typed.trimmed());
    // Confirming does not close: the page closes it once the write has succeeded.
    QVERIFY(dialog->isOpen());
}

void TestModalDialog::pendingReadsWorking()
{
    ConfirmDialog *dialog = voidDialog();
    dialog->open();
    QTest::keyClicks(dialog->reasonEdit(), "Wrong customer");
    QCOMPARE(dialog->confirmButton()->text(), "Void purchase");
    dialog->setPending(true);
    // While pending, the label changes to "Working…" and the button is disabled even though the
    // reason is valid.
    QCOMPARE(dialog->confirmButton()->text(), "Working…");
    QVERIFY(!dialog->confirmButton()->isEnabled());
    dialog->setPending(false);
    // Clearing pending re-enables the button because "Wrong customer" still meets the
    // three-character rule.
    QVERIFY(dialog->confirmButton()->isEnabled());
}

void TestModalDialog::closingEmptiesReason()
{
    ConfirmDialog *dialog = voidDialog();
    dialog->open();
    QTest::keyClicks(dialog->reasonEdit(), "Wrong customer");
    QTest::keyClick(dialog->reasonEdit(), Qt::Key_Escape);
    QVERIFY(!dialog->isOpen());
    // The same dialog object is reopened; the reason typed before the close must be gone and
    // confirm disabled again.
    dialog->open();
    QCOMPARE(dialog->reasonEdit()->toPlainText(), QString());
    QVERIFY(!dialog->confirmButton()->isEnabled());
}

void TestModalDialog::withoutReasonConfirmsAtOnce()
{
    auto *dialog = new ConfirmDialog(
        {"Undo this movement?", "It adds a cancelling entry.", "Undo", false, false}, m_opener);
    QSignalSpy confirmed(dialog, &ConfirmDialog::confirmed);
    dialog->open();
    // Without the reason flags, reasonEdit returns null instead of a hidden editor.
    QVERIFY(!dialog->reasonEdit());
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QCOMPARE(confirmed.count(), 1);
    // The signal still has one argument, an empty string, so its receivers handle both kinds of
    // dialog alike.
    QCOMPARE(confirmed.at(0).at(0).toString(), QString());
}

// Unlike the other test files, this one runs a full GUI application because it needs real widgets.
QTEST_MAIN(TestModalDialog)
#include "tst_modaldialog.moc"
