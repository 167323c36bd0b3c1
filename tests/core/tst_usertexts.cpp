/*
 * Table tests for two text helpers: the initials taken from a full name, and the user text shown
 * in the status bar for a name and a role.
 */
#include "core/shell/usertexts.h"

#include <QTest>

using namespace tamrik;

class TestUserTexts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initials_data();
    void initials();
    void statusBarUser_data();
    void statusBarUser();
};

void TestUserTexts::initials_data()
{
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("initials");

    QTest::addRow("two words") << "Ama Mensah"
                               << "AM";
    // Runs of spaces and tabs count as one break and letters are upper-cased. Only the first two
    // words give initials.
    QTest::addRow("three words") << "kwame  osei\tboateng"
                                 << "KO";
    QTest::addRow("one word") << "manager"
                              << "M";
    // Leading and trailing spaces are ignored, and an empty name gives empty initials.
    QTest::addRow("spaces around") << "  esi  "
                                   << "E";
    QTest::addRow("empty") << ""
                           << "";
}

void TestUserTexts::initials()
{
    QFETCH(QString, fullName);
    QFETCH(QString, initials);
    QCOMPARE(initialsOf(fullName), initials);
}

void TestUserTexts::statusBarUser_data()
{
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("text");

    QTest::addRow("name and role") << "Ama Mensah" << Role::Staff << "Ama Mensah · Staff";
    // The role is left out when the name already reads as that role's label; otherwise it follows
    // after a middle dot.
    QTest::addRow("named like the role") << "Manager" << Role::Manager << "Manager";
    QTest::addRow("named like another role")
        << "Manager" << Role::Admin << "Manager · Administrator";
}

void TestUserTexts::statusBarUser()
{
    QFETCH(QString, fullName);
    QFETCH(Role, role);
    QFETCH(QString, text);
    QCOMPARE(statusBarUserText(fullName, role), text);
}

QTEST_GUILESS_MAIN(TestUserTexts)
#include "tst_usertexts.moc"
