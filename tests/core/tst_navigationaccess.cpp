/*
 * Tests the navigation table and the rules that derive access from it. The table test checks every
 * group and entry in display order. accessFor must match a path to the entry whose path is the
 * longest prefix ending at a '/' boundary. requiredAccess falls back to Company access for paths
 * no entry matches. landingPath and navigationFor must agree with those same rules for each role.
 * outline flattens the groups into "Group: /path" lines, and kSupervisorScreens is reused to build
 * the admin's expected list.
 */
#include "core/navigationaccess.h"

#include <QTest>

using namespace tamrik;

namespace {

// "Group: /path" per entry, in display order.
QStringList outline(const QList<NavigationGroup> &groups)
{
    QStringList lines;
    for (const NavigationGroup &group : groups) {
        for (const NavigationEntry &entry : group.entries)
            lines.append(group.label + QStringLiteral(": ") + entry.path);
    }
    return lines;
}

// The supervisor's full menu, only Operations entries. The admin list below reuses it from its
// second item on.
const QStringList kSupervisorScreens{"Operations: /my-money",
                                     "Operations: /sales",
                                     "Operations: /buy-gold",
                                     "Operations: /creditors",
                                     "Operations: /debtors",
                                     "Operations: /customers",
                                     "Operations: /aggregators",
                                     "Operations: /inventory",
                                     "Operations: /transactions",
                                     "Operations: /expenses",
                                     "Operations: /day-end",
                                     "Operations: /cash-vault"};

} // namespace

class TestNavigationAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void table();
    void accessForPath_data();
    void accessForPath();
    void longestPrefixWins_data();
    void longestPrefixWins();
    void guardFallsBackToCompany_data();
    void guardFallsBackToCompany();
    void aggregatorDetailFollowsList_data();
    void aggregatorDetailFollowsList();
    void landing_data();
    void landing();
    void navigationOfRole_data();
    void navigationOfRole();
};

void TestNavigationAccess::table()
{
    // One expected table entry with its group label; a letter of 0 stands for an entry with no
    // letter.
    struct Row
    {
        const char *group;
        const char *path;
        const char *label;
        Access access;
        char letter;
    };
    using C = Capability;
    const QList<Row> expected{
        {"Operations", "/overview", "Overview", C::Reports, 'o'},
        {"Operations", "/my-money", "My money", Access::holdsMoney(), 'm'},
        {"Operations", "/sales", "Sales and Payments", {C::Record, C::SeeAll}, 's'},
        {"Operations", "/buy-gold", "Buy gold", C::Record, 0},
        {"Operations", "/creditors", "Creditors", {C::Reports, C::Record}, 'r'},
        {"Operations", "/debtors", "Debtors", {C::Reports, C::Record}, 'd'},
        {"Operations", "/customers", "Customers", {C::Record, C::SeeAll}, 'c'},
        {"Operations", "/aggregators", "Aggregators", C::SeeAll, 0},
        {"Operations", "/inventory", "Gold inventory", C::SeeAll, 'i'},
        {"Operations", "/transactions", "Transactions", {C::Record, C::SeeAll}, 't'},
        {"Operations", "/expenses", "Expenses", {C::Record, C::SeeAll}, 'e'},
        {"Operations", "/day-end", "Day end", {C::Record, C::SeeAll}, 0},
        {"Operations", "/cash-vault", "Cash vault", C::SeeAll, 0},
        {"Operations", "/staff", "Staff", C::Company, 0},
        {"Reports", "/cash-movement", "Cash movement", C::Reports, 0},
        {"Reports", "/financial-report", "Financial report", C::Reports, 0},
        {"Admin", "/activity-log", "Activity log", C::Audit, 0},
        {"Admin", "/backup", "Backup", C::Company, 0},
        {"Admin", "/settings", "Settings", C::Settings, 0},
    };

    // `i` runs across all groups, so the order inside each group and the order of the groups are
    // both checked.
    qsizetype i = 0;
    for (const NavigationGroup &group : navigationTable()) {
        // The table itself must contain no empty group.
        QVERIFY(!group.entries.isEmpty());
        for (const NavigationEntry &entry : group.entries) {
            // Stops before indexing past `expected` and names the extra path in the failure
            // message.
            QVERIFY2(i < expected.size(), qPrintable(entry.path));
            const Row &row = expected[i++];
            QCOMPARE(group.label, QString(row.group));
            QCOMPARE(entry.path, QString(row.path));
            QCOMPARE(entry.label, QString(row.label));
            // Access is compared with ==, and the row's path is named in the failure message.
            QVERIFY2(entry.access == row.access, row.path);
            // A letter of 0 must match QChar(0) exactly, so an entry with no letter must not gain
            // one.
            QCOMPARE(entry.letter, QChar(row.letter));
        }
    }
    // Catches entries that were dropped from the table, which the loop alone would miss.
    QCOMPARE(i, expected.size());
}

void TestNavigationAccess::accessForPath_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<std::optional<Access>>("expected");

    using C = Capability;
    // An empty optional means no table entry matches the path.
    const std::optional<Access> none;
    QTest::addRow("exact entry") << "/overview" << std::optional<Access>(C::Reports);
    QTest::addRow("exact list entry")
        << "/expenses" << std::optional<Access>(Access{C::Record, C::SeeAll});
    QTest::addRow("exact holds money") << "/my-money" << std::optional(Access::holdsMoney());
    // A path below an entry inherits that entry's access, so "/aggregators/12" gets SeeAll from
    // "/aggregators".
    QTest::addRow("aggregator detail") << "/aggregators/12" << std::optional<Access>(C::SeeAll);
    QTest::addRow("deeper under aggregators")
        << "/aggregators/12/deliveries" << std::optional<Access>(C::SeeAll);
    // A trailing slash still counts as being under the entry.
    QTest::addRow("trailing slash") << "/aggregators/" << std::optional<Access>(C::SeeAll);
    QTest::addRow("customer statement")
        << "/customers/17/statement" << std::optional<Access>(Access{C::Record, C::SeeAll});
    QTest::addRow("receipt") << "/buy-gold/5/receipt" << std::optional<Access>(C::Record);
    // A prefix counts only when it ends at a '/' or at the end of the path, so "/aggregatorsX" and
    // "/staffing" match nothing.
    QTest::addRow("name continues without slash") << "/aggregatorsX" << none;
    QTest::addRow("staff is not a prefix of another word") << "/staffing" << none;
    // Matching is anchored at the start of the path; "/overview" found deeper inside a path does
    // not count.
    QTest::addRow("entry path inside another path") << "/x/overview" << none;
    // No entry covers the root or an empty path, so both give no access.
    QTest::addRow("root") << "/" << none;
    QTest::addRow("empty") << "" << none;
    QTest::addRow("unknown screen") << "/reports" << none;
    // Matching is case-sensitive.
    QTest::addRow("other case") << "/Overview" << none;
}

void TestNavigationAccess::accessForPath()
{
    QFETCH(QString, path);
    QFETCH(std::optional<Access>, expected);
    QVERIFY(accessFor(path) == expected);
}

void TestNavigationAccess::longestPrefixWins_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<std::optional<Access>>("expected");

    QTest::addRow("exact outer") << "/books" << std::optional<Access>(Capability::Reports);
    QTest::addRow("under outer only") << "/books/7" << std::optional<Access>(Capability::Reports);
    QTest::addRow("exact inner") << "/books/closed" << std::optional<Access>(Capability::Company);
    QTest::addRow("under inner") << "/books/closed/7" << std::optional<Access>(Capability::Company);
    // "closedx" is not the segment "closed", so the inner entry does not apply and the outer
    // "/books" decides.
    QTest::addRow("inner name continues")
        << "/books/closedx" << std::optional<Access>(Capability::Reports);
}

// The real table has no nested entries, so nesting is checked on a table of its own; the inner
// entry comes first to show that order does not decide.
void TestNavigationAccess::longestPrefixWins()
{
    QFETCH(QString, path);
    QFETCH(std::optional<Access>, expected);
    // Each entry is path, label, access and an empty letter. Inner and outer share the "/books"
    // prefix.
    const QList<NavigationGroup> nested{
        {"Inner", {{"/books/closed", "Closed books", Capability::Company, {}}}},
        {"Outer", {{"/books", "Books", Capability::Reports, {}}}},
    };
    // The overload that takes an explicit table, so the real navigation table is not used here.
    QVERIFY(accessFor(path, nested) == expected);
}

void TestNavigationAccess::guardFallsBackToCompany_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<Role>("role");
    QTest::addColumn<bool>("allowed");

    // "/secret" matches no entry, so the Company fallback applies. Among the roles checked, only
    // Admin passes it.
    QTest::addRow("unknown path, admin") << "/secret" << Role::Admin << true;
    QTest::addRow("unknown path, manager") << "/secret" << Role::Manager << false;
    QTest::addRow("unknown path, viewer") << "/secret" << Role::Viewer << false;
    QTest::addRow("known path keeps its access") << "/overview" << Role::Manager << true;
    // "/customers/3" matches "/customers" (Record or SeeAll), which Staff passes, so the stricter
    // fallback is not used.
    QTest::addRow("prefix wins over fallback") << "/customers/3" << Role::Staff << true;
}

void TestNavigationAccess::guardFallsBackToCompany()
{
    QFETCH(QString, path);
    QFETCH(Role, role);
    QFETCH(bool, allowed);
    QCOMPARE(requiredAccess(path).allows(role), allowed);
}

void TestNavigationAccess::aggregatorDetailFollowsList_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<bool>("allowed");

    QTest::addRow("admin") << Role::Admin << true;
    QTest::addRow("manager") << Role::Manager << true;
    QTest::addRow("supervisor") << Role::Supervisor << true;
    QTest::addRow("staff") << Role::Staff << false;
    // The list entry needs SeeAll: Viewer passes it while Staff does not.
    QTest::addRow("viewer") << Role::Viewer << true;
}

void TestNavigationAccess::aggregatorDetailFollowsList()
{
    QFETCH(Role, role);
    QFETCH(bool, allowed);
    QCOMPARE(requiredAccess("/aggregators").allows(role), allowed);
    // The detail path must give each role the same answer as the list.
    QCOMPARE(requiredAccess("/aggregators/42").allows(role), allowed);
}

void TestNavigationAccess::landing_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QString>("expected");

    QTest::addRow("admin") << Role::Admin << "/overview";
    QTest::addRow("manager") << Role::Manager << "/overview";
    // Supervisor and Staff land on Buy gold; every other role lands on Overview.
    QTest::addRow("supervisor") << Role::Supervisor << "/buy-gold";
    QTest::addRow("staff") << Role::Staff << "/buy-gold";
    QTest::addRow("viewer") << Role::Viewer << "/overview";
}

void TestNavigationAccess::landing()
{
    QFETCH(Role, role);
    QFETCH(QString, expected);
    QCOMPARE(landingPath(role), expected);
    // Nobody lands on a screen the guard would send them away from.
    QVERIFY(requiredAccess(landingPath(role)).allows(role));
}

void TestNavigationAccess::navigationOfRole_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<QStringList>("expected");

    QStringList admin{"Operations: /overview"};
    // mid(1) drops "/my-money", the first supervisor entry, so the admin menu has no My money; the
    // admin-only screens follow.
    admin << kSupervisorScreens.mid(1)
          << QStringList{"Operations: /staff",
                         "Reports: /cash-movement",
                         "Reports: /financial-report",
                         "Admin: /activity-log",
                         "Admin: /backup",
                         "Admin: /settings"};
    // Manager is admin minus Staff and Backup, the two Company entries, which matches Manager
    // failing the Company fallback.
    QStringList manager = admin;
    manager.removeAll("Operations: /staff");
    manager.removeAll("Admin: /backup");

    QTest::addRow("admin") << Role::Admin << admin;
    QTest::addRow("manager") << Role::Manager << manager;
    // The supervisor gets no Overview, and the Reports and Admin groups are left out entirely
    // instead of appearing empty.
    QTest::addRow("supervisor, groups left empty are gone")
        << Role::Supervisor << kSupervisorScreens;
    // Staff loses Aggregators, Gold inventory and Cash vault, the entries that need SeeAll alone.
    QTest::addRow("staff") << Role::Staff
                           << QStringList{"Operations: /my-money",
                                          "Operations: /sales",
                                          "Operations: /buy-gold",
                                          "Operations: /creditors",
                                          "Operations: /debtors",
                                          "Operations: /customers",
                                          "Operations: /transactions",
                                          "Operations: /expenses",
                                          "Operations: /day-end"};
    // Viewer sees no Record-only or holdsMoney screen: My money and Buy gold are absent, and so
    // are the Company and Settings entries.
    QTest::addRow("viewer, no recording screen") << Role::Viewer
                                                 << QStringList{"Operations: /overview",
                                                                "Operations: /sales",
                                                                "Operations: /creditors",
                                                                "Operations: /debtors",
                                                                "Operations: /customers",
                                                                "Operations: /aggregators",
                                                                "Operations: /inventory",
                                                                "Operations: /transactions",
                                                                "Operations: /expenses",
                                                                "Operations: /day-end",
                                                                "Operations: /cash-vault",
                                                                "Reports: /cash-movement",
                                                                "Reports: /financial-report",
                                                                "Admin: /activity-log"};
}

void TestNavigationAccess::navigationOfRole()
{
    QFETCH(Role, role);
    QFETCH(QStringList, expected);
    const QList<NavigationGroup> groups = navigationFor(role);
    QCOMPARE(outline(groups), expected);
    // navigationFor must drop groups whose entries were all filtered out, for every role.
    for (const NavigationGroup &group : groups)
        QVERIFY2(!group.entries.isEmpty(), qPrintable(group.label));
}

QTEST_GUILESS_MAIN(TestNavigationAccess)
#include "tst_navigationaccess.moc"
