/*
 * Drives the searchable Combobox with real mouse and key events in a shown window. The window
 * holds the box, a second line edit that starts with focus, and three options, each with an id, a
 * label and a hint. init builds a fresh window before every test and cleanup destroys it, so no
 * test sees another's choice or open list. The cases cover opening, filtering over label and hint,
 * keyboard wrap, mouse choice, each way of closing, the empty-list messages, and Escape inside a
 * modal dialog.
 */
#include "core/ui/combobox.h"
#include "core/ui/modaldialog.h"

#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace tamrik;

class TestCombobox : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void focusOpensWithEverythingAndChosenAsPlaceholder();
    void filtersOnLabelAndHint_data();
    void filtersOnLabelAndHint();
    void arrowsWrapAndEnterChooses();
    void clickChoosesAndHoverHighlights();
    void escapeOnScreenClosesListKeepsChoice();
    void pressOutsideClosesList();
    void noMatchAndEmptyText();
    void escapeInsideDialogClosesDialog();

private:
    QStringList listedLabels() const;

    // Owns the window; the box and the line edit are its children and are destroyed with it.
    std::unique_ptr<QWidget> m_window;
    Combobox *m_box = nullptr;
    QLineEdit *m_other = nullptr;
};

void TestCombobox::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->resize(480, 520);
    auto *layout = new QVBoxLayout(m_window.get());
    m_box = new Combobox(m_window.get());
    m_other = new QLineEdit(m_window.get());
    layout->addWidget(m_box);
    layout->addWidget(m_other);
    layout->addStretch();
    m_box->setOptions({{"p1", "Ama Mensah", "C-0001"},
                       {"p2", "Kofi Boateng", "Obuasi"},
                       {"p3", "Yaw Asante", "C-0003"}});
    m_window->show();
    // The window must be exposed before synthetic mouse events and list geometry mean anything.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    // Focus starts elsewhere, so each test's own focus change or click is what opens the box.
    m_other->setFocus();
}

void TestCombobox::cleanup()
{
    m_window.reset();
}

// Labels of the options currently listed after filtering, in list order.
QStringList TestCombobox::listedLabels() const
{
    QStringList labels;
    for (const ComboOption &option : m_box->listed())
        labels << option.label;
    return labels;
}

void TestCombobox::focusOpensWithEverythingAndChosenAsPlaceholder()
{
    m_box->setValue("p2");
    QCOMPARE(m_box->text(), "Kofi Boateng");
    QCOMPARE(m_box->placeholderText(), "Search…");

    // Opening empties the text so typing starts a fresh search, and moves the chosen label into
    // the placeholder; all three options are listed.
    QTest::mouseClick(m_box, Qt::LeftButton);
    QVERIFY(m_box->isOpen());
    QCOMPARE(m_box->text(), QString());
    QCOMPARE(m_box->placeholderText(), "Kofi Boateng");
    QCOMPARE(listedLabels().size(), 3);
    auto *list = m_window->findChild<QListWidget *>();
    QVERIFY(list && list->isVisible());
    QVERIFY(list->geometry().isValid());
}

// Matching ignores case and surrounding spaces and looks at both label and hint. The third row
// pairs a word from one option's label with its hint, and matches only that option. The text
// itself keeps the typed spaces.
void TestCombobox::filtersOnLabelAndHint_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("labels");
    QTest::addRow("label, any case") << "KOFI" << QStringList{"Kofi Boateng"};
    QTest::addRow("hint") << "c-000" << QStringList{"Ama Mensah", "Yaw Asante"};
    QTest::addRow("across label and hint") << "asante c-0003" << QStringList{"Yaw Asante"};
    QTest::addRow("trimmed") << "  yaw " << QStringList{"Yaw Asante"};
}

void TestCombobox::filtersOnLabelAndHint()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, labels);
    m_box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(m_box, typed);
    QCOMPARE(m_box->text(), typed);
    QCOMPARE(listedLabels(), labels);
    // Every new filter resets the highlight to the first listed option.
    QCOMPARE(m_box->highlighted(), 0);
}

void TestCombobox::arrowsWrapAndEnterChooses()
{
    QSignalSpy chosen(m_box, &Combobox::chosen);
    m_box->setFocus(Qt::TabFocusReason);
    // Focus opens the list, so Escape closes it first and Down reopens it. Up from 0 wraps to 2,
    // the last of three, and Down from 2 wraps to 0. One more Down lands on index 1, so Return
    // chooses p2.
    QTest::keyClick(m_box, Qt::Key_Escape);
    QVERIFY(!m_box->isOpen());
    QTest::keyClick(m_box, Qt::Key_Down);
    QVERIFY(m_box->isOpen());

    QTest::keyClick(m_box, Qt::Key_Up);
    QCOMPARE(m_box->highlighted(), 2);
    QTest::keyClick(m_box, Qt::Key_Down);
    QCOMPARE(m_box->highlighted(), 0);
    QTest::keyClick(m_box, Qt::Key_Down);
    QTest::keyClick(m_box, Qt::Key_Return);

    QCOMPARE(chosen.count(), 1);
    QCOMPARE(chosen.at(0).at(0).toString(), "p2");
    QCOMPARE(m_box->value(), "p2");
    QVERIFY(!m_box->isOpen());
    QCOMPARE(m_box->text(), "Kofi Boateng");
    // Choosing closes the list, shows the chosen label and keeps focus in the box.
    QVERIFY(m_box->hasFocus());

    // Typing again filters from scratch and highlights the first option.
    QTest::keyClicks(m_box, "a");
    QVERIFY(m_box->isOpen());
    QCOMPARE(m_box->text(), "a");
    QCOMPARE(m_box->highlighted(), 0);
}

void TestCombobox::clickChoosesAndHoverHighlights()
{
    QSignalSpy chosen(m_box, &Combobox::chosen);
    QTest::mouseClick(m_box, Qt::LeftButton);
    auto *list = m_window->findChild<QListWidget *>();
    const QRect third = list->visualItemRect(list->item(2));
    // Hovering a row moves the highlight to it, and clicking it chooses p3 and gives focus back to
    // the box.
    QTest::mouseMove(list->viewport(), third.center());
    QTRY_COMPARE(m_box->highlighted(), 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    QCOMPARE(chosen.count(), 1);
    QCOMPARE(m_box->value(), "p3");
    QCOMPARE(m_box->text(), "Yaw Asante");
    QVERIFY(m_box->hasFocus());
    QVERIFY(!m_box->isOpen());
}

void TestCombobox::escapeOnScreenClosesListKeepsChoice()
{
    m_box->setValue("p1");
    m_box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(m_box, "kofi");
    // Escape throws away the typed search and restores the label of the value already chosen.
    QTest::keyClick(m_box, Qt::Key_Escape);
    QVERIFY(!m_box->isOpen());
    QCOMPARE(m_box->value(), "p1");
    QCOMPARE(m_box->text(), "Ama Mensah");
    QVERIFY(m_box->hasFocus());
}

void TestCombobox::pressOutsideClosesList()
{
    QSignalSpy chosen(m_box, &Combobox::chosen);
    m_box->setValue("p3");
    QTest::mouseClick(m_box, Qt::LeftButton);
    QTest::keyClicks(m_box, "ama");
    // A click on an empty corner of the window closes the list without choosing anything, and the
    // text returns to the existing choice's label.
    QTest::mouseClick(m_window.get(), Qt::LeftButton, {}, QPoint(470, 510));
    QVERIFY(!m_box->isOpen());
    QCOMPARE(m_box->text(), "Yaw Asante");
    QCOMPARE(chosen.count(), 0);
}

void TestCombobox::noMatchAndEmptyText()
{
    m_box->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(m_box, "zzz");
    // With no match the highlight is -1 and Return chooses nothing.
    QCOMPARE(m_box->listMessage(), "No match");
    QCOMPARE(m_box->highlighted(), -1);
    QTest::keyClick(m_box, Qt::Key_Return);
    QVERIFY(m_box->value().isEmpty());

    // An empty option list shows a default message until setEmptyText replaces it.
    m_box->setOptions({});
    QCOMPARE(m_box->listMessage(), "Nothing to choose from yet");
    m_box->setEmptyText("No customers yet");
    QCOMPARE(m_box->listMessage(), "No customers yet");
}

void TestCombobox::escapeInsideDialogClosesDialog()
{
    ModalDialog dialog(m_other);
    dialog.setTitle("Gold out");
    auto *inner = new Combobox(&dialog);
    inner->setOptions({{"a1", "Accra Refinery", ""}, {"a2", "Kumasi Gold", ""}});
    inner->setValue("a2");
    dialog.body()->addWidget(inner);
    QSignalSpy rejected(&dialog, &ModalDialog::rejected);

    // Opening the dialog focuses the inner box and opens its list. A single Escape then closes
    // both the list and the dialog and rejects the dialog. The value is kept and focus returns to
    // the other field.
    dialog.open();
    QVERIFY(inner->hasFocus());
    QVERIFY(inner->isOpen());
    QTest::keyClicks(inner, "acc");
    QTest::keyClick(inner, Qt::Key_Escape);

    QVERIFY(!inner->isOpen());
    QVERIFY(!dialog.isOpen());
    QCOMPARE(rejected.count(), 1);
    QCOMPARE(inner->value(), "a2");
    QVERIFY(m_other->hasFocus());
}

QTEST_MAIN(TestCombobox)
#include "tst_combobox.moc"
