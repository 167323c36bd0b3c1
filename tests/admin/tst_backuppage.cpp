/*
 * Drives the backup screen against a live server company. Each test makes a fresh LiveCompany and
 * seeds it through SQL or the API. It then opens /backup as the administrator through Screen and
 * waits with QTRY, up to kWait, for the page to show its content. The tests act through the page's
 * buttons and dialogs and check the cards, the copies table, the pager and the notices. For
 * restores they also check which customers the server holds afterwards. Screen gathers the
 * reaching into BackupPage's widgets, so each test reads as what a person sees.
 */
#include "admin/backuppage.h"

#include "admin/adminroutes.h"
#include "core/formats.h"
#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/lists/pager.h"
#include "core/lists/querystate.h"
#include "core/lists/tablecells.h"
#include "core/ui/confirmdialog.h"
#include "core/ui/statcard.h"
#include "tests/support/accessiblenames.h"
#include "tests/support/liveserver.h"
#include "tests/support/savedialog.h"
#include "tests/support/standinroutes.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// Twenty seconds in milliseconds: the longest each QTRY check waits for the server before the test
// fails.
constexpr int kWait = 20000;

RouteTable adminRoutes()
{
    RouteTable routes;
    tamrik::test::registerStandInRoutes(routes);
    registerAdminRoutes(routes);
    return routes;
}

// One row for backup_copies; an empty sizeBytes is stored as SQL NULL.
struct Copy
{
    const char *kind;
    const char *status;
    std::optional<qint64> sizeBytes;
};

// Copies of the company's books as the server records them, oldest first.
void addCopies(LiveCompany &company, const QList<Copy> &copies)
{
    // Starts one day (86,400,000 ms) back and places each copy 1000 ms after the one before. The
    // list's order thus becomes the started_at order, and the last copy given is the newest.
    qint64 at = QDateTime::currentMSecsSinceEpoch() - 86'400'000;
    for (const Copy &copy : copies) {
        // The INSERT ... SELECT takes company_id from the user row whose email matches the
        // administrator's identifier. The copies therefore belong to the company the screen signs
        // into.
        company.execSql(u"INSERT INTO backup_copies (company_id, started_at, kind, reason, "
                        u"status, size_bytes) SELECT company_id, ?, ?, 'asked', ?, ? FROM users "
                        u"WHERE email = ?"_s,
                        {at += 1000,
                         QString::fromLatin1(copy.kind),
                         QString::fromLatin1(copy.status),
                         copy.sizeBytes ? QVariant(*copy.sizeBytes) : QVariant(),
                         company.admin().identifier});
    }
}

// Reads up to 100 parties as the administrator and sorts their names, so comparisons do not depend
// on the server's order.
QStringList customersOnServer(LiveCompany &company)
{
    QStringList names;
    const QJsonArray items = company.get(u"/parties?pageSize=100"_s, company.admin().accessToken)
                                 .object()
                                 .value("items"_L1)
                                 .toArray();
    for (const QJsonValue &item : items)
        names << item.toObject().value("name"_L1).toString();
    names.sort();
    return names;
}

// Either 200 or 201 counts as created; any other status is printed. QVERIFY2 returns only from
// this helper, but the failure is still recorded against the running test.
void addCustomer(LiveCompany &company, const QString &name, const QString &phone)
{
    const int status
        = company
              .post(u"/parties"_s, {{"name", name}, {"phone", phone}}, company.admin().accessToken)
              .status;
    QVERIFY2(status == 200 || status == 201, qPrintable(QString::number(status)));
}

// qFatal ends the whole run, since a test file that could not be written leaves nothing to test.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("could not write a test file");
    return file.fileName();
}

// The backup screen signed in as the administrator.
struct Screen
{
    // Signs in and opens /backup at once. Tests must still wait for loaded(), because the data
    // arrives later.
    explicit Screen(LiveCompany &company)
        : client(company, LiveClient::As::Admin, adminRoutes())
    {
        client.open(u"/backup"_s);
    }

    BackupPage *page() const { return qobject_cast<BackupPage *>(client.page()); }
    // Content being shown is not enough: the copies panel must also exist before table() may be
    // used.
    bool loaded() const
    {
        return page() && page()->state()->shown() == QueryState::Shown::Content
               && page()->copiesPanel();
    }
    // Valid only once loaded() is true, since it dereferences the panel.
    DataTable *table() const { return page()->copiesPanel()->table(); }
    // Display text of the table's model. In the tests, column 0 is the start time, 1 the type, 2
    // carries the status badge and 3 the size.
    QString cell(int row, int column) const
    {
        return table()->model()->index(row, column).data().toString();
    }
    bool noticeShown(const QString &text) const { return client.noticeTexts().contains(text); }

    // Chooses a file in the restore chooser as a person would.
    void chooseFile(const QString &path) const
    {
        // The restore button is what opens the chooser.
        QTest::mouseClick(page()->restoreButton(), Qt::LeftButton);
        auto *chooser = client.view.window()->findChild<QFileDialog *>(u"backupChooser"_s);
        // In a void member QVERIFY only returns early, leaving the test marked failed when no
        // chooser named backupChooser appeared.
        QVERIFY(chooser);
        chooser->selectFile(path);
        // The cast reaches QDialog's public accept, and the virtual call still runs the chooser's
        // own accept.
        static_cast<QDialog *>(chooser)->accept(); // as the chooser's Open button does
    }

    // Joins the text of every label in the restore dialog, so contains() can find a sentence
    // wherever it sits.
    QString dialogText() const
    {
        QStringList texts;
        for (const QLabel *label : page()->restoreDialog()->findChildren<QLabel *>())
            texts << label->text();
        return texts.join(u'\n');
    }

    LiveClient client;
};

} // namespace

class TestBackupPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noCopiesYet();
    void sizesInKilobytes();
    void twentySixCopiesMakeTwoPages();
    void saveACopyNow();
    void exportThenRestore();
    void titleWithoutExportedAt();
    void failedRestoreStaysOpen();
    void controlsAreNamedAsShown();
};

// With no copies, both cards show their empty wording. The nightly value label is found by its
// text so its tone property can be checked.
void TestBackupPage::noCopiesYet()
{
    LiveCompany company;
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    QCOMPARE(screen.page()->nightlyCard()->value(), u"Not yet"_s);
    QLabel *nightlyValue = nullptr;
    for (QLabel *label : screen.page()->nightlyCard()->findChildren<QLabel *>()) {
        if (label->text() == u"Not yet"_s)
            nightlyValue = label;
    }
    QVERIFY(nightlyValue);
    QCOMPARE(nightlyValue->property("tone").toString(), u"warning"_s);
    QCOMPARE(screen.page()->lastCopyCard()->value(), u"None yet"_s);
    QVERIFY(screen.table()->showsEmptyState());
    QCOMPARE(screen.table()->emptyText(), u"No copies saved yet."_s);
}

// Three copies are inserted oldest first and the table lists them newest first. Row 0 is therefore
// the failed server copy with no size (a dash and a danger badge), row 1 the 500-byte download (0
// KB), and row 2 the 1536-byte copy (1.5 KB, rounded to 2 KB).
void TestBackupPage::sizesInKilobytes()
{
    LiveCompany company;
    addCopies(company,
              {{"cloud", "success", 1536}, {"download", "success", 500}, {"cloud", "failed", {}}});
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded() && screen.page()->copiesShown().size() == 3, kWait);
    // Newest first.
    QCOMPARE(screen.cell(0, 1), u"Saved on server"_s);
    QCOMPARE(screen.cell(0, 3), u"\u2014"_s);
    QCOMPARE(screen.table()->model()->index(0, 2).data(CellBadgeRole).value<CellBadge>().tone,
             Tone::Danger);
    QCOMPARE(screen.cell(1, 1), u"Downloaded"_s);
    QCOMPARE(screen.cell(1, 3), u"0 KB"_s);
    QCOMPARE(screen.cell(2, 3), u"2 KB"_s);
    QCOMPARE(screen.cell(2, 0), formatDateTime(screen.page()->copiesShown().at(2).startedAt));
}

// At 25 copies per page, 26 copies give two pages. After Next, the second page holds the one
// remaining copy, checked straight after the click without waiting.
void TestBackupPage::twentySixCopiesMakeTwoPages()
{
    LiveCompany company;
    addCopies(company, QList<Copy>(26, Copy{"cloud", "success", 2048}));
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded() && !screen.page()->copiesShown().isEmpty(), kWait);
    QCOMPARE(screen.page()->copiesShown().size(), 25);
    Pager *pager = screen.page()->copiesPanel()->pager();
    QVERIFY(pager->isVisibleTo(screen.page()));
    QCOMPARE(pager->pageCount(), 2);
    // The Next button is found by its visible text among the pager's buttons.
    QPushButton *next = nullptr;
    for (QPushButton *button : pager->findChildren<QPushButton *>()) {
        if (button->text() == u"Next"_s)
            next = button;
    }
    QVERIFY(next);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(screen.page()->copiesShown().size(), 1);
    QCOMPARE(pager->page(), 2);
}

void TestBackupPage::saveACopyNow()
{
    LiveCompany company;
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    QPushButton *save = screen.page()->saveButton();
    // Straight after the click, before the server answers, the button must read Saving… and be
    // disabled.
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(save->text(), u"Saving\u2026"_s);
    QVERIFY(!save->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(screen.noticeShown(u"Copy saved on the server"_s), kWait);
    // The history reloads after the save, now holding one server copy, and the button returns to
    // its resting text.
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded() && screen.page()->copiesShown().size() == 1, kWait);
    QCOMPARE(screen.cell(0, 1), u"Saved on server"_s);
    QVERIFY(screen.page()->lastCopyCard()->value() != u"None yet"_s);
    QCOMPARE(screen.page()->saveButton()->text(), u"Save a copy now"_s);
    QVERIFY(screen.page()->saveButton()->isEnabled());
}

// Exports the books with one customer, adds a second, then restores the file. The second customer
// must be gone, because the restore replaces what was recorded since the export.
void TestBackupPage::exportThenRestore()
{
    LiveCompany company;
    addCustomer(company, u"Kept Customer"_s, u"0244000001"_s);
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"books.json"_s);
    QString proposed;
    // answerSaveDialog answers the next save dialog with path and stores the name the page
    // proposed in proposed. That name's file part is checked for the backup prefix and echoed in
    // the notice.
    answerSaveDialog(path, &proposed);
    QTest::mouseClick(screen.page()->downloadButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), kWait);
    const QString filename = QFileInfo(proposed).fileName();
    QVERIFY2(filename.startsWith(u"tamrik-backup-"_s), qPrintable(proposed));
    QTRY_VERIFY_WITH_TIMEOUT(screen.noticeShown(u"Saved "_s + filename), kWait);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QJsonObject file = QJsonDocument::fromJson(saved.readAll()).object();
    // exportedAt from the saved file later feeds both the dialog title and the restored notice.
    QVERIFY(file.contains("exportedAt"_L1));
    // The download is in the history.
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded() && screen.page()->copiesShown().size() == 1, kWait);
    QCOMPARE(screen.cell(0, 1), u"Downloaded"_s);

    addCustomer(company, u"Added Later"_s, u"0244000002"_s);
    QCOMPARE(customersOnServer(company), (QStringList{u"Added Later"_s, u"Kept Customer"_s}));

    // Chosen once and closed: nothing is sent. Chosen again: the confirmation opens again.
    screen.chooseFile(path);
    QTRY_VERIFY_WITH_TIMEOUT(screen.page()->restoreDialog(), kWait);
    screen.page()->restoreDialog()->reject();
    QVERIFY(!screen.page()->restoreDialog());
    // Rejecting sent nothing: both customers remain on the server.
    QCOMPARE(customersOnServer(company).size(), 2);
    screen.chooseFile(path);
    QTRY_VERIFY_WITH_TIMEOUT(screen.page()->restoreDialog(), kWait);
    ConfirmDialog *confirm = screen.page()->restoreDialog();
    QCOMPARE(confirm->title(),
             u"Restore the books from "_s + formatDateTime(file.value("exportedAt"_L1).toString())
                 + u"?"_s);
    // The body names the company the file belongs to, read from the file itself.
    QVERIFY2(screen.dialogText().contains(u"This file is Live Gold Ltd's. Everything recorded"_s),
             qPrintable(screen.dialogText()));
    QCOMPARE(confirm->confirmButton()->text(), u"Restore"_s);

    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    // While the server restores, the confirm button reads Working….
    QCOMPARE(confirm->confirmButton()->text(), u"Working\u2026"_s);
    QTRY_VERIFY_WITH_TIMEOUT(
        screen.noticeShown(u"Books restored from "_s
                           + formatDateTime(file.value("exportedAt"_L1).toString())
                           + u". What was there before is saved under Saved copies."_s),
        kWait);
    // On success the dialog closes and only the customer from before the export remains.
    QVERIFY(!screen.page()->restoreDialog());
    QCOMPARE(customersOnServer(company), QStringList{u"Kept Customer"_s});
}

// A file with a company name but no exportedAt gets the generic title, while the body still names
// the company.
void TestBackupPage::titleWithoutExportedAt()
{
    LiveCompany company;
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    QTemporaryDir dir;
    screen.chooseFile(
        writeFile(dir, u"named.json"_s, R"({"data": {"companies": [{"name": "Tarkwa Gold"}]}})"));
    QTRY_VERIFY_WITH_TIMEOUT(screen.page()->restoreDialog(), kWait);
    QCOMPARE(screen.page()->restoreDialog()->title(), u"Restore the books from this file?"_s);
    QVERIFY(screen.dialogText().contains(u"This file is Tarkwa Gold's. "_s));
}

// A file that is not JSON still gets a confirmation. When the server refuses it, the notice says
// so and the same dialog object stays open with its button back to an enabled Restore. The
// server's customers are unchanged.
void TestBackupPage::failedRestoreStaysOpen()
{
    LiveCompany company;
    addCustomer(company, u"Kept Customer"_s, u"0244000001"_s);
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    QTemporaryDir dir;
    screen.chooseFile(writeFile(dir, u"notes.json"_s, "these are not the books"));
    QTRY_VERIFY_WITH_TIMEOUT(screen.page()->restoreDialog(), kWait);
    ConfirmDialog *confirm = screen.page()->restoreDialog();
    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        screen.noticeShown(u"This file is not a TAMRIK backup, so nothing was restored."_s), kWait);
    QCOMPARE(screen.page()->restoreDialog(), confirm);
    QTRY_COMPARE_WITH_TIMEOUT(confirm->confirmButton()->text(), u"Restore"_s, kWait);
    QVERIFY(confirm->confirmButton()->isEnabled());
    QCOMPARE(customersOnServer(company), QStringList{u"Kept Customer"_s});
}

// checkNames gathers the accessible names on the page and any it reports as wrong. None may be
// wrong, and the three action buttons must be named by their visible text.
void TestBackupPage::controlsAreNamedAsShown()
{
    LiveCompany company;
    Screen screen(company);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    const NameCheck page = checkNames(screen.page());
    QVERIFY2(page.wrong.isEmpty(), qPrintable(page.wrong.join(u'\n')));
    for (const QString &name : {u"Save a copy now"_s, u"Download a copy"_s, u"Restore from file"_s})
        QVERIFY2(page.names.contains(name), qPrintable(page.names.join(u'|')));
}

QTEST_MAIN(TestBackupPage)
#include "tst_backuppage.moc"
