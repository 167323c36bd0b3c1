/*
 * End-to-end tests of the receipt page against a live company. Each Receipt records a purchase
 * through the API as a staff member, then opens that purchase's receipt route in a staff client.
 * Every test waits until the document view has text, then prints it, sends it through the dialog,
 * or voids the purchase. Links the page asks to open are collected in a shared OpenedLinks object,
 * which the tests read and can set to fail. PDF output is checked with the pdftotext and pdfinfo
 * tools.
 */
#include "trade/receiptpage.h"

#include "core/saving/notices.h"
#include "core/ui/formfield.h"
#include "tests/trade/tradescreens.h"

#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::test;

namespace {

const QString kCustomer = QStringLiteral("Akosua Boateng");

// A purchase of 25.40 g over 1.40 g at GH₵ 15,000.00, GH₵ 20,000.00 paid now, recorded by the
// staff member, and the staff member's client on its receipt.
struct Receipt
{
    // The board price must be set before the purchase is posted. A fresh requestId makes each
    // construction record its own purchase. The receipt route can only be opened once the server
    // has returned the new id.
    Receipt()
    {
        setBoardPrice(company, kBoardPrice);
        const qint64 customer = addCustomer(company, kCustomer, QStringLiteral("0244123456"));
        const LiveReply created
            = company.post(QStringLiteral("/purchases"),
                           {{"partyId", customer},
                            {"date", QDate::currentDate().toString(Qt::ISODate)},
                            {"form", "refined"},
                            {"topMg", 25400},
                            {"bottomMg", 1400},
                            {"method", "cash"},
                            {"payNowPesewas", 2000000},
                            {"notes", "Brought by her brother"},
                            {"requestId", QUuid::createUuid().toString(QUuid::WithoutBraces)}},
                           company.staff().accessToken);
        // qFatal ends the whole run, since no test can proceed without a recorded purchase.
        if (created.status != 200 && created.status != 201)
            qFatal("recording the purchase failed: %d", created.status);
        id = created.object().value(QStringLiteral("id")).toInteger();
        // The client gets the same links object the tests read, so any URL the page opens lands in
        // links->urls.
        client = std::make_unique<LiveClient>(company, LiveClient::As::Staff, tradeRoutes(links));
        client->open(QStringLiteral("/buy-gold/%1/receipt").arg(id));
    }

    // Null whenever the client's current page is not a ReceiptPage.
    ReceiptPage *page() const { return qobject_cast<ReceiptPage *>(client->page()); }
    // Empty until the page and its view exist and have loaded, which is why the tests poll it with
    // QTRY_VERIFY_WITH_TIMEOUT.
    QString text() const
    {
        return page() && page()->documentView() ? page()->documentView()->toPlainText() : QString();
    }

    // Declared first, so the company exists before links and client. client is declared last and
    // so is destroyed first.
    LiveCompany company;
    std::shared_ptr<OpenedLinks> links = std::make_shared<OpenedLinks>();
    qint64 id = 0;
    std::unique_ptr<LiveClient> client;
};

// Without -layout, a label and its value may come out on separate lines, so the tests that use
// this look for fragments, not whole rows.
QString pdfText(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The width of the first page in points, as pdfinfo reads it.
double pdfPageWidth(const QString &file)
{
    // pdfinfo prints a line such as "Page size: 226.77 x 737.01 pts". With empty sections skipped,
    // field 2 is the width. It returns 0 if the tool fails or the line is missing.
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {file});
    if (!process.waitForFinished(30000))
        return 0;
    for (const QString &line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n')) {
        if (line.startsWith(QStringLiteral("Page size:")))
            return line.section(u' ', 2, 2, QString::SectionSkipEmpty).toDouble();
    }
    return 0;
}

} // namespace

class TestReceiptPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheReceipt();
    void printsTheReceiptAlone_data();
    void printsTheReceiptAlone();
    void sendsByWhatsApp();
    void whatsAppThatCannotOpenKeepsTheDialog();
    void emailFailureStaysInTheDialog();
    void voidedReceiptIsMarkedAndNotSent();
};

// Checks fragments of the on-screen document, then that the send button is shown to staff on a
// receipt that is not voided.
void TestReceiptPage::showsTheReceipt()
{
    Receipt receipt;
    QTRY_VERIFY_WITH_TIMEOUT(!receipt.text().isEmpty(), kWait);
    const QString text = receipt.text();
    for (const char *expected : {"Receipt for gold purchased",
                                 "Top",
                                 "25.40 g",
                                 "Karat used (less 0.7%)",
                                 "Karat division (÷ 23)",
                                 "Into stock",
                                 "25.40 g · 22K",
                                 "Value of gold",
                                 "GH₵ 47,045.00",
                                 "Paid for this lot",
                                 "GH₵ 20,000.00",
                                 "Left on account from this lot",
                                 "GH₵ 27,045.00",
                                 "Paid today",
                                 "Account after this",
                                 "For gold supplied and not yet paid for.",
                                 "Brought by her brother",
                                 "Customer signature",
                                 "Powered by TAMRIK"}) {
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }
    auto *send = receipt.client->find<QPushButton>(QStringLiteral("sendToCustomer"));
    QVERIFY(send && !send->isHidden());
}

void TestReceiptPage::printsTheReceiptAlone_data()
{
    QTest::addColumn<QPageSize>("paper");
    QTest::addColumn<bool>("narrow");
    QTest::addRow("A4") << QPageSize(QPageSize::A4) << false;
    // An 80 mm wide custom size, about 227 points, well under the 300-point threshold checked
    // below.
    QTest::addRow("80 mm roll") << QPageSize(QSizeF(80, 260), QPageSize::Millimeter) << true;
}

void TestReceiptPage::printsTheReceiptAlone()
{
    QFETCH(QPageSize, paper);
    QFETCH(bool, narrow);
    Receipt receipt;
    QTRY_VERIFY_WITH_TIMEOUT(!receipt.text().isEmpty(), kWait);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("receipt.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageSize(paper);
    printer.setPageMargins(QMarginsF(4, 4, 4, 4), QPageLayout::Millimeter);
    // printDocument prints the receipt document alone. The next checks confirm that button and
    // navigation text from the page around it are absent.
    QVERIFY(receipt.page()->printDocument(printer));

    const QString text = pdfText(file);
    for (const char *expected : {"Receipt for gold purchased",
                                 "Left on account from this lot",
                                 "GH₵ 27,045.00",
                                 "Paid today",
                                 "Customer signature",
                                 "Powered by TAMRIK"}) {
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    }
    QVERIFY(!text.contains(QStringLiteral("Send to customer")));
    QVERIFY(!text.contains(QStringLiteral("Buy gold")));
    const double width = pdfPageWidth(file);
    // A4 is about 595 points wide, so below 300 means the narrow roll was kept. A failed pdfinfo
    // reads as 0 and would pass as narrow.
    QCOMPARE(width < 300, narrow);
}

// WhatsApp is the default channel, and the field's hint offers the phone number given to
// addCustomer.
void TestReceiptPage::sendsByWhatsApp()
{
    Receipt receipt;
    QTRY_VERIFY_WITH_TIMEOUT(!receipt.text().isEmpty(), kWait);
    QTest::mouseClick(receipt.client->find<QPushButton>(QStringLiteral("sendToCustomer")),
                      Qt::LeftButton);
    SendReceiptDialog *dialog = receipt.page()->sendDialog();
    QVERIFY(dialog && dialog->isOpen());
    QCOMPARE(dialog->title(), QStringLiteral("Send the receipt to Akosua Boateng"));
    QCOMPARE(dialog->channel(), QStringLiteral("whatsapp"));
    QCOMPARE(dialog->recipientField()->message(),
             QStringLiteral("Leave empty to use 0244123456, from the customer's record."));
    QCOMPARE(dialog->sendButton()->text(), QStringLiteral("Open WhatsApp"));

    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    // A successful open closes the dialog, records exactly one WhatsApp link and shows a notice.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isOpen(), kWait);
    QCOMPARE(receipt.links->urls.size(), 1);
    QVERIFY(receipt.links->urls.first().startsWith(QStringLiteral("https://wa.me/")));
    QVERIFY(!receipt.client->notices.visible().isEmpty());
    QCOMPARE(receipt.client->notices.visible().constLast().text,
             QStringLiteral("WhatsApp opened with the receipt. Press send there."));

    // The list of sends appears only after the send is recorded, so the test waits for it before
    // reading its labels.
    QTRY_VERIFY_WITH_TIMEOUT(
        receipt.client->find<QWidget>(QStringLiteral("receiptSends"))->isVisible(), kWait);
    QStringList lines;
    for (const QLabel *label :
         receipt.client->find<QWidget>(QStringLiteral("receiptSends"))->findChildren<QLabel *>())
        lines.append(label->text());
    QVERIFY2(lines.contains(QStringLiteral("WhatsApp to 0244123456")), qPrintable(lines.join('|')));
}

void TestReceiptPage::whatsAppThatCannotOpenKeepsTheDialog()
{
    Receipt receipt;
    // Set before anything is clicked, so the page's one attempt to open a link fails.
    receipt.links->nothingOpens = true;
    QTRY_VERIFY_WITH_TIMEOUT(!receipt.text().isEmpty(), kWait);
    QTest::mouseClick(receipt.client->find<QPushButton>(QStringLiteral("sendToCustomer")),
                      Qt::LeftButton);
    SendReceiptDialog *dialog = receipt.page()->sendDialog();
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!receipt.client->notices.visible().isEmpty(), kWait);
    QCOMPARE(receipt.client->notices.visible().constLast().text,
             QStringLiteral("WhatsApp could not be opened on this computer. Send the receipt by "
                            "text message or email instead."));
    // The dialog stays open after the failure, so the user can choose another channel without
    // starting again.
    QVERIFY(dialog->isOpen());
}

// The customer has no e-mail address: the failure shows under the field and in the list of sends;
// an address typed by hand then gets the receipt.
void TestReceiptPage::emailFailureStaysInTheDialog()
{
    // The customer was added with a phone number only, so an empty email field has nothing to fall
    // back on.
    Receipt receipt;
    QTRY_VERIFY_WITH_TIMEOUT(!receipt.text().isEmpty(), kWait);
    QTest::mouseClick(receipt.client->find<QPushButton>(QStringLiteral("sendToCustomer")),
                      Qt::LeftButton);
    SendReceiptDialog *dialog = receipt.page()->sendDialog();
    QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("email")), Qt::LeftButton);
    QCOMPARE(dialog->recipientField()->label(), QStringLiteral("Email address"));
    QCOMPARE(dialog->recipientField()->message(),
             QStringLiteral(
                 "Leave empty to use the address on the customer's record, if there is one."));
    QCOMPARE(dialog->sendButton()->text(), QStringLiteral("Send"));

    // Sending with the field empty puts the server's refusal under the field, keeps the dialog
    // open and opens no link.
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->recipientField()->error().isEmpty(), kWait);
    QVERIFY(dialog->isOpen());
    QCOMPARE(dialog->recipientField()->error(),
             QStringLiteral(
                 "The customer has no e-mail address on record. Enter the address to send to."));
    QVERIFY(receipt.links->urls.isEmpty());

    QTest::keyClicks(dialog->recipientEdit(), QStringLiteral("akosua@example.com"));
    QTest::mouseClick(dialog->sendButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isOpen(), kWait);
    QCOMPARE(receipt.client->notices.visible().constLast().text,
             QStringLiteral("Receipt sent to akosua@example.com"));
    // After a successful send the typed address is cleared, so the next time the dialog opens it
    // starts empty.
    QCOMPARE(dialog->recipientEdit()->text(), QString());

    QStringList lines;
    // The labels are read again on each poll, since the list is rebuilt as sends arrive. lines
    // keeps the last read for the next check, which finds the earlier failed attempt in the same
    // list.
    QTRY_VERIFY_WITH_TIMEOUT(
        (lines =
             [&] {
                 QStringList texts;
                 for (const QLabel *label :
                      receipt.client->find<QWidget>(QStringLiteral("receiptSends"))
                          ->findChildren<QLabel *>())
                     texts.append(label->text());
                 return texts;
             }())
            .contains(QStringLiteral("Email to akosua@example.com")),
        kWait);
    QVERIFY(lines.contains(QStringLiteral(
        "The customer has no e-mail address on record. Enter the address to send to.")));
}

void TestReceiptPage::voidedReceiptIsMarkedAndNotSent()
{
    Receipt receipt;
    // Voiding needs the admin's token, not the staff's that recorded the purchase.
    const LiveReply voided
        = receipt.company.post(QStringLiteral("/purchases/%1/void").arg(receipt.id),
                               {{"reason", "Weighed twice by mistake"}},
                               receipt.company.admin().accessToken);
    QVERIFY(voided.status == 200 || voided.status == 204);
    // Refreshing the client's cache makes the open page pick up the void. Without it, the banner
    // would not appear within the wait.
    receipt.client->cache.refreshAll();
    QTRY_VERIFY_WITH_TIMEOUT(
        receipt.text().contains(QStringLiteral("VOIDED — Weighed twice by mistake")), kWait);
    QVERIFY(receipt.client->find<QPushButton>(QStringLiteral("sendToCustomer"))->isHidden());
}

QTEST_MAIN(TestReceiptPage)
#include "tst_receiptpage.moc"
