/*
 * Exercises the server's backup feature end to end: status, running a copy, export, restore, the
 * refusal of malformed or crafted backup documents, bounded keeping of copies, nightly copies and
 * the administrator-only rule. Each test function drives the HTTP endpoints through one shared
 * ServerHarness on the chosen database backend and then checks the database, the copy files under
 * the data directory and the status history. The private helpers record sample books, export a
 * company's document, strip it down to its books, list a company's copy files and post a restore.
 * The harness lives for the whole run, so each test makes its own company to keep its rows apart
 * from earlier tests. The harness clock is moved forward between steps that need distinct times.
 */
#include "server/audit/auditlog.h"
#include "server/backups/backupstore.h"
#include "server/backups/booksdocument.h"
#include "server/store/database.h"
#include "tests/server/runningtotals.h"
#include "tests/server/servertestmain.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QSqlQuery>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

// Data-driven Qt test object; the backend passed in picks whether the harness runs on SQLite or
// the other database.
class TestServerBackups : public QObject
{
    Q_OBJECT

public:
    // Only stores the backend; the harness is not built until initTestCase runs.
    explicit TestServerBackups(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    // One harness serves every test function, so rows and copies made by one test are still there
    // for the next.
    void initTestCase() { m_harness = std::make_unique<ServerHarness>(m_backend); }
    void cleanupTestCase() { m_harness.reset(); }

    void everyCompanyTableIsBooksOrKept();
    void savesACopyOnTheServer();
    void exportHoldsTheBooksWithoutSecrets();
    void restoreBringsTheBooksBackAndKeepsPeopleAndLog();
    // Supplies the rows that refusesWhatIsNotABackup fetches with QFETCH; the same pairing holds
    // for the other _data slot.
    void refusesWhatIsNotABackup_data();
    void refusesWhatIsNotABackup();
    void refusesRecordsTheEndpointsWouldRefuse_data();
    void refusesRecordsTheEndpointsWouldRefuse();
    void keepsABoundedNumberOfCopies();
    void nightlyCopiesEveryCompanyOnce();
    void onlyAdministrators();

private:
    // Dereferences the harness unchecked, so it is only valid between initTestCase and
    // cleanupTestCase.
    ServerHarness &h() { return *m_harness; }
    Database &db() { return h().server().database(); }
    qint64 companyOf(const Account &account);
    void recordBooks(const Account &admin, const QString &tag);
    QJsonObject exported(const Account &admin);
    static QJsonObject books(const QJsonObject &document);
    QStringList copyFiles(const Account &admin);
    Reply restore(const Account &admin, const QJsonObject &document);

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
};

// Reads the account's company straight from the users table; the copy folder name and the direct
// SQL checks are keyed by this id.
qint64 TestServerBackups::companyOf(const Account &account)
{
    return db()
        .scalar(QStringLiteral("SELECT company_id FROM users WHERE id = ?"), {account.id})
        .toLongLong();
}

// A customer with gold bought on credit, an aggregator, two expenses (one voided) and a bank
// movement: rows in several books tables.
void TestServerBackups::recordBooks(const Account &admin, const QString &tag)
{
    // Sets the price setting first, so the purchase further down is recorded on a company whose
    // settings row has a known price.
    QCOMPARE(h().put(QStringLiteral("/settings"),
                     {{"goldBoardPricePesewas", 1'500'000}},
                     admin.accessToken)
                 .status,
             204);
    const Reply customer = h().post(QStringLiteral("/parties"),
                                    {{"name", "Customer " + tag}, {"phone", "0244000000"}},
                                    admin.accessToken);
    QCOMPARE(customer.status, 201);
    QCOMPARE(
        h().post(QStringLiteral("/aggregators"), {{"name", "Aggregator " + tag}}, admin.accessToken)
            .status,
        201);
    // A purchase with nothing paid now leaves the customer owing; a fresh request id is used on
    // each call, because recordBooks runs more than once for the same company.
    QCOMPARE(h().post(QStringLiteral("/purchases"),
                      {{"partyId", customer.object().value("id")},
                       {"date", "2026-05-01"},
                       {"form", "unrefined"},
                       {"weightMg", 8'000},
                       {"method", "cash"},
                       {"payNowPesewas", 0},
                       {"requestId", QUuid::createUuid().toString()}},
                      admin.accessToken)
                 .status,
             201);
    // Uses qFatal rather than QCOMPARE, because QCOMPARE expands to a bare return, which cannot
    // compile in a lambda that returns the new expense id.
    const auto expense = [&](const QString &description, qint64 amount) {
        const Reply reply
            = h().post(QStringLiteral("/expenses"),
                       {{"date", "2026-05-01"},
                        {"category", "rent"},
                        {"description", description},
                        {"amountPesewas", amount},
                        {"method", "bank"},
                        {"requestId", QUuid::createUuid().toString(QUuid::WithoutBraces)}},
                       admin.accessToken);
        if (reply.status != 201)
            qFatal("recording an expense failed: %s", reply.body.constData());
        return reply.object().value("id").toInteger();
    };
    expense("Rent " + tag, 100'000);
    // The second expense is voided just after, so one call leaves two expense rows, one of them
    // voided.
    const qint64 voided = expense("Wrong rent " + tag, 5'000);
    QCOMPARE(h().post(QStringLiteral("/expenses/%1/void").arg(voided),
                      {{"reason", "Typed twice"}},
                      admin.accessToken)
                 .status,
             200);
}

// The reply wraps the backup as a JSON string in "content", so it is parsed a second time. Each
// call is itself a download and adds a "download" line to the company's history, which the history
// counts below allow for.
QJsonObject TestServerBackups::exported(const Account &admin)
{
    const Reply reply = h().get(QStringLiteral("/backups/export"), admin.accessToken);
    if (reply.status != 200)
        qFatal("export failed: %s", reply.body.constData());
    return QJsonDocument::fromJson(reply.object().value("content").toString().toUtf8()).object();
}

// The books part of an export: every table but the reference lists of company and people.
QJsonObject TestServerBackups::books(const QJsonObject &document)
{
    QJsonObject data = document.value("data").toObject();
    data.remove("companies");
    data.remove("users");
    return data;
}

// Lists only .json files in backups/company-<id> under the data directory; a folder that does not
// exist yet gives an empty list.
QStringList TestServerBackups::copyFiles(const Account &admin)
{
    return QDir(QDir(h().dataDir())
                    .filePath(QStringLiteral("backups/company-%1").arg(companyOf(admin))))
        .entryList({QStringLiteral("*.json")}, QDir::Files);
}

// Sends the document as indented JSON text in the "content" field, the same shape the export hands
// out.
Reply TestServerBackups::restore(const Account &admin, const QJsonObject &document)
{
    return h().post(QStringLiteral("/backups/restore"),
                    {{"content", QString::fromUtf8(QJsonDocument(document).toJson())}},
                    admin.accessToken);
}

// Every table with a company_id column must either be written to and read back from a backup or be
// listed here as kept. A new company table that is in neither list fails this test until it is
// classified.
void TestServerBackups::everyCompanyTableIsBooksOrKept()
{
    // Kept on a restore: people, computers and sign-ins, the activity log, the copies' history;
    // and the day totals, which the database itself keeps in step with the books.
    const QStringList kept{"purchase_day_totals",
                           "ledger_day_totals",
                           "party_totals",
                           "stock_totals",
                           "users",
                           "sessions",
                           "access_tokens",
                           "refresh_tokens",
                           "email_codes",
                           "audit_log",
                           "client_errors",
                           "backup_copies"};
    QSqlQuery rows = db().exec(
        h().backend() == Backend::Sqlite
            ? QStringLiteral("SELECT m.name FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                             "WHERE m.type = 'table' AND p.name = 'company_id'")
            : QStringLiteral("SELECT table_name FROM information_schema.columns WHERE "
                             "table_schema = current_schema() AND column_name = 'company_id'"));
    QStringList unclassified;
    int seen = 0;
    while (rows.next()) {
        ++seen;
        const QString table = rows.value(0).toString();
        if (!kept.contains(table) && !BooksDocument::tables().contains(table))
            unclassified << table;
    }
    // Guards against a catalogue query that matches nothing, which would leave the unclassified
    // list empty and pass trivially.
    QVERIFY(seen > 10);
    QVERIFY2(unclassified.isEmpty(), qPrintable(unclassified.join(", ")));
}

void TestServerBackups::savesACopyOnTheServer()
{
    const Account admin = h().newCompany(QStringLiteral("backuprun"));
    const QJsonObject fresh
        = h().get(QStringLiteral("/backups/status"), admin.accessToken).object();
    QVERIFY(fresh.value("lastSuccessAt").isNull());
    QCOMPARE(fresh.value("history").toArray().size(), 0);

    // Moves the clock on so the copy starts later than the company's creation.
    h().clock().advanceMs(1000);
    const Reply run = h().post(QStringLiteral("/backups/run"), {}, admin.accessToken);
    QCOMPARE(run.status, 200);
    const QJsonObject status
        = h().get(QStringLiteral("/backups/status"), admin.accessToken).object();
    const QJsonArray history = status.value("history").toArray();
    QCOMPARE(history.size(), 1);
    const QJsonObject copy = history.first().toObject();
    QCOMPARE(copy.value("kind").toString(), QStringLiteral("cloud"));
    QCOMPARE(copy.value("status").toString(), QStringLiteral("success"));
    QVERIFY(copy.value("sizeBytes").toInteger() > 100);
    // The last success time reported by status is the start time of the one successful copy.
    QCOMPARE(status.value("lastSuccessAt"), copy.value("startedAt"));

    const QDir folder(
        QDir(h().dataDir()).filePath(QStringLiteral("backups/company-%1").arg(companyOf(admin))));
    const QStringList files = folder.entryList({QStringLiteral("*.json")}, QDir::Files);
    QCOMPARE(files.size(), 1);
    QFile file(folder.filePath(files.first()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The size shown in the history is the byte size of the file on disk.
    QCOMPARE(file.size(), copy.value("sizeBytes").toInteger());
    const QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
    // Unlike books(), the saved file still holds the companies table, so the company's own name
    // can be read from it.
    QCOMPARE(saved.value("data")
                 .toObject()
                 .value("companies")
                 .toArray()
                 .first()
                 .toObject()
                 .value("name")
                 .toString(),
             QStringLiteral("backuprun Gold Ltd"));
}

// One staff person plus one recordBooks call give known row counts in the export, and no secret of
// the company may appear in it.
void TestServerBackups::exportHoldsTheBooksWithoutSecrets()
{
    const Account admin = h().newCompany(QStringLiteral("backupexport"));
    // With the administrator this makes two users, which the users count below expects.
    h().addPerson(admin, QStringLiteral("staff"));
    recordBooks(admin, QStringLiteral("E"));
    const Reply reply = h().get(QStringLiteral("/backups/export"), admin.accessToken);
    QCOMPARE(reply.status, 200);
    const QString filename = reply.object().value("filename").toString();
    QVERIFY2(filename.startsWith("tamrik-backup-") && filename.endsWith(".json"),
             qPrintable(filename));
    const QString content = reply.object().value("content").toString();
    const QJsonObject document = QJsonDocument::fromJson(content.toUtf8()).object();
    // The first ten characters of the ISO timestamp are its date, which must match the harness
    // clock's current day.
    QCOMPARE(document.value("exportedAt").toString().left(10), QStringLiteral("2026-05-28"));
    const QJsonObject data = document.value("data").toObject();
    QCOMPARE(data.value("companies").toArray().first().toObject().value("name").toString(),
             QStringLiteral("backupexport Gold Ltd"));
    // The counts follow from one recordBooks call: one customer, two expenses (the voided one
    // stays as a row) and a single settings row.
    QCOMPARE(data.value("parties").toArray().size(), 1);
    QCOMPARE(data.value("expenses").toArray().size(), 2);
    QCOMPARE(data.value("users").toArray().size(), 2);
    QCOMPARE(data.value("ledger_entries").toArray().size(), 3);
    QCOMPARE(data.value("settings").toArray().size(), 1);

    // No password hash, recovery code or token digest of the company is anywhere in the file.
    QSqlQuery secrets = db().exec(
        QStringLiteral("SELECT password_hash, COALESCE(recovery_code_hash, '') FROM users WHERE "
                       "company_id = ? UNION ALL SELECT token_hash, '' FROM access_tokens WHERE "
                       "company_id = ? UNION ALL SELECT token_hash, '' FROM refresh_tokens WHERE "
                       "company_id = ?"),
        {companyOf(admin), companyOf(admin), companyOf(admin)});
    int checked = 0;
    while (secrets.next()) {
        for (int column = 0; column < 2; ++column) {
            const QString secret = secrets.value(column).toString();
            if (secret.isEmpty())
                continue;
            ++checked;
            QVERIFY(!content.contains(secret));
        }
    }
    // Requires at least five non-empty secrets, so the search cannot pass by finding nothing to
    // look for.
    QVERIFY(checked >= 5);
    // Neither word may appear anywhere, which also rules out column names holding these values.
    QVERIFY(!content.contains("password"));
    QVERIFY(!content.contains("token"));

    // The export is the only copy this company has made, and it is listed as a download.
    const QJsonArray history = h().get(QStringLiteral("/backups/status"), admin.accessToken)
                                   .object()
                                   .value("history")
                                   .toArray();
    QCOMPARE(history.size(), 1);
    QCOMPARE(history.first().toObject().value("kind").toString(), QStringLiteral("download"));
}

// Restores an old export over changed books. Books must come back exactly, other companies and
// people must be untouched, and the activity log must grow.
void TestServerBackups::restoreBringsTheBooksBackAndKeepsPeopleAndLog()
{
    const Account admin = h().newCompany(QStringLiteral("backuprestore"));
    // A second company with its own books shows that a restore changes nothing outside the
    // restoring company.
    const Account neighbour = h().newCompany(QStringLiteral("backupneighbour"));
    recordBooks(admin, QStringLiteral("A"));
    recordBooks(neighbour, QStringLiteral("N"));
    const QJsonObject before = exported(admin);
    const QJsonObject neighbourBefore = exported(neighbour);

    // The books change after the export; a person joins.
    h().clock().advanceMs(60'000);
    recordBooks(admin, QStringLiteral("B"));
    // Takes an expense id from the exported document and voids it after the export, so the restore
    // has to undo that void as well.
    const qint64 firstExpense = before.value("data")
                                    .toObject()
                                    .value("expenses")
                                    .toArray()
                                    .first()
                                    .toObject()
                                    .value("id")
                                    .toInteger();
    QCOMPARE(h().post(QStringLiteral("/expenses/%1/void").arg(firstExpense),
                      {{"reason", "Changed my mind"}},
                      admin.accessToken)
                 .status,
             200);
    const Account joined = h().addPerson(admin, QStringLiteral("staff"), QStringLiteral("Esi New"));
    // Makes sure the books really differ before restoring; otherwise the equality check after the
    // restore would prove nothing.
    QVERIFY(books(exported(admin)) != books(before));
    // Counts the log rows before the restore, so the later check can show the restore added rows
    // rather than rewinding the log.
    const qint64 logged = db().scalar(QStringLiteral("SELECT COUNT(*) FROM audit_log WHERE "
                                                     "company_id = ?"),
                                      {companyOf(admin)})
                              .toLongLong();

    const QString content = QString::fromUtf8(QJsonDocument(before).toJson());
    const Reply restored
        = h().post(QStringLiteral("/backups/restore"), {{"content", content}}, admin.accessToken);
    QCOMPARE(restored.status, 200);
    // The reply names the export time of the document it restored.
    QCOMPARE(restored.object().value("restoredFrom").toString(),
             before.value("exportedAt").toString());

    QCOMPARE(books(exported(admin)), books(before));
    QCOMPARE(books(exported(neighbour)), books(neighbourBefore));
    // Each pair compares the totals the database keeps with totals counted again from the restored
    // books; they must agree after the restore.
    const DayTotals purchases = purchaseDayTotals(db());
    QCOMPARE(purchases.kept, purchases.recounted);
    const DayTotals money = ledgerDayTotals(db());
    QCOMPARE(money.kept, money.recounted);
    const DayTotals customers = customerTotals(db());
    QCOMPARE(customers.kept, customers.recounted);
    const DayTotals stock = stockTotals(db());
    QCOMPARE(stock.kept, stock.recounted);
    // People, their sign-ins and the activity log stay; the restore is logged on top.
    QCOMPARE(h().get(QStringLiteral("/expenses"), joined.accessToken).status, 200);
    QCOMPARE(db().scalar(QStringLiteral("SELECT full_name FROM users WHERE id = ?"), {joined.id})
                 .toString(),
             QStringLiteral("Esi New"));
    QVERIFY(db().scalar(QStringLiteral("SELECT COUNT(*) FROM audit_log WHERE company_id = ?"),
                        {companyOf(admin)})
                .toLongLong()
            > logged);
    // Checks the activity log after rows were added on top; the test requires verify() to return a
    // false value here.
    QVERIFY(!h().server().auditLog().verify());
    // The books as they were before the restore are a saved copy.
    const QJsonArray history = h().get(QStringLiteral("/backups/status"), admin.accessToken)
                                   .object()
                                   .value("history")
                                   .toArray();
    // The books as they stood just before the restore were saved as a successful cloud copy.
    QVERIFY(std::any_of(history.begin(), history.end(), [](const QJsonValue &copy) {
        return copy.toObject().value("kind").toString() == QStringLiteral("cloud")
               && copy.toObject().value("status").toString() == QStringLiteral("success");
    }));
    // Restored books take new records as before.
    recordBooks(admin, QStringLiteral("C"));
}

// Each row names a change made to a good export and the exact refusal message expected for it.
void TestServerBackups::refusesWhatIsNotABackup_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("message");
    const QString notBackup
        = QStringLiteral("This file is not a TAMRIK backup, so nothing was restored.");
    QTest::addRow("not JSON") << "text" << notBackup;
    QTest::addRow("some other JSON") << "other_json" << notBackup;
    QTest::addRow("another company's") << "other_company"
                                       << "This backup holds another company's books, so it "
                                          "cannot be restored here.";
    // The extra key is not a column of the table; the message quotes it back verbatim as the
    // column name it could not match.
    QTest::addRow("a column that is not ours")
        << "column"
        << "This backup could not be restored (parties row 1 has no column name = '' WHERE 1=1; "
           "--); the books are unchanged.";
    QTest::addRow("a record of another company's")
        << "foreign"
        << "This backup could not be restored (a row of parties points at another company's "
           "records); the books are unchanged.";
    QTest::addRow("a record that does not fit")
        << "dangling"
        << "This backup could not be restored (its records do not fit these "
           "books); the books are unchanged.";
    // 1e300 is far outside the 64-bit integer range, so the number check refuses it before
    // anything is written.
    QTest::addRow("a number no 64-bit column holds")
        << "huge"
        << "This backup could not be restored (parties row 1, created_at: Enter a whole number.); "
           "the books are unchanged.";
}

// Builds the altered content for one row of the table, posts it as a restore and expects 422 with
// the row's message and unchanged books.
void TestServerBackups::refusesWhatIsNotABackup()
{
    QFETCH(QString, change);
    QFETCH(QString, message);
    const Account admin = h().newCompany(QStringLiteral("backuprefuse"));
    recordBooks(admin, QStringLiteral("R"));
    QJsonObject document = exported(admin);
    QString content = QString::fromUtf8(QJsonDocument(document).toJson());
    QJsonObject data = document.value("data").toObject();
    if (change == QStringLiteral("text")) {
        content = QStringLiteral("Date,Amount\n2026-05-01,12.00\n");
    } else if (change == QStringLiteral("other_json")) {
        content = QStringLiteral("{\"items\": [], \"total\": 0}");
    } else if (change == QStringLiteral("other_company")) {
        // A valid export of a freshly made company is still refused, because it belongs to another
        // company.
        content = QString::fromUtf8(
            QJsonDocument(exported(h().newCompany(QStringLiteral("backupother")))).toJson());
    } else {
        // The remaining changes all edit the first party row of this company's own export.
        QJsonArray parties = data.value("parties").toArray();
        QJsonObject party = parties.first().toObject();
        if (change == QStringLiteral("column"))
            party.insert("name = '' WHERE 1=1; --", "x");
        else if (change == QStringLiteral("foreign"))
            party.insert("created_by", h().newCompany(QStringLiteral("backupforeign")).id);
        else if (change == QStringLiteral("huge"))
            party.insert("created_at", 1e300);
        else
            party.insert("created_by", 999'999'999);
        parties[0] = party;
        data.insert("parties", parties);
        document.insert("data", data);
        content = QString::fromUtf8(QJsonDocument(document).toJson());
    }
    // The books are snapshotted after the altered document is built, so the comparison after the
    // refusal covers exactly the books at restore time.
    const QJsonObject books = TestServerBackups::books(exported(admin));

    const Reply reply
        = h().post(QStringLiteral("/backups/restore"), {{"content", content}}, admin.accessToken);
    QCOMPARE(reply.status, 422);
    QCOMPARE(reply.message(), message);
    QCOMPARE(TestServerBackups::books(exported(admin)), books);
}

namespace {

// Builds a data URL of a solid PNG of the given size; the 4000 by 4000 case uses it for a logo
// that is a real PNG yet too large.
QString pngDataUrl(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::darkYellow);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QStringLiteral("data:image/png;base64,") + QString::fromLatin1(buffer.data().toBase64());
}

} // namespace

void TestServerBackups::refusesRecordsTheEndpointsWouldRefuse_data()
{
    // The changes go into the first row of the table; an empty table means the document itself.
    QTest::addColumn<QString>("table");
    // Registers QJsonObject as a column type so each row can carry several changed fields.
    QTest::addColumn<QJsonObject>("changes");
    QTest::addColumn<QString>("fault");
    const QString wholeNumber = QStringLiteral("Enter a whole number.");
    QTest::addRow("money as text") << "purchases" << QJsonObject{{"value_pesewas", "480000"}}
                                   << "purchases row 1, value_pesewas: " + wholeNumber;
    QTest::addRow("money with a fraction") << "purchases" << QJsonObject{{"value_pesewas", 1.5}}
                                           << "purchases row 1, value_pesewas: " + wholeNumber;
    // 9223372036854775808.0 is 2^63, one past the largest signed 64-bit value, so it cannot be
    // taken as a whole number.
    QTest::addRow("money of 2^63")
        << "purchases" << QJsonObject{{"value_pesewas", 9223372036854775808.0}}
        << "purchases row 1, value_pesewas: " + wholeNumber;
    QTest::addRow("negative purchase value") << "purchases" << QJsonObject{{"value_pesewas", -100}}
                                             << "purchases row 1, value_pesewas: Enter more than 0";
    QTest::addRow("paid more than the gold is worth")
        << "purchases" << QJsonObject{{"paid_pesewas", 999'999'999}}
        << "purchases row 1, paid_pesewas: More than the gold is worth";
    QTest::addRow("unknown purchase form") << "purchases" << QJsonObject{{"form", "dust"}}
                                           << "purchases row 1, form: Choose refined or "
                                              "unrefined gold";
    // The purchase value ranges differ: value_pesewas must be above 0, while delta_pesewas may go
    // negative but not as low as minus 10^12.
    QTest::addRow("a vault of minus 10^12")
        << "ledger_entries" << QJsonObject{{"delta_pesewas", -1e12}}
        << "ledger_entries row 1, delta_pesewas: Enter at least -GH₵ 1,000,000,000.00";
    QTest::addRow("unknown ledger account") << "ledger_entries" << QJsonObject{{"account", "safe"}}
                                            << "ledger_entries row 1, account: Choose a money "
                                               "location";
    // remaining_mg exceeds received_mg by a single milligram, 8001 against 8000, which is enough
    // to be refused.
    QTest::addRow("stock remaining above received")
        << "stock_batches" << QJsonObject{{"received_mg", 8'000}, {"remaining_mg", 8'001}}
        << "stock_batches row 1, remaining_mg: More than the batch received";
    QTest::addRow("a weight of a thousand tonnes")
        << "stock_batches" << QJsonObject{{"received_mg", 1e15}, {"remaining_mg", 1e15}}
        << "stock_batches row 1, received_mg: Enter at most 1,000,000.00 g";
    // An empty table name makes the test put the change on the document itself, here a schema
    // version above what the server reads.
    QTest::addRow("schema version 999")
        << "" << QJsonObject{{"schemaVersion", 999}} << "it comes from a newer server";
    QTest::addRow("weight unit stone") << "settings" << QJsonObject{{"weight_unit", "stone"}}
                                       << "settings row 1, weight_unit: Choose grams or troy "
                                          "ounces";
    QTest::addRow("negative idle time") << "settings" << QJsonObject{{"idle_lock_minutes", -5}}
                                        << "settings row 1, idle_lock_minutes: Use 0 to 240";
    QTest::addRow("negative gold price")
        << "settings" << QJsonObject{{"gold_board_price_pesewas", -1}}
        << "settings row 1, gold_board_price_pesewas: Enter the Gold Board price";
    QTest::addRow("100 000-character business name")
        << "settings" << QJsonObject{{"business_name", QString(100'000, QLatin1Char('G'))}}
        << "settings row 1, business_name: Use at most 120 characters";
    QTest::addRow("logo as a javascript URL")
        << "settings" << QJsonObject{{"logo_data_url", "javascript:alert(1)"}}
        << "settings row 1, logo_data_url: The logo must be a PNG or WebP image.";
    QTest::addRow("logo as an SVG with a script")
        << "settings"
        << QJsonObject{{"logo_data_url",
                        "data:image/svg+xml;base64,"
                            + QString::fromLatin1(
                                QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\">"
                                           "<script>alert(1)</script></svg>")
                                    .toBase64())}}
        << "settings row 1, logo_data_url: The logo must be a PNG or WebP image.";
    QTest::addRow("logo larger than the screen makes")
        << "settings" << QJsonObject{{"logo_data_url", pngDataUrl(QSize(4000, 4000))}}
        << "settings row 1, logo_data_url: That logo is too large. Choose a smaller or simpler "
           "image.";
    QTest::addRow("no value where one is needed")
        << "expenses" << QJsonObject{{"reference", QJsonValue::Null}}
        << "expenses row 1, reference: A value is needed here.";
    QTest::addRow("a date that is no date")
        << "expenses" << QJsonObject{{"expense_date", "2026-02-30"}}
        << "expenses row 1, expense_date: Enter a date as YYYY-MM-DD";
    QTest::addRow("a date with more after it")
        << "expenses" << QJsonObject{{"expense_date", "2026-05-01T00:00:00Z"}}
        << "expenses row 1, expense_date: Enter a date as YYYY-MM-DD";
    QTest::addRow("unknown expense category") << "expenses" << QJsonObject{{"category", "bribes"}}
                                              << "expenses row 1, category: Choose a category";
    // The name " A " is refused as shown by the expected message, even though it is not empty.
    QTest::addRow("aggregator with a one-letter name")
        << "aggregators" << QJsonObject{{"name", " A "}} << "aggregators row 1, name: Enter a name";
    QTest::addRow("customer without a phone") << "parties" << QJsonObject{{"phone", "call me"}}
                                              << "parties row 1, phone: Enter a valid phone number";
}

// A crafted file that the endpoints would never have written is refused before anything is
// copied or changed.
void TestServerBackups::refusesRecordsTheEndpointsWouldRefuse()
{
    QFETCH(QString, table);
    QFETCH(QJsonObject, changes);
    QFETCH(QString, fault);
    const Account admin = h().newCompany(QStringLiteral("backupcraft"));
    recordBooks(admin, QStringLiteral("K"));
    QJsonObject document = exported(admin);
    // Top-level changes replace keys of the document itself; otherwise they are merged into the
    // first row of the named table.
    if (table.isEmpty()) {
        for (auto it = changes.begin(); it != changes.end(); ++it)
            document.insert(it.key(), it.value());
    } else {
        QJsonObject data = document.value("data").toObject();
        QJsonArray rows = data.value(table).toArray();
        // The chosen table must have rows in the export, or the change would have nowhere to go.
        QVERIFY2(!rows.isEmpty(), qPrintable(table));
        QJsonObject row = rows.first().toObject();
        for (auto it = changes.begin(); it != changes.end(); ++it)
            row.insert(it.key(), it.value());
        rows[0] = row;
        data.insert(table, rows);
        document.insert("data", data);
    }
    // Takes both the books and the settings reply as they stand before the restore, so the checks
    // below can show that nothing moved.
    const QJsonObject books = TestServerBackups::books(exported(admin));
    const QJsonObject settings = h().get(QStringLiteral("/settings"), admin.accessToken).object();

    const Reply reply = restore(admin, document);
    QCOMPARE(reply.status, 422);
    QCOMPARE(reply.message(),
             QStringLiteral("This backup could not be restored (%1); the books are unchanged.")
                 .arg(fault));
    // Checked before copying: a refused file leaves no copy behind.
    QCOMPARE(copyFiles(admin), QStringList());
    // No before-restore line was written either, so the document was refused before the copy step.
    QCOMPARE(db().scalar(QStringLiteral("SELECT COUNT(*) FROM backup_copies WHERE company_id = ? "
                                        "AND reason = 'before_restore'"),
                         {companyOf(admin)})
                 .toLongLong(),
             0);
    QCOMPARE(TestServerBackups::books(exported(admin)), books);
    QCOMPARE(h().get(QStringLiteral("/settings"), admin.accessToken).object(), settings);
}

// Runs kCopiesKept + 3 rounds of one restore and one manual run. Each round makes a before-restore
// copy and a run copy, so only kCopiesKept of each kind may keep a file.
void TestServerBackups::keepsABoundedNumberOfCopies()
{
    const Account admin = h().newCompany(QStringLiteral("backupbounded"));
    recordBooks(admin, QStringLiteral("B"));
    const QJsonObject document = exported(admin);
    const int restores = BackupStore::kCopiesKept + 3;
    for (int i = 0; i < restores; ++i) {
        // Moves the clock a second per round so every copy has its own start time, which the
        // newest-kept check below relies on.
        h().clock().advanceMs(1000);
        QCOMPARE(restore(admin, document).status, 200);
        QCOMPARE(h().post(QStringLiteral("/backups/run"), {}, admin.accessToken).status, 200);
    }
    // The server's own nightly schedule may add a copy meanwhile; it is not counted here.
    const QStringList files
        = copyFiles(admin).filter(QRegularExpression(QStringLiteral("^(?!.*nightly)")));
    QCOMPARE(files.size(), 2 * BackupStore::kCopiesKept);
    QCOMPARE(files.filter(QStringLiteral("before_restore")).size(), BackupStore::kCopiesKept);
    // The newest copies are the ones kept, and each kept file is the one its line names.
    QSqlQuery kept = db().exec(
        QStringLiteral("SELECT file_name FROM backup_copies WHERE company_id = ? AND reason <> "
                       "'nightly' AND file_name IS NOT NULL"),
        {companyOf(admin)});
    QStringList named;
    while (kept.next())
        named << kept.value(0).toString();
    QCOMPARE(QSet<QString>(named.begin(), named.end()), QSet<QString>(files.begin(), files.end()));
    // The oldest line that still has a file started after the newest pruned cloud line, so the
    // newest copies are the ones kept.
    QVERIFY(db().scalar(QStringLiteral("SELECT MIN(started_at) FROM backup_copies WHERE "
                                       "company_id = ? AND reason <> 'nightly' AND file_name IS "
                                       "NOT NULL"),
                        {companyOf(admin)})
                .toLongLong()
            > db().scalar(QStringLiteral("SELECT MAX(started_at) FROM backup_copies WHERE "
                                         "company_id = ? AND kind = 'cloud' AND reason <> "
                                         "'nightly' AND file_name IS NULL"),
                          {companyOf(admin)})
                  .toLongLong());
    // The history still lists every copy.
    const QJsonArray history = h().get(QStringLiteral("/backups/status"), admin.accessToken)
                                   .object()
                                   .value("history")
                                   .toArray();
    // Two lines per round plus one download line from the export at the start, e.g. 2 *
    // (kCopiesKept + 3) + 1 lines.
    QCOMPARE(history.size(), 2 * restores + 1);
    QCOMPARE(books(exported(admin)), books(document));
}

// Calls BackupStore directly on the harness's database, clock and data directory, so the nightly
// step runs at a chosen moment.
void TestServerBackups::nightlyCopiesEveryCompanyOnce()
{
    const Account admin = h().newCompany(QStringLiteral("backupnightly"));
    BackupStore store(db(), h().clock(), h().dataDir());
    // Counts every company in the database, including those made by earlier tests, since a nightly
    // run copies all of them.
    const qint64 companies = h().count(QStringLiteral("companies"));
    // A copy made earlier tonight (by the server's own schedule) counts; move to the next night.
    h().clock().advanceMs(24LL * 60 * 60 * 1000);
    // The first run copies each company once and returns how many it copied; a second run in the
    // same night has none left and returns 0.
    QCOMPARE(store.runNightlyIfDue(), companies);
    QCOMPARE(store.runNightlyIfDue(), 0);
    // Status is read through a new sign-in made after the day's jump, instead of the token issued
    // when the company was made.
    const QJsonObject status = h().get(QStringLiteral("/backups/status"),
                                       h().signIn(admin.email, admin.password).accessToken)
                                   .object();
    // The server's nightly copy time falls on the day the clock moved to.
    QCOMPARE(status.value("serverBackupAt").toString().left(10), QStringLiteral("2026-05-29"));
    // Nightly copies are not in the company's own history.
    QCOMPARE(status.value("history").toArray().size(), 0);
    // One more day makes every company due again.
    h().clock().advanceMs(24LL * 60 * 60 * 1000);
    QCOMPARE(store.runNightlyIfDue(), companies);
}

// A manager is refused with 403 on all four backup endpoints. For restore the bare "{}" body would
// not be a backup anyway, so the 403 shows the role check comes first.
void TestServerBackups::onlyAdministrators()
{
    const Account admin = h().newCompany(QStringLiteral("backuproles"));
    const Account manager = h().addPerson(admin, QStringLiteral("manager"));
    QCOMPARE(h().get(QStringLiteral("/backups/status"), manager.accessToken).status, 403);
    QCOMPARE(h().post(QStringLiteral("/backups/run"), {}, manager.accessToken).status, 403);
    QCOMPARE(h().get(QStringLiteral("/backups/export"), manager.accessToken).status, 403);
    QCOMPARE(h().post(QStringLiteral("/backups/restore"), {{"content", "{}"}}, manager.accessToken)
                 .status,
             403);
}

// Builds the test's main for this class; the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
TAMRIK_SERVER_TEST_MAIN(TestServerBackups)
#include "tst_server_backups.moc"
