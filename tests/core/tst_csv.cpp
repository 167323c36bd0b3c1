/*
 * Pins the CSV export rules: quoting of cells, defusing of formula-like text, joining of rows, the
 * byte-order-marked document, money written from pesewas, and titles derived from file names. The
 * cell rows each pass a one-cell table to toCsv, so the output is exactly that cell's text.
 */
#include "core/export/csv.h"
#include "core/export/exporttitle.h"

#include <QTest>

using namespace tamrik;

class TestCsv : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cells_data();
    void cells();
    void rowsJoinedWithoutTrailingLineEnd();
    void headerOnlyExport();
    void documentStartsWithByteOrderMark();
    void money_data();
    void money();
    void title_data();
    void title();
};

// A cell is quoted when it holds a comma, a quote or a line break, and inner quotes are doubled.
// Numeric cells are written bare, in shortest decimal form, and a missing cell is empty.
void TestCsv::cells_data()
{
    QTest::addColumn<ExportCell>("cell");
    QTest::addColumn<QString>("expected");

    QTest::addRow("missing") << ExportCell() << QString();
    QTest::addRow("plain text") << ExportCell(QStringLiteral("Ama Mensah")) << "Ama Mensah";
    QTest::addRow("quote and comma")
        << ExportCell(QStringLiteral("He said \"hi\", twice")) << "\"He said \"\"hi\"\", twice\"";
    QTest::addRow("grouped amount quoted for its comma")
        << ExportCell(QStringLiteral("1,234.50")) << "\"1,234.50\"";
    QTest::addRow("line feed") << ExportCell(QStringLiteral("a\nb")) << "\"a\nb\"";
    QTest::addRow("lone quote") << ExportCell(QStringLiteral("5\" bar")) << "\"5\"\" bar\"";
    QTest::addRow("integer") << ExportCell(qint64(-42)) << "-42";
    QTest::addRow("decimal") << ExportCell(22.5) << "22.5";
    QTest::addRow("decimal shortest form") << ExportCell(0.1) << "0.1";
    QTest::addRow("accented name") << ExportCell(QStringLiteral("Kwabena Ɔdɔm")) << "Kwabena Ɔdɔm";
    // Text a spreadsheet would run as a formula is defused; plain numbers are left alone.
    QTest::addRow("formula") << ExportCell(QStringLiteral("=SUM(A1:A9)")) << "'=SUM(A1:A9)";
    QTest::addRow("formula with comma") << ExportCell(QStringLiteral("=HYPERLINK(\"x\",\"y\")"))
                                        << "\"'=HYPERLINK(\"\"x\"\",\"\"y\"\")\"";
    // Text starting with =, +, -, @, tab or carriage return gets a leading single quote, and any
    // quoting wraps the prefixed text. Text that reads as a signed number, such as "+12" or
    // "-1,234.50", is left without the prefix. A phone number with spaces is not a plain number,
    // so it is prefixed.
    QTest::addRow("plus call") << ExportCell(QStringLiteral("+cmd|' /C calc'!A0"))
                               << "'+cmd|' /C calc'!A0";
    QTest::addRow("minus expression") << ExportCell(QStringLiteral("-2+3")) << "'-2+3";
    QTest::addRow("at sign") << ExportCell(QStringLiteral("@SUM(1)")) << "'@SUM(1)";
    QTest::addRow("tab") << ExportCell(QStringLiteral("\t=1")) << "'\t=1";
    QTest::addRow("carriage return") << ExportCell(QStringLiteral("\r=1")) << "\"'\r=1\"";
    QTest::addRow("phone number with plus")
        << ExportCell(QStringLiteral("+233 24 000 0000")) << "'+233 24 000 0000";
    QTest::addRow("negative money text") << ExportCell(csvMoney(-5)) << "-0.05";
    QTest::addRow("negative grouped number")
        << ExportCell(QStringLiteral("-1,234.50")) << "\"-1,234.50\"";
    QTest::addRow("signed plain number") << ExportCell(QStringLiteral("+12")) << "+12";
    QTest::addRow("equals inside") << ExportCell(QStringLiteral("a=b")) << "a=b";
}

void TestCsv::cells()
{
    QFETCH(ExportCell, cell);
    QFETCH(QString, expected);
    QCOMPARE(toCsv({{cell}}), expected);
}

// Rows are joined with CRLF with none after the last row, and an empty cell leaves nothing between
// its commas.
void TestCsv::rowsJoinedWithoutTrailingLineEnd()
{
    const ExportRows rows = {
        {QStringLiteral("Date"), QStringLiteral("Customer"), QStringLiteral("Amount (GHS)")},
        {QStringLiteral("2026-03-05"), ExportCell(), csvMoney(123456)},
        {QStringLiteral("2026-03-06"), QStringLiteral("Yaw, Jr."), csvMoney(0)},
    };
    QCOMPARE(toCsv(rows),
             QStringLiteral("Date,Customer,Amount (GHS)\r\n2026-03-05,,1234.56\r\n"
                            "2026-03-06,\"Yaw, Jr.\",0.00"));
}

void TestCsv::headerOnlyExport()
{
    // A header-only table gives just the header line, and an empty table gives an empty string.
    QCOMPARE(toCsv({{QStringLiteral("Date"), QStringLiteral("Amount (GHS)")}}),
             QStringLiteral("Date,Amount (GHS)"));
    QCOMPARE(toCsv({}), QString());
}

void TestCsv::documentStartsWithByteOrderMark()
{
    const QString document = csvDocument({{QStringLiteral("Name")}, {QStringLiteral("Ɛsi")}});
    // The document starts with U+FEFF, which encodes in UTF-8 as the bytes EF BB BF.
    QCOMPARE(document, QString(QChar(0xFEFF)) + QStringLiteral("Name\r\nƐsi"));
    QVERIFY(document.toUtf8().startsWith("\xEF\xBB\xBF"));
}

void TestCsv::money_data()
{
    QTest::addColumn<qint64>("pesewas");
    QTest::addColumn<QString>("expected");
    // Amounts are pesewas divided by 100, with two decimals and no grouping.
    QTest::addRow("grouping never written") << qint64(123456) << "1234.56";
    QTest::addRow("negative pesewas") << qint64(-5) << "-0.05";
    QTest::addRow("zero") << qint64(0) << "0.00";
    QTest::addRow("whole cedis") << qint64(100000000) << "1000000.00";
    // 9007199254740991 is the largest integer a double holds exactly. The minimum qint64 shows
    // that negating it does not overflow: it gives -92233720368547758.08.
    QTest::addRow("largest exact") << qint64(9007199254740991) << "90071992547409.91";
    QTest::addRow("smallest integer")
        << std::numeric_limits<qint64>::min() << "-92233720368547758.08";
}

void TestCsv::money()
{
    QFETCH(qint64, pesewas);
    QFETCH(QString, expected);
    QCOMPARE(csvMoney(pesewas), expected);
    QVERIFY(!csvMoney(pesewas).contains(u','));
}

void TestCsv::title_data()
{
    // Only a trailing .csv is dropped, in any case. Runs of dashes and underscores become single
    // spaces, the edges are trimmed, and the first letter is upper-cased.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expected");
    QTest::addRow("dashes") << "gold-purchases.csv"
                            << "Gold purchases";
    QTest::addRow("upper-case extension") << "activity-log.CSV"
                                          << "Activity log";
    QTest::addRow("runs of dashes and underscores") << "statement-_-ama__mensah.csv"
                                                    << "Statement ama mensah";
    QTest::addRow("edges trimmed") << "_debtors_.csv"
                                   << "Debtors";
    QTest::addRow("csv only at the end") << "my.csv.backup"
                                         << "My.csv.backup";
}

void TestCsv::title()
{
    QFETCH(QString, fileName);
    QFETCH(QString, expected);
    QCOMPARE(titleFromFileName(fileName), expected);
}

QTEST_GUILESS_MAIN(TestCsv)
#include "tst_csv.moc"
