/*
 * Tests dashboard building blocks: StatGrid's column count chosen from window width and zoom and
 * its relayout as the window resizes, badges that map a status code to a label and tone,
 * StatCard's parts, colour and accessible name, and PageHeader moving its actions below the title
 * when narrow. One Appearance is created in initTestCase and kept for the whole run.
 */
#include "core/ui/appearance.h"
#include "core/ui/badge.h"
#include "core/ui/pageheader.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "core/ui/statusbadge.h"
#include "core/ui/theme.h"

#include <QAccessible>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <cstdlib>

using namespace tamrik;

class TestCards : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void gridColumnsByWindowWidth_data();
    void gridColumnsByWindowWidth();
    void gridFollowsItsWindow();
    void sectionPairSharesTheWidthWhenWide();
    void statusBadges_data();
    void statusBadges();
    void statCardShowsItsParts();
    void pageHeaderWrapsActionsWhenNarrow();

private:
    // A member, so the Appearance outlives each individual test.
    std::unique_ptr<Appearance> m_appearance;
};

void TestCards::initTestCase()
{
    m_appearance = std::make_unique<Appearance>();
}

void TestCards::gridColumnsByWindowWidth_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("wide");
    QTest::addColumn<int>("middle");
    QTest::addColumn<int>("columns");
    // Thresholds apply to width divided by zoom: below 640 gives one column, below 1280 the middle
    // count, and from 1280 the wide count.
    QTest::addRow("narrow") << 1.0 << 639 << 4 << 2 << 1;
    QTest::addRow("from 640") << 1.0 << 640 << 4 << 2 << 2;
    QTest::addRow("below 1280") << 1.0 << 1279 << 4 << 2 << 2;
    QTest::addRow("from 1280") << 1.0 << 1280 << 4 << 2 << 4;
    QTest::addRow("screen asks for three") << 1.0 << 1440 << 3 << 2 << 3;
    // At zoom 1.5 the window holds fewer design pixels.
    QTest::addRow("zoomed in") << 1.5 << 1440 << 4 << 2 << 2;
    // Sections that need the width stand alone until the window is wide.
    QTest::addRow("sections below 1280") << 1.0 << 1279 << 2 << 1 << 1;
    // Sections ask for two wide columns and one middle column, so at exactly 1280 they sit side by
    // side.
    QTest::addRow("sections from 1280") << 1.0 << 1280 << 2 << 1 << 2;
    // 1280 / 1.25 = 1024 design pixels is below 1280, so the middle count of 1 applies.
    QTest::addRow("sections at zoom 1.25") << 1.25 << 1280 << 2 << 1 << 1;
}

void TestCards::gridColumnsByWindowWidth()
{
    QFETCH(double, zoom);
    QFETCH(int, width);
    QFETCH(int, wide);
    QFETCH(int, middle);
    QFETCH(int, columns);
    // The argument order is width, wide count, zoom, then middle count.
    QCOMPARE(StatGrid::columnsFor(width, wide, zoom, middle), columns);
}

void TestCards::gridFollowsItsWindow()
{
    // As in the frame: the screen scrolls inside the window, so the cards never hold its width.
    QScrollArea window;
    // A resizable scroll area makes the page follow the viewport width as the window resizes.
    window.setWidgetResizable(true);
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *grid = new StatGrid;
    QList<StatCard *> cards;
    for (int i = 0; i < 4; ++i) {
        cards << new StatCard(QStringLiteral("Card %1").arg(i), QStringLiteral("GH₵ 0.00"));
        grid->addCard(cards.last());
    }
    layout->addWidget(grid);
    window.setWidget(page);
    window.resize(1300, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // At 1300 wide all four cards share the first row.
    QTRY_COMPARE(grid->columns(), 4);
    QCOMPARE(cards[3]->y(), cards[0]->y());

    window.resize(700, 600);
    QTRY_COMPARE(grid->columns(), 2);
    // At 700 wide there are two columns: the third card wraps to a second row and the second card
    // stays beside the first.
    QTRY_VERIFY(cards[2]->y() > cards[0]->y());
    QCOMPARE(cards[1]->y(), cards[0]->y());

    window.resize(500, 900);
    QTRY_COMPARE(grid->columns(), 1);
    // At 500 wide every card stacks.
    QTRY_VERIFY(cards[1]->y() > cards[0]->y());
}

void TestCards::sectionPairSharesTheWidthWhenWide()
{
    QScrollArea window;
    window.setWidgetResizable(true);
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *grid = new StatGrid;
    // Two columns when wide, one in the middle range, with width shares of 3 to 2.
    grid->setWideColumns(2);
    grid->setMiddleColumns(1);
    grid->setWideStretches({3, 2});
    auto *table = new StatCard(QStringLiteral("Money"), QStringLiteral("GH₵ 0.00"));
    auto *checks = new StatCard(QStringLiteral("Checks"), QStringLiteral("2"));
    grid->addCard(table);
    grid->addCard(checks);
    layout->addWidget(grid);
    window.setWidget(page);
    window.resize(1300, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(grid->columns(), 2);
    QCOMPARE(checks->y(), table->y());
    // A 3:2 share means table width × 2 ≈ checks width × 3; the tolerance of 10 absorbs spacing
    // and rounding.
    QTRY_VERIFY(std::abs(table->width() * 2 - checks->width() * 3) < 10);

    window.resize(1000, 800);
    QTRY_COMPARE(grid->columns(), 1);
    QTRY_VERIFY(checks->y() > table->y());
    // In a single column both cards take the full width.
    QTRY_COMPARE(checks->width(), table->width());
}

void TestCards::statusBadges_data()
{
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("label");
    QTest::addColumn<Tone>("tone");
    QTest::addRow("paid") << "paid"
                          << "Complete" << Tone::Success;
    QTest::addRow("part paid") << "part_paid"
                               << "Part paid" << Tone::Warning;
    QTest::addRow("unpaid") << "unpaid"
                            << "Unpaid" << Tone::Danger;
    QTest::addRow("awaiting") << "awaiting_confirmation"
                              << "Awaiting count" << Tone::Warning;
    // An unknown code shows its raw text in the neutral tone.
    QTest::addRow("unknown shows itself") << "on_hold"
                                          << "on_hold" << Tone::Neutral;
}

void TestCards::statusBadges()
{
    QFETCH(QString, status);
    QFETCH(QString, label);
    QFETCH(Tone, tone);
    StatusBadge badge(status);
    QCOMPARE(badge.text(), label);
    QCOMPARE(badge.tone(), tone);
    QCOMPARE(badge.accessibleName(), label);
    // Never wraps: as wide as its text needs, however little room it is given.
    QCOMPARE(badge.minimumSizeHint(), badge.sizeHint());
    // The badge is wider than its text at a 12-pixel font and zoom 1, which leaves room for
    // padding.
    QVERIFY(badge.sizeHint().width() > QFontMetrics(Theme::font(12, 1.0)).horizontalAdvance(label));
    // cell() gives table cells the same text and tone as the widget.
    const CellBadge cell = StatusBadge::cell(status);
    QCOMPARE(cell.text, label);
    QCOMPARE(cell.tone, tone);
}

void TestCards::statCardShowsItsParts()
{
    StatCard card(QStringLiteral("Cash in vault"),
                  QStringLiteral("GH₵ 1,234.56"),
                  QStringLiteral("Counted today"));
    card.setTone(Tone::Danger);
    card.setAction(new QPushButton(QStringLiteral("Open")));
    card.show();
    QCOMPARE(card.label(), QStringLiteral("Cash in vault"));
    QCOMPARE(card.value(), QStringLiteral("GH₵ 1,234.56"));
    QCOMPARE(card.note(), QStringLiteral("Counted today"));
    const auto labels = card.findChildren<QLabel *>();
    QLabel *value = nullptr;
    // Finds the label showing the value so its colour can be checked.
    for (QLabel *label : labels)
        if (label->text() == card.value())
            value = label;
    QVERIFY(value);
    // The Danger tone paints the value in that tone's foreground colour.
    QCOMPARE(value->palette().color(QPalette::WindowText),
             QColor(Theme::tone(Tone::Danger).foreground));
    // Read out by its title, which follows a new label.
    QAccessibleInterface *read = QAccessible::queryAccessibleInterface(&card);
    // The accessible name is the card's label and follows setLabel.
    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Cash in vault"));
    card.setLabel(QStringLiteral("Cash at the counter"));
    QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Cash at the counter"));
}

void TestCards::pageHeaderWrapsActionsWhenNarrow()
{
    PageHeader header(QStringLiteral("Customers"),
                      QStringLiteral("Everyone the business buys from."));
    auto *action = new QPushButton(QStringLiteral("New customer"));
    header.addAction(action);
    auto *title = header.findChild<QLabel *>();
    header.resize(1000, 120);
    header.show();
    QVERIFY(QTest::qWaitForWindowExposed(&header));
    // When wide, the action sits to the right of the title's right edge.
    QTRY_VERIFY(action->x() > title->x() + title->width());
    header.resize(400, 200);
    // When narrow, the action moves below the title.
    QTRY_VERIFY(action->y() > title->y() + title->height());
}

QTEST_MAIN(TestCards)
#include "tst_cards.moc"
