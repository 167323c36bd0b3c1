/*
 * Checks that frameMenus builds the expected menu bar for each role and single-key setting. Each
 * test flattens the returned menus into one text line per entry with outline, then compares those
 * lines to literal lists. QStringList::filter does substring matching, so tests that need one menu
 * filter on its "Title: " prefix, and tests that need to rule out a feature filter on its text.
 */
#include "core/shell/framemenus.h"

#include <QTest>

using namespace tamrik;

namespace {

// One line per entry: "Menu: text | hint -> target", "Menu: ---" for a separator.
QStringList outline(const QList<FrameMenu> &menus)
{
    QStringList lines;
    for (const FrameMenu &menu : menus) {
        for (const MenuItem &item : menu.items) {
            // Every line starts with its menu's title, so filter("Go: ") or filter("Tools: ")
            // picks out one menu's entries in their original order.
            QString line = menu.title + QStringLiteral(": ");
            if (item.separator) {
                lines.append(line + QStringLiteral("---"));
                // Separators skip the hint, target and check parts, so a separator line is always
                // exactly "Title: ---".
                continue;
            }
            line += item.text;
            if (!item.hint.isEmpty())
                line += QStringLiteral(" | ") + item.hint;
            // The target is printed only for Navigate entries, so actions such as Print or Sign
            // out show no arrow even if their target field were set.
            if (item.action == MenuAction::Navigate)
                line += QStringLiteral(" -> ") + item.target.toString();
            // The check marker comes last, after hint and target, which is the order the expected
            // strings rely on.
            if (item.checkable)
                line += QStringLiteral(" [check]");
            lines.append(line);
        }
    }
    return lines;
}

} // namespace

class TestFrameMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void administratorWithSingleKeys();
    void staffWithoutSingleKeys();
    void supervisorTools();
    void titlesAndMnemonics();
};

void TestFrameMenus::administratorWithSingleKeys()
{
    // With single keys on, shortcuts like "C" and "G then O" appear as hints. QCOMPARE on lists
    // checks count and order, so any added, removed or reordered entry fails here.
    const QStringList expected{
        "File: Buy gold… | Ctrl+N -> /buy-gold",
        "File: New customer… | C -> /customers?new=1",
        "File: New aggregator… -> /aggregators?new=1",
        "File: ---",
        "File: Print… | Ctrl+P",
        "File: ---",
        "File: Sign out",
        "File: Exit",
        "View: Refresh data | F5",
        "View: ---",
        "View: Toolbar [check]",
        "View: Status bar [check]",
        "View: ---",
        "View: Zoom in | Ctrl+=",
        "View: Zoom out | Ctrl+-",
        "View: Actual size | Ctrl+0",
        "View: ---",
        "View: Full screen | F11",
        "Go: Overview | G then O -> /overview",
        "Go: Sales and Payments | G then S -> /sales",
        "Go: Buy gold -> /buy-gold",
        "Go: Creditors | G then R -> /creditors",
        "Go: Debtors | G then D -> /debtors",
        "Go: Customers | G then C -> /customers",
        "Go: Aggregators -> /aggregators",
        "Go: Gold inventory | G then I -> /inventory",
        "Go: Transactions | G then T -> /transactions",
        "Go: Expenses | G then E -> /expenses",
        "Go: Day end -> /day-end",
        "Go: Cash vault -> /cash-vault",
        "Go: Staff -> /staff",
        "Go: ---",
        "Go: Cash movement -> /cash-movement",
        "Go: Financial report -> /financial-report",
        "Tools: Close the day -> /day-end",
        "Tools: Backup -> /backup",
        "Tools: Activity log -> /activity-log",
        "Tools: Settings -> /settings",
        "Tools: ---",
        "Tools: Change password…",
        "Tools: ---",
        "Tools: Single-key shortcuts [check]",
        "Help: Keyboard shortcuts | F1",
        "Help: Check for updates…",
        "Help: About TAMRIK",
    };
    QCOMPARE(outline(frameMenus(Role::Admin, true)), expected);
}

void TestFrameMenus::staffWithoutSingleKeys()
{
    // With single keys off, the "G then" hints and the "C" hint on New customer are gone, and
    // staff get no aggregator entry.
    const QStringList lines = outline(frameMenus(Role::Staff, false));
    QVERIFY(lines.contains("File: New customer… -> /customers?new=1"));
    QVERIFY(lines.filter("New aggregator").isEmpty());
    QVERIFY(lines.filter("G then").isEmpty());
    QCOMPARE(lines.filter(QStringLiteral("Go: ")),
             (QStringList{"Go: My money -> /my-money",
                          "Go: Sales and Payments -> /sales",
                          "Go: Buy gold -> /buy-gold",
                          "Go: Creditors -> /creditors",
                          "Go: Debtors -> /debtors",
                          "Go: Customers -> /customers",
                          "Go: Transactions -> /transactions",
                          "Go: Expenses -> /expenses",
                          "Go: Day end -> /day-end"}));
    // None of the four role entries, so no separator above "Change password…".
    QCOMPARE(lines.filter(QStringLiteral("Tools: ")),
             (QStringList{
                 "Tools: Change password…", "Tools: ---", "Tools: Single-key shortcuts [check]"}));
}

void TestFrameMenus::supervisorTools()
{
    // A supervisor gets only "Close the day" among the role entries, so a separator still follows
    // it.
    QCOMPARE(outline(frameMenus(Role::Supervisor, true)).filter(QStringLiteral("Tools: ")),
             (QStringList{"Tools: Close the day -> /day-end",
                          "Tools: ---",
                          "Tools: Change password…",
                          "Tools: ---",
                          "Tools: Single-key shortcuts [check]"}));
}

void TestFrameMenus::titlesAndMnemonics()
{
    QString titles;
    for (const FrameMenu &menu : frameMenus(Role::Viewer, true)) {
        // Each menu's mnemonic must be the lowercase first character of its title.
        QCOMPARE(menu.mnemonic, menu.title.front().toLower());
        titles += menu.title + u' ';
    }
    // The trailing space comes from appending one after each title, including the last.
    QCOMPARE(titles, QStringLiteral("File View Go Tools Help "));
}

// QTEST_GUILESS_MAIN runs the tests under a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TestFrameMenus)
#include "tst_framemenus.moc"
