/*
 * Checks the customer statement page against a live company. The tests cover periods picked in the
 * range select, a reminder view offered only while the customer owes, and both views printed to
 * PDF and read back as text through pdftotext. They also cover the CSV export's proposed file name
 * and its rows. StatementScreen opens the statement route as administrator and exposes the
 * document view's plain text. The printing test first presses the page's print button, so the
 * chosen view is in place, and closes the print dialog. It then prints that same document to a
 * file.
 */
#include "customers/statementpage.h"

#include "core/export/exportbutton.h"
#include "core/formats.h"
#include "core/lists/rangeselect.h"
#include "core/router/router.h"
#include "core/ui/statcard.h"
#include "tests/customers/livecustomers.h"
#include "tests/support/savedialog.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

struct StatementScreen
{
    StatementScreen(LiveCompany &company, qint64 id)
        : client(company, LiveClient::As::Admin, customerScreens())
    {
        client.open(u"/customers/%1/statement"_s.arg(id));
    }

    StatementPage *page() const { return qobject_cast<StatementPage *>(client.page()); }
    bool loaded() const { return page() && page()->documentView() != nullptr; }
    QString text() const { return page()->documentView()->toPlainText(); }

    LiveClient client;
};

// Runs pdftotext in layout mode with output to standard out. If the tool cannot start or has not
// finished within 30 seconds, the text is empty and every contains check fails.
QString pdfText(const QString &file)
{
    QProcess process;
    process.start(u"pdftotext"_s, {u"-layout"_s, file, u"-"_s});
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The page's document of the view in place, printed to a PDF and read back as text.
QString printedText(StatementPage *page)
{
    // The temporary folder and the PDF are removed when this function returns, after pdfText has
    // already read the file.
    QTemporaryDir dir;
    const QString file = dir.filePath(u"statement.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    // An empty string on a failed print makes the caller's contains checks fail, not crash.
    if (!page->printDocument(printer))
        return {};
    return pdfText(file);
}

// Presses a print button, waits for the print dialog the page opens once the view is in place,
// and closes it.
void pressPrint(StatementPage *page, QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    QPrintDialog *dialog = nullptr;
    // The dialog is found by object name. The assignment inside QTRY keeps the pointer for the
    // reject below.
    QTRY_VERIFY((dialog = page->findChild<QPrintDialog *>(u"printDialog"_s)) != nullptr);
    dialog->reject();
}

} // namespace

class TestStatementPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void periodWithNoActivity();
    void reminderOnlyWhileTheCustomerOwes_data();
    void reminderOnlyWhileTheCustomerOwes();
    void printedStatementAndReminder();
    void exportIsNamedAfterTheCustomer();
};

void TestStatementPage::periodWithNoActivity()
{
    LiveCompany company;
    const qint64 id = addCustomer(company, u"Ama Serwaa"_s, u"0204444444"_s);
    // A negative amount leaves the customer owing; −25000 pesewas shows as GH₵ 250.00 due from
    // customer.
    company.addCustomerMoney(id, -25000);
    // The money moved forty days ago, before any of the short periods.
    company.execSql(u"UPDATE ledger_entries SET at = at - 3456000000 WHERE party_id = ?"_s, {id});
    StatementScreen screen(company, id);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kLiveWait);
    // The default all-dates range reaches back to the old movement.
    QVERIFY(screen.text().contains(u"All activity."_s));
    QVERIFY(!screen.text().contains(u"No activity in this period."_s));

    QComboBox *choice = screen.page()->rangeSelect()->choice();
    choice->setFocus();
    QTest::keyClick(choice, Qt::Key_Down); // "Today"
    QCOMPARE(choice->currentText(), u"Today"_s);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // The Today choice sets both ends of the range to today's ISO date and moves the from field to
    // match.
    QCOMPARE(screen.page()->range(), (DateRange{today, today}));
    QCOMPARE(screen.page()->fromField()->date(), QDate::currentDate());
    QTRY_VERIFY_WITH_TIMEOUT(screen.text().contains(u"No activity in this period."_s), kLiveWait);
    const QList<StatCard *> cards = screen.page()->cards();
    // Nothing falls within today, so the first two cards show the same 250.00 balance.
    QCOMPARE(cards[0]->value(), u"GH\u20B5 250.00"_s);
    QCOMPARE(cards[0]->note(), u"due from customer"_s);
    QCOMPARE(cards[1]->value(), cards[0]->value());
    const QString day = formatDate(today);
    // The third card's note is compared in lower case, with the same formatted day at both ends.
    QCOMPARE(cards[2]->note(), (u"0 lots \u00B7 "_s + day + u" to "_s + day).toLower());

    // Typing a date goes back to "All dates" and keeps the dates.
    QDateEdit *from = screen.page()->fromField();
    from->setFocus();
    from->setDate(QDate::currentDate().addDays(-60));
    QCOMPARE(choice->currentText(), u"All dates"_s);
    // Only the start changed, so the end of the range stays at today.
    QCOMPARE(screen.page()->range().to, today);
    QTRY_VERIFY_WITH_TIMEOUT(!screen.text().contains(u"No activity in this period."_s), kLiveWait);
}

void TestStatementPage::reminderOnlyWhileTheCustomerOwes_data()
{
    // The sign follows the ledger: negative means the customer owes the company, positive means
    // the company owes the customer.
    QTest::addColumn<qint64>("money");
    QTest::addColumn<bool>("offered");
    QTest::addRow("owes the company") << qint64(-10000) << true;
    QTest::addRow("owed by the company") << qint64(10000) << false;
    QTest::addRow("settled") << qint64(0) << false;
}

void TestStatementPage::reminderOnlyWhileTheCustomerOwes()
{
    QFETCH(qint64, money);
    QFETCH(bool, offered);
    LiveCompany company;
    const qint64 id = addCustomer(company, u"Kofi Boateng"_s, u"0201112222"_s);
    // A zero amount is skipped, so the settled case has no ledger entry at all.
    if (money != 0)
        company.addCustomerMoney(id, money);
    StatementScreen screen(company, id);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kLiveWait);
    QCOMPARE(screen.page()->printReminderButton()->isVisible(), offered);
    // Asking for the reminder view when it is not offered must leave the page on the statement.
    screen.page()->showView(StatementPage::View::Reminder);
    QCOMPARE(screen.page()->view() == StatementPage::View::Reminder, offered);
}

void TestStatementPage::printedStatementAndReminder()
{
    LiveCompany company;
    const qint64 id = addCustomer(company, u"Abena Darko"_s, u"0203334444"_s);
    // Eight payments to the customer run from 101.00 to 108.00 and add up to 836.00, which the
    // customer now owes. This is why the reminder is offered.
    for (int i = 1; i <= 8; ++i)
        recordPayment(company, id, u"to_customer"_s, 10000 + 100 * i); // 101.00 … 108.00
    StatementScreen screen(company, id);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kLiveWait);
    StatementPage *page = screen.page();
    QVERIFY(page->printReminderButton()->isVisible());

    pressPrint(page, page->findChild<QPushButton *>(u"printStatement"_s));
    const QString statement = printedText(page);
    const QString generatedOn = formatDate(page->statement()->generatedOn);
    for (const QString &expected : {u"Statement of account"_s,
                                    u"Abena Darko"_s,
                                    u"0203334444"_s,
                                    u"All activity \u00B7 Printed "_s + generatedOn,
                                    u"Opening balance"_s,
                                    u"Closing balance"_s,
                                    u"101.00"_s,
                                    u"836.00"_s}) {
        QVERIFY2(statement.contains(expected), qPrintable(expected + u"\n"_s + statement));
    }
    // No payment is voided, so the statement carries no note about left-out records.
    QVERIFY(!statement.contains(u"Voided records are left out"_s));

    // Pressing the reminder's print button switches the page to the reminder view before the
    // dialog appears.
    pressPrint(page, page->printReminderButton());
    QCOMPARE(page->view(), StatementPage::View::Reminder);
    QVERIFY(screen.text().contains(u"Payment reminder"_s));
    const QString reminder = printedText(page);
    for (const QString &expected : {u"Payment reminder"_s,
                                    u"Dear Abena Darko,"_s,
                                    u"GH\u20B5 836.00"_s,
                                    u"Thank you for your business."_s}) {
        QVERIFY2(reminder.contains(expected), qPrintable(expected + u"\n"_s + reminder));
    }
    // The latest six payments only.
    for (int i = 1; i <= 8; ++i) {
        const QString amount = u"10%1.00"_s.arg(i);
        QVERIFY2(reminder.contains(amount) == (i >= 3), qPrintable(amount));
    }

    // The back button restores the statement view and its text.
    QTest::mouseClick(page->findChild<QPushButton *>(u"backToStatement"_s), Qt::LeftButton);
    QCOMPARE(page->view(), StatementPage::View::Statement);
    QVERIFY(screen.text().contains(u"Statement of account"_s));
}

void TestStatementPage::exportIsNamedAfterTheCustomer()
{
    LiveCompany company;
    // The ampersand and the spaces in this name must fold into the proposed file name
    // statement-gold-sons-ltd.csv.
    const qint64 id = addCustomer(company, u"Gold & Sons Ltd"_s, u"0209990000"_s);
    recordPayment(company, id, u"to_customer"_s, 40000);
    StatementScreen screen(company, id);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kLiveWait);

    QTemporaryDir folder;
    const QString path = folder.filePath(u"out.csv"_s);
    QString proposed;
    // Answers the next save dialog with this path and records the name the page proposed.
    answerSaveDialog(path, &proposed);
    screen.page()->exportButton()->csvAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), kLiveWait);
    QCOMPARE(QFileInfo(proposed).fileName(), u"statement-gold-sons-ltd.csv"_s);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Drops the first three bytes ahead of the header and splits on CRLF. The header, the opening
    // balance and the one payment give three parts, so the file has no line break after its last
    // row.
    const QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(u"\r\n"_s);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(1), u",,Opening balance,,,0.00"_s);
    // The 40000-pesewa payment shows as 400.00 and leaves a running balance of −400.00.
    QVERIFY2(lines.at(2).endsWith(u",400.00,-400.00"_s), qPrintable(lines.at(2)));
}

QTEST_MAIN(TestStatementPage)
#include "tst_statementpage.moc"
