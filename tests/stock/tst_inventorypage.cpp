/*
 * Drives the inventory screen against a live company seeded with gold through GoldIn and stock
 * counts posted to the server. The screen shows summary cards plus three panels: karat groups,
 * batches and counts. The Inventory wrapper opens the page as the administrator. Its loaded()
 * check waits until the overview has content. Its static helpers read one column of a panel or
 * replace a panel's search text. Expected figures are taken from the server's overview or the same
 * formatting helpers the page uses, so tests need not know how prices are recorded.
 */
#include "stock/inventorypage.h"

#include "core/export/exportbutton.h"
#include "core/formats.h"
#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/lists/querystate.h"
#include "core/ui/statcard.h"
#include "stock/averagecost.h"
#include "tests/stock/stockscreens.h"
#include "tests/support/savedialog.h"

#include <QAction>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// The inventory signed in as the administrator.
struct Inventory
{
    explicit Inventory(LiveCompany &company)
        : client(company, LiveClient::As::Admin, stockRoutes())
    {
        client.open(u"/inventory"_s);
    }

    InventoryPage *page() const { return qobject_cast<InventoryPage *>(client.page()); }
    // Being loaded needs the overview state to report content, not just the page to exist. Waits
    // use this before reading cards or the karat and batch panels.
    bool loaded() const
    {
        return page() && page()->overviewState()->shown() == QueryState::Shown::Content;
    }

    // Returns a single loading marker while placeholders show, so an early read cannot match
    // placeholder text.
    static QStringList column(ListPanel *panel, int column)
    {
        QStringList texts;
        if (panel->table()->showsPlaceholders())
            return {u"<loading>"_s};
        QAbstractItemModel *model = panel->table()->sourceModel();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, column).data().toString();
        return texts;
    }

    // Clearing first makes each search replace the last one instead of adding to it.
    static void search(ListPanel *panel, const QString &text)
    {
        panel->searchField()->clear();
        QTest::keyClicks(panel->searchField(), text);
    }

    LiveClient client;
};

// A null karat becomes an empty optional, which labels unrefined gold. A number is passed through
// as a double, giving the same label the page shows.
QString karatLabelOf(const QJsonValue &karat)
{
    return karatLabel(karat.isNull() ? std::nullopt : std::optional<double>(karat.toDouble()));
}

} // namespace

class TestInventoryPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsGoldOnHand();
    void searchingUnrefinedFindsItsRow();
    void countsShowWhatWasFoundOrMissing();
    void exportWritesTheBatchesThatMatch();
    void noGoldOnHand();
};

void TestInventoryPage::showsGoldOnHand()
{
    LiveCompany company;
    GoldIn gold(company);
    gold.refined(25'400, 1'400);
    gold.refined(12'800, 720);
    gold.unrefined(2'000);
    // The summary has two groups: both refined purchases fall in one karat group, and the
    // unrefined gold forms the other.
    const QJsonObject overview = stockOverview(company);
    const QJsonArray summary = overview.value("summary").toArray();
    QCOMPARE(summary.size(), 2);

    Inventory screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    InventoryPage *page = screen.page();
    // 25,400 + 12,800 + 2,000 = 40,200 mg, shown as 40.20 g.
    QCOMPARE(page->card(0)->value(), u"40.20 g"_s);
    QCOMPARE(page->card(0)->note(), u"Across 2 karat groups"_s);
    // The total cost comes from the server's overview and is checked through formatMoney, matching
    // the page's formatting.
    const qint64 cost = overview.value("totalCostPesewas").toInteger();
    QVERIFY(cost > 0);
    QCOMPARE(page->card(1)->value(), formatMoney(cost));
    // The three purchases make three batches.
    QCOMPARE(page->card(2)->value(), u"3"_s);
    // The average spreads the whole cost over all 40,200 mg, whatever the karat.
    QCOMPARE(page->card(3)->value(), formatMoney(averageCostPerGram(cost, 40'200)));
    QCOMPARE(page->card(3)->note(), u"Across all karats"_s);

    // The refined label comes from the server's first summary group, so the test does not depend
    // on which karat refined() records.
    const QString refinedLabel = karatLabelOf(summary.at(0).toObject().value("karat"));
    QCOMPARE(Inventory::column(page->karatPanel(), 0), (QStringList{refinedLabel, u"Unrefined"_s}));
    QCOMPARE(Inventory::column(page->karatPanel(), 1), (QStringList{u"2 batches"_s, u"1 batch"_s}));
    // The refined group holds 25,400 + 12,800 = 38,200 mg.
    QCOMPARE(Inventory::column(page->karatPanel(), 2), (QStringList{u"38.20 g"_s, u"2.00 g"_s}));
    QCOMPARE(Inventory::column(page->karatPanel(), 5), (QStringList{u"In stock"_s, u"In stock"_s}));
    // Oldest first: the two refined purchases, then the unrefined one.
    QCOMPARE(Inventory::column(page->batchesPanel(), 2),
             (QStringList{refinedLabel, refinedLabel, u"Unrefined"_s}));
    QCOMPARE(Inventory::column(page->batchesPanel(), 4),
             (QStringList{u"25.40 g"_s, u"12.80 g"_s, u"2.00 g"_s}));
}

void TestInventoryPage::searchingUnrefinedFindsItsRow()
{
    LiveCompany company;
    GoldIn gold(company);
    gold.refined(25'400, 1'400);
    gold.unrefined(2'000);
    Inventory screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    ListPanel *karats = screen.page()->karatPanel();
    QCOMPARE(Inventory::column(karats, 0).size(), 2);

    // Search ignores case and matches the label. STOCK then matches every row through the In stock
    // status. 9K matches no row and leaves the empty-state text.
    Inventory::search(karats, u"unrefined"_s);
    QCOMPARE(Inventory::column(karats, 0), QStringList{u"Unrefined"_s});
    QCOMPARE(karats->footerText(), u"Showing 1 of 1 records"_s);
    Inventory::search(karats, u"STOCK"_s);
    QCOMPARE(Inventory::column(karats, 0).size(), 2);
    Inventory::search(karats, u"9K"_s);
    QVERIFY(karats->table()->showsEmptyState());
    QCOMPARE(karats->table()->emptyText(), u"No gold in stock."_s);

    ListPanel *batches = screen.page()->batchesPanel();
    // Each panel keeps its own search. In the batches panel the karat label is column 2.
    Inventory::search(batches, u"unrefined"_s);
    QCOMPARE(Inventory::column(batches, 2), QStringList{u"Unrefined"_s});
}

void TestInventoryPage::countsShowWhatWasFoundOrMissing()
{
    LiveCompany company;
    GoldIn gold(company);
    gold.unrefined(2'000);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // A null karat counts unrefined gold. 2,500 mg counted against 2,000 on record gives +0.50 g
    // and leaves 2,500 on record. The second count of 2,000 then gives -0.50 g.
    created(company.post(u"/stock/adjustments"_s,
                         {{"date", today},
                          {"karat", QJsonValue()},
                          {"countedMg", 2'500},
                          {"reason", "Found in the safe"}},
                         company.admin().accessToken),
            "counting the stock");
    created(company.post(u"/stock/adjustments"_s,
                         {{"date", today},
                          {"karat", QJsonValue()},
                          {"countedMg", 2'000},
                          {"reason", "Scale checked"}},
                         company.admin().accessToken),
            "counting the stock again");

    Inventory screen(company);
    ListPanel *counts = screen.page()->countsPanel();
    // Counts load on their own, so this waits for both rows before reading them.
    QTRY_COMPARE_WITH_TIMEOUT(Inventory::column(counts, 4).size(), 2, kWait);
    // Newest first: the second count found 0.50 g less than the first left on record.
    QCOMPARE(Inventory::column(counts, 4), (QStringList{u"-0.50 g"_s, u"+0.50 g"_s}));
    QCOMPARE(Inventory::column(counts, 6),
             (QStringList{u"Scale checked"_s, u"Found in the safe"_s}));
    QAbstractItemModel *model = counts->table()->sourceModel();
    // A loss takes the danger tone and a gain the success tone.
    QCOMPARE(model->index(0, 4).data(Qt::ForegroundRole).value<QColor>(),
             Theme::tone(Tone::Danger).foreground);
    QCOMPARE(model->index(1, 4).data(Qt::ForegroundRole).value<QColor>(),
             Theme::tone(Tone::Success).foreground);
    // Row 1 is the first count: 2.00 g on record and 2.50 g counted.
    QCOMPARE(model->index(1, 1).data().toString(), u"Unrefined"_s);
    QCOMPARE(model->index(1, 2).data().toString(), u"2.00 g"_s);
    QCOMPARE(model->index(1, 3).data().toString(), u"2.50 g"_s);
}

void TestInventoryPage::exportWritesTheBatchesThatMatch()
{
    LiveCompany company;
    GoldIn gold(company);
    gold.refined(25'400, 1'400);
    // 2,345 mg needs three decimals, which the export writes as 2.345 while the screen shows two.
    gold.unrefined(2'345);
    Inventory screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    // Only the batches panel is searched; the export writes the batches that match it.
    Inventory::search(screen.page()->batchesPanel(), u"unrefined"_s);

    QTemporaryDir folder;
    const QString path = folder.filePath(u"gold-batches.csv"_s);
    QString proposed;
    answerSaveDialog(path, &proposed);
    screen.page()->exportButton()->csvAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), kWait);
    QCOMPARE(QFileInfo(proposed).fileName(), u"gold-batches.csv"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(u"\r\n"_s);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0), u"Received,Source,Karat,Received (g),Remaining (g),Cost per g (GHS)"_s);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // The row starts with today's date and carries both weights in full. The cost column is left
    // unchecked.
    QVERIFY2(lines.at(1).startsWith(today + u','), qPrintable(lines.at(1)));
    QVERIFY2(lines.at(1).contains(u",Unrefined,2.345,2.345,"_s), qPrintable(lines.at(1)));
}

void TestInventoryPage::noGoldOnHand()
{
    LiveCompany company;
    Inventory screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    InventoryPage *page = screen.page();
    QCOMPARE(page->card(0)->value(), u"0.00 g"_s);
    QCOMPARE(page->card(0)->note(), u"Across 0 karat groups"_s);
    // With no weight, the average card shows 0.00 instead of a refusal.
    QCOMPARE(page->card(3)->value(), u"GH\u20B5 0.00"_s);
    QVERIFY(page->karatPanel()->table()->showsEmptyState());
    QVERIFY(page->batchesPanel()->table()->showsEmptyState());
    QCOMPARE(page->batchesPanel()->table()->emptyText(), u"No batches."_s);
    // loaded() covers only the overview, so the counts panel gets its own wait.
    QTRY_VERIFY_WITH_TIMEOUT(page->countsPanel()->table()->showsEmptyState(), kWait);
    QCOMPARE(page->countsPanel()->table()->emptyText(), u"No stock count has been recorded yet."_s);
}

QTEST_MAIN(TestInventoryPage)
#include "tst_inventorypage.moc"
