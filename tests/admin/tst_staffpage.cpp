/*
 * Drives the staff page against a live server, signed in as the administrator. Helpers change the
 * server directly: addPerson posts to /users, giveMoney inserts a ledger row, and userOnServer
 * reads one person back. Screen opens /staff, finds rows by full name through page()->listed(),
 * presses row buttons by their text and returns the page's single open dialog cast to the expected
 * type. The cases check which actions each row offers and the flows for adding, changing role,
 * resetting a password, removing and deactivating people. They also check that only one activation
 * change runs at a time and that accessible names match the visible text.
 */
#include "admin/staffpage.h"

#include "admin/addstaffdialog.h"
#include "admin/adminroutes.h"
#include "admin/changeroledialog.h"
#include "admin/resetpassworddialog.h"
#include "admin/rolechoice.h"
#include "admin/staffrowbuttons.h"
#include "core/lists/datatable.h"
#include "core/lists/tablecells.h"
#include "core/ui/confirmdialog.h"
#include "core/ui/formfield.h"
#include "core/ui/passwordinput.h"
#include "core/ui/statcard.h"
#include "tests/support/accessiblenames.h"
#include "tests/support/liveserver.h"
#include "tests/support/standinroutes.h"

#include <QDateTime>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// Upper bound in milliseconds for each QTRY wait on a server round trip.
constexpr int kWait = 20000;

RouteTable adminRoutes()
{
    RouteTable routes;
    tamrik::test::registerStandInRoutes(routes);
    registerAdminRoutes(routes);
    return routes;
}

// A person added on the server for the test, as the administrator would.
qint64 addPerson(LiveCompany &company, const QString &fullName, const QString &role = u"staff"_s)
{
    // The password is long enough for the add rule of at least 10 characters. Any status other
    // than 201 aborts the run, and the returned value is the new user's id on the server.
    const LiveReply reply
        = company.post(u"/users"_s,
                       {{"fullName", fullName}, {"password", u"long-password-1"_s}, {"role", role}},
                       company.admin().accessToken);
    if (reply.status != 201)
        qFatal("adding %s failed with status %d", qPrintable(fullName), reply.status);
    return reply.object().value("id"_L1).toInteger();
}

// Puts company money in a person's hands.
void giveMoney(LiveCompany &company, qint64 userId, qint64 pesewas)
{
    // Inserts a staff_assignment row copying the company and full name from the person's users
    // row. The id fills both user_id and holder_id, so the person records the entry and holds the
    // money. group_id is a fresh UUID and the time is now in milliseconds.
    company.execSql(u"INSERT INTO ledger_entries (company_id, group_id, at, kind, account, "
                    u"delta_pesewas, reason, user_id, user_name, holder_id) SELECT company_id, ?, "
                    u"?, 'staff_assignment', 'staff', ?, 'seeded', id, full_name, id FROM users "
                    u"WHERE id = ?"_s,
                    {QUuid::createUuid().toString(QUuid::WithoutBraces),
                     QDateTime::currentMSecsSinceEpoch(),
                     pesewas,
                     userId});
}

QJsonObject userOnServer(LiveCompany &company, qint64 id)
{
    // Lists every user with the admin token and picks one by id. A missing id yields an empty
    // object, so later value() reads give false or empty.
    const QJsonArray users = company.get(u"/users"_s, company.admin().accessToken).json.toArray();
    for (const QJsonValue &user : users) {
        if (user.toObject().value("id"_L1).toInteger() == id)
            return user.toObject();
    }
    return {};
}

// The staff screen signed in as the administrator.
struct Screen
{
    explicit Screen(LiveCompany &company)
        : client(company, LiveClient::As::Admin, adminRoutes())
    {
        client.open(u"/staff"_s);
    }

    StaffPage *page() const { return qobject_cast<StaffPage *>(client.page()); }
    // The table shows placeholders until its first load completes.
    bool loaded() const { return page() && !page()->table()->showsPlaceholders(); }

    // Returns the first row with that full name, or -1 when there is none.
    int rowOf(const QString &fullName) const
    {
        const QList<StaffUser> &listed = page()->listed();
        for (int row = 0; row < listed.size(); ++row) {
            if (listed.at(row).fullName == fullName)
                return row;
        }
        return -1;
    }
    // Requires loaded(), so a name is never reported from a placeholder table.
    bool listed(const QString &fullName) const { return loaded() && rowOf(fullName) >= 0; }

    // The buttons on a person's row, by their text.
    QStringList buttonsOf(const QString &fullName) const
    {
        QStringList texts;
        const StaffRowButtons *buttons = page()->rowButtons(rowOf(fullName));
        // Texts come in findChildren order, which the expected button lists rely on.
        for (const QPushButton *button : buttons->findChildren<QPushButton *>())
            texts << button->text();
        return texts;
    }
    QPushButton *button(const QString &fullName, const QString &text) const
    {
        StaffRowButtons *buttons = page()->rowButtons(rowOf(fullName));
        // Returns nullptr when the row has no button with that text, which the QTRY waits for
        // "Reactivate" depend on.
        return buttons ? buttons->button(text) : nullptr;
    }
    void press(const QString &fullName, const QString &text) const
    {
        QPushButton *pressed = button(fullName, text);
        // QVERIFY2 in a void helper leaves only the helper, not the test.
        QVERIFY2(pressed, qPrintable(fullName + u": "_s + text));
        QTest::mouseClick(pressed, Qt::LeftButton);
    }

    template<class Dialog>
    Dialog *dialog() const
    {
        // The page holds at most one dialog. qobject_cast gives nullptr when there is none or it
        // is of another type.
        return qobject_cast<Dialog *>(page()->dialog());
    }

    bool noticeShown(const QString &text) const { return client.noticeTexts().contains(text); }

    LiveClient client;
};

void typeInto(QLineEdit *edit, const QString &text)
{
    QVERIFY(edit);
    // Select-all before typing replaces any existing text.
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

class TestStaffPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void ownRowOffersOnlyReset();
    void deactivatingAsksOnlyWhileHolding_data();
    void deactivatingAsksOnlyWhileHolding();
    void addShowsTheSignInNameAndLists();
    void addRefusesAOneLetterName();
    void changeRoleWaitsForAnotherRole();
    void resetPassword();
    void removeTellsWhichOutcome_data();
    void removeTellsWhichOutcome();
    void oneActivationChangeAtATime();
    void controlsAreNamedAsShown();
};

void TestStaffPage::ownRowOffersOnlyReset()
{
    LiveCompany company;
    addPerson(company, u"Kwame Asante"_s, u"admin"_s);
    const qint64 gone = addPerson(company, u"Esi Archived"_s);
    // Archived and inactive through SQL, to check that archived people are neither listed nor
    // counted.
    company.execSql(u"UPDATE users SET archived = 1, active = 0 WHERE id = ?"_s, {gone});
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.listed(u"Kwame Asante"_s), kWait);

    // The administrator signed in as the company's first person.
    const QString me = u"Ama Owusu"_s;
    const int own = screen.rowOf(me);
    QVERIFY(own >= 0);
    // One's own row offers only a password reset.
    QCOMPARE(screen.buttonsOf(me), QStringList{u"Reset password"_s});
    const QModelIndex name = screen.page()->table()->model()->index(own, 0);
    // Column 0 carries CellParts, and only the signed-in person's row has the "(you)" muted text.
    QCOMPARE(name.data(CellPartsRole).value<CellParts>().mutedText, u"(you)"_s);
    QCOMPARE(screen.buttonsOf(u"Kwame Asante"_s),
             (QStringList{u"Change role"_s, u"Reset password"_s, u"Remove"_s, u"Deactivate"_s}));
    QVERIFY(screen.page()
                ->table()
                ->model()
                ->index(screen.rowOf(u"Kwame Asante"_s), 0)
                .data(CellPartsRole)
                .value<CellParts>()
                .mutedText.isEmpty());

    QVERIFY(!screen.listed(u"Esi Archived"_s));
    // The archived person is not counted. The signed-in administrator and the added administrator
    // make two people, both admins.
    QCOMPARE(screen.page()->peopleCard()->value(), u"2"_s);
    QCOMPARE(screen.page()->adminsCard()->value(), u"2"_s);
}

void TestStaffPage::deactivatingAsksOnlyWhileHolding_data()
{
    QTest::addColumn<qint64>("holding");
    QTest::addColumn<QString>("warning");
    QTest::addRow("holds nothing") << qint64(0) << QString();
    // 250,000 pesewas is shown as GH₵ 2,500.00 in the warning.
    QTest::addRow("holds 250000 pesewas")
        << qint64(250'000)
        << u"They are still holding GH\u20B5 2,500.00 of the company's money. They will not be "
           u"able to sign in, but you can still record that money coming back under Cash vault "
           u"\u2192 Money with staff."_s;
}

void TestStaffPage::deactivatingAsksOnlyWhileHolding()
{
    QFETCH(qint64, holding);
    QFETCH(QString, warning);
    LiveCompany company;
    const qint64 id = addPerson(company, u"Abena Holder"_s);
    // Money is seeded only for the holding row.
    if (holding > 0)
        giveMoney(company, id, holding);
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.listed(u"Abena Holder"_s), kWait);

    screen.press(u"Abena Holder"_s, u"Deactivate"_s);
    // While money is held, a confirmation dialog appears and the person stays active until it is
    // confirmed. With nothing held, pressing the button deactivates at once and no dialog opens.
    if (!warning.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(screen.dialog<ConfirmDialog>(), kWait);
        ConfirmDialog *confirm = screen.dialog<ConfirmDialog>();
        QCOMPARE(confirm->title(), u"Deactivate Abena Holder?"_s);
        QStringList texts;
        for (const QLabel *label : confirm->findChildren<QLabel *>())
            texts << label->text();
        // The warning must be the exact text of one label; all label texts are joined into the
        // failure message to help diagnosis.
        QVERIFY2(texts.contains(warning), qPrintable(texts.join(u" | "_s)));
        QCOMPARE(confirm->confirmButton()->text(), u"Deactivate anyway"_s);
        QVERIFY(userOnServer(company, id).value("active"_L1).toBool());
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    } else {
        QVERIFY(!screen.page()->dialog());
    }
    // Both paths end alike: an "Updated" notice, no dialog, inactive on the server, a Reactivate
    // button and a "Deactivated" badge in column 3.
    QTRY_VERIFY_WITH_TIMEOUT(screen.noticeShown(u"Updated"_s), kWait);
    QVERIFY(!screen.page()->dialog());
    QVERIFY(!userOnServer(company, id).value("active"_L1).toBool());
    QTRY_VERIFY_WITH_TIMEOUT(screen.button(u"Abena Holder"_s, u"Reactivate"_s), kWait);
    const QModelIndex status
        = screen.page()->table()->model()->index(screen.rowOf(u"Abena Holder"_s), 3);
    QCOMPARE(status.data(CellBadgeRole).value<CellBadge>().text, u"Deactivated"_s);
}

void TestStaffPage::addShowsTheSignInNameAndLists()
{
    LiveCompany company;
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    // At first only the signed-in administrator is counted.
    QCOMPARE(screen.page()->peopleCard()->value(), u"1"_s);

    QTest::mouseClick(screen.page()->findChild<QPushButton *>(u"addStaff"_s), Qt::LeftButton);
    auto *dialog = screen.dialog<AddStaffDialog>();
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), u"Add staff"_s);
    // New people default to the Staff role.
    QCOMPARE(dialog->findChild<RoleChoice *>()->currentText(), u"Staff"_s);
    // The name is padded with spaces to check that it is sent trimmed.
    typeInto(dialog->findChild<QLineEdit *>(u"fullName"_s), u"  Adwoa Serwaa  "_s);
    typeInto(dialog->findChild<QLineEdit *>(u"password"_s), u"first-password"_s);
    QTest::mouseClick(dialog->addButton(), Qt::LeftButton);

    // On success the dialog stays open and switches to a confirmation view showing the generated
    // sign-in name.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->showsConfirmation(), kWait);
    QVERIFY(screen.noticeShown(u"Staff added"_s));
    QCOMPARE(dialog->title(), u"Adwoa Serwaa can now sign in"_s);
    const QString username = dialog->signInName()->text();
    QVERIFY(!username.isEmpty());
    QVERIFY(screen.listed(u"Adwoa Serwaa"_s));
    // The listed username matches the sign-in name the dialog showed.
    QCOMPARE(screen.page()->listed().at(screen.rowOf(u"Adwoa Serwaa"_s)).username, username);
    QCOMPARE(screen.page()->peopleCard()->value(), u"2"_s);
    // Sent trimmed, and without an email.
    const qint64 id = screen.page()->listed().at(screen.rowOf(u"Adwoa Serwaa"_s)).id;
    const QJsonObject stored = userOnServer(company, id);
    QCOMPARE(stored.value("fullName"_L1).toString(), u"Adwoa Serwaa"_s);
    // A blank email is left out of the stored record entirely.
    QVERIFY(!stored.contains("email"_L1));
    QCOMPARE(stored.value("role"_L1).toString(), u"staff"_s);

    // "Add another" comes back to an empty form.
    QPushButton *another = nullptr;
    // Finds the button by its text; if several match, the last one wins.
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == u"Add another"_s)
            another = button;
    }
    QVERIFY(another && another->isVisible());
    QTest::mouseClick(another, Qt::LeftButton);
    // "Add another" returns the same dialog to an empty form.
    QVERIFY(!dialog->showsConfirmation());
    QCOMPARE(dialog->title(), u"Add staff"_s);
    QVERIFY(dialog->findChild<QLineEdit *>(u"fullName"_s)->text().isEmpty());
    QVERIFY(dialog->findChild<QLineEdit *>(u"password"_s)->text().isEmpty());
}

void TestStaffPage::addRefusesAOneLetterName()
{
    LiveCompany company;
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    screen.page()->openAddStaff();
    auto *dialog = screen.dialog<AddStaffDialog>();
    QVERIFY(dialog);
    // Three invalid fields at once; a single click shows all three errors.
    typeInto(dialog->findChild<QLineEdit *>(u"fullName"_s), u"  A "_s);
    typeInto(dialog->findChild<QLineEdit *>(u"email"_s), u"not-an-address"_s);
    typeInto(dialog->findChild<QLineEdit *>(u"password"_s), u"short"_s);
    QTest::mouseClick(dialog->addButton(), Qt::LeftButton);
    QCOMPARE(dialog->findChild<FormField *>(u"fullNameField"_s)->message(), u"Enter a name"_s);
    QCOMPARE(dialog->findChild<FormField *>(u"emailField"_s)->message(),
             u"Enter a valid email address"_s);
    QCOMPARE(dialog->findChild<FormField *>(u"passwordField"_s)->message(),
             u"At least 10 characters"_s);
    QVERIFY(!dialog->showsConfirmation());
    // The server still lists only the administrator, so nothing was sent.
    QCOMPARE(company.get(u"/users"_s, company.admin().accessToken).json.toArray().size(), 1);
}

void TestStaffPage::changeRoleWaitsForAnotherRole()
{
    LiveCompany company;
    const qint64 id = addPerson(company, u"Yaw Boateng"_s);
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.listed(u"Yaw Boateng"_s), kWait);
    screen.press(u"Yaw Boateng"_s, u"Change role"_s);
    auto *dialog = screen.dialog<ChangeRoleDialog>();
    QVERIFY(dialog);
    QCOMPARE(dialog->title(), u"Change Yaw Boateng's role"_s);
    QCOMPARE(dialog->choice()->currentText(), u"Staff"_s);
    // Change stays disabled while the current role is selected.
    QVERIFY(!dialog->changeButton()->isEnabled());

    dialog->choice()->setFocus();
    // Up from Staff gives Supervisor, and Up again gives Manager, so the roles run Manager,
    // Supervisor, Staff from top to bottom.
    QTest::keyClick(dialog->choice(), Qt::Key_Up);
    QCOMPARE(dialog->choice()->currentText(), u"Supervisor"_s);
    // The field message describes the selected role.
    QVERIFY(dialog->field()->message().startsWith(u"Buys at the counter"_s));
    QVERIFY(dialog->changeButton()->isEnabled());
    QTest::keyClick(dialog->choice(), Qt::Key_Down);
    // Going back to the current role disables Change again.
    QVERIFY(!dialog->changeButton()->isEnabled());
    QTest::keyClick(dialog->choice(), Qt::Key_Up);
    QTest::keyClick(dialog->choice(), Qt::Key_Up);
    QCOMPARE(dialog->choice()->currentText(), u"Manager"_s);

    QTest::mouseClick(dialog->changeButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(screen.noticeShown(u"Role changed"_s), kWait);
    QVERIFY(!screen.page()->dialog());
    QCOMPARE(userOnServer(company, id).value("role"_L1).toString(), u"manager"_s);
    // The table updates to show the new role in column 2.
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.page()->table()->model()->index(screen.rowOf(u"Yaw Boateng"_s), 2).data().toString(),
        u"Manager"_s,
        kWait);
}

void TestStaffPage::resetPassword()
{
    LiveCompany company;
    // The seeded staff account, whose row the screen then lists.
    const LiveAccount &staff = company.staff();
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.listed(u"Kofi Mensah"_s), kWait);
    screen.press(u"Kofi Mensah"_s, u"Reset password"_s);
    auto *dialog = screen.dialog<ResetPasswordDialog>();
    QVERIFY(dialog);
    QCOMPARE(dialog->findChild<FormField *>()->label(), u"New password for Kofi Mensah"_s);

    // Five characters: refused here, nothing sent.
    typeInto(dialog->newPassword(), u"12345"_s);
    typeInto(dialog->ownPassword(), company.admin().password);
    QTest::mouseClick(dialog->resetButton(), Qt::LeftButton);
    QCOMPARE(dialog->ownPasswordField()->message(), u"At least 6 characters"_s);
    typeInto(dialog->newPassword(), u"123456"_s);
    dialog->ownPassword()->clear();
    QTest::mouseClick(dialog->resetButton(), Qt::LeftButton);
    QCOMPARE(dialog->ownPasswordField()->message(), u"Enter your own password to confirm"_s);

    // A wrong own password: the server refuses, the dialog keeps what was typed.
    typeInto(dialog->ownPassword(), u"not-my-password"_s);
    QTest::mouseClick(dialog->resetButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(dialog->resetButton()->isEnabled()
                                 && dialog->resetButton()->text() == u"Reset password"_s
                                 && !screen.client.noticeTexts().isEmpty(),
                             kWait);
    // The dialog stays open and keeps both typed passwords, so the user can correct the field.
    QVERIFY(screen.page()->dialog() == dialog);
    QCOMPARE(dialog->newPassword()->text(), u"123456"_s);
    QCOMPARE(dialog->ownPassword()->text(), u"not-my-password"_s);

    typeInto(dialog->ownPassword(), company.admin().password);
    QTest::mouseClick(dialog->resetButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(screen.noticeShown(u"Password reset"_s), kWait);
    QVERIFY(!screen.page()->dialog());
    // Signing in as the staff account with the new password proves the reset reached the server.
    const LiveReply signIn = company.post(
        u"/auth/login"_s, {{"identifier", staff.identifier}, {"password", u"123456"_s}}, {});
    QCOMPARE(signIn.status, 200);
}

void TestStaffPage::removeTellsWhichOutcome_data()
{
    QTest::addColumn<bool>("recorded");
    QTest::addColumn<QString>("notice");
    // The notice differs depending on whether the person has made records.
    QTest::addRow("never recorded") << false << u"Kofi Mensah removed"_s;
    QTest::addRow("recorded a customer")
        << true << u"Kofi Mensah removed. Their name stays on the records they made."_s;
}

void TestStaffPage::removeTellsWhichOutcome()
{
    QFETCH(bool, recorded);
    QFETCH(QString, notice);
    LiveCompany company;
    const LiveAccount &staff = company.staff();
    // Posting a party with the staff member's token gives them a record, so removal keeps their
    // name on it. Either 200 or 201 counts as success.
    if (recorded) {
        const int status = company
                               .post(u"/parties"_s,
                                     {{"name", u"Akua Gold"_s}, {"phone", u"0244000111"_s}},
                                     staff.accessToken)
                               .status;
        QVERIFY2(status == 200 || status == 201, qPrintable(QString::number(status)));
    }
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.listed(u"Kofi Mensah"_s), kWait);
    // The administrator plus the staff account.
    QCOMPARE(screen.page()->peopleCard()->value(), u"2"_s);
    screen.press(u"Kofi Mensah"_s, u"Remove"_s);
    auto *confirm = screen.dialog<ConfirmDialog>();
    QVERIFY(confirm);
    QCOMPARE(confirm->title(), u"Remove Kofi Mensah?"_s);
    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(screen.noticeShown(notice), kWait);
    QVERIFY(!screen.page()->dialog());
    QVERIFY(!screen.listed(u"Kofi Mensah"_s));
    // After removal only the administrator is counted.
    QCOMPARE(screen.page()->peopleCard()->value(), u"1"_s);
}

void TestStaffPage::oneActivationChangeAtATime()
{
    LiveCompany company;
    addPerson(company, u"Abena Holder"_s);
    addPerson(company, u"Yaw Boateng"_s);
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.listed(u"Yaw Boateng"_s), kWait);

    screen.press(u"Abena Holder"_s, u"Deactivate"_s);
    // While the request runs, the pressed row's last button reads "Saving…".
    QCOMPARE(screen.buttonsOf(u"Abena Holder"_s).last(), u"Saving…"_s);
    QPushButton *other = screen.button(u"Yaw Boateng"_s, u"Deactivate"_s);
    // Every other row's activation button is disabled until the request finishes.
    QVERIFY(other && !other->isEnabled());
    // A press on a disabled button sends nothing.
    QTest::mouseClick(other, Qt::LeftButton);
    // Once it finishes, Reactivate appears, the other row is enabled again, and only the pressed
    // person is inactive.
    QTRY_VERIFY_WITH_TIMEOUT(screen.button(u"Abena Holder"_s, u"Reactivate"_s), kWait);
    QVERIFY(screen.button(u"Yaw Boateng"_s, u"Deactivate"_s)->isEnabled());
    const QList<StaffUser> &listed = screen.page()->listed();
    QVERIFY(listed.at(screen.rowOf(u"Yaw Boateng"_s)).active);
    QVERIFY(!listed.at(screen.rowOf(u"Abena Holder"_s)).active);
}

void TestStaffPage::controlsAreNamedAsShown()
{
    LiveCompany company;
    addPerson(company, u"Yaw Boateng"_s);
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.listed(u"Yaw Boateng"_s), kWait);
    // checkNames collects the accessible names under a widget, and lists in wrong any control
    // whose name does not match what it shows.
    const NameCheck page = checkNames(screen.page());
    QVERIFY2(page.wrong.isEmpty(), qPrintable(page.wrong.join(u'\n')));
    // Names of the add button and of two table headers that must be exposed.
    for (const QString &name : {u"Add staff"_s, u"Sign-in name"_s, u"Status"_s})
        QVERIFY2(page.names.contains(name), qPrintable(page.names.join(u'|')));
    const NameCheck row = checkNames(screen.page()->rowButtons(screen.rowOf(u"Yaw Boateng"_s)));
    QVERIFY2(row.wrong.isEmpty(), qPrintable(row.wrong.join(u'\n')));
    // The row's controls are named in the same order as its buttons.
    QCOMPARE(row.names,
             (QStringList{u"Change role"_s, u"Reset password"_s, u"Remove"_s, u"Deactivate"_s}));

    screen.page()->openAddStaff();
    const NameCheck dialog = checkNames(screen.page()->dialog());
    QVERIFY2(dialog.wrong.isEmpty(), qPrintable(dialog.wrong.join(u'\n')));
    // The add dialog's fields, including the optional email.
    for (const QString &name : {u"Full name"_s, u"Email (optional)"_s, u"Password"_s, u"Role"_s})
        QVERIFY2(dialog.names.contains(name), qPrintable(dialog.names.join(u'|')));
}

QTEST_MAIN(TestStaffPage)
#include "tst_staffpage.moc"
