/*
 * Drives the custom widgets only through Qt's accessibility interfaces, as an assistive tool
 * would, and checks the signals that result and the state and announcements the widgets report.
 * init builds one window per test with a sidebar, header bar, customer combobox, money and grams
 * fields, a two-row data table with link cells and a confirm dialog, and wires their signals to
 * append short texts to m_effects. A global update handler collects state and value changes in
 * g_announced while platform accessibility is switched on, and cleanup undoes both after
 * destroying the window. Test rows name a control, optionally a part inside it, and an action,
 * then compare what follows.
 */
#include "core/frame/headerbar.h"
#include "core/frame/sidebar.h"
#include "core/lists/datatable.h"
#include "core/lists/tablecells.h"
#include "core/ui/combobox.h"
#include "core/ui/confirmdialog.h"
#include "core/ui/gramsinput.h"
#include "core/ui/moneyinput.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

using namespace tamrik;
using namespace Qt::StringLiterals;

namespace {

// What the controls announced, as "<object name> <what>".
QStringList g_announced;

// Objects without an object name are ignored. changedStates marks which flags changed, not their
// new value, so closing the combobox records "customer expanded" just as opening it does; that is
// why the account menu test expects that entry twice.
void recordAnnouncement(QAccessibleEvent *event)
{
    const QString name = event->object() ? event->object()->objectName() : QString();
    if (name.isEmpty())
        return;
    if (event->type() == QAccessible::StateChanged) {
        const QAccessible::State changed
            = static_cast<QAccessibleStateChangeEvent *>(event)->changedStates();
        if (changed.expanded)
            g_announced.append(name + u" expanded"_s);
        if (changed.checked)
            g_announced.append(name + u" checked"_s);
    } else if (event->type() == QAccessible::ValueChanged) {
        g_announced.append(name + u" value "_s
                           + static_cast<QAccessibleValueChangeEvent *>(event)->value().toString());
    }
}

// Announcements reach the update handler only while an assistive tool listens; the offscreen
// platform has none, so the test says one does, as Qt's own accessibility tests do.
void listenForAnnouncements(bool listening)
{
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(listening);
}

// The first shown interface named name under root, depth first.
QAccessibleInterface *findNamed(QAccessibleInterface *root, const QString &name)
{
    // Invisible interfaces and their whole subtree are skipped, so a hidden dialog or closed popup
    // yields no match.
    if (!root || root->state().invisible)
        return nullptr;
    if (root->text(QAccessible::Name) == name)
        return root;
    for (int i = 0; i < root->childCount(); ++i) {
        if (QAccessibleInterface *found = findNamed(root->child(i), name))
            return found;
    }
    return nullptr;
}

// Collects just the label of each option, so the combobox's list can be compared by visible text.
QStringList labels(const QList<ComboOption> &options)
{
    QStringList labels;
    for (const ComboOption &option : options)
        labels.append(option.label);
    return labels;
}

} // namespace

// Each custom control driven only through what an assistive tool sees: its accessible actions
// must have the effect a click or a key has, and its state must follow.
class TestAccessibleActions : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void actions_data();
    void actions();
    void editsGoInAsTyped_data();
    void editsGoInAsTyped();
    void comboboxSearchIsTypedAndCleared();
    void accountMenuOpensAndChooses();

private:
    QAccessibleInterface *interfaceOf(const QString &objectName) const;

    std::unique_ptr<QWidget> m_window;
    QStandardItemModel m_rows;
    Combobox *m_customer = nullptr;
    ConfirmDialog *m_dialog = nullptr;
    HeaderBar *m_header = nullptr;
    QStringList m_effects;
};

void TestAccessibleActions::init()
{
    // Cleared first because g_announced is global and would otherwise carry entries across tests.
    g_announced.clear();
    m_effects.clear();
    listenForAnnouncements(true);
    // Installed before the widgets are built so announcements from the whole test reach
    // recordAnnouncement.
    QAccessible::installUpdateHandler(recordAnnouncement);

    // The window owns each widget created below, the dialog included, so resetting it in cleanup
    // deletes them all.
    m_window = std::make_unique<QWidget>();
    m_window->resize(900, 640);
    auto *row = new QHBoxLayout(m_window.get());
    auto *sidebar = new Sidebar(Role::Admin, m_window.get());
    sidebar->setObjectName(u"sidebar"_s);
    row->addWidget(sidebar);
    auto *column = new QVBoxLayout;
    row->addLayout(column, 1);
    m_header = new HeaderBar({u"Ama Mensah"_s, u"ama"_s, Role::Admin}, m_window.get());
    column->addWidget(m_header);

    m_customer = new Combobox(m_window.get());
    m_customer->setObjectName(u"customer"_s);
    m_customer->setAccessibleName(u"Customer"_s);
    // Each option gives a value, a label and a third text that the combobox exposes as the
    // description and searches on; choosing Kofi Boateng emits p2.
    m_customer->setOptions({{u"p1"_s, u"Ama Mensah"_s, u"C-0001"_s},
                            {u"p2"_s, u"Kofi Boateng"_s, u"Obuasi"_s},
                            {u"p3"_s, u"Yaw Asante"_s, u"C-0003"_s}});
    column->addWidget(m_customer);
    auto *money = new MoneyInput(m_window.get());
    money->setObjectName(u"money"_s);
    column->addWidget(money);
    auto *grams = new GramsInput(m_window.get());
    grams->setObjectName(u"grams"_s);
    column->addWidget(grams);

    // m_rows is a member that outlives each table, so it is cleared before being filled again.
    m_rows.clear();
    m_rows.setHorizontalHeaderLabels({u"Code"_s, u"Name"_s});
    const auto addRow = [this](const QString &code, const QString &name) {
        auto *link = new QStandardItem(code);
        // The code cell carries a TableLink, so toggling it follows /customers/<code> rather than
        // activating the row.
        link->setData(QVariant::fromValue(TableLink{u"/customers/"_s + code, code}), TableLinkRole);
        m_rows.appendRow({link, new QStandardItem(name)});
    };
    addRow(u"C-0001"_s, u"Ama Mensah"_s);
    addRow(u"C-0002"_s, u"Kofi Boateng"_s);
    auto *table = new DataTable(m_window.get());
    table->setObjectName(u"table"_s);
    table->setSourceModel(&m_rows);
    table->setRowActionEnabled(true);
    column->addWidget(table);
    column->addStretch();

    // The dialog is only created here; actions opens it for the rows that target it.
    m_dialog = new ConfirmDialog(
        {u"Delete the lot?"_s, u"It cannot be brought back."_s, u"Delete"_s, true, false},
        m_window.get());
    m_dialog->setObjectName(u"dialog"_s);

    connect(m_customer, &Combobox::chosen, this, [this](const QString &value) {
        m_effects.append(u"chosen "_s + value);
    });
    connect(table, &DataTable::linkActivated, this, [this](const QString &target) {
        m_effects.append(u"link "_s + target);
    });
    connect(table, &DataTable::rowActivated, this, [this](int row) {
        m_effects.append(u"row "_s + QString::number(row));
    });
    connect(
        m_dialog, &ConfirmDialog::confirmed, this, [this] { m_effects.append(u"confirmed"_s); });
    connect(m_dialog, &ModalDialog::rejected, this, [this] { m_effects.append(u"rejected"_s); });
    connect(sidebar, &Sidebar::navigateRequested, this, [this](const QString &path) {
        m_effects.append(u"navigate "_s + path);
    });
    connect(sidebar, &Sidebar::toggleRequested, this, [this] {
        m_effects.append(u"toggle sidebar"_s);
    });
    connect(m_header, &HeaderBar::navigateRequested, this, [this](const Location &location) {
        m_effects.append(u"navigate "_s + location.toString());
    });
    connect(
        m_header, &HeaderBar::refreshRequested, this, [this] { m_effects.append(u"refresh"_s); });
    connect(m_header, &HeaderBar::printRequested, this, [this] { m_effects.append(u"print"_s); });
    connect(m_header, &HeaderBar::shortcutsRequested, this, [this] {
        m_effects.append(u"shortcuts"_s);
    });

    // QVERIFY in init fails the test if the window is never exposed, before any accessible query
    // runs on it.
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void TestAccessibleActions::cleanup()
{
    // The window goes first, while the handler is still installed, then the handler and listening
    // are undone in the reverse order of init.
    m_window.reset();
    QAccessible::installUpdateHandler(nullptr);
    listenForAnnouncements(false);
}

QAccessibleInterface *TestAccessibleActions::interfaceOf(const QString &objectName) const
{
    // findChild searches all descendants, so parts inside the sidebar or header are found by
    // object name too; an unknown name gives null.
    auto *widget = m_window->findChild<QWidget *>(objectName);
    return widget ? QAccessible::queryAccessibleInterface(widget) : nullptr;
}

void TestAccessibleActions::actions_data()
{
    QTest::addColumn<QString>("control");
    // Empty: the control itself; else the name of the part of it the action is done on.
    QTest::addColumn<QString>("part");
    // Done on the control first, to show its part.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("effects");
    QTest::addColumn<QString>("announced");
    QTest::addColumn<bool>("expandedAfter");

    // Standard action names, so each control must expose its actions under exactly these strings.
    const QString press = QAccessibleActionInterface::pressAction();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString showMenu = QAccessibleActionInterface::showMenuAction();
    QTest::addRow("combobox show menu opens") << u"customer"_s << QString() << QString() << showMenu
                                              << QStringList() << u"customer expanded"_s << true;
    QTest::addRow("combobox press opens") << u"customer"_s << QString() << QString() << press
                                          << QStringList() << u"customer expanded"_s << true;
    // before opens the list so the option exists as a child; pressing it chooses p2, announces the
    // new value and closes the list.
    QTest::addRow("combobox option press chooses")
        << u"customer"_s << u"Kofi Boateng"_s << showMenu << press << QStringList{u"chosen p2"_s}
        << u"customer value Kofi Boateng"_s << false;
    // Press on an open combobox closes it, and the change is still announced as expanded because
    // only the changed flag is reported.
    QTest::addRow("combobox press again closes")
        << u"customer"_s << QString() << showMenu << press << QStringList()
        << u"customer expanded"_s << false;
    // A second show menu leaves the list open and need not announce anything, hence the empty
    // announced text.
    QTest::addRow("combobox show menu keeps it open")
        << u"customer"_s << QString() << showMenu << showMenu << QStringList() << QString() << true;
    // C-0002 is a link cell in row 1, so only the link is followed; Ama Mensah is a plain cell in
    // row 0, so its row is activated.
    QTest::addRow("table link toggle follows the link")
        << u"table"_s << u"C-0002"_s << QString() << toggle
        << QStringList{u"link /customers/C-0002"_s} << QString() << false;
    QTest::addRow("table cell toggle activates its row")
        << u"table"_s << u"Ama Mensah"_s << QString() << toggle << QStringList{u"row 0"_s}
        << QString() << false;
    // The dialog is expected to stay open after confirming and to close after Cancel or Close, as
    // actions checks at its end.
    QTest::addRow("dialog confirm press") << u"dialog"_s << u"Delete"_s << QString() << press
                                          << QStringList{u"confirmed"_s} << QString() << false;
    QTest::addRow("dialog cancel press") << u"dialog"_s << u"Cancel"_s << QString() << press
                                         << QStringList{u"rejected"_s} << QString() << false;
    QTest::addRow("dialog close press") << u"dialog"_s << u"Close"_s << QString() << press
                                        << QStringList{u"rejected"_s} << QString() << false;
    QTest::addRow("sidebar entry press")
        << u"sidebar"_s << u"Customers"_s << QString() << press
        << QStringList{u"navigate /customers"_s} << QString() << false;
    QTest::addRow("sidebar collapse press")
        << u"sidebar"_s << u"Collapse sidebar"_s << QString() << press
        << QStringList{u"toggle sidebar"_s} << QString() << false;
    QTest::addRow("quick action new customer press")
        << u"headerBar"_s << u"New customer (C)"_s << QString() << press
        << QStringList{u"navigate /customers?new=1"_s} << QString() << false;
    QTest::addRow("quick action refresh press")
        << u"headerBar"_s << u"Refresh data (F5)"_s << QString() << press
        << QStringList{u"refresh"_s} << QString() << false;
    QTest::addRow("quick action print press")
        << u"headerBar"_s << u"Print (Ctrl+P)"_s << QString() << press << QStringList{u"print"_s}
        << QString() << false;
}

void TestAccessibleActions::actions()
{
    QFETCH(QString, control);
    QFETCH(QString, part);
    QFETCH(QString, before);
    QFETCH(QString, action);
    QFETCH(QStringList, effects);
    QFETCH(QString, announced);
    QFETCH(bool, expandedAfter);

    // The dialog starts hidden and findNamed skips invisible parts, so it must be opened before
    // its buttons can be found.
    if (control == u"dialog"_s)
        m_dialog->open();
    QAccessibleInterface *target = interfaceOf(control);
    QVERIFY(target);
    // before acts on the control itself, ahead of narrowing target to the part it reveals.
    if (!before.isEmpty())
        target->actionInterface()->doAction(before);
    if (!part.isEmpty())
        target = findNamed(target, part);
    QVERIFY2(target, qPrintable(part));
    QVERIFY(target->actionInterface());
    // On failure the message lists the action names the target does offer.
    QVERIFY2(target->actionInterface()->actionNames().contains(action),
             qPrintable(target->actionInterface()->actionNames().join(u", "_s)));

    target->actionInterface()->doAction(action);

    // QTRY_COMPARE polls because some effects arrive only after the event loop runs.
    QTRY_COMPARE(m_effects, effects);
    if (!announced.isEmpty())
        QVERIFY2(g_announced.contains(announced), qPrintable(g_announced.join(u" | "_s)));
    // For the combobox, the widget's own open state and the accessible expanded and collapsed
    // flags must all agree.
    if (control == u"customer"_s) {
        QCOMPARE(m_customer->isOpen(), expandedAfter);
        const QAccessible::State state = interfaceOf(control)->state();
        QCOMPARE(bool(state.expanded), expandedAfter);
        QCOMPARE(bool(state.collapsed), !expandedAfter);
    }
    if (control == u"dialog"_s)
        QCOMPARE(m_dialog->isOpen(), effects == QStringList{u"confirmed"_s});
}

void TestAccessibleActions::editsGoInAsTyped_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("asValue");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // The money field drops digits past two decimals without rounding, 1234.567 becoming 1,234.56,
    // and groups thousands with a comma whether text is set as value or inserted.
    QTest::addRow("money value too many decimals")
        << u"money"_s << true << u"1234.567"_s << u"1,234.56"_s;
    QTest::addRow("money inserted thousands") << u"money"_s << false << u"1234"_s << u"1,234"_s;
    // The grams field drops leading zeros and keeps two decimals but adds no thousands separator.
    QTest::addRow("grams value leading zeros") << u"grams"_s << true << u"0012.5"_s << u"12.5"_s;
    QTest::addRow("grams inserted too many decimals")
        << u"grams"_s << false << u"1234.567"_s << u"1234.56"_s;
}

// Text given through the text interfaces goes through the field's typing rules, as keys do.
void TestAccessibleActions::editsGoInAsTyped()
{
    QFETCH(QString, control);
    QFETCH(bool, asValue);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QAccessibleInterface *field = interfaceOf(control);
    QVERIFY(field);
    QCOMPARE(field->role(), QAccessible::EditableText);
    QVERIFY(field->state().editable);
    // Setting the Value text replaces the content, while insertText goes in at position 0 as if
    // typed into the empty field.
    if (asValue) {
        field->setText(QAccessible::Value, text);
    } else {
        QVERIFY(field->editableTextInterface());
        field->editableTextInterface()->insertText(0, text);
    }
    auto *edit = m_window->findChild<QLineEdit *>(control);
    // The widget text, the accessible value and the character count must all match what the typing
    // rules kept.
    QTRY_COMPARE(edit->text(), shown);
    QCOMPARE(field->text(QAccessible::Value), shown);
    QCOMPARE(field->textInterface()->characterCount(), shown.size());
}

void TestAccessibleActions::comboboxSearchIsTypedAndCleared()
{
    QAccessibleInterface *box = interfaceOf(u"customer"_s);
    QCOMPARE(box->role(), QAccessible::ComboBox);
    QCOMPARE(box->text(QAccessible::Name), u"Customer"_s);
    box->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(m_customer->isOpen());
    // While open, each listed option is a child of the combobox interface.
    QCOMPARE(box->childCount(), 3);

    // Inserting text searches the options; "obuasi" matches only Kofi Boateng, whose third text is
    // Obuasi, so the search ignores case.
    box->editableTextInterface()->insertText(0, u"obuasi"_s);
    QCOMPARE(labels(m_customer->listed()), QStringList{u"Kofi Boateng"_s});
    QCOMPARE(box->childCount(), 1);
    QCOMPARE(box->child(0)->text(QAccessible::Name), u"Kofi Boateng"_s);
    QCOMPARE(box->child(0)->text(QAccessible::Description), u"Obuasi"_s);
    QCOMPARE(box->indexOfChild(box->child(0)), 0);

    // Deleting the whole search brings all three options back without closing the list or choosing
    // anything.
    box->editableTextInterface()->deleteText(0, box->textInterface()->characterCount());
    QCOMPARE(m_customer->text(), QString());
    QCOMPARE(box->childCount(), 3);
    QVERIFY(m_customer->isOpen());
    QCOMPARE(m_effects, QStringList());

    // Choosing Yaw Asante emits p3, shows its label as the value and closes the list, leaving no
    // children.
    box->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(m_effects, QStringList{u"chosen p3"_s});
    QCOMPARE(box->text(QAccessible::Value), u"Yaw Asante"_s);
    QCOMPARE(box->childCount(), 0);
}

// The account button's menu runs its own event loop: the entry is chosen from inside it.
void TestAccessibleActions::accountMenuOpensAndChooses()
{
    QToolButton *button = m_header->accountButton();
    QMenu *menu = m_header->accountMenu();
    QAccessibleInterface *account = QAccessible::queryAccessibleInterface(button);
    QCOMPARE(account->role(), QAccessible::ButtonMenu);
    QCOMPARE(account->text(QAccessible::Name), u"Account menu"_s);
    QVERIFY(account->state().hasPopup);
    QVERIFY(account->state().collapsed);
    const QStringList actions = account->actionInterface()->actionNames();
    QVERIFY(actions.contains(QAccessibleActionInterface::showMenuAction()));
    QVERIFY(actions.contains(QAccessibleActionInterface::pressAction()));

    // A timer started before the action fires inside the menu's loop every 10 ms, records the
    // button state there and presses the entry.
    bool expandedWhileOpen = false;
    QTimer inside;
    inside.setInterval(10);
    connect(&inside, &QTimer::timeout, this, [&] {
        // Waits until the menu is shown; stopping the timer afterwards keeps the entry from being
        // pressed twice.
        if (!menu->isVisible())
            return;
        inside.stop();
        expandedWhileOpen = account->state().expanded;
        QAccessibleInterface *entry
            = findNamed(QAccessible::queryAccessibleInterface(menu), u"Keyboard shortcuts"_s);
        if (entry)
            entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    });
    inside.start();
    account->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());

    // Then checks the entry's effect, the menu closing, the expanded state seen while open, the
    // collapsed state after, and one announcement for opening and one for closing.
    QTRY_COMPARE(m_effects, QStringList{u"shortcuts"_s});
    QTRY_VERIFY(!menu->isVisible());
    QVERIFY(expandedWhileOpen);
    QVERIFY(account->state().collapsed);
    QCOMPARE(g_announced.count(u"accountButton expanded"_s), 2);
}

QTEST_MAIN(TestAccessibleActions)
#include "tst_accessibleactions.moc"
