/*
 * Drives the cash vault screen, signed in as the administrator against a live company, to check
 * the money register. It covers which rows offer the correct and undo buttons, how amounts and
 * columns read, how a correction or an undo changes the rows, and how the account filter brings
 * paging back to the first page. Each test first seeds entries on the server, either through
 * recordTransfer or as raw rows through addEntry. It then builds a Vault, which opens /cash-vault,
 * and waits with QTRY macros until registerShowsRows reports the expected count before it touches
 * buttons or cells. Vault finds rows by kind and delta rather than by fixed position, because the
 * order of rows is the server's.
 */
#include "core/lists/columnmodel.h"
#include "core/lists/rangeselect.h"
#include "core/lists/tablecells.h"
#include "core/ui/confirmdialog.h"
#include "core/ui/formfield.h"
#include "core/ui/moneyinput.h"
#include "core/ui/theme.h"
#include "money/cashvaultpage.h"
#include "money/correctentrydialog.h"
#include "tests/money/moneyscreens.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// The cash vault signed in as the administrator, who may correct and undo.
struct Vault
{
    // Opens the vault page as soon as the client exists, so each test only has to wait for rows to
    // arrive.
    explicit Vault(LiveCompany &company)
        : client(company, LiveClient::As::Admin, moneyRoutes())
    {
        client.open(u"/cash-vault"_s);
    }

    MoneyRegister *ledger() const
    {
        // qobject_cast gives null while the client shows some other page, so ledger() returns null
        // instead of a bad pointer. model(), rowOf and cell dereference it without a check, so
        // they are called only after a wait on registerShowsRows has passed.
        auto *page = qobject_cast<CashVaultPage *>(client.page());
        return page ? page->moneyRegister() : nullptr;
    }
    // cell() reads this source model with row numbers found by rowOf in ledger()->rows(), so the
    // tests rely on the two listing entries in the same order.
    QAbstractItemModel *model() const { return ledger()->panel()->table()->sourceModel(); }
    // The row of the first entry of the kind and delta, or -1.
    int rowOf(const QString &kind, qint64 delta) const
    {
        // A linear scan that returns the first match. Kind alone is not enough: the bank deposit
        // below shows up twice, as -30,000 and +30,000.
        const QList<LedgerEntry> &rows = ledger()->rows();
        for (int row = 0; row < rows.size(); ++row) {
            if (rows[row].kind == kind && rows[row].deltaPesewas == delta)
                return row;
        }
        return -1;
    }
    QString cell(int row, int column) const
    {
        // Uses the display role, converted to text, which is what a user reads in the cell.
        return model()->index(row, column).data().toString();
    }

    LiveClient client;
};

// Entries the client records no form for, put straight into the books.
void addEntry(LiveCompany &company, const QString &kind, qint64 delta, bool reversed = false)
{
    // The SELECT takes company_id, user_id and user_name from the admin's row in users, matched by
    // email, so the entry belongs to the test company. Each call gets a fresh group id, so no two
    // seeded rows are linked. If no user matched, the SELECT would yield no rows and nothing would
    // be inserted.
    company.execSql(u"INSERT INTO ledger_entries (company_id, group_id, at, kind, account, "
                    "delta_pesewas, reason, user_id, user_name, reversed) "
                    "SELECT company_id, ?, ?, ?, 'vault', ?, 'seeded', id, full_name, ? "
                    "FROM users WHERE email = ?"_s,
                    {QUuid::createUuid().toString(QUuid::WithoutBraces),
                     QDateTime::currentMSecsSinceEpoch(),
                     kind,
                     delta,
                     reversed ? 1 : 0,
                     company.admin().identifier});
}

} // namespace

class TestMoneyRegister : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void correctionsOnlyWhereTheRulesAllow();
    void correctRecordsTheRightAmountInPlace();
    void undoCancelsTheMovement();
    void filtersGoBackToPageOne();
};

// Two recorded transfers and three seeded entries make six rows, because the bank deposit appears
// as two entries: 1 + 2 + 3 = 6. Only rows of the client's own movement kinds with a non-zero
// delta that are not reversed offer correct and undo.
void TestMoneyRegister::correctionsOnlyWhereTheRulesAllow()
{
    LiveCompany company;
    recordTransfer(company, {{"kind", "owner_injection"}, {"amountPesewas", 100'000}});
    recordTransfer(company, {{"kind", "bank_deposit"}, {"amountPesewas", 30'000}});
    addEntry(company, u"adjustment"_s, 700);
    addEntry(company, u"owner_drawing"_s, 0);
    addEntry(company, u"owner_drawing"_s, -900, true);
    Vault vault(company);
    QTRY_VERIFY_WITH_TIMEOUT(registerShowsRows(vault.ledger(), 6), kWait);

    struct Expected
    {
        QString kind;
        qint64 delta;
        bool offered;
    };
    // Each seeded row fails exactly one rule: the adjustment by its kind, the zero drawing by its
    // delta, and the -900 drawing by being reversed.
    const QList<Expected> expected{{u"owner_injection"_s, 100'000, true},
                                   {u"bank_deposit"_s, -30'000, true},
                                   {u"bank_deposit"_s, 30'000, true},
                                   {u"adjustment"_s, 700, false},
                                   {u"owner_drawing"_s, 0, false},
                                   {u"owner_drawing"_s, -900, false}};
    for (const Expected &entry : expected) {
        const int row = vault.rowOf(entry.kind, entry.delta);
        QVERIFY2(row >= 0, qPrintable(entry.kind));
        // The correct button is polled because it can appear after the row itself. Once it has
        // settled, the undo button must match it on the same row.
        QTRY_COMPARE_WITH_TIMEOUT(
            vault.ledger()->correctButton(row) != nullptr, entry.offered, kWait);
        QCOMPARE(vault.ledger()->undoButton(row) != nullptr, entry.offered);
    }

    // Money out reads with the minus sign in the danger colour; a zero delta with a plus.
    const int out = vault.rowOf(u"bank_deposit"_s, -30'000);
    // 30,000 pesewas read as 300.00, and money out uses the true minus sign U+2212 rather than a
    // hyphen.
    QCOMPARE(vault.cell(out, 6), u"\u2212 GH\u20B5 300.00"_s);
    QCOMPARE(vault.model()->index(out, 6).data(Qt::ForegroundRole).value<QColor>(),
             Theme::tone(Tone::Danger).foreground);
    const int zero = vault.rowOf(u"owner_drawing"_s, 0);
    QCOMPARE(vault.cell(zero, 6), u"+ GH\u20B5 0.00"_s);
    // No foreground value means the default text colour, so a zero delta is not drawn as money
    // out.
    QVERIFY(!vault.model()->index(zero, 6).data(Qt::ForegroundRole).isValid());
    QCOMPARE(vault.cell(vault.rowOf(u"owner_injection"_s, 100'000), 1), u"Owner injection"_s);
    QCOMPARE(vault.cell(vault.rowOf(u"bank_deposit"_s, 30'000), 2), u"Bank"_s);
    // Column 3 of an owner injection row has nothing to show and reads an em dash.
    QCOMPARE(vault.cell(vault.rowOf(u"owner_injection"_s, 100'000), 3), u"\u2014"_s);
}

// 500,000 pesewas show in the dialog as 5,000.00. Correcting to 500 records 50,000 pesewas as a
// new entry, next to the old one and its reversal.
void TestMoneyRegister::correctRecordsTheRightAmountInPlace()
{
    LiveCompany company;
    recordTransfer(company, {{"kind", "owner_injection"}, {"amountPesewas", 500'000}});
    Vault vault(company);
    QTRY_VERIFY_WITH_TIMEOUT(registerShowsRows(vault.ledger(), 1), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(vault.ledger()->correctButton(0), kWait);

    QTest::mouseClick(vault.ledger()->correctButton(0), Qt::LeftButton);
    CorrectEntryDialog *dialog = vault.ledger()->correctDialog();
    QVERIFY(dialog && dialog->isOpen());
    QCOMPARE(dialog->amountField()->text(), u"5,000.00"_s);
    // The window's focus goes to the amount (the offscreen window may never be the active one).
    QCOMPARE(vault.client.view.focusWidget(), dialog->amountField());

    // Refused before anything is sent.
    dialog->amountField()->selectAll();
    // selectAll just before makes this keystroke replace the whole amount, leaving "0".
    QTest::keyClicks(dialog->amountField(), u"0"_s);
    QTest::keyClicks(dialog->reasonField(), u" ab "_s);
    // Both fields are invalid: an amount of zero, and a reason that trims to two letters. The
    // dialog should refuse on the client side.
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    QCOMPARE(dialog->field(u"amount"_s)->error(), u"Enter the correct amount"_s);
    QCOMPARE(dialog->field(u"reason"_s)->error(), u"Say what was wrong"_s);
    // The server still holds one entry, which proves the refused save sent nothing.
    QCOMPARE(ledgerOnServer(company).size(), 1);

    dialog->amountField()->selectAll();
    QTest::keyClicks(dialog->amountField(), u"500"_s);
    dialog->reasonField()->clear();
    // The spaces around the reason are kept here on purpose. The later search for "Typed" shows
    // the reason reached the server.
    QTest::keyClicks(dialog->reasonField(), u"  Typed 5,000; the advance was 500  "_s);
    QTest::mouseClick(dialog->recordButton(), Qt::LeftButton);
    // correctDialog() returns null once the dialog has closed after a successful save.
    QTRY_VERIFY_WITH_TIMEOUT(!vault.ledger()->correctDialog(), kWait);
    QVERIFY(vault.client.noticeTexts().contains(u"Entry corrected"_s));

    // The wrong movement, now reversed and without buttons; its cancelling entry; the corrected
    // movement, which may be corrected again.
    QTRY_VERIFY_WITH_TIMEOUT(registerShowsRows(vault.ledger(), 3), kWait);
    const int wrong = vault.rowOf(u"owner_injection"_s, 500'000);
    const int cancel = vault.rowOf(u"reversal"_s, -500'000);
    const int right = vault.rowOf(u"owner_injection"_s, 50'000);
    QVERIFY(wrong >= 0 && cancel >= 0 && right >= 0);
    // The original row stays in the list with its reversed flag set and loses its buttons, while
    // the 50,000 row gains them.
    QVERIFY(vault.ledger()->rows().at(wrong).reversed);
    QTRY_VERIFY_WITH_TIMEOUT(vault.ledger()->correctButton(right), kWait);
    QVERIFY(!vault.ledger()->correctButton(wrong));
    QVERIFY(!vault.ledger()->correctButton(cancel));
    // The cancelling entry is marked by a badge in the kind column, read through CellBadgeRole
    // instead of the display text.
    QCOMPARE(vault.model()->index(cancel, 1).data(CellBadgeRole).value<CellBadge>().text,
             u"Reversal"_s);
    const QJsonArray corrected = ledgerOnServer(company, u"&search=Typed"_s);
    QVERIFY(!corrected.isEmpty());

    // Opening again fills the amount from the row and empties the reason.
    QTest::mouseClick(vault.ledger()->correctButton(right), Qt::LeftButton);
    // The amount is filled from the size of the chosen row, here 50,000 pesewas as 500.00, and the
    // reason from the earlier correction is not carried over.
    QCOMPARE(vault.ledger()->correctDialog()->amountField()->text(), u"500.00"_s);
    QCOMPARE(vault.ledger()->correctDialog()->reasonField()->text(), QString());
}

// An owner drawing of 12,345 pesewas is stored as money out (-12,345). Undoing it adds a reversal
// of +12,345 and marks the drawing reversed.
void TestMoneyRegister::undoCancelsTheMovement()
{
    LiveCompany company;
    recordTransfer(company, {{"kind", "owner_drawing"}, {"amountPesewas", 12'345}});
    Vault vault(company);
    QTRY_VERIFY_WITH_TIMEOUT(registerShowsRows(vault.ledger(), 1), kWait);
    QTRY_VERIFY_WITH_TIMEOUT(vault.ledger()->undoButton(0), kWait);

    QTest::mouseClick(vault.ledger()->undoButton(0), Qt::LeftButton);
    ConfirmDialog *confirm = vault.ledger()->undoDialog();
    QVERIFY(confirm && confirm->isOpen());
    QCOMPARE(confirm->title(), u"Undo this movement?"_s);
    QCOMPARE(confirm->confirmButton()->text(), u"Undo"_s);
    // The confirm button needs a reason of at least three characters after trimming. "ab" and "
    // ab  " both leave it disabled.
    QTest::keyClicks(confirm->reasonEdit(), u"ab"_s);
    QVERIFY(!confirm->confirmButton()->isEnabled());
    // setPlainText replaces the earlier "ab" instead of appending to it, so the spaced version is
    // checked on its own.
    confirm->reasonEdit()->setPlainText(u"  ab  "_s);
    QVERIFY(!confirm->confirmButton()->isEnabled());
    confirm->reasonEdit()->clear();
    QTest::keyClicks(confirm->reasonEdit(), u"Counted twice"_s);
    QVERIFY(confirm->confirmButton()->isEnabled());
    QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!vault.ledger()->undoDialog(), kWait);
    QVERIFY(vault.client.noticeTexts().contains(u"Reversed"_s));

    QTRY_VERIFY_WITH_TIMEOUT(registerShowsRows(vault.ledger(), 2), kWait);
    const int cancelled = vault.rowOf(u"owner_drawing"_s, -12'345);
    const int cancel = vault.rowOf(u"reversal"_s, 12'345);
    QVERIFY(cancelled >= 0 && cancel >= 0);
    QVERIFY(vault.ledger()->rows().at(cancelled).reversed);
    // Waits until row 0's last column holds no widget, so the button checks below see the reloaded
    // rows and not the buttons left over from before the undo.
    QTRY_VERIFY_WITH_TIMEOUT(vault.ledger()->panel()->table()->indexWidget(
                                 vault.model()->index(0, vault.model()->columnCount() - 1))
                                 == nullptr,
                             kWait);
    QVERIFY(!vault.ledger()->undoButton(cancelled));
    QVERIFY(!vault.ledger()->undoButton(cancel));
}

// 22 transfers with 20 per page give 20 rows on page 1 and 2 on page 2. After filtering to mobile
// money, one row shows only if the page went back to 1, because page 2 of a single result would be
// empty.
void TestMoneyRegister::filtersGoBackToPageOne()
{
    LiveCompany company;
    for (int i = 0; i < 21; ++i)
        recordTransfer(company, {{"kind", "owner_injection"}, {"amountPesewas", 100 + i}});
    recordTransfer(company, {{"kind", "mobile_opening"}, {"amountPesewas", 999}});
    Vault vault(company);
    QTRY_VERIFY_WITH_TIMEOUT(registerShowsRows(vault.ledger(), 20), kWait);
    QCOMPARE(vault.ledger()->panel()->countText().isEmpty(), false);

    // Emitting the panel's signal stands in for a click on the pager.
    Q_EMIT vault.ledger()->panel()->pageChanged(2);
    QTRY_VERIFY_WITH_TIMEOUT(registerShowsRows(vault.ledger(), 2), kWait);

    QComboBox *account = vault.ledger()->accountFilter();
    QCOMPARE(account->accessibleName(), u"Account"_s);
    QStringList choices;
    for (int i = 0; i < account->count(); ++i)
        choices << account->itemText(i);
    QCOMPARE(choices,
             (QStringList{u"All accounts"_s,
                          u"Vault"_s,
                          u"In a till"_s,
                          u"Bank"_s,
                          u"Mobile money"_s,
                          u"With staff"_s}));
    // setCurrentIndex alone does not emit activated, so the signal is emitted by hand as a user's
    // choice would. Index 4 is "Mobile money" in the list checked above.
    account->setCurrentIndex(4);
    Q_EMIT account->activated(4);
    QTRY_VERIFY_WITH_TIMEOUT(registerShowsRows(vault.ledger(), 1), kWait);
    QCOMPARE(vault.ledger()->rows().first().kind, u"mobile_opening"_s);
}

// QTEST_MAIN creates the application object the real widgets need.
QTEST_MAIN(TestMoneyRegister)
#include "tst_moneyregister.moc"
