/*
 * Tests the text rules behind the backup screen without any widget: copy sizes and types as the
 * table shows them, the restore confirmation built from a file's contents, and the notice after a
 * restore. The confirmation rows cover a full file, a missing or non-text exportedAt, a first
 * company without a name, and text that is not JSON.
 */
#include "admin/backuprules.h"

#include <QTest>

// Lets QTest columns and QFETCH carry std::optional<qint64>, which the sizes rows use for a copy
// with no size.
Q_DECLARE_METATYPE(std::optional<qint64>)

using namespace tamrik;
using namespace Qt::StringLiterals;

namespace {

// The fixed tail of every confirmation text; when the file names a company, that sentence comes
// before it.
const QString kReplaceText
    = u"Everything recorded since the file was made is replaced by what is in it. A copy of the "
      u"books as they are now is saved on the server first, so this can be undone by restoring "
      u"that copy. People, computers and the activity log are not changed."_s;

} // namespace

class TestBackupRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sizes_data();
    void sizes();
    void types();
    void confirmation_data();
    void confirmation();
    void restoredNotice();
};

// Bytes over 1024, rounded to the nearest kilobyte with halves going up: 500 gives 0.49 (0 KB),
// 512 gives 0.5 (1 KB), 1536 gives 1.5 (2 KB), and 5,000,000 gives 4882.8 (4,883 KB, with a
// thousands separator).
void TestBackupRules::sizes_data()
{
    QTest::addColumn<std::optional<qint64>>("bytes");
    QTest::addColumn<QString>("text");
    QTest::addRow("no size") << std::optional<qint64>() << u"\u2014"_s;
    QTest::addRow("500 bytes") << std::optional<qint64>(500) << u"0 KB"_s;
    QTest::addRow("512 bytes round up") << std::optional<qint64>(512) << u"1 KB"_s;
    QTest::addRow("1536 bytes") << std::optional<qint64>(1536) << u"2 KB"_s;
    QTest::addRow("thousands grouped") << std::optional<qint64>(5'000'000) << u"4,883 KB"_s;
}

void TestBackupRules::sizes()
{
    QFETCH(std::optional<qint64>, bytes);
    QFETCH(QString, text);
    QCOMPARE(copySizeText(bytes), text);
}

void TestBackupRules::types()
{
    QCOMPARE(copyTypeText(u"cloud"_s), u"Saved on server"_s);
    QCOMPARE(copyTypeText(u"download"_s), u"Downloaded"_s);
    // An empty kind also reads as Downloaded.
    QCOMPARE(copyTypeText(QString()), u"Downloaded"_s);
}

// Only the first company's name is used. The title needs exportedAt as text, and otherwise falls
// back to the generic wording.
void TestBackupRules::confirmation_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::addRow("date and company") << uR"({"exportedAt": "2026-03-05T14:07:00Z",
                "data": {"companies": [{"name": "Obuasi Gold Ltd"}, {"name": "Other"}]}})"_s
                                      << u"Restore the books from 5 Mar 2026, 14:07?"_s
                                      << u"This file is Obuasi Gold Ltd's. "_s + kReplaceText;
    QTest::addRow("no exportedAt") << uR"({"data": {"companies": [{"name": "Obuasi Gold Ltd"}]}})"_s
                                   << u"Restore the books from this file?"_s
                                   << u"This file is Obuasi Gold Ltd's. "_s + kReplaceText;
    QTest::addRow("exportedAt not text") << uR"({"exportedAt": 12, "data": {"companies": []}})"_s
                                         << u"Restore the books from this file?"_s << kReplaceText;
    QTest::addRow("first company without a name")
        << uR"({"exportedAt": "2026-03-05T14:07:00Z", "data": {"companies": [{"id": 1}]}})"_s
        << u"Restore the books from 5 Mar 2026, 14:07?"_s << kReplaceText;
    QTest::addRow("not JSON") << u"this is not a backup"_s << u"Restore the books from this file?"_s
                              << kReplaceText;
}

void TestBackupRules::confirmation()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QFETCH(QString, text);
    // The file is parsed once, and both the title and the text come from the same details.
    const BackupFileDetails details = backupFileDetails(file);
    QCOMPARE(restoreTitle(details), title);
    QCOMPARE(restoreText(details), text);
}

void TestBackupRules::restoredNotice()
{
    // The moment given is formatted into the notice, followed by where the earlier books were
    // saved.
    QCOMPARE(tamrik::restoredNotice(u"2026-03-05T14:07:00Z"_s),
             u"Books restored from 5 Mar 2026, 14:07. What was there before is saved under Saved "
             u"copies."_s);
}

QTEST_GUILESS_MAIN(TestBackupRules)
#include "tst_backuprules.moc"
