/*
 * Drives the aggregators list screen against a live company. Each test seeds aggregators and their
 * money or gold movements through helpers, then opens the page as the administrator through the
 * Register wrapper. It then checks table cells, the summary cards, the add dialog, navigation and
 * CSV export. Register owns the LiveClient that holds the opened page, and its accessors look up
 * the page, table and dialog again on every call, so they keep working after the dialog closes.
 * Reads of loaded data sit behind QTRY waits bounded by kWait, because rows only appear some time
 * after the page opens.
 */
#include "stock/aggregatorspage.h"

#include "core/export/exportbutton.h"
#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/router/router.h"
#include "core/ui/formfield.h"
#include "core/ui/statcard.h"
#include "core/ui/statgrid.h"
#include "stock/aggregatordialog.h"
#include "tests/stock/stockscreens.h"
#include "tests/support/savedialog.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// The register signed in as the administrator.
struct Register
{
    // Opens the location at once, so a test can start waiting on the page as soon as the wrapper
    // exists. A location with a query opens the page in that state.
    explicit Register(LiveCompany &company, const QString &location = u"/aggregators"_s)
        : client(company, LiveClient::As::Admin, stockRoutes())
    {
        client.open(location);
    }

    AggregatorsPage *page() const { return qobject_cast<AggregatorsPage *>(client.page()); }
    DataTable *table() const { return page()->panel()->table(); }
    // Returns null both before a page exists and after the dialog is gone; the waits for a closed
    // dialog compare against that null.
    AggregatorDialog *dialog() const { return page() ? page()->dialog() : nullptr; }

    // While the table shows placeholder rows this returns a single loading marker, so a timed
    // comparison keeps retrying instead of matching placeholder text. Otherwise it reads column 0
    // of the source model, which holds the names.
    QStringList shownNames() const
    {
        if (table()->showsPlaceholders())
            return {u"<loading>"_s};
        QStringList names;
        QAbstractItemModel *model = table()->sourceModel();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString();
        return names;
    }

    // The field is found by object name inside the dialog. Selecting all first makes the typed
    // text replace what the field held instead of adding to it.
    void type(const QString &field, const QString &text) const
    {
        auto *edit = dialog()->findChild<QLineEdit *>(field);
        QVERIFY2(edit, qPrintable(field));
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }

    LiveClient client;
};

} // namespace

class TestAggregatorsPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cardsSumEveryMatchOnThePage();
    void noCardsWhenMatchesSpillOver();
    void addsAggregatorThroughTheDialog();
    void dialogRulesKeepItOpen();
    void newInAddressOpensTheDialog();
    void rowOpensTheAggregator();
    void exportWritesEveryMatch();
};

void TestAggregatorsPage::cardsSumEveryMatchOnThePage()
{
    LiveCompany company;
    // Obuasi is funded with 600,000 pesewas, which reads as 6,000.00 owed to them. Tarkwa takes
    // 4,000 mg worth 250,000 pesewas, so it owes 2,500.00 to the business.
    const qint64 obuasi = addAggregator(company, u"Obuasi Gold Traders"_s, u"Nana"_s);
    const qint64 tarkwa = addAggregator(company, u"Tarkwa Bullion"_s);
    // Puts 10 g of unrefined gold on hand before 4 g goes out to Tarkwa.
    GoldIn gold(company);
    gold.unrefined(10'000);
    fundAggregator(company, obuasi, 600'000);
    deliver(company, tarkwa, 4'000, 250'000);

    Register screen(company);
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.shownNames(), (QStringList{u"Obuasi Gold Traders"_s, u"Tarkwa Bullion"_s}), kWait);
    QAbstractItemModel *model = screen.table()->sourceModel();
    QCOMPARE(model->index(0, 1).data().toString(), u"Nana"_s);
    // Obuasi was added without a value for this column, so the cell shows a dash.
    QCOMPARE(model->index(0, 2).data().toString(), u"\u2014"_s);
    QCOMPARE(model->index(0, 3).data().toString(), u"6,000.00"_s);
    QCOMPARE(model->index(0, 5).data().toString(), u"GH\u20B5 6,000.00 owed to them"_s);
    QCOMPARE(model->index(1, 4).data().toString(), u"2,500.00"_s);
    QCOMPARE(model->index(1, 5).data().toString(), u"GH\u20B5 2,500.00 owed to you"_s);
    // A balance the aggregator owes the business takes the danger tone.
    QCOMPARE(model->index(1, 5).data(Qt::ForegroundRole).value<QColor>(),
             Theme::tone(Tone::Danger).foreground);

    AggregatorsPage *page = screen.page();
    QVERIFY(page->cards()->isVisible());
    QCOMPARE(page->card(0)->value(), u"GH\u20B5 6,000.00"_s);
    QCOMPARE(page->card(0)->note(), u"Total sent to you by all aggregators"_s);
    // 4,000 mg delivered to Tarkwa reads as 4.00 g.
    QCOMPARE(page->card(1)->value(), u"4.00 g"_s);
    QCOMPARE(page->card(1)->note(), u"Worth GH\u20B5 2,500.00 as recorded"_s);
    // Only what the business owes counts; Tarkwa's debt does not lower it.
    QCOMPARE(page->card(2)->value(), u"GH\u20B5 6,000.00"_s);

    // Once the search narrows the list, the cards cover only the matching row. The money note
    // switches wording, and the owed card drops to 0.00 because Tarkwa owes rather than is owed.
    QTest::keyClicks(page->panel()->searchField(), u"tarkwa"_s);
    QTRY_COMPARE_WITH_TIMEOUT(screen.shownNames(), QStringList{u"Tarkwa Bullion"_s}, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(
        page->card(0)->note(), u"Total sent by the aggregators shown"_s, kWait);
    QCOMPARE(page->card(2)->value(), u"GH\u20B5 0.00"_s);
}

void TestAggregatorsPage::noCardsWhenMatchesSpillOver()
{
    LiveCompany company;
    // Names are zero-padded to two digits: 01 to 26.
    for (int i = 1; i <= 26; ++i)
        addAggregator(company, u"Aggregator %1"_s.arg(i, 2, 10, QLatin1Char('0')));
    Register screen(company);
    // 26 aggregators overflow a page of 25, so the cards are hidden; totals taken from one page
    // would leave out the 26th.
    QTRY_COMPARE_WITH_TIMEOUT(screen.shownNames().size(), 25, kWait);
    QCOMPARE(screen.page()->panel()->footerText(), u"Showing 25 of 26 records"_s);
    QVERIFY(!screen.page()->cards()->isVisible());

    // Narrowed to what fits on a page, the cards come back.
    QTest::keyClicks(screen.page()->panel()->searchField(), u"Aggregator 2"_s);
    // The search matches Aggregator 20 to 26, which is seven names; Aggregator 02 does not match
    // because its text reads Aggregator 0.
    QTRY_COMPARE_WITH_TIMEOUT(screen.shownNames().size(), 7, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(screen.page()->cards()->isVisible(), kWait);
}

void TestAggregatorsPage::addsAggregatorThroughTheDialog()
{
    LiveCompany company;
    Register screen(company);
    // A company with no aggregators shows the empty state and its prompt instead of rows.
    QTRY_VERIFY_WITH_TIMEOUT(screen.table()->showsEmptyState(), kWait);
    QCOMPARE(screen.table()->emptyText(), u"No aggregators yet. Add the first one."_s);

    QTest::mouseClick(screen.page()->findChild<QPushButton *>(u"addAggregator"_s), Qt::LeftButton);
    QVERIFY(screen.dialog() && screen.dialog()->isOpen());
    QCOMPARE(screen.dialog()->title(), u"New aggregator"_s);
    // Opening the dialog puts focus on the name field.
    QCOMPARE(QApplication::focusWidget(),
             screen.dialog()->findChild<QLineEdit *>(u"aggregatorName"_s));
    // Leading and trailing spaces in the name are dropped before saving.
    screen.type(u"aggregatorName"_s, u"  Kumasi Refiners "_s);
    screen.type(u"aggregatorContactPerson"_s, u"Esi Quaye"_s);
    screen.type(u"aggregatorPhone"_s, u"0244 555 010"_s);
    QTest::mouseClick(screen.dialog()->saveButton(), Qt::LeftButton);

    // After a successful save the dialog is removed, so dialog() turns null.
    QTRY_VERIFY_WITH_TIMEOUT(screen.dialog() == nullptr, kWait);
    QVERIFY(screen.client.noticeTexts().contains(u"Added"_s));
    QTRY_COMPARE_WITH_TIMEOUT(screen.shownNames(), QStringList{u"Kumasi Refiners"_s}, kWait);
    // Reads the record back from the server to show the save reached it, not only the table.
    const QJsonObject onServer
        = company.get(u"/aggregators"_s, company.admin().accessToken).object();
    const QJsonObject added = onServer.value("items").toArray().at(0).toObject();
    QCOMPARE(added.value("name").toString(), u"Kumasi Refiners"_s);
    QCOMPARE(added.value("contactPerson").toString(), u"Esi Quaye"_s);
    QCOMPARE(added.value("phone").toString(), u"0244 555 010"_s);
    // The email that was never typed is stored as an empty string.
    QCOMPARE(added.value("email").toString(), QString());
}

void TestAggregatorsPage::dialogRulesKeepItOpen()
{
    LiveCompany company;
    Register screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.page() != nullptr, kWait);
    // Opens the dialog through the page method instead of the button.
    screen.page()->openNewAggregator();
    // A one-letter name is refused with the same message as an empty one. The email typed here is
    // also refused.
    screen.type(u"aggregatorName"_s, u"K"_s);
    screen.type(u"aggregatorEmail"_s, u"esi@kumasi"_s);
    QTest::mouseClick(screen.dialog()->saveButton(), Qt::LeftButton);
    QVERIFY(screen.dialog()->isOpen());
    QCOMPARE(screen.dialog()->findChild<FormField *>(u"nameField"_s)->error(), u"Enter a name"_s);
    QCOMPARE(screen.dialog()->findChild<FormField *>(u"emailField"_s)->error(),
             u"Enter a valid email"_s);
    // The phone was left empty and it is optional, so it carries no error.
    QCOMPARE(screen.dialog()->findChild<FormField *>(u"phoneField"_s)->error(), QString());
    // A server total of 0 shows the refused form sent nothing.
    QCOMPARE(company.get(u"/aggregators"_s, company.admin().accessToken)
                 .object()
                 .value("total")
                 .toInteger(),
             0);
}

void TestAggregatorsPage::newInAddressOpensTheDialog()
{
    LiveCompany company;
    // The new=1 query opens the dialog on arrival.
    Register screen(company, u"/aggregators?new=1"_s);
    QTRY_VERIFY_WITH_TIMEOUT(screen.dialog() && screen.dialog()->isOpen(), kWait);
    // Once the dialog is open, the query is gone from the address.
    QCOMPARE(screen.client.router.location().toString(), u"/aggregators"_s);
    // Rejecting closes the dialog and removes it, which the null check waits for.
    screen.dialog()->reject();
    QTRY_VERIFY_WITH_TIMEOUT(screen.dialog() == nullptr, kWait);
}

void TestAggregatorsPage::rowOpensTheAggregator()
{
    LiveCompany company;
    const qint64 id = addAggregator(company, u"Obuasi Gold Traders"_s);
    Register screen(company);
    QTRY_COMPARE_WITH_TIMEOUT(screen.shownNames(), QStringList{u"Obuasi Gold Traders"_s}, kWait);
    // Emits the table's activation signal for row 0 directly. The page answers by routing to the
    // aggregator's own address, built from its id.
    emit screen.table()->rowActivated(0);
    QCOMPARE(screen.client.router.location().toString(), u"/aggregators/%1"_s.arg(id));
}

void TestAggregatorsPage::exportWritesEveryMatch()
{
    LiveCompany company;
    // Obuasi also gets a contact person and a location, so those columns appear filled in the
    // exported row.
    const qint64 obuasi = addAggregator(company, u"Obuasi Gold Traders"_s, u"Nana"_s, u"Obuasi"_s);
    addAggregator(company, u"Tarkwa Bullion"_s);
    fundAggregator(company, obuasi, 600'000);
    Register screen(company);
    QTRY_COMPARE_WITH_TIMEOUT(screen.shownNames().size(), 2, kWait);
    // Narrows the list to one aggregator; the export then holds only that match.
    QTest::keyClicks(screen.page()->panel()->searchField(), u"obuasi"_s);
    QTRY_COMPARE_WITH_TIMEOUT(screen.shownNames().size(), 1, kWait);

    QTemporaryDir folder;
    const QString path = folder.filePath(u"aggregators.csv"_s);
    QString proposed;
    // Arranges the answer to the coming save dialog: the file goes to path, and the file name the
    // page proposed is recorded in proposed.
    answerSaveDialog(path, &proposed);
    screen.page()->exportButton()->csvAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), kWait);
    QCOMPARE(QFileInfo(proposed).fileName(), u"aggregators.csv"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Skips three bytes ahead of the header and splits on CRLF. Exactly two lines means there is
    // no line ending after the last row.
    const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(u"\r\n"_s);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0),
             u"Name,Contact person,Phone,Location,Email,Money received (GHS),Last received,"
             "Notes,On record since"_s);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Money received is written as 6000.00, with no thousands separator or currency sign. Both
    // dates are today because the record was created and funded during this run.
    QCOMPARE(lines.at(1), u"Obuasi Gold Traders,Nana,,Obuasi,,6000.00,%1,,%1"_s.arg(today));
}

QTEST_MAIN(TestAggregatorsPage)
#include "tst_aggregatorspage.moc"
