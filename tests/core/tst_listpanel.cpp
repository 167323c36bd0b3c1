/*
 * Checks the list building blocks. ColumnModel turns rows of a plain struct into cells through
 * per-column lambdas. DataTable shows that model with placeholders, an empty state, row and link
 * activation, and width rules. Pager shows page state and asks for pages, and ListPanel adds a
 * title, count, footer, search and filters around them. The Customer fixture has a link column and
 * a right-aligned balance, and the Lot fixture has typed rates that carry a note, a badge and a
 * tooltip. Most tests set rows, attach the model to a table, then read back texts, signals or
 * geometry. Geometry tests show the widget and wait for it to be exposed first.
 */
#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/lists/pager.h"
#include "core/ui/badge.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>

#include <memory>

using namespace tamrik;

namespace {

// Plain row type; ColumnModel reads it only through the column lambdas.
struct Customer
{
    int id;
    QString name;
    QString balance;
};

// Name renders as a TableLink to the customer's page (id 2 gives /customers/2); balance is plain
// text, and the trailing true marks it right-aligned.
QList<Column<Customer>> customerColumns()
{
    return {
        {QStringLiteral("name"),
         QStringLiteral("Customer"),
         [](const Customer &c) {
             return QVariant::fromValue(
                 TableLink{QStringLiteral("/customers/%1").arg(c.id), c.name});
         }},
        {QStringLiteral("balance"),
         QStringLiteral("Balance"),
         [](const Customer &c) { return QVariant(c.balance); },
         true},
    };
}

// Ids start at 1, so table row i holds customer i + 1, which is why row 1 links to /customers/2.
QList<Customer> customers(int count)
{
    QList<Customer> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({i, QStringLiteral("Customer %1").arg(i), QStringLiteral("GH₵ 1,000.00")});
    return rows;
}

// A priced lot whose rate may have been typed at the counter.
struct Lot
{
    QString rate;
    bool typed = false;
};

// Typed lots return CellParts with a muted note and a warning badge plus a tooltip; untyped lots
// return plain text and an invalid tooltip, so nothing extra shows.
QList<Column<Lot>> lotColumns()
{
    return {{.key = QStringLiteral("rate"),
             .header = QStringLiteral("Rate"),
             .cell =
                 [](const Lot &lot) {
                     if (!lot.typed)
                         return QVariant(lot.rate);
                     return QVariant::fromValue(CellParts{
                         .text = lot.rate,
                         .mutedText = QStringLiteral("(typed)"),
                         .badges = {CellBadge{Tone::Warning, QStringLiteral("Changed")}}});
                 },
             .right = true,
             .toolTip =
                 [](const Lot &lot) {
                     return lot.typed ? QVariant(QStringLiteral("Typed at the counter"))
                                      : QVariant();
                 }}};
}

// Viewport coordinates of a cell's centre, as mouseClick on the viewport expects.
QPoint cellCenter(DataTable &table, int row, int column)
{
    return table.visualRect(table.model()->index(row, column)).center();
}

} // namespace

class TestListPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pager_data();
    void pager();
    void pagerButtonsAskForPages();
    void countTexts_data();
    void countTexts();
    void loadingShowsPlaceholdersAndLoadingCount();
    void emptyStateShowsText();
    void modelDeletedFirstLeavesPlaceholders();
    void searchIsSentAsTyped();
    void filtersWrapInsteadOfWidening();
    void rowClickRunsRowAction();
    void linkActivatesOnlyItsTarget();
    void longTextIsCutWithEllipsis();
    void yieldingColumnKeepsTheFiguresInSight();
    void textCellKeepsItsNoteAndBadge();
};

void TestListPanel::pager_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    // The pager shows only with more than one page: 25 rows fit page 1 of 1, 26 need 2, 76 need
    // ceil(76 / 25) = 4, and no rows still reads Page 1 of 1.
    QTest::addRow("25 rows of 25: no pager") << 25 << 1 << false << "Page 1 of 1" << false << false;
    QTest::addRow("26 rows of 25") << 26 << 1 << true << "Page 1 of 2" << false << true;
    QTest::addRow("26 rows, last page") << 26 << 2 << true << "Page 2 of 2" << true << false;
    QTest::addRow("no rows") << 0 << 1 << false << "Page 1 of 1" << false << false;
    QTest::addRow("middle page") << 76 << 2 << true << "Page 2 of 4" << true << true;
}

void TestListPanel::pager()
{
    QFETCH(int, rows);
    QFETCH(int, page);
    QFETCH(bool, shown);
    QFETCH(QString, text);
    QFETCH(bool, previous);
    QFETCH(bool, next);

    ListPanel panel(QStringLiteral("Customers"));
    ColumnModel<Customer> model(customerColumns());
    // The model holds only the current page's rows: 26 rows on page 2 gives min(26 − 25, 25) = 1,
    // and no rows gives 0.
    model.setRows(customers(std::min(rows - (page - 1) * 25, 25)));
    panel.table()->setSourceModel(&model);
    panel.setTotal(rows);
    panel.setPaging(page, 25);
    panel.show();

    Pager *pager = panel.pager();
    QCOMPARE(pager->isVisible(), shown);
    QCOMPARE(pager->pageText(), text);
    // Buttons come back in child order, Previous then Next.
    const auto buttons = pager->findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons[0]->text(), QStringLiteral("Previous"));
    QCOMPARE(buttons[0]->isEnabled(), previous);
    QCOMPARE(buttons[1]->text(), QStringLiteral("Next"));
    QCOMPARE(buttons[1]->isEnabled(), next);
}

void TestListPanel::pagerButtonsAskForPages()
{
    Pager pager;
    // Page 2 of 80 rows at 25 per page: Next asks for 3, and Previous then asks for 1, so a click
    // does not move the pager's own page.
    pager.setState(2, 25, 80);
    QSignalSpy asked(&pager, &Pager::pageChanged);
    const auto buttons = pager.findChildren<QPushButton *>();
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    QCOMPARE(asked.size(), 2);
    QCOMPARE(asked[0][0].toInt(), 3);
    QCOMPARE(asked[1][0].toInt(), 1);
}

void TestListPanel::countTexts_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<std::optional<qint64>>("total");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("footer");
    // Texts use the singular for one record and group thousands, 12345 as 12,345; with no total
    // the row count stands in.
    QTest::addRow("one record") << 1 << std::optional<qint64>(1) << "1 record"
                                << "Showing 1 of 1 records";
    QTest::addRow("total from rows") << 3 << std::optional<qint64>() << "3 records"
                                     << "Showing 3 of 3 records";
    QTest::addRow("grouped total") << 25 << std::optional<qint64>(12345) << "12,345 records"
                                   << "Showing 25 of 12,345 records";
    QTest::addRow("none") << 0 << std::optional<qint64>(0) << "0 records"
                          << "Showing 0 of 0 records";
}

void TestListPanel::countTexts()
{
    QFETCH(int, rows);
    QFETCH(std::optional<qint64>, total);
    QFETCH(QString, count);
    QFETCH(QString, footer);

    ListPanel panel(QStringLiteral("Customers"));
    panel.enableSearch();
    ColumnModel<Customer> model(customerColumns());
    model.setRows(customers(rows));
    panel.table()->setSourceModel(&model);
    panel.setTotal(total);
    QCOMPARE(panel.countText(), count);
    QCOMPARE(panel.footerText(), footer);
}

void TestListPanel::loadingShowsPlaceholdersAndLoadingCount()
{
    ListPanel panel(QStringLiteral("Customers"));
    panel.enableSearch();
    ColumnModel<Customer> model(customerColumns());
    panel.table()->setSourceModel(&model);
    // While loading, the table swaps in kPlaceholderRows rows but keeps the real headers; the
    // count reads Loading… and the footer is empty.
    panel.setLoading(true);
    QVERIFY(panel.table()->showsPlaceholders());
    QCOMPARE(panel.table()->model()->rowCount(), DataTable::kPlaceholderRows);
    QCOMPARE(panel.table()->model()->headerData(1, Qt::Horizontal).toString(),
             QStringLiteral("Balance"));
    QCOMPARE(panel.countText(), QStringLiteral("Loading…"));
    QCOMPARE(panel.footerText(), QString());

    // Rows set during loading appear once loading ends.
    model.setRows(customers(2));
    panel.setLoading(false);
    QVERIFY(!panel.table()->showsPlaceholders());
    QCOMPARE(panel.table()->model()->rowCount(), 2);
    QCOMPARE(panel.countText(), QStringLiteral("2 records"));

    // A table with no source model shows placeholders too.
    DataTable unset;
    QVERIFY(unset.showsPlaceholders());
    QCOMPARE(unset.model()->rowCount(), DataTable::kPlaceholderRows);
}

void TestListPanel::emptyStateShowsText()
{
    DataTable table;
    ColumnModel<Customer> model(customerColumns());
    table.setSourceModel(&model);
    // The default empty text shows while the model has zero rows, and one row clears it.
    QVERIFY(table.showsEmptyState());
    QCOMPARE(table.emptyText(), QStringLiteral("Nothing to show yet."));
    table.setEmptyText(QStringLiteral("No customers match."));
    table.resize(600, table.sizeHint().height());
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // The empty block has room under the header.
    QVERIFY(table.sizeHint().height() > table.horizontalHeader()->height() + 100);
    model.setRows(customers(1));
    QVERIFY(!table.showsEmptyState());
}

// Pages often own their models, which then die before the table they fed.
void TestListPanel::modelDeletedFirstLeavesPlaceholders()
{
    // Any warning fails the test, so dropping the model must not make the table log.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    DataTable table;
    auto model = std::make_unique<ColumnModel<Customer>>(customerColumns());
    model->setRows(customers(2));
    table.setSourceModel(model.get());
    QCOMPARE(table.model()->rowCount(), 2);
    // With its model gone first, the table falls back to placeholders.
    model.reset();
    QVERIFY(table.showsPlaceholders());
    // QTRY_VERIFY lets the event loop run until the table has a model again.
    QTRY_VERIFY(table.model() != nullptr);
    QCOMPARE(table.model()->rowCount(), DataTable::kPlaceholderRows);
}

void TestListPanel::searchIsSentAsTyped()
{
    ListPanel panel(QStringLiteral("Customers"));
    panel.enableSearch(QStringLiteral("Search customers"));
    QCOMPARE(panel.searchField()->placeholderText(), QStringLiteral("Search customers"));
    QCOMPARE(panel.searchField()->accessibleName(), QStringLiteral("Search customers"));
    QSignalSpy typed(&panel, &ListPanel::searchChanged);
    QTest::keyClicks(panel.searchField(), QStringLiteral("Ama"));
    // One searchChanged per key typed, each carrying the whole text so far.
    QCOMPARE(typed.size(), 3);
    QCOMPARE(typed.last()[0].toString(), QStringLiteral("Ama"));
    // Text put back by the screen is not a new search.
    panel.setSearchText(QStringLiteral("Kofi"));
    QCOMPARE(typed.size(), 3);

    ListPanel plain(QStringLiteral("Other"));
    plain.enableSearch();
    // With no label given, the placeholder is Search.
    QCOMPARE(plain.searchField()->placeholderText(), QStringLiteral("Search"));
}

// Zoomed in, a search and several filters no longer fit one row: they take a second row rather
// than push the panel wider than its window.
void TestListPanel::filtersWrapInsteadOfWidening()
{
    ListPanel panel(QStringLiteral("Expenses"));
    panel.enableSearch();
    QList<QWidget *> filters;
    for (int i = 0; i < 4; ++i) {
        // Four fixed 180 px filters take 720 px, more than 520 but well under 1200.
        auto *filter = new QPushButton(QStringLiteral("A filter of some width %1").arg(i));
        filter->setFixedWidth(180);
        panel.addFilter(filter);
        filters << filter;
    }
    panel.resize(1200, 400);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // At 1200 px all filters share one row.
    QTRY_COMPARE(filters.last()->y(), filters.first()->y());
    const int oneRow = panel.sizeHint().height();

    // heightForWidth gives the height the wrapped layout needs at 520 px.
    panel.resize(520, panel.heightForWidth(520));
    QVERIFY(panel.minimumSizeHint().width() <= 520);
    QTRY_VERIFY(filters.last()->y() > filters.first()->y());
    QVERIFY(panel.heightForWidth(520) > oneRow);
    // Every filter stays inside the panel, so none is pushed past its edge.
    for (QWidget *filter : std::as_const(filters)) {
        const QRect inPanel(filter->mapTo(&panel, QPoint()), filter->size());
        QVERIFY(panel.rect().contains(inPanel));
    }
}

void TestListPanel::rowClickRunsRowAction()
{
    DataTable table;
    ColumnModel<Customer> model(customerColumns());
    model.setRows(customers(3));
    table.setSourceModel(&model);
    table.resize(600, table.sizeHint().height());
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QSignalSpy rows(&table, &DataTable::rowActivated);

    // Before setRowActionEnabled, clicks on rows send nothing.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cellCenter(table, 1, 1));
    QCOMPARE(rows.size(), 0); // no row action given

    table.setRowActionEnabled(true);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cellCenter(table, 2, 1));
    QCOMPARE(rows.size(), 1);
    // The signal carries the clicked row's index.
    QCOMPARE(rows[0][0].toInt(), 2);

    table.setFocus();
    table.setCurrentIndex(model.index(0, 1));
    // Return on the current row activates it as a click would.
    QTest::keyClick(&table, Qt::Key_Return);
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[1][0].toInt(), 0);

    // Loading swaps in placeholder rows, whose clicks must not count.
    table.setLoading(true);
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cellCenter(table, 0, 1));
    QCOMPARE(rows.size(), 2); // placeholder rows are not records
}

void TestListPanel::linkActivatesOnlyItsTarget()
{
    DataTable table;
    table.setRowActionEnabled(true);
    ColumnModel<Customer> model(customerColumns());
    model.setRows(customers(3));
    table.setSourceModel(&model);
    table.resize(700, table.sizeHint().height());
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QSignalSpy rows(&table, &DataTable::rowActivated);
    QSignalSpy links(&table, &DataTable::linkActivated);

    const QRect cell = table.visualRect(model.index(1, 0));
    // 20 px into the name cell lands on the link text, so only linkActivated fires, with that
    // row's target.
    const QPoint onText(cell.left() + 20, cell.center().y());
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, onText);
    QCOMPARE(links.size(), 1);
    QCOMPARE(links[0][0].toString(), QStringLiteral("/customers/2"));
    QCOMPARE(rows.size(), 0);

    // The rest of the link's cell belongs to the row.
    const QPoint pastText(cell.right() - 2, cell.center().y());
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, pastText);
    QCOMPARE(links.size(), 1);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0][0].toInt(), 1);
}

void TestListPanel::longTextIsCutWithEllipsis()
{
    DataTable table;
    ColumnModel<Customer> model(customerColumns());
    model.setRows({{1, QString(200, u'x'), QStringLiteral("GH₵ 1.00")}});
    table.setSourceModel(&model);
    // About 18 rem at most, so one long name cannot push the figures away.
    QCOMPARE(table.columnWidth(0), 288);
    QVERIFY(!table.wordWrap());
    // One line per record: the table is exactly header plus one row tall.
    QCOMPARE(table.sizeHint().height(),
             table.horizontalHeader()->sizeHint().height() + table.rowHeight(0));
}

void TestListPanel::yieldingColumnKeepsTheFiguresInSight()
{
    DataTable table;
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ColumnModel<Customer> model(customerColumns());
    model.setRows({{1, QString(200, u'x'), QStringLiteral("GH₵ 1,000,000.00")}});
    table.setSourceModel(&model);
    // Measures the balance cell's preferred width through the delegate.
    QStyleOptionViewItem option;
    option.initFrom(&table);
    const int figures = table.itemDelegate()->sizeHint(option, model.index(0, 1)).width();
    // Width leaves room for only half the figures beside a full 288 px name column, so both cannot
    // fit.
    table.resize(288 + figures / 2, table.sizeHint().height());
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // Left alone, the name keeps its width and the figures run out of sight.
    QCOMPARE(table.columnWidth(0), 288);
    QVERIFY(table.columnWidth(0) + figures > table.viewport()->width());

    // setYieldingColumn lets column 0 shrink below its cap so the figures keep their full width
    // inside the viewport.
    table.setYieldingColumn(0);
    QVERIFY(table.columnWidth(0) < 288);
    QVERIFY(table.columnWidth(1) >= figures);
    QVERIFY(table.columnWidth(0) + table.columnWidth(1) <= table.viewport()->width());

    // Wider again, the name takes back its room up to its usual cap.
    table.resize(288 + figures + 200, table.height());
    // QTRY_COMPARE waits for the relayout after the resize.
    QTRY_COMPARE(table.columnWidth(0), 288);
}

void TestListPanel::textCellKeepsItsNoteAndBadge()
{
    ColumnModel<Lot> model(lotColumns());
    model.setRows({{QStringLiteral("15,600.00"), true}, {QStringLiteral("15,000.00"), false}});
    // Display text joins the text, the note and the badge texts with spaces.
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("15,600.00 (typed) Changed"));
    QCOMPARE(model.index(0, 0).data(CellPartsRole).value<CellParts>().badges.first().text,
             QStringLiteral("Changed"));
    QCOMPARE(model.index(0, 0).data(Qt::ToolTipRole).toString(),
             QStringLiteral("Typed at the counter"));
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("15,000.00"));
    // The untyped lot has no CellParts and no tooltip.
    QVERIFY(!model.index(1, 0).data(CellPartsRole).isValid());
    QVERIFY(!model.index(1, 0).data(Qt::ToolTipRole).isValid());

    DataTable table;
    table.setSourceModel(&model);
    // The column makes room for the note and the badge beside the figure.
    const int together
        = QFontMetrics(table.font()).horizontalAdvance(QStringLiteral("15,600.00 (typed)"))
          + Badge::sizeFor(QStringLiteral("Changed"), 1.0).width();
    QVERIFY2(table.columnWidth(0) > together,
             qPrintable(QStringLiteral("%1 <= %2").arg(table.columnWidth(0)).arg(together)));
}

QTEST_MAIN(TestListPanel)
#include "tst_listpanel.moc"
