/*
 * Checks how export rows are printed as a table. tableDocument builds a text document with the
 * business name, title, print time, a row count and a table whose first row is the header.
 * setUpTablePage prepares the printer's page, and printDocument renders the document to it.
 * printedText prints to a PDF in a temporary directory and reads the text back with pdftotext, so
 * the checks see what a reader of the page would see. Other checks inspect the QTextDocument
 * directly for cell alignment and header rows, and initTestCase fails the run when pdftotext is
 * not installed.
 */
#include "core/export/csv.h"
#include "core/export/printtable.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

using namespace tamrik;

namespace {

// A fixed print time, so the printed line "Printed 5 Mar 2026, 14:07" can be matched exactly.
const QDateTime kPrintedAt(QDate(2026, 3, 5), QTime(14, 7));

// Builds a header row and then count purchase rows. Row i gets the distinct name "Customer number
// i", so each row can be found once in the printed text.
ExportRows purchases(int count)
{
    ExportRows rows = {{QStringLiteral("Date"),
                        QStringLiteral("Customer"),
                        QStringLiteral("Karat"),
                        QStringLiteral("Amount (GHS)")}};
    for (int i = 1; i <= count; ++i)
        rows.append({QStringLiteral("2026-03-05"),
                     QStringLiteral("Customer number %1").arg(i),
                     qint64(22),
                     csvMoney(i * 1000)});
    return rows;
}

// Prints to PDF and reads the text back, page by page when asked.
QString printedText(const QString &title,
                    const QString &businessName,
                    const ExportRows &rows,
                    int page = 0,
                    int *pageCount = nullptr)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("table.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    setUpTablePage(printer);
    const auto document = tableDocument(title, businessName, rows, kPrintedAt);
    // The page count is filled in before printing, so the caller gets it even when printing fails
    // and the text comes back empty.
    if (pageCount)
        *pageCount = document->pageCount();
    if (!printDocument(*document, printer))
        return {};
    // -layout keeps each table row on its own line. -f and -l with the same number limit the
    // output to that one page, and the trailing - sends the text to standard output.
    QStringList arguments = {QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    arguments << pdf << QStringLiteral("-");
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"), arguments);
    // Waits up to 30 seconds. If the reader does not finish, the text is empty, which then fails
    // the caller's contains checks.
    if (!reader.waitForFinished(30000))
        return {};
    return QString::fromUtf8(reader.readAllStandardOutput());
}

// Returns the last table among the root frame's direct child frames, which is the rows table.
// Returns null when the document has no table.
QTextTable *rowsTable(QTextDocument &document)
{
    QTextTable *last = nullptr;
    for (QTextFrame *frame : document.rootFrame()->childFrames())
        if (auto *table = qobject_cast<QTextTable *>(frame))
            last = table;
    return last;
}

// Reads the alignment of the first block in a cell. The vertical flags are masked off, so the
// result compares equal to AlignLeft or AlignRight alone.
Qt::Alignment alignmentAt(QTextTable *table, int row, int column)
{
    return table->cellAt(row, column).firstCursorPosition().blockFormat().alignment()
           & Qt::AlignHorizontal_Mask;
}

} // namespace

class TestPrintTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void headerAndNoRows();
    void markupPrintedLiterally();
    void headerRepeatsOnEveryPage();
    void numericColumnsAlignRight();
    void pageIsA4Landscape();
};

void TestPrintTable::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QFAIL("pdftotext (poppler-utils) is needed to read printed tables back");
}

void TestPrintTable::headerAndNoRows()
{
    const QString text
        = printedText(QStringLiteral("Gold purchases"), QStringLiteral("Adom Gold"), purchases(0));
    // The business name is printed in capitals. QVERIFY2 shows the whole printed text if this
    // check fails.
    QVERIFY2(text.contains(QStringLiteral("ADOM GOLD")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Gold purchases")));
    QVERIFY(text.contains(QStringLiteral("Printed 5 Mar 2026, 14:07")));
    QVERIFY(text.contains(QStringLiteral("0 rows")));
    QVERIFY(text.contains(QStringLiteral("Amount (GHS)")));

    // No business name is given here. With one row the count reads "1 row", singular, matched as
    // whole words.
    const QString one = printedText(QStringLiteral("Debtors"), {}, purchases(1));
    QVERIFY2(one.contains(QRegularExpression(QStringLiteral("\\b1 row\\b"))), qPrintable(one));
}

void TestPrintTable::markupPrintedLiterally()
{
    // Tags and entities in the cells and in the title must come out exactly as typed, not rendered
    // as HTML.
    ExportRows rows = {{QStringLiteral("Name"), QStringLiteral("Note")},
                       {QStringLiteral("<b>Ama</b> & Co"), QStringLiteral("<img src=x>&amp;")}};
    const QString text = printedText(QStringLiteral("<i>Customers</i>"), {}, rows);
    QVERIFY2(text.contains(QStringLiteral("<b>Ama</b> & Co")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("<img src=x>&amp;")));
    QVERIFY(text.contains(QStringLiteral("<i>Customers</i>")));
}

void TestPrintTable::headerRepeatsOnEveryPage()
{
    int pages = 0;
    // 90 rows fill at least two pages. The second page must repeat the header words while holding
    // none of the first page's rows.
    const QString all = printedText(QStringLiteral("Gold purchases"), {}, purchases(90), 0, &pages);
    QVERIFY2(pages >= 2, qPrintable(QString::number(pages)));
    const QString second = printedText(QStringLiteral("Gold purchases"), {}, purchases(90), 2);
    QVERIFY(second.contains(QStringLiteral("Amount (GHS)")));
    QVERIFY(second.contains(QStringLiteral("Customer")));
    // The trailing space keeps "Customer number 10" to "19" from matching. In the loop below, \b
    // does the same job, so that number 1 matches exactly once and not inside 10.
    QVERIFY(!second.contains(QStringLiteral("Customer number 1 ")));
    // Every row is printed once, whole.
    for (int i = 1; i <= 90; ++i)
        QCOMPARE(all.count(QRegularExpression(QStringLiteral("Customer number %1\\b").arg(i))), 1);
}

void TestPrintTable::numericColumnsAlignRight()
{
    // Each column is aligned by its data. Amount holds formatted numbers, so its header and cells
    // go right. Mixed holds 12 and n/a, so its header stays left while each cell follows its own
    // value. Empty has no data and stays left. Grams holds one real number and one empty cell, and
    // goes right.
    ExportRows rows = {{QStringLiteral("Name"),
                        QStringLiteral("Amount (GHS)"),
                        QStringLiteral("Mixed"),
                        QStringLiteral("Empty"),
                        QStringLiteral("Grams")},
                       {QStringLiteral("Ama"),
                        QStringLiteral("-1,234.50"),
                        QStringLiteral("12"),
                        ExportCell(),
                        12.5},
                       {QStringLiteral("Kofi"),
                        QStringLiteral(" 7 "),
                        QStringLiteral("n/a"),
                        QString(),
                        ExportCell()}};
    const auto document = tableDocument(QStringLiteral("T"), {}, rows, kPrintedAt);
    QTextTable *table = rowsTable(*document);
    QVERIFY(table);
    QCOMPARE(alignmentAt(table, 0, 0), Qt::AlignLeft);
    QCOMPARE(alignmentAt(table, 0, 1), Qt::AlignRight);
    QCOMPARE(alignmentAt(table, 1, 1), Qt::AlignRight);
    QCOMPARE(alignmentAt(table, 0, 2), Qt::AlignLeft);
    QCOMPARE(alignmentAt(table, 1, 2), Qt::AlignRight);
    QCOMPARE(alignmentAt(table, 2, 2), Qt::AlignLeft);
    QCOMPARE(alignmentAt(table, 0, 3), Qt::AlignLeft); // no data at all
    QCOMPARE(alignmentAt(table, 0, 4), Qt::AlignRight);
    // Exactly one header row is marked in the table format; QTextDocument repeats header rows at
    // the top of each page.
    QCOMPARE(table->format().headerRowCount(), 1);
}

void TestPrintTable::pageIsA4Landscape()
{
    QPrinter printer;
    setUpTablePage(printer);
    const QPageLayout layout = printer.pageLayout();
    QCOMPARE(layout.orientation(), QPageLayout::Landscape);
    QCOMPARE(layout.pageSize().id(), QPageSize::A4);
    // QMarginsF takes left, top, right and bottom, so the margins are 12 mm at the sides and 14 mm
    // at the top and bottom.
    QCOMPARE(layout.margins(QPageLayout::Millimeter), QMarginsF(12, 14, 12, 14));
}

QTEST_MAIN(TestPrintTable)
#include "tst_printtable.moc"
