/*
 * Tests the financial report screen against a live company. Books records purchases, payments,
 * deliveries, expenses and settings through the server's HTTP calls as the admin, and reads
 * figures back so expected rows can be built from the server's own answers. Screen opens
 * /financial-report for a given account, waits through loaded() until every read has been shown,
 * and finds report tables by title and stat cards by label. The tests compare whole tables row by
 * row with ReportRow values built by row(), drive the period controls, follow the links, and print
 * to a PDF whose text is pulled out with the pdftotext tool. The last test leaves the screen and
 * comes back, and checks that the page is complete at once.
 */
#include "reports/financialreportpage.h"

#include "core/formats.h"
#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/lists/periodfields.h"
#include "core/lists/querystate.h"
#include "core/lists/rangeselect.h"
#include "core/router/router.h"
#include "core/ui/statcard.h"
#include "core/ui/theme.h"
#include "reports/reporttableview.h"
#include "tests/reports/reportscreens.h"
#include "tests/support/accessiblenames.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QJsonDocument>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <stdexcept>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// A new UUID without braces, used as the requestId on each recording call.
QString newRequestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString todayText()
{
    return QDate::currentDate().toString(Qt::ISODate);
}

// Any status outside 200 to 204 throws, with the step's name, the status and the compact reply
// body in the message. A throw leaves both this helper and the calling test, which QVERIFY in a
// helper would not, so chained calls such as .value("id") never run on a failed reply.
QJsonObject created(const LiveReply &reply, const char *what)
{
    if (reply.status < 200 || reply.status > 204) {
        throw std::runtime_error(
            u"%1 failed with status %2: %3"_s.arg(QString::fromUtf8(what))
                .arg(reply.status)
                .arg(
                    QString::fromUtf8(QJsonDocument(reply.object()).toJson(QJsonDocument::Compact)))
                .toStdString());
    }
    return reply.object();
}

// Books put on a live company through the server's own calls.
class Books
{
public:
    // Keeps a reference to the company, so the company must outlive the Books.
    explicit Books(LiveCompany &company)
        : m_company(company)
    {}

    // Sets the gold board price before adding each customer, so any purchase that follows has a
    // price. Every customer gets the same phone number. Returns the new party's id.
    qint64 customer(const QString &name)
    {
        created(put(u"/settings"_s, {{"goldBoardPricePesewas", 1'500'000}}), "setting the price");
        return created(post(u"/parties"_s, {{"name", name}, {"phone", "0244123456"}}),
                       "adding the customer")
            .value(u"id"_s)
            .toInteger();
    }

    // The caller's object carries the form and weights. This adds the party, today's date, cash,
    // nothing paid now and a fresh requestId, so the purchase is recorded with the full amount
    // still owed.
    void buy(qint64 partyId, QJsonObject gold)
    {
        gold.insert(u"partyId"_s, partyId);
        gold.insert(u"date"_s, todayText());
        gold.insert(u"method"_s, u"cash"_s);
        gold.insert(u"payNowPesewas"_s, 0);
        gold.insert(u"requestId"_s, newRequestId());
        created(post(u"/purchases"_s, gold), "buying gold");
    }

    // Records a cash payment made to the customer, dated today.
    void payCustomer(qint64 partyId, qint64 pesewas)
    {
        created(post(u"/parties/payments"_s,
                     {{"partyId", partyId},
                      {"date", todayText()},
                      {"direction", "to_customer"},
                      {"amountPesewas", pesewas},
                      {"method", "cash"},
                      {"requestId", newRequestId()}}),
                "paying the customer");
    }

    // Adds a new aggregator on every call, then records a delivery to it. For example, 4,000 mg
    // for 600,000 pesewas later reads as 4.00 g and 6,000.00.
    void deliver(qint64 weightMg, qint64 pesewas)
    {
        const qint64 aggregatorId = created(post(u"/aggregators"_s,
                                                 {{"name", "Tarkwa Gold Ltd"},
                                                  {"contactPerson", ""},
                                                  {"phone", ""},
                                                  {"email", ""},
                                                  {"location", ""},
                                                  {"notes", ""}}),
                                            "adding the aggregator")
                                        .value(u"id"_s)
                                        .toInteger();
        created(post(u"/deliveries"_s,
                     {{"aggregatorId", aggregatorId},
                      {"date", todayText()},
                      {"weightMg", weightMg},
                      {"totalPesewas", pesewas},
                      {"requestId", newRequestId()}}),
                "delivering gold");
    }

    // The date defaults to today. The period test passes the last day of the previous month to put
    // an expense outside This month.
    void expense(const QString &category, qint64 pesewas, const QString &date = todayText())
    {
        created(post(u"/expenses"_s,
                     {{"date", date},
                      {"category", category},
                      {"description", "Spent"},
                      {"amountPesewas", pesewas},
                      {"method", "cash"},
                      {"requestId", newRequestId()}}),
                "recording an expense");
    }

    // A GET as the admin, taking the body as a JSON object.
    QJsonObject read(const QString &path)
    {
        return m_company.get(path, m_company.admin().accessToken).object();
    }

private:
    LiveReply post(const QString &path, const QJsonObject &body)
    {
        return m_company.post(path, body, m_company.admin().accessToken);
    }
    LiveReply put(const QString &path, const QJsonObject &body)
    {
        return m_company.put(path, body, m_company.admin().accessToken);
    }

    LiveCompany &m_company;
};

struct Screen
{
    // The account decides who looks at the report; the tests use the admin or a viewer.
    Screen(LiveCompany &company, const LiveAccount &account)
        : client(company, account, reportRoutes())
    {
        client.open(u"/financial-report"_s);
    }

    FinancialReportPage *page() const { return qobject_cast<FinancialReportPage *>(client.page()); }

    // Every read has answered: the profit report, its purchase totals, the overview and the
    // balances.
    bool loaded() const
    {
        return page() && page()->profitState()->shown() == QueryState::Shown::Content
               && table(u"Money held"_s) && table(u"Who owes whom"_s)
               && table(u"Gold movement"_s)->rows().first().cells.first() != u"\u2014"_s;
    }

    // Searches only the tables the page currently shows, matching the title exactly, and gives
    // null when none match.
    ReportTableView *table(const QString &title) const
    {
        for (ReportTableView *table : page()->shownTables()) {
            if (table->title() == title)
                return table;
        }
        return nullptr;
    }

    // Dereferences the found table directly, so it is only called after loaded() has confirmed the
    // tables.
    QList<ReportRow> rows(const QString &title) const { return table(title)->rows(); }

    StatCard *card(const QString &label) const
    {
        for (StatCard *card : page()->cards()) {
            if (card->label() == label)
                return card;
        }
        return nullptr;
    }

    QComboBox *rangeChoice() const { return page()->periodFields()->rangeSelect()->choice(); }
    QDateEdit *from() const { return page()->periodFields()->fromField(); }
    QDateEdit *to() const { return page()->periodFields()->toField(); }

    // QComboBox emits activated only on user interaction, not on setCurrentIndex, so the signal is
    // emitted by hand to act like a user's pick. A missing label fails through QVERIFY2, which
    // only returns from this helper.
    void choose(const QString &label) const
    {
        QComboBox *choice = rangeChoice();
        const int index = choice->findText(label);
        QVERIFY2(index >= 0, qPrintable(label));
        choice->setFocus();
        choice->setCurrentIndex(index);
        Q_EMIT choice->activated(index);
    }

    LiveClient client;
};

// Emphasis defaults to Plain, so most expected rows only give a label and cells.
ReportRow
row(const QString &label, const QStringList &cells, RowEmphasis emphasis = RowEmphasis::Plain)
{
    return {label, cells, emphasis};
}

// Prints the page to a PDF at path and gives an empty string if printDocument refuses. pdftotext
// -layout writes the text to standard output through "-". NFKC turns ligatures back into letters,
// and simplified() collapses runs of whitespace, so a table row reads as "label cell cell" with
// single spaces.
QString pdfText(FinancialReportPage *page, const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    if (!page->printDocument(printer))
        return {};
    QProcess reader;
    reader.start(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
    reader.waitForFinished();
    // Ligatures of the PDF ("ﬁ") read as their letters.
    return QString::fromUtf8(reader.readAllStandardOutput())
        .normalized(QString::NormalizationForm_KC)
        .simplified();
}

// The explanation texts of two profit rows, shared by the full-books and empty-period
// expectations.
const QString kCostExplanation = u"What it cost coming in, oldest batch first"_s;
const QString kCountsExplanation = u"Gold found (+) or missing (\u2212) at counts"_s;

} // namespace

class TestFinancialReportPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheSeededBooks();
    void periodWithoutActivity();
    void periodControls();
    void linksGoWhereTheySay_data();
    void linksGoWhereTheySay();
    void printsTheReportAlone();
    void returnsToWhatItRead();
};

// Seeds two purchases from one customer, a 20,000 pesewa payment to a second customer, one
// delivery, two transport expenses of 2,000 and 3,000 and a rent expense of 100,000. It then
// checks every table and card against those figures and the server's reports.
void TestFinancialReportPage::showsTheSeededBooks()
{
    LiveCompany company;
    Books books(company);
    const qint64 kofi = books.customer(u"Kofi Boateng"_s);
    books.buy(kofi, {{"form", "unrefined"}, {"weightMg", 20'000}});
    books.buy(kofi, {{"form", "refined"}, {"topMg", 76'200}, {"bottomMg", 4'195}});
    const qint64 abena = books.customer(u"Abena Asante"_s);
    books.payCustomer(abena, 20'000);
    books.deliver(4'000, 600'000);
    books.expense(u"transport"_s, 2'000);
    books.expense(u"transport"_s, 3'000);
    books.expense(u"rent"_s, 100'000);

    // The viewer reads reports without recording anything.
    Screen screen(company, company.person(u"viewer"_s, u"Esi Viewer"_s));
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);

    // The cost of goods depends on which batches the delivered gold is drawn from, so it is read
    // from the server's profit report for the month to date rather than worked out here.
    const QJsonObject profit
        = books.read(u"/reports/profit?from=%1&to=%2"_s.arg(monthStart(todayText()), todayText()));
    const qint64 cost = profit.value(u"costOfGoodsPesewas"_s).toInteger();
    QVERIFY(cost > 0);
    // Delivered 600,000 pesewas shows as 6,000.00, and expenses total 105,000 (100,000 rent plus
    // 5,000 transport), so net profit is 600,000 − cost − 105,000. The two transport expenses
    // merge into one -50.00 row with "2 expenses".
    const QList<ReportRow> profitAndLoss{
        row(u"Gold delivered to aggregators"_s,
            {u"6,000.00"_s, u"The amounts recorded against it"_s}),
        row(u"Less: cost of that gold"_s, {formatAmount(-cost), kCostExplanation}),
        row(u"Gross margin"_s, {formatAmount(600'000 - cost), QString()}, RowEmphasis::Bold),
        row(u"Stock count adjustments"_s, {u"0.00"_s, kCountsExplanation}),
        row(u"Less: Rent"_s, {u"-1,000.00"_s, u"1 expense"_s}, RowEmphasis::Muted),
        row(u"Less: Transport"_s, {u"-50.00"_s, u"2 expenses"_s}, RowEmphasis::Muted),
        row(u"Total expenses"_s, {u"-1,050.00"_s, QString()}),
        row(u"Net profit"_s,
            {formatAmount(600'000 - cost - 105'000), QString()},
            RowEmphasis::Bold),
    };
    QCOMPARE(screen.rows(u"Profit and loss"_s), profitAndLoss);
    QCOMPARE(profit.value(u"netProfitPesewas"_s).toInteger(), 600'000 - cost - 105'000);

    // Bold rows are drawn bold, muted rows and explanations in the muted colour.
    const QAbstractItemModel *model = screen.table(u"Profit and loss"_s)->table()->sourceModel();
    QCOMPARE(model->index(2, 0).data(CellTextStyleRole).value<CellTextStyle>(),
             CellTextStyle::Bold);
    QCOMPARE(model->index(4, 1).data(Qt::ForegroundRole).value<QColor>(), Theme::mutedText());
    QCOMPARE(model->index(0, 2).data(Qt::ForegroundRole).value<QColor>(), Theme::mutedText());
    QCOMPARE(model->index(0, 1).data(Qt::ForegroundRole), QVariant());
    QCOMPARE(model->index(0, 1).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight,
             int(Qt::AlignRight));
    // A label or explanation cut short on a narrow window reads in full on hover.
    QCOMPARE(model->index(1, 0).data(Qt::ToolTipRole).toString(), u"Less: cost of that gold"_s);
    QCOMPARE(model->index(1, 2).data(Qt::ToolTipRole).toString(), kCostExplanation);

    // pageSize=1 keeps the list short; only the totals block of the purchases reply is used.
    const QJsonObject totals = books.read(u"/purchases?pageSize=1"_s).value(u"totals"_s).toObject();
    const qint64 boughtMg = totals.value(u"weightMg"_s).toInteger();
    const qint64 paid = totals.value(u"amountPesewas"_s).toInteger();
    const QJsonObject overview = books.read(u"/reports/overview"_s);
    // The refined purchase's readings show in grams: 76,200 mg as 76.20 g and 4,195 mg rounded to
    // 4.20 g. Stock in hand comes from the server's overview, not from a sum done here.
    const QList<ReportRow> goldMovement{
        row(u"Purchased from customers"_s, {u"2"_s, formatWeight(boughtMg), formatAmount(paid)}),
        row(u"Refined readings: top 76.20 g \u00B7 bottom 4.20 g"_s,
            {u"1"_s, QString(), QString()},
            RowEmphasis::Muted),
        row(u"Delivered to aggregators"_s, {QString(), u"4.00 g"_s, u"6,000.00"_s}),
        row(u"In stock today, at cost"_s,
            {QString(),
             formatWeight(overview.value(u"stockWeightMg"_s).toInteger()),
             formatAmount(overview.value(u"stockCostPesewas"_s).toInteger())},
            RowEmphasis::Bold),
    };
    QCOMPARE(screen.rows(u"Gold movement"_s), goldMovement);

    QCOMPARE(screen.card(u"Gold purchased"_s)->value(), formatWeight(boughtMg));
    QCOMPARE(screen.card(u"Gold purchased"_s)->note(), u"2 lots \u00B7 "_s + formatMoney(paid));
    QCOMPARE(screen.card(u"Gold delivered"_s)->value(), u"4.00 g"_s);
    QCOMPARE(screen.card(u"Gold delivered"_s)->note(),
             u"To aggregators \u00B7 GH\u20B5 6,000.00"_s);
    QCOMPARE(screen.card(u"Net profit"_s)->note(), u"After stock adjustments and expenses"_s);

    const QJsonObject balances = books.read(u"/treasury/balances"_s);
    // The first Money held cell is vault plus till, and the last row is the server's total in
    // bold.
    const qint64 vault
        = balances.value(u"vault"_s).toInteger() + balances.value(u"till"_s).toInteger();
    QVERIFY(vault != 0);
    const QList<ReportRow> moneyHeld = screen.rows(u"Money held"_s);
    QCOMPARE(moneyHeld.first().cells.first(), formatAmount(vault));
    QCOMPARE(moneyHeld.last(),
             row(u"Total"_s,
                 {formatAmount(balances.value(u"total"_s).toInteger()), QString()},
                 RowEmphasis::Bold));
    QCOMPARE(screen.table(u"Money held"_s)->subtitle(),
             u"As of today, "_s + formatDate(todayText()));

    // Rows 0 to 3 are checked by position: the first against the overview's owedToThem figure, the
    // second as one party and 200.00 from the 20,000 pesewas payment, the third as none, and the
    // fourth as one aggregator owed 6,000.00.
    const QList<ReportRow> owes = screen.rows(u"Who owes whom"_s);
    const QJsonObject customers = overview.value(u"customers"_s).toObject();
    QCOMPARE(
        owes[0].cells,
        (QStringList{u"1"_s, formatAmount(customers.value(u"owedToThemPesewas"_s).toInteger())}));
    QCOMPARE(owes[1].cells, (QStringList{u"1"_s, u"200.00"_s}));
    QCOMPARE(owes[2].cells, (QStringList{u"0"_s, u"0.00"_s}));
    QCOMPARE(owes[3].cells, (QStringList{u"1"_s, u"6,000.00"_s}));

    // Every accessible name on the page must pass the name check, and the print button must carry
    // its visible label as its name.
    const NameCheck names = checkNames(screen.page());
    QVERIFY2(names.wrong.isEmpty(), qPrintable(names.wrong.join(u'\n')));
    QVERIFY(names.names.contains(u"Save as PDF / Print"_s));
}

// A company with nothing recorded: expenses collapse into a single "Less: expenses" row, Gold
// movement has 3 rows with no refined readings row, and the net profit note drops the mention of
// expenses.
void TestFinancialReportPage::periodWithoutActivity()
{
    LiveCompany company;
    Screen screen(company, company.admin());
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);

    const QList<ReportRow> expected{
        row(u"Gold delivered to aggregators"_s, {u"0.00"_s, u"The amounts recorded against it"_s}),
        row(u"Less: cost of that gold"_s, {u"0.00"_s, kCostExplanation}),
        row(u"Gross margin"_s, {u"0.00"_s, QString()}, RowEmphasis::Bold),
        row(u"Stock count adjustments"_s, {u"0.00"_s, kCountsExplanation}),
        row(u"Less: expenses"_s, {u"0.00"_s, u"None recorded in the period"_s}),
        row(u"Net profit"_s, {u"0.00"_s, QString()}, RowEmphasis::Bold),
    };
    QCOMPARE(screen.rows(u"Profit and loss"_s), expected);
    QCOMPARE(screen.rows(u"Gold movement"_s).first(),
             row(u"Purchased from customers"_s, {u"0"_s, u"0.00 g"_s, u"0.00"_s}));
    QCOMPARE(screen.rows(u"Gold movement"_s).size(), 3);
    QCOMPARE(screen.card(u"Gold purchased"_s)->note(), u"0 lots \u00B7 GH\u20B5 0.00"_s);
    QCOMPARE(screen.card(u"Net profit"_s)->note(), u"After stock count adjustments"_s);
}

void TestFinancialReportPage::periodControls()
{
    LiveCompany company;
    Books books(company);
    const QString today = todayText();
    // The rent is dated the day before this month starts, so it counts only when the period
    // reaches back past this month.
    const QString lastMonth = addDays(monthStart(today), -1);
    books.expense(u"rent"_s, 100'000, lastMonth);

    Screen screen(company, company.admin());
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    // This month: from its first day to today.
    QCOMPARE(screen.rangeChoice()->currentText(), u"This month"_s);
    QCOMPARE(screen.from()->date(), QDate::fromString(monthStart(today), Qt::ISODate));
    QCOMPARE(screen.to()->date(), QDate::currentDate());
    QCOMPARE(screen.page()->periodLineText(),
             formatDate(monthStart(today)) + u" to "_s + formatDate(today));
    // Row 4 reading "Less: expenses" means no expense falls in the default period, so last month's
    // rent is left out.
    QCOMPARE(screen.rows(u"Profit and loss"_s).at(4).label, u"Less: expenses"_s);

    // All dates: both fields empty and the report read with no dates, so last month's rent counts.
    screen.choose(u"All dates"_s);
    // All dates gives an empty DateRange with both fields blank, and the report is read again with
    // the rent now inside it.
    QCOMPARE(screen.page()->periodFields()->range(), DateRange{});
    QCOMPARE(screen.from()->text().trimmed(), QString());
    QCOMPARE(screen.to()->text().trimmed(), QString());
    QCOMPARE(screen.page()->periodLineText(), u"All records through "_s + formatDate(today));
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.rows(u"Profit and loss"_s).at(4),
        row(u"Less: Rent"_s, {u"-1,000.00"_s, u"1 expense"_s}, RowEmphasis::Muted),
        kWait);

    // Only a To date: from the start to that day.
    screen.to()->setDate(QDate::fromString(lastMonth, Qt::ISODate));
    // Setting only the To field gives a range with an empty start, shown as "The start to" that
    // day.
    QTRY_COMPARE(screen.page()->periodFields()->range(), (DateRange{QString(), lastMonth}));
    QCOMPARE(screen.page()->periodLineText(), u"The start to "_s + formatDate(lastMonth));

    // A preset, then the From date edited by hand: the choice turns to All dates and both
    // dates stay.
    screen.choose(u"This month"_s);
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.rows(u"Profit and loss"_s).at(4).label, u"Less: expenses"_s, kWait);
    // The second day of the month is used unless it is still in the future: on the 1st it would
    // come after today, so the first day is used instead.
    const QString second = addDays(monthStart(today), 1) <= today ? addDays(monthStart(today), 1)
                                                                  : monthStart(today);
    screen.from()->setDate(QDate::fromString(second, Qt::ISODate));
    QTRY_COMPARE(screen.page()->periodFields()->range(), (DateRange{second, today}));
    // Editing From by hand after a preset switches the choice to All dates while keeping both
    // dates and the To field on today.
    QCOMPARE(screen.rangeChoice()->currentText(), u"All dates"_s);
    QCOMPARE(screen.to()->date(), QDate::currentDate());
    QCOMPARE(screen.page()->periodLineText(), formatDate(second) + u" to "_s + formatDate(today));
}

void TestFinancialReportPage::linksGoWhereTheySay_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("path");
    QTest::addRow("creditors") << u"Creditors"_s << u"/creditors"_s;
    QTest::addRow("debtors") << u"Debtors"_s << u"/debtors"_s;
    QTest::addRow("cash movement") << u"Cash movement"_s << u"/cash-movement"_s;
}

// The last button with the label's text is the one clicked. After the click the router's path must
// become the link's path.
void TestFinancialReportPage::linksGoWhereTheySay()
{
    QFETCH(QString, label);
    QFETCH(QString, path);
    LiveCompany company;
    Screen screen(company, company.admin());
    QTRY_VERIFY_WITH_TIMEOUT(screen.page() != nullptr, kWait);
    QPushButton *link = nullptr;
    for (QPushButton *button : screen.page()->findChildren<QPushButton *>()) {
        if (button->text() == label)
            link = button;
    }
    QVERIFY(link != nullptr);
    QTRY_VERIFY(link->isVisible());
    QTest::mouseClick(link, Qt::LeftButton);
    QTRY_COMPARE(screen.client.router.location().path(), path);
}

// Seeds one purchase, one delivery and a 2,000 pesewa expense that prints as -20.00. The business
// name read from the settings marks the printed heading.
void TestFinancialReportPage::printsTheReportAlone()
{
    LiveCompany company;
    Books books(company);
    const qint64 kofi = books.customer(u"Kofi Boateng"_s);
    books.buy(kofi, {{"form", "unrefined"}, {"weightMg", 20'000}});
    books.deliver(4'000, 600'000);
    books.expense(u"transport"_s, 2'000);
    const QString business = books.read(u"/settings"_s).value(u"businessName"_s).toString();
    QVERIFY(!business.isEmpty());

    Screen screen(company, company.admin());
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"report.pdf"_s);
    // Printing is retried until the business name appears in the text, since the heading can be
    // missing while the page is still loading. The final text is taken from a fresh print after
    // that.
    QTRY_VERIFY_WITH_TIMEOUT(pdfText(screen.page(), path).contains(business), kWait);
    const QString text = pdfText(screen.page(), path);
    const QString today = todayText();
    for (const QString &expected : {u"Financial report"_s,
                                    formatDate(monthStart(today)) + u" to "_s + formatDate(today),
                                    u"Ghana cedis (GH\u20B5) \u00B7 weights in grams"_s,
                                    u"Gold purchased"_s,
                                    u"Net profit"_s,
                                    u"Profit and loss"_s,
                                    u"Gold delivered to aggregators 6,000.00"_s,
                                    u"Less: Transport -20.00 1 expense"_s,
                                    u"Gold movement"_s,
                                    u"Delivered to aggregators 4.00 g 6,000.00"_s,
                                    u"Money held"_s,
                                    u"Who owes whom"_s}) {
        QVERIFY2(text.contains(expected), qPrintable(expected + u" in: "_s + text));
    }
    // The screen's controls and the window around it stay off the paper.
    for (const QString &absent : {u"Save as PDF / Print"_s,
                                  u"Date range"_s,
                                  u"Creditors"_s,
                                  u"Gold inventory"_s,
                                  u"Day end"_s}) {
        // The print button, the date controls, the links and the window's navigation labels must
        // not appear in the printed text.
        QVERIFY2(!text.contains(absent), qPrintable(absent));
    }
}

// Coming back to the screen builds it from what the cache already holds, in one go.
void TestFinancialReportPage::returnsToWhatItRead()
{
    LiveCompany company;
    Books books(company);
    books.expense(u"rent"_s, 100'000);
    Screen screen(company, company.admin());
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);

    // Leaves for the cash movement screen and comes back. The page and its tables are checked
    // straight away without QTRY, so they must be complete as soon as navigate returns.
    screen.client.router.navigate(u"/cash-movement"_s);
    QTRY_COMPARE(screen.client.router.location().path(), u"/cash-movement"_s);
    screen.client.router.navigate(u"/financial-report"_s);
    QVERIFY(screen.page() != nullptr);
    QVERIFY(screen.loaded());
    QCOMPARE(screen.rows(u"Profit and loss"_s).isEmpty(), false);
}

QTEST_MAIN(TestFinancialReportPage)
#include "tst_financialreportpage.moc"
