/*
 * Tests the receipt document: which layout a page size selects, and which rows a printed receipt
 * carries in which order. Purchases are built in code and printed to PDF files in a temporary
 * folder through printReceipt. The pdftotext tool reads them back, and the lines are compared
 * after whitespace and ligatures are folded. Other cases build the document with receiptDocument
 * and inspect its HTML or plain text directly. If pdftotext cannot run, printedText yields an
 * empty string, and the checks that print fail instead of passing silently.
 */
#include "trade/receiptdocument.h"

#include "core/formats.h"

#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using namespace tamrik;
using namespace Qt::StringLiterals;

namespace {

// A refined purchase with every field of the assay working set, part paid by mobile money. Weights
// are in milligrams and money in pesewas, so 25'400 prints as 25.40 g and 1'500'000 as GH₵
// 15,000.00. The amount of 4,704,500 less 2,000,000 paid leaves the balance of 2,704,500, printed
// as GH₵ 27,045.00. The price factor 22.06 / 23 ≈ 0.959 prints as 0.96.
Purchase refinedPurchase()
{
    Purchase p;
    p.id = 41;
    p.reference = u"ab12cd34e"_s;
    p.date = u"2026-03-05"_s;
    p.partyName = u"Ama Boateng"_s;
    p.partyCode = u"c0000007x"_s;
    p.partyPhone = u"0241234567"_s;
    p.form = u"refined"_s;
    p.topMg = 25'400;
    p.bottomMg = 1'400;
    p.weightMg = 25'400;
    p.density = 18.14;
    p.karat = 22.22;
    p.karatUsed = 22.06;
    p.priceFactor = 22.06 / 23;
    p.pounds = 3.27;
    p.stockKarat = 22;
    p.goldBoardPricePesewas = 1'500'000;
    p.amountPesewas = 4'704'500;
    p.paidPesewas = 2'000'000;
    p.method = u"mobile_money"_s;
    p.customerBalancePesewas = 2'704'500;
    p.notes = u"Two pieces"_s;
    p.createdByName = u"Kofi Mensah"_s;
    p.createdAt = u"2026-03-05T14:07:00Z"_s;
    return p;
}

// Starts from the refined fixture and resets every optional field of the working, so only the
// weight path is left for the document to print. The expected "Gram division (÷ 8) 1.56" matches
// 12.50 ÷ 8 = 1.5625 to two places. The balance of -50,000 pesewas is the case where the customer
// owes GH₵ 500.00.
Purchase unrefinedPurchase()
{
    Purchase p = refinedPurchase();
    p.form = u"unrefined"_s;
    p.topMg.reset();
    p.bottomMg.reset();
    p.density.reset();
    p.karat.reset();
    p.karatUsed.reset();
    p.priceFactor.reset();
    p.pounds.reset();
    p.stockKarat.reset();
    p.weightMg = 12'500;
    p.amountPesewas = 2'343'700;
    p.paidPesewas = 0;
    p.method = u"cash"_s;
    p.customerBalancePesewas = -50'000;
    p.notes.clear();
    return p;
}

// Company name with an empty logo, the second member, so the text heading is printed rather than
// an image.
const ReceiptCompany kCompany{u"Adom Gold Buyers"_s, {}};

// Prints the receipt to a PDF on the given paper and returns its text as pdftotext reads it.
QString printedText(const Purchase &purchase,
                    const ReceiptCompany &company,
                    const QPageSize &paper,
                    const QString &folder)
{
    // High resolution and PDF output let the same printReceipt call that drives a real printer
    // write a file that pdftotext can read.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The page size id is part of the file name, so different standard papers print to different
    // files in the shared folder.
    const QString pdf = folder + u"/receipt-"_s + QString::number(paper.id()) + u".pdf"_s;
    printer.setOutputFileName(pdf);
    // Custom sizes such as the receipt roll get small margins, and standard papers wider ones. The
    // figures are in points, the QPageLayout default unit.
    printer.setPageLayout(QPageLayout(paper,
                                      QPageLayout::Portrait,
                                      paper.id() == QPageSize::Custom ? QMarginsF(3, 3, 3, 3)
                                                                      : QMarginsF(15, 15, 15, 15)));
    printReceipt(purchase, company, printer);

    QProcess pdftotext;
    // -layout keeps each label on the same line as its value, and "-" sends the text to standard
    // output.
    pdftotext.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    // A timeout, a failure to start or a nonzero exit all give an empty string, which the callers
    // see as nothing printed.
    if (!pdftotext.waitForFinished() || pdftotext.exitCode() != 0)
        return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

QPageSize receiptRoll()
{
    // An 80 × 297 mm custom size; its id is Custom, so printedText uses the narrow margins and the
    // layout test expects Narrow.
    return QPageSize(QSizeF(80, 297), QPageSize::Millimeter, u"Receipt 80 mm"_s);
}

// The lines of `text` with runs of spaces collapsed, so label and value read as one line.
QStringList lines(const QString &text)
{
    QStringList out;
    for (const QString &line : text.split(u'\n')) {
        // Compatibility forms undo the ligatures the PDF text carries ("ﬁ" for "fi").
        const QString simple = line.normalized(QString::NormalizationForm_KC).simplified();
        // Blank lines are dropped, so inOrder only ever compares printed rows.
        if (!simple.isEmpty())
            out << simple;
    }
    return out;
}

// Each of `expected` is on a line of its own, in this order.
bool inOrder(const QStringList &printed, const QStringList &expected, QString *missing)
{
    // at only moves forward, so each expected line must appear after the match for the one before
    // it. Any number of other lines may fall in between. Example: {A, C} passes against {A, B, C},
    // while {C, A} fails and reports A.
    qsizetype at = 0;
    for (const QString &want : expected) {
        while (at < printed.size() && printed[at] != want)
            ++at;
        // The search ran off the end, so this line is either missing or came before an earlier
        // expected line.
        if (at == printed.size()) {
            *missing = want;
            return false;
        }
        ++at;
    }
    return true;
}

} // namespace

// QTest runs each private slot in turn, with data-driven slots once per row of their _data
// function.
class TestReceiptDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void layoutByPageWidth_data();
    void layoutByPageWidth();
    void printedRows_data();
    void printedRows();
    void lineRules_data();
    void lineRules();
    void voidBanner();
    void markupPrintedLiterally();
    void logoReplacesMark();
    void weightsInTheCompanysUnit();

private:
    // Folder for the PDFs that every printing test writes; it is removed with the test object.
    QTemporaryDir m_dir;
};

void TestReceiptDocument::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

// Standard sheets in any orientation expect Page, and both roll widths expect Narrow. A6 landscape
// checks that orientation is taken into account with size.
void TestReceiptDocument::layoutByPageWidth_data()
{
    QTest::addColumn<QPageSize>("paper");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::addColumn<ReceiptLayout>("layout");
    QTest::addRow("A4") << QPageSize(QPageSize::A4) << QPageLayout::Portrait << ReceiptLayout::Page;
    QTest::addRow("Letter") << QPageSize(QPageSize::Letter) << QPageLayout::Portrait
                            << ReceiptLayout::Page;
    QTest::addRow("A5") << QPageSize(QPageSize::A5) << QPageLayout::Portrait << ReceiptLayout::Page;
    QTest::addRow("80 mm roll") << receiptRoll() << QPageLayout::Portrait << ReceiptLayout::Narrow;
    QTest::addRow("58 mm roll") << QPageSize(QSizeF(58, 200), QPageSize::Millimeter)
                                << QPageLayout::Portrait << ReceiptLayout::Narrow;
    QTest::addRow("A6 landscape") << QPageSize(QPageSize::A6) << QPageLayout::Landscape
                                  << ReceiptLayout::Page;
}

void TestReceiptDocument::layoutByPageWidth()
{
    QFETCH(QPageSize, paper);
    QFETCH(QPageLayout::Orientation, orientation);
    // Empty margins, so only the paper and its orientation can decide the layout.
    QTEST(receiptLayoutFor(QPageLayout(paper, orientation, {})), "layout");
}

void TestReceiptDocument::printedRows_data()
{
    QTest::addColumn<QPageSize>("paper");
    QTest::addRow("A4") << QPageSize(QPageSize::A4);
    QTest::addRow("80 mm roll") << receiptRoll();
}

// The refined receipt, part paid, printed on both papers: every row of the document, in order.
void TestReceiptDocument::printedRows()
{
    // Runs once for A4 and once for the 80 mm roll, and expects the same rows in the same order on
    // both.
    QFETCH(QPageSize, paper);
    const QStringList printed
        = lines(printedText(refinedPurchase(), kCompany, paper, m_dir.path()));
    QVERIFY2(!printed.isEmpty(), "pdftotext read nothing");
    // Built with the same formatDateTime call, so the expected footer follows whatever form that
    // function produces.
    const QString when = formatDateTime(u"2026-03-05T14:07:00Z"_s);
    // The reference and party code print uppercased and split into groups of four with dashes:
    // "ab12cd34e" becomes "AB12-CD34-E".
    const QStringList expected{
        u"Adom Gold Buyers"_s,
        u"Receipt for gold purchased"_s,
        u"Receipt no. AB12-CD34-E"_s,
        u"Date 5 Mar 2026"_s,
        u"Customer Ama Boateng"_s,
        u"Customer no. C000-0007-X"_s,
        u"Phone 0241234567"_s,
        u"Gold"_s,
        u"Top 25.40 g"_s,
        u"Bottom 1.40 g"_s,
        u"Density 18.14"_s,
        u"Karat 22.22"_s,
        u"Karat used (less 0.7%) 22.06"_s,
        u"Karat division (\u00F7 23) 0.96"_s,
        u"Weight in pounds 3.27"_s,
        u"Into stock 25.40 g \u00B7 22K"_s,
        u"Gold Board price GH\u20B5 15,000.00"_s,
        u"Value of gold GH\u20B5 47,045.00"_s,
        u"Paid for this lot GH\u20B5 20,000.00"_s,
        u"Left on account from this lot GH\u20B5 27,045.00"_s,
        u"Paid today GH\u20B5 20,000.00"_s,
        u"Mobile Money"_s,
        u"Account after this"_s,
        u"Adom Gold Buyers owes GH\u20B5 27,045.00"_s,
        u"For gold supplied and not yet paid for."_s,
        u"Notes"_s,
        u"Two pieces"_s,
        u"Paid by Kofi Mensah \u00B7 "_s + when,
    };
    QString missing;
    // On failure, prints the first missing or misplaced row and then the whole printout for
    // comparison.
    QVERIFY2(inOrder(printed, expected, &missing),
             qPrintable(u"missing or out of order: "_s + missing + u"\n"_s + printed.join(u'\n')));
    // The signature captions and footer are checked by containment, not order, since -layout can
    // put them on a line with other text.
    const QString all = printed.join(u'\n');
    QVERIFY(all.contains(u"Customer signature"_s));
    QVERIFY(all.contains(u"For Adom Gold Buyers"_s));
    QVERIFY(printed.last().endsWith(u"Powered by TAMRIK"_s));
    // With no voidedAt set there is no banner, and since money was paid now the "Taken on account"
    // row does not appear.
    QVERIFY(!all.contains(u"VOIDED"_s));
    QVERIFY(!all.contains(u"Taken on account"_s));
}

void TestReceiptDocument::lineRules_data()
{
    QTest::addColumn<Purchase>("purchase");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");

    // Paid in full, balance zero and no notes, so the settled wording shows and both the
    // carried-over row and the Notes heading drop out.
    Purchase full = refinedPurchase();
    full.paidPesewas = full.amountPesewas;
    full.customerBalancePesewas = 0;
    full.method = u"cash"_s;
    full.notes.clear();
    QTest::addRow("paid in full, settled")
        << full
        << QStringList{u"Paid today GH\u20B5 47,045.00"_s,
                       u"Cash"_s,
                       u"Settled in full"_s,
                       u"All gold supplied has been paid for."_s}
        << QStringList{u"Left on account from this lot"_s, u"Notes"_s};

    QTest::addRow("unrefined, paid later, customer owes")
        << unrefinedPurchase()
        << QStringList{u"Weight 12.50 g"_s,
                       u"Gram division (\u00F7 8) 1.56"_s,
                       u"Into stock 12.50 g \u00B7 Unrefined"_s,
                       u"Paid for this lot GH\u20B5 0.00"_s,
                       u"Left on account from this lot GH\u20B5 23,437.00"_s,
                       u"Taken on account GH\u20B5 0.00"_s,
                       u"Ama Boateng owes GH\u20B5 500.00"_s,
                       u"Money taken against gold still to be supplied."_s}
        << QStringList{u"Top"_s, u"Bottom"_s, u"Density"_s, u"Karat"_s, u"Paid today"_s};

    // Density is still set here, yet its row is expected to be absent, so that row depends on more
    // than density alone. A missing bottom prints as 0.00 g, a missing stock karat as Unrefined,
    // and an empty phone as a dash.
    Purchase noWorking = refinedPurchase();
    noWorking.bottomMg.reset();
    noWorking.karatUsed.reset();
    noWorking.stockKarat.reset();
    noWorking.partyPhone.clear();
    QTest::addRow("refined without its working")
        << noWorking
        << QStringList{u"Bottom 0.00 g"_s,
                       u"Karat 22.22"_s,
                       u"Into stock 25.40 g \u00B7 Unrefined"_s,
                       u"Phone \u2014"_s}
        << QStringList{u"Density"_s, u"Karat used"_s, u"Karat division"_s, u"Weight in pounds"_s};
}

// Every line in present must be a whole printed line. Absent labels are matched as prefixes, so
// "Karat" in the unrefined row also rules out "Karat used", while "Karat used" does not catch
// "Karat 22.22".
void TestReceiptDocument::lineRules()
{
    QFETCH(Purchase, purchase);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    const QStringList printed
        = lines(printedText(purchase, kCompany, QPageSize(QPageSize::A4), m_dir.path()));
    for (const QString &line : present)
        QVERIFY2(printed.contains(line), qPrintable(line + u" not in\n"_s + printed.join(u'\n')));
    for (const QString &label : absent) {
        for (const QString &line : printed)
            QVERIFY2(!line.startsWith(label), qPrintable(label + u" printed: "_s + line));
    }
}

// The banner must fall between the title and the receipt number on both the page and the roll.
void TestReceiptDocument::voidBanner()
{
    Purchase voided = refinedPurchase();
    voided.voidedAt = u"2026-03-06T09:00:00Z"_s;
    voided.voidReason = u"Wrong customer chosen"_s;
    for (const QPageSize &paper : {QPageSize(QPageSize::A4), receiptRoll()}) {
        const QStringList printed = lines(printedText(voided, kCompany, paper, m_dir.path()));
        QString missing;
        QVERIFY2(inOrder(printed,
                         {u"Receipt for gold purchased"_s,
                          u"VOIDED \u2014 Wrong customer chosen"_s,
                          u"Receipt no. AB12-CD34-E"_s},
                         &missing),
                 qPrintable(missing + u"\n"_s + printed.join(u'\n')));
    }
}

// Names and notes are data: markup in them is printed as typed, never interpreted, and a
// place marker in one never pulls in another value.
void TestReceiptDocument::markupPrintedLiterally()
{
    Purchase hostile = refinedPurchase();
    hostile.partyName = u"<b>Ama</b> & %9 \"Sons\""_s;
    hostile.notes = u"<img src=x> <table>"_s;
    // A negative balance makes the customer's name appear a second time, in the "owes" line.
    hostile.customerBalancePesewas = -10'000;
    // %1 and %9 would be replaced if the text went through QString::arg. The tags would vanish if
    // it were read as HTML.
    const ReceiptCompany company{u"<i>Adom</i> %1"_s, {}};
    const QString printed
        = lines(printedText(hostile, company, QPageSize(QPageSize::A4), m_dir.path())).join(u'\n');
    QVERIFY2(printed.contains(u"Customer <b>Ama</b> & %9 \"Sons\""_s), qPrintable(printed));
    QVERIFY(printed.contains(u"<b>Ama</b> & %9 \"Sons\" owes GH\u20B5 100.00"_s));
    QVERIFY(printed.contains(u"<img src=x> <table>"_s));
    // The company name opens the printout, and the check that follows finds it again in the
    // signature caption.
    QVERIFY(printed.startsWith(u"<i>Adom</i> %1"_s));
    QVERIFY(printed.contains(u"For <i>Adom</i> %1"_s));
}

void TestReceiptDocument::logoReplacesMark()
{
    // A 10:1 image, wide enough that the width limit, not the height, decides its fitted size.
    QImage logo(1200, 120, QImage::Format_ARGB32);
    logo.fill(Qt::darkBlue);
    const auto withLogo
        = receiptDocument(refinedPurchase(), {u"Adom"_s, logo}, ReceiptLayout::Page);
    const QString html = withLogo->toHtml();
    // The logo is referred to by this resource name inside the document's HTML.
    QVERIFY(html.contains(u"tamrik-receipt:logo"_s));
    // Fitted into 160 × 48 with its proportions: 160 × 16.
    QVERIFY2(html.contains(u"width=\"160\" height=\"16\""_s), qPrintable(html));
    const auto withoutLogo
        = receiptDocument(refinedPurchase(), {u"Adom"_s, {}}, ReceiptLayout::Page);
    QVERIFY(!withoutLogo->toHtml().contains(u"tamrik-receipt:logo"_s));

    // Until the settings are loaded the heading carries the product's name.
    const auto unloaded = receiptDocument(refinedPurchase(), {}, ReceiptLayout::Narrow);
    // The document is read as plain text, with no printer involved.
    const QStringList heading = lines(unloaded->toPlainText());
    QVERIFY(heading.contains(u"TAMRIK"_s));
    QVERIFY(heading.contains(u"For TAMRIK"_s));
}

void TestReceiptDocument::weightsInTheCompanysUnit()
{
    // The third member is the weight unit. 12,500 mg is 12.5 g ÷ 31.1035 g per troy ounce ≈
    // 0.4019, printed as 0.402 oz, and the gram figure must not appear anywhere.
    const ReceiptCompany company{u"Adom Gold Buyers"_s, {}, WeightUnit::TroyOunces};
    const QString text
        = receiptDocument(unrefinedPurchase(), company, ReceiptLayout::Page)->toPlainText();
    QVERIFY2(text.contains(u"0.402 oz"_s), qPrintable(text));
    QVERIFY(!text.contains(u"12.50 g"_s));
}

QTEST_MAIN(TestReceiptDocument)
#include "tst_receiptdocument.moc"
