/*
 * Drives the day-end page against a live server, as an admin or as a staff member. It seeds the
 * company through the REST helpers below, then opens the page through a LiveClient wrapped in
 * Screen, and reads figures, checks, buttons and dialogs from the loaded summary. The tests cover
 * the figures and checks for a scripted day, closing and reopening a day, PDF printing, the staff
 * member's own view, and accessible names. Every read of the screen waits until the summary
 * QueryState shows content.
 */
#include "money/dayendpage.h"

#include "core/formats.h"
#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/lists/querystate.h"
#include "core/router/router.h"
#include "core/ui/linkbutton.h"
#include "core/ui/statcard.h"
#include "money/daychoice.h"
#include "money/daytextdialog.h"
#include "money/moneyroutes.h"
#include "tests/support/accessiblenames.h"
#include "tests/support/liveserver.h"
#include "tests/support/standinroutes.h"

#include <QDateEdit>
#include <QJsonArray>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// Timeout in milliseconds for waits that depend on the live server.
constexpr int kWait = 20000;

RouteTable moneyRoutes()
{
    RouteTable routes;
    tamrik::test::registerStandInRoutes(routes);
    registerMoneyRoutes(routes);
    return routes;
}

// Each POST gets its own UUID, so no two seeded requests share a requestId.
QString newRequestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void post(LiveCompany &company, const QString &path, QJsonObject body, const QString &token)
{
    body.insert(u"requestId"_s, newRequestId());
    const LiveReply reply = company.post(path, body, token);
    // Any status other than 200, 201 or 204 stops the run, so a failed setup never reaches the UI
    // checks.
    if (reply.status != 201 && reply.status != 200 && reply.status != 204)
        qFatal("POST %s failed with status %d", qPrintable(path), reply.status);
}

qint64 staffId(LiveCompany &company)
{
    const QString username = company.staff().identifier;
    // Accepts either a bare JSON array or an object whose "items" holds the array.
    const QJsonValue users = company.get(u"/users"_s, company.admin().accessToken).json;
    const QJsonArray list
        = users.isArray() ? users.toArray() : users.toObject().value(u"items"_s).toArray();
    for (const QJsonValue &user : list) {
        if (user.toObject().value(u"username"_s).toString() == username)
            return user.toObject().value(u"id"_s).toInteger();
    }
    // Reached only when no user's username matches the staff identifier.
    qFatal("the staff member is not listed");
}

// Moves company money between the admin and the listed staff member. The tests pass "assign" or
// "return" as the direction.
void moveStaffMoney(LiveCompany &company, const QString &direction, qint64 pesewas)
{
    post(company,
         u"/treasury/staff-money"_s,
         {{"direction", direction}, {"staffId", staffId(company)}, {"amountPesewas", pesewas}},
         company.admin().accessToken);
}

// Records a cash expense dated today under the given token, which decides whose record it is. It
// requires status 201 and returns the new id so voidExpense can use it.
qint64 addExpense(LiveCompany &company, qint64 pesewas, const QString &token)
{
    const LiveReply reply = company.post(u"/expenses"_s,
                                         {{"date", today()},
                                          {"category", "transport"},
                                          {"description", "Taxi to the bank"},
                                          {"amountPesewas", pesewas},
                                          {"method", "cash"},
                                          {"requestId", newRequestId()}},
                                         token);
    if (reply.status != 201)
        qFatal("recording an expense failed with status %d", reply.status);
    return reply.object().value(u"id"_s).toInteger();
}

// Voiding always uses the admin token, even for expenses a staff member recorded.
void voidExpense(LiveCompany &company, qint64 id)
{
    post(company,
         u"/expenses/%1/void"_s.arg(id),
         {{"reason", "Entered twice"}},
         company.admin().accessToken);
}

struct Screen
{
    // Constructing the screen opens /day-end right away, so page() can be called as soon as the
    // object exists.
    Screen(LiveCompany &company, LiveClient::As who)
        : client(company, who, moneyRoutes())
    {
        client.open(u"/day-end"_s);
    }

    DayEndPage *page() const { return qobject_cast<DayEndPage *>(client.page()); }
    QWidget *summary() const
    {
        // Gives null while the page is missing or the summary is still loading or failed. Only the
        // Content state hands back the content widget.
        QueryState *state = page() ? page()->summaryState() : nullptr;
        return state && state->shown() == QueryState::Shown::Content ? state->content() : nullptr;
    }
    // Wait condition used with QTRY: true once the summary is shown for that exact day.
    bool shows(const QString &day) const { return summary() && page()->dayChoice()->day() == day; }
    // Dereferences summary() without checking it, so call it only after shows() has turned true.
    StatCard *card(const QString &label) const
    {
        for (StatCard *card : summary()->findChildren<StatCard *>()) {
            if (card->label() == label)
                return card;
        }
        return nullptr;
    }
    // Collects every check line, whether in order or not, by object name.
    QStringList checks() const
    {
        QStringList texts;
        for (QWidget *line : summary()->findChildren<QWidget *>()) {
            if (line->objectName() != u"checkInOrder"_s
                && line->objectName() != u"checkNotInOrder"_s)
                continue;
            // A link's text gets the "link:" prefix so tests can tell linked checks from plain
            // labels. Non-empty label texts are added as they are.
            if (auto *link = line->findChild<LinkButton *>())
                texts << u"link:"_s + link->text();
            for (QLabel *label : line->findChildren<QLabel *>()) {
                if (!label->text().isEmpty())
                    texts << label->text();
            }
        }
        return texts;
    }
    // Reads the DataTable's source model by row number, so the view's ordering of rows cannot
    // change which row is read.
    QStringList moneyRow(int row) const
    {
        const QAbstractItemModel *model
            = summary()->findChild<DataTable *>(u"moneyTable"_s)->sourceModel();
        QStringList cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells << model->index(row, column).data().toString();
        return cells;
    }
    QString label(const QString &name) const
    {
        auto *label = summary() ? summary()->findChild<QLabel *>(name) : nullptr;
        return label ? label->text() : QString();
    }
    QPushButton *button(const QString &name) const
    {
        return summary() ? summary()->findChild<QPushButton *>(name) : nullptr;
    }
    int closedDays() const
    {
        DataTable *table = page()->closedDaysPanel()->table();
        // Returns -1 while the table shows placeholders, so waiting for 0 does not pass during
        // loading.
        return table->showsPlaceholders() ? -1 : table->sourceModel()->rowCount();
    }

    LiveClient client;
};

QString pdfText(DayEndPage *page, const QString &path)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // When printing fails the result is an empty string, so every contains check fails.
    if (!page->printDocument(printer))
        return {};
    QProcess reader;
    // Needs pdftotext on the PATH. "-layout" keeps the visual order of the text, and "-" sends it
    // to standard output.
    reader.start(u"pdftotext"_s, {u"-layout"_s, path, u"-"_s});
    reader.waitForFinished();
    // simplified() collapses the layout spacing so phrases can be matched as single-spaced text.
    return QString::fromUtf8(reader.readAllStandardOutput()).simplified();
}

} // namespace

class TestDayEndPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scriptedDayFigures();
    void closeAndReopen();
    void printsTheSummaryWithItsLetterhead();
    void ownDayCountsVoidedRecords_data();
    void ownDayCountsVoidedRecords();
    void everyControlIsNamedByItsLabel();
};

// Money to and from staff shows on its own row and stays out of the cards and totals; a vault
// below zero blocks the close.
void TestDayEndPage::scriptedDayFigures()
{
    LiveCompany company;
    moveStaffMoney(company, u"assign"_s, 30000);
    moveStaffMoney(company, u"return"_s, 10000);
    addExpense(company, 5000, company.admin().accessToken);
    addExpense(company, 2000, company.admin().accessToken);
    // The third expense is voided, so it counts toward the voided records but not toward the
    // expenses.
    voidExpense(company, addExpense(company, 3000, company.admin().accessToken));

    Screen screen(company, LiveClient::As::Admin);
    QTRY_VERIFY_WITH_TIMEOUT(screen.shows(today()), kWait);
    // 5000 + 2000 = 7000 pesewas. The voided 3000 and the staff money are both left out.
    QCOMPARE(screen.card(u"Money out"_s)->value(), formatMoney(7000));
    QCOMPARE(screen.card(u"Money out"_s)->note(), u"Paid to customers, and expenses"_s);
    QCOMPARE(screen.card(u"Money in"_s)->value(), formatMoney(0));
    QCOMPARE(screen.card(u"Gold purchased"_s)->note(), u"Nothing came in"_s);
    QCOMPARE(screen.card(u"Gold delivered"_s)->note(), u"Nothing went out"_s);
    // In the money table, row 4 is expenses, row 5 is the total and row 6 is the staff row kept
    // aside.
    QCOMPARE(screen.moneyRow(4), QStringList({u"Expenses (2)"_s, u"70.00"_s, QString()}));
    QCOMPARE(screen.moneyRow(5), QStringList({u"Total"_s, u"70.00"_s, QString()}));
    // The 30000 assigned shows as 300.00 out and the 10000 returned shows as 100.00 in, and
    // neither enters the total above.
    QCOMPARE(screen.moneyRow(6),
             QStringList({u"To / from staff (not in totals)"_s, u"300.00"_s, u"100.00"_s}));

    const QStringList checks = screen.checks();
    QVERIFY2(checks.contains(u"link:1 record was voided or undone on this day"_s),
             qPrintable(checks.join(u'|')));
    // 30000 − 10000 = 20000 pesewas still held, shown as GH₵ 200.00.
    QVERIFY2(checks.contains(u"link:GH\u20B5 200.00 is still in staff hands"_s),
             qPrintable(checks.join(u'|')));
    QVERIFY2(!checks.contains(u"Nothing moved on this day"_s), qPrintable(checks.join(u'|')));

    QVERIFY(screen.label(u"dayBlockers"_s).contains(u"This day can't be closed yet"_s));
    QVERIFY(screen.label(u"dayBlockers"_s).contains(u"below zero"_s));
    QVERIFY(screen.button(u"closeDay"_s));
    // The button is still created while a blocker stands, but it is disabled.
    QVERIFY(!screen.button(u"closeDay"_s)->isEnabled());

    // The link goes to the screen the check names.
    auto *link
        = screen.summary()->findChild<QWidget *>(u"checkNotInOrder"_s)->findChild<LinkButton *>();
    // Waits for layout before clicking, then clicks near the left edge at mid-height, where the
    // link text starts.
    QTRY_VERIFY(link->height() > 0);
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(2, link->height() / 2));
    // Only leaving /day-end is asserted, not which path was reached.
    QTRY_VERIFY(screen.client.router.location().path() != u"/day-end"_s);
}

void TestDayEndPage::closeAndReopen()
{
    // A fresh company with nothing recorded, so today has no blockers and can be closed.
    LiveCompany company;
    Screen screen(company, LiveClient::As::Admin);
    QTRY_VERIFY_WITH_TIMEOUT(screen.shows(today()), kWait);
    DayChoice *choice = screen.page()->dayChoice();
    // Moving past today is not allowed.
    QVERIFY(!choice->nextButton()->isEnabled());
    QVERIFY2(screen.checks().contains(u"Nothing moved on this day"_s),
             qPrintable(screen.checks().join(u'|')));
    // Waits until the closed-days list has loaded and is empty.
    QTRY_COMPARE_WITH_TIMEOUT(screen.closedDays(), 0, kWait);
    QVERIFY(screen.label(u"dayBlockers"_s).isEmpty());

    QTest::mouseClick(choice->previousButton(), Qt::LeftButton);
    QCOMPARE(choice->day(), addDays(today(), -1));
    QVERIFY(choice->nextButton()->isEnabled());
    // Waits for yesterday's summary to have labels, not just for the day choice to change.
    QTRY_VERIFY_WITH_TIMEOUT(
        screen.shows(addDays(today(), -1))
            && !screen.page()->summaryState()->content()->findChildren<QLabel *>().isEmpty(),
        kWait);
    QTest::mouseClick(choice->nextButton(), Qt::LeftButton);
    QCOMPARE(choice->day(), today());
    QVERIFY(!choice->nextButton()->isEnabled());

    // The close button exists only while the day is open, so this also waits for it to appear.
    QTRY_VERIFY_WITH_TIMEOUT(screen.shows(today()) && screen.button(u"closeDay"_s), kWait);
    QTest::mouseClick(screen.button(u"closeDay"_s), Qt::LeftButton);
    DayTextDialog *close = screen.page()->closeDialog();
    QVERIFY(close->isOpen());
    QCOMPARE(close->title(), u"Close "_s + formatDate(today()) + u"?"_s);
    // Nothing was recorded, so both the gold weight and the money in the sentence are zero.
    QCOMPARE(close->description()->text(),
             u"This signs off "_s + formatWeight(0) + u" of gold purchased and "_s + formatMoney(0)
                 + u" paid to customers. Your name, the time and these figures are recorded."_s);
    QTest::keyClicks(close->field(), u"Quiet day"_s);
    QTest::mouseClick(close->confirmButton(), Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(!close->isOpen(), kWait);
    QVERIFY(screen.client.noticeTexts().contains(u"Day closed"_s));
    // The note field is cleared after a successful close, so the next dialog opens empty.
    QVERIFY(close->field()->toPlainText().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(screen.label(u"dayStatus"_s).contains(u"Closed by "_s), kWait);
    QVERIFY(screen.label(u"dayStatus"_s).endsWith(u"Note: Quiet day"_s));
    // Once the day is closed the close button is gone, and reopenDay takes its place.
    QVERIFY(!screen.button(u"closeDay"_s));
    QTRY_COMPARE_WITH_TIMEOUT(screen.closedDays(), 1, kWait);
    const QAbstractItemModel *closed = screen.page()->closedDaysPanel()->table()->sourceModel();
    QCOMPARE(closed->index(0, 0).data().toString(), formatDate(today()));
    // In the closed-days table, column 0 is the date and column 6 is the note.
    QCOMPARE(closed->index(0, 6).data().toString(), u"Quiet day"_s);

    QTest::mouseClick(screen.button(u"reopenDay"_s), Qt::LeftButton);
    DayTextDialog *reopen = screen.page()->reopenDialog();
    QVERIFY(reopen->isOpen());
    QCOMPARE(reopen->title(), u"Reopen "_s + formatDate(today()) + u"?"_s);
    // A space, two letters and a space keep confirm disabled. One more letter enables it.
    QTest::keyClicks(reopen->field(), u" ab "_s);
    QVERIFY(!reopen->confirmButton()->isEnabled());
    QTest::keyClicks(reopen->field(), u"c"_s);
    QVERIFY(reopen->confirmButton()->isEnabled());
    QTest::mouseClick(reopen->confirmButton(), Qt::LeftButton);

    QTRY_VERIFY_WITH_TIMEOUT(!reopen->isOpen(), kWait);
    QVERIFY(screen.client.noticeTexts().contains(u"Day reopened"_s));
    QVERIFY(reopen->field()->toPlainText().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(screen.button(u"closeDay"_s) != nullptr, kWait);
    QVERIFY(screen.label(u"dayStatus"_s).isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(screen.closedDays(), 0, kWait);
    // Reopening removes the closed record on the server as well, so /days lists nothing.
    const QJsonValue days = company.get(u"/days"_s, company.admin().accessToken).json;
    QVERIFY(days.toArray().isEmpty());
}

void TestDayEndPage::printsTheSummaryWithItsLetterhead()
{
    LiveCompany company;
    // The business name is read straight from the server, so the letterhead can be checked against
    // it.
    const QString business = company.get(u"/settings"_s, company.admin().accessToken)
                                 .object()
                                 .value(u"businessName"_s)
                                 .toString();
    QVERIFY(!business.isEmpty());
    addExpense(company, 4500, company.admin().accessToken);
    Screen screen(company, LiveClient::As::Admin);
    QTRY_VERIFY_WITH_TIMEOUT(screen.shows(today()), kWait);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"day.pdf"_s);
    // The business name arrives with the settings read.
    QTRY_VERIFY_WITH_TIMEOUT(pdfText(screen.page(), path).contains(business), kWait);
    const QString text = pdfText(screen.page(), path);
    // One expense of 4500 pesewas shows as "Expenses (1)" and 45.00.
    for (const QString &expected : {u"Day-end summary for "_s + formatDate(today()),
                                    u"Gold purchased"_s,
                                    u"Money out"_s,
                                    u"Expenses (1)"_s,
                                    u"45.00"_s,
                                    u"Checks"_s,
                                    u"Money held right now"_s,
                                    u"Vault cash"_s}) {
        QVERIFY2(text.contains(expected), qPrintable(expected + u" in: "_s + text));
    }
    // The day navigation and the closed-days panel are left out of the printed summary.
    QVERIFY2(!text.contains(u"Previous day"_s), "the day choice is not printed");
    QVERIFY2(!text.contains(u"Closed days"_s), "the closed days are not printed");
}

void TestDayEndPage::ownDayCountsVoidedRecords_data()
{
    QTest::addColumn<int>("voided");
    QTest::addColumn<QString>("line");

    // The wording changes between one record and several.
    QTest::addRow("one record") << 1 << u"1 of your record was voided on this day"_s;
    QTest::addRow("three records") << 3 << u"3 of your records were voided on this day"_s;
}

void TestDayEndPage::ownDayCountsVoidedRecords()
{
    QFETCH(int, voided);
    QFETCH(QString, line);
    LiveCompany company;
    // 50000 − 12000 = 38000 pesewas left with the staff member, which the holding card shows.
    moveStaffMoney(company, u"assign"_s, 50000);
    moveStaffMoney(company, u"return"_s, 12000);
    for (int i = 0; i < voided; ++i)
        voidExpense(company, addExpense(company, 1000, company.staff().accessToken));

    Screen screen(company, LiveClient::As::Staff);
    QTRY_VERIFY_WITH_TIMEOUT(screen.shows(today()), kWait);
    QCOMPARE(screen.label(u"dayStatus"_s),
             u"Today is still open. Your administrator signs off the day once everyone is "
             u"done."_s);
    const QStringList checks = screen.checks();
    QVERIFY2(checks.contains(u"link:"_s + line), qPrintable(checks.join(u'|')));
    QVERIFY2(!checks.contains(u"You recorded nothing on this day"_s),
             qPrintable(checks.join(u'|')));
    QCOMPARE(screen.card(u"You are holding"_s)->value(), formatMoney(38000));
    const QStringList texts = screen.client.texts();
    const qsizetype handedBack = texts.indexOf(u"Handed back"_s);
    QVERIFY2(handedBack >= 0, qPrintable(texts.join(u'|')));
    // The 12000 handed back appears as a negative amount.
    QVERIFY2(texts.contains(formatMoney(-12000)), qPrintable(texts.join(u'|')));
    // The staff view has no closed-days panel and no close button, but it can still print.
    QVERIFY(!screen.page()->closedDaysPanel());
    QVERIFY(!screen.button(u"closeDay"_s));
    QVERIFY(screen.button(u"printSummary"_s));
}

void TestDayEndPage::everyControlIsNamedByItsLabel()
{
    LiveCompany company;
    Screen screen(company, LiveClient::As::Admin);
    QTRY_VERIFY_WITH_TIMEOUT(screen.shows(today()), kWait);
    // Waits for the closed-days panel to load so its controls are part of the name check.
    QTRY_COMPARE_WITH_TIMEOUT(screen.closedDays(), 0, kWait);
    const NameCheck page = checkNames(screen.page());
    // Every mismatch found by checkNames is listed in the failure message. Each of the labels
    // below must also appear among the names found.
    QVERIFY2(page.wrong.isEmpty(), qPrintable(page.wrong.join(u'\n')));
    for (const QString &name :
         {u"Day"_s, u"Previous day"_s, u"Next day"_s, u"Close day"_s, u"Print summary"_s}) {
        QVERIFY2(page.names.contains(name), qPrintable(page.names.join(u'|')));
    }
}

QTEST_MAIN(TestDayEndPage)
#include "tst_dayendpage.moc"
