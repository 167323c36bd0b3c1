/*
 * Drives the money and grams amount fields through real key clicks, pastes, mouse clicks and Tab
 * presses in a shown window, then checks the text each field keeps and where its caret ends up.
 * Before every test, init builds a fresh window holding a money field, a grams field and a plain
 * line edit, and cleanup destroys it afterwards, so no text, caret or focus carries over between
 * tests. Each data-driven test pairs a _data table with a body that fetches the columns by name
 * and type, so the two must match. The money field groups thousands with commas, the grams field
 * does not, and both keep at most two decimals.
 */
#include "core/ui/gramsinput.h"
#include "core/ui/moneyinput.h"
#include "core/ui/unitinput.h"

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace tamrik;
using namespace Qt::StringLiterals;

// QTest runs each private slot as a test and calls init before it and cleanup after it.
class TestAmountInputs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void caretFollowsTheDigitsBeforeIt();
    void pasteIsTidied();
    void commaKeys_data();
    void commaKeys();
    void focusSelectsAZero_data();
    void focusSelectsAZero();
    void leavingFinishes_data();
    void leavingFinishes();
    void gramsCaretKeepsItsPlace();
    void unitSitsInsideRightEdge();

private:
    // Owns the top-level window; the three field pointers below are its children, so they dangle
    // once cleanup runs until init assigns them again.
    std::unique_ptr<QWidget> m_window;
    MoneyInput *m_money = nullptr;
    GramsInput *m_grams = nullptr;
    // A plain line edit that focus can be moved to, so a later click or Tab gives an amount field
    // a real focus change.
    QLineEdit *m_next = nullptr;
};

void TestAmountInputs::init()
{
    // A new window for each test keeps text, caret and focus state from leaking from one test into
    // the next.
    m_window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(m_window.get());
    m_money = new MoneyInput(m_window.get());
    m_grams = new GramsInput(m_window.get());
    m_next = new QLineEdit(m_window.get());
    layout->addWidget(m_money);
    layout->addWidget(m_grams);
    layout->addWidget(m_next);
    // Focus changes and mouse clicks need a mapped window, so the test stops here if the window is
    // never exposed.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestAmountInputs::cleanup()
{
    // Destroying the window also deletes the child fields parented to it.
    m_window.reset();
}

// Each row gives the keys typed and the text each field should then hold. For "1234.567", money
// keeps digits 1234 and two decimals and groups them as "1,234.56", while grams shows "1234.56"
// with no comma.
void TestAmountInputs::typing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("money");
    QTest::addColumn<QString>("grams");
    QTest::addRow("thousands") << "1234"
                               << "1,234"
                               << "1234";
    // The third decimal is dropped as it is typed. It is not rounded into the second.
    QTest::addRow("too many decimals") << "1234.567"
                                       << "1,234.56"
                                       << "1234.56";
    QTest::addRow("leading zeros") << "0012.5"
                                   << "12.5"
                                   << "12.5";
    QTest::addRow("two zeros") << "00"
                               << "0"
                               << "0";
    QTest::addRow("lone point") << "."
                                << "0."
                                << "0.";
    QTest::addRow("second point") << "1.2.3"
                                  << "1.23"
                                  << "1.23";
    // The minus sign is ignored, so neither field can hold a negative amount.
    QTest::addRow("minus") << "-5"
                           << "5"
                           << "5";
    // Letters, the space and the typed comma are all dropped, so only digits and the first point
    // reach the text.
    QTest::addRow("with the currency") << "GHC 1,000.999"
                                       << "1,000.99"
                                       << "1000.99";
    QTest::addRow("point first, key by key") << ".5"
                                             << "0.5"
                                             << "0.5";
    QTest::addRow("letters only") << "abc"
                                  << ""
                                  << "";
}

void TestAmountInputs::typing()
{
    QFETCH(QString, typed);
    QFETCH(QString, money);
    QFETCH(QString, grams);
    m_money->setFocus();
    // keyClicks sends one key at a time, so filtering is checked as the text grows and not through
    // a single setText.
    QTest::keyClicks(m_money, typed);
    QCOMPARE(m_money->text(), money);
    // The caret stays after the last character even though commas were inserted ahead of it.
    QCOMPARE(m_money->cursorPosition(), money.size());
    m_grams->setFocus();
    QTest::keyClicks(m_grams, typed);
    QCOMPARE(m_grams->text(), grams);
}

// Typing "5" at index 1 of "1,234" gives digits 15234, shown as "15,234". Two digits now sit
// before the caret, so it lands at index 2. The caret follows the count of digits, not its old
// character index.
void TestAmountInputs::caretFollowsTheDigitsBeforeIt()
{
    m_money->setFocus();
    QTest::keyClicks(m_money, "1234");
    m_money->setCursorPosition(1);
    QTest::keyClicks(m_money, "5");
    QCOMPARE(m_money->text(), "15,234");
    QCOMPARE(m_money->cursorPosition(), 2);

    // Deleting a digit can drop a comma before the caret.
    m_money->setCursorPosition(6);
    // With the caret at the end of "15,234", Backspace removes the 4. Digits 1523 regroup as
    // "1,523", and the caret stays after all four digits, at index 5.
    QTest::keyClick(m_money, Qt::Key_Backspace);
    QCOMPARE(m_money->text(), "1,523");
    QCOMPARE(m_money->cursorPosition(), 5);
}

void TestAmountInputs::pasteIsTidied()
{
    // The spy records every textChanged signal, so the test can check that the last one carried
    // the tidied text and not the raw clipboard text.
    QSignalSpy changed(m_money, &QLineEdit::textChanged);
    QApplication::clipboard()->setText(u"GH\u20B5 1,000.999"_s);
    m_money->setFocus();
    m_money->paste();
    // QTRY_COMPARE keeps processing events until the text matches or time runs out, so tidying
    // that happens after paste returns still passes.
    QTRY_COMPARE(m_money->text(), "1,000.99");
    QCOMPARE(changed.last().at(0).toString(), "1,000.99");
}

// Backspace just after a comma, or Delete just before one, removes the digit on the far side of
// that comma. In "1,234,567" with the caret at 6, Backspace removes the 4, giving "123,567" with
// the caret after three digits at 3.
void TestAmountInputs::commaKeys_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caretAfter");
    // The 1 before the comma is removed, which leaves digits 234 with no comma and puts the caret
    // at the start.
    QTest::addRow("backspace after the comma")
        << "1,234" << 2 << int(Qt::Key_Backspace) << "234" << 0;
    QTest::addRow("delete before the comma") << "1,234" << 1 << int(Qt::Key_Delete) << "134" << 1;
    QTest::addRow("backspace after an inner comma")
        << "1,234,567" << 6 << int(Qt::Key_Backspace) << "123,567" << 3;
    QTest::addRow("delete before an inner comma")
        << "1,234,567" << 5 << int(Qt::Key_Delete) << "123,467" << 5;
    QTest::addRow("backspace elsewhere") << "1,234" << 5 << int(Qt::Key_Backspace) << "123" << 3;
}

void TestAmountInputs::commaKeys()
{
    QFETCH(QString, start);
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(int, caretAfter);
    QSignalSpy changed(m_money, &QLineEdit::textChanged);
    m_money->setFocus();
    // The start text is typed without commas so the field adds the grouping itself. The next check
    // confirms that grouping matches the row's start.
    QTest::keyClicks(m_money, QString(start).remove(','));
    QCOMPARE(m_money->text(), start);
    m_money->setCursorPosition(caret);
    QTest::keyClick(m_money, Qt::Key(key));
    QCOMPARE(m_money->text(), text);
    QCOMPARE(m_money->cursorPosition(), caretAfter);
    // The last textChanged signal must carry the final text, so listeners see the same regrouped
    // value the field shows.
    QCOMPARE(changed.last().at(0).toString(), text);
}

// A zero, in either the "0.00" or the "0" form, is selected when the field gains focus, so the
// first key replaces it. A non-zero value or an empty field is not selected.
void TestAmountInputs::focusSelectsAZero_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<bool>("replaced");
    QTest::addRow("0.00") << "0.00" << true;
    QTest::addRow("0") << "0" << true;
    QTest::addRow("not zero") << "12.00" << false;
    QTest::addRow("empty") << "" << false;
}

void TestAmountInputs::focusSelectsAZero()
{
    QFETCH(QString, start);
    QFETCH(bool, replaced);
    m_money->setText(start);
    m_grams->setText(start);
    // Focus is moved to the plain line edit first, so the click below is a real focus gain for the
    // money field.
    m_next->setFocus();
    QTest::mouseClick(m_money, Qt::LeftButton);
    QVERIFY(m_money->hasFocus());
    QCOMPARE(m_money->hasSelectedText(), replaced);
    QTest::keyClicks(m_money, "5");
    // For "12.00", typing "5" adds to the text instead of replacing it. An empty field also ends
    // up as "5", just with nothing to replace.
    QCOMPARE(m_money->text() == "5", replaced || start.isEmpty());

    // Clicking the grams field moves focus away from the money field, so the same select-on-focus
    // rule is checked for grams too.
    QTest::mouseClick(m_grams, Qt::LeftButton);
    QCOMPARE(m_grams->hasSelectedText(), replaced);
}

// Leaving a field fills it out to two decimals, and money also regroups. "1." becomes "1.00",
// "1234567.891" becomes "1,234,567.89", and an empty money field stays empty.
void TestAmountInputs::leavingFinishes_data()
{
    QTest::addColumn<bool>("money");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("finished");
    QTest::addRow("money one decimal") << true << "1,234.5"
                                       << "1,234.50";
    QTest::addRow("money trailing point") << true << "1."
                                          << "1.00";
    QTest::addRow("money zero") << true << "0"
                                << "0.00";
    QTest::addRow("money over-long decimal is cut") << true << "1234567.891"
                                                    << "1,234,567.89";
    QTest::addRow("money empty") << true << ""
                                 << "";
    QTest::addRow("grams one decimal") << false << "12.5"
                                       << "12.50";
    QTest::addRow("grams whole") << false << "7"
                                 << "7.00";
}

void TestAmountInputs::leavingFinishes()
{
    QFETCH(bool, money);
    QFETCH(QString, start);
    QFETCH(QString, finished);
    // MoneyInput and GramsInput are different pointer types, so one branch is cast to their shared
    // QLineEdit base to give the conditional a single type.
    QLineEdit *field = money ? static_cast<QLineEdit *>(m_money) : m_grams;
    field->setText(start);
    // The spy is created after setText, so it counts only the change made when focus leaves.
    QSignalSpy changed(field, &QLineEdit::textChanged);
    field->setFocus();
    // Tab moves focus to the next widget. The check below confirms the field really lost focus.
    QTest::keyClick(field, Qt::Key_Tab);
    QVERIFY(!field->hasFocus());
    QCOMPARE(field->text(), finished);
    // Exactly one textChanged signal is expected when finishing alters the text, and none when the
    // text was already finished, as with empty money.
    QCOMPARE(changed.count(), start == finished ? 0 : 1);
}

// Typing a point at index 1 of "12.34" gives "1.2.34". The result "1.23" shows the new point is
// kept and the older one dropped, then the third decimal is cut. The caret sits just after the new
// point.
void TestAmountInputs::gramsCaretKeepsItsPlace()
{
    m_grams->setFocus();
    QTest::keyClicks(m_grams, "12.34");
    m_grams->setCursorPosition(1);
    QTest::keyClicks(m_grams, ".");
    QCOMPARE(m_grams->text(), "1.23");
    QCOMPARE(m_grams->cursorPosition(), 2);
}

// The unit is drawn inside the field's right edge. The right text margin must be wider than the
// unit text, and the digits are right-aligned so they stop before it.
void TestAmountInputs::unitSitsInsideRightEdge()
{
    QCOMPARE(m_money->unit(), "GH₵");
    QCOMPARE(m_grams->unit(), "g");
    QCOMPARE(m_money->placeholderText(), "0.00");
    // If this margin were narrower than the unit's drawn width, typed digits would run under the
    // unit label.
    QVERIFY(m_money->textMargins().right() > m_money->fontMetrics().horizontalAdvance("GH₵"));
    QVERIFY(m_money->alignment() & Qt::AlignRight);
    UnitInput minutes("min");
    // A UnitInput built directly with "min" has no placeholder, and the check below shows it adds
    // no thousands grouping either.
    QVERIFY(minutes.placeholderText().isEmpty());
    minutes.setText("1234");
    QCOMPARE(minutes.text(), "1234");
}

// QTEST_MAIN creates a QApplication, which the widgets and the clipboard need. The moc include
// supplies the Q_OBJECT code for a class declared in this .cpp.
QTEST_MAIN(TestAmountInputs)
#include "tst_amountinputs.moc"
