/*
 * Drives the cash vault page against a live company. Each test puts money on the books through the
 * server, then opens the page through Vault as a chosen account. It checks the balance cards, the
 * staff money and money received panels, and the register as that account sees them. Input goes
 * through simulated clicks and keys, and results are checked both on the widgets and in the ledger
 * read back from the server. Amounts are sent in pesewas and shown in cedis, so 100'000 pesewas
 * appears as 1,000.00.
 */
#include "core/lists/querystate.h"
#include "core/ui/choicetoggle.h"
#include "core/ui/combobox.h"
#include "core/ui/formfield.h"
#include "core/ui/moneyinput.h"
#include "core/ui/statcard.h"
#include "money/cashvaultpage.h"
#include "money/recordmoneypanel.h"
#include "money/staffmoneypanel.h"
#include "tests/money/moneyscreens.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

struct Vault
{
    Vault(LiveCompany &company, const LiveAccount &account)
        : client(company, account, moneyRoutes())
    {
        // Opening the route starts loading, so page() and its balances may not be ready yet; tests
        // wait on loaded().
        client.open(u"/cash-vault"_s);
    }

    CashVaultPage *page() const { return qobject_cast<CashVaultPage *>(client.page()); }
    bool loaded() const
    {
        // False until the page exists and its balances query shows content.
        return page() && page()->balancesState()->shown() == QueryState::Shown::Content;
    }
    // Finds a stat card by its label, or returns null when none matches.
    StatCard *card(const QString &label) const
    {
        for (StatCard *card : page()->findChildren<StatCard *>()) {
            if (card->label() == label)
                return card;
        }
        return nullptr;
    }
    StaffMoneyPanel *staff() const { return page()->staffPanel(); }
    RecordMoneyPanel *funding() const { return page()->recordPanel(); }

    LiveClient client;
};

qint64 addAggregator(LiveCompany &company, const QString &name)
{
    const LiveReply reply
        = company.post(u"/aggregators"_s, {{"name", name}}, company.admin().accessToken);
    if (reply.status != 201)
        qFatal("adding an aggregator failed with status %d", reply.status);
    return reply.object().value(u"id"_s).toInteger();
}

// The staff choice's index of the person, or -1.
int choiceOf(QComboBox *choice, const QString &name)
{
    // Matched by prefix because each entry adds the holding after the name. Index 0 is the
    // placeholder, so tests wait for a result above 0.
    for (int i = 0; i < choice->count(); ++i) {
        if (choice->itemText(i).startsWith(name))
            return i;
    }
    return -1;
}

void choose(QComboBox *choice, int index)
{
    // setCurrentIndex alone does not emit activated, which fires only on a user's choice, so the
    // signal is sent by hand to act like a user pick.
    choice->setCurrentIndex(index);
    Q_EMIT choice->activated(index);
}

void type(QLineEdit *edit, const QString &text)
{
    // Selecting first makes the typed text replace whatever the field holds.
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

class TestCashVaultPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cardsShowTheBalancesAndHolders();
    void seeAllWithoutMoneyReadsOnly();
    void takeBackUpToTheHolding();
    void moneyReceivedNamesHowItArrived();
};

void TestCashVaultPage::cardsShowTheBalancesAndHolders()
{
    LiveCompany company;
    recordTransfer(company, {{"kind", "owner_injection"}, {"amountPesewas", 1'000'000}});
    moveStaffMoney(company, company.staff(), u"assign"_s, 250'000);
    const LiveAccount &supervisor = company.person(u"supervisor"_s, u"Yaw Boateng"_s);
    // A holder who spent more than they were given still counts as holding money.
    company.execSql(u"INSERT INTO ledger_entries (company_id, group_id, at, kind, account, "
                    "delta_pesewas, reason, user_id, user_name, holder_id) "
                    "SELECT company_id, ?, ?, 'adjustment', 'staff', -500, 'seeded', id, "
                    "full_name, id FROM users WHERE username = ?"_s,
                    {QUuid::createUuid().toString(QUuid::WithoutBraces),
                     QDateTime::currentMSecsSinceEpoch(),
                     supervisor.identifier});
    Vault vault(company, company.admin());
    QTRY_VERIFY_WITH_TIMEOUT(vault.loaded(), kWait);
    // 1,000,000 pesewas came in and 250,000 went to staff, leaving 750,000, shown as 7,500.00.
    // Staff hold 250,000 - 500 = 249,500, shown as 2,495.00, across two holders. The total is
    // 999,500, shown as 9,995.00.
    QCOMPARE(vault.card(u"In the vault"_s)->value(), u"GH\u20B5 7,500.00"_s);
    QCOMPARE(vault.card(u"In the vault"_s)->note(), u"The company's money, however it arrived"_s);
    QCOMPARE(vault.card(u"With staff"_s)->value(), u"GH\u20B5 2,495.00"_s);
    QTRY_COMPARE_WITH_TIMEOUT(
        vault.card(u"With staff"_s)->note(), u"2 holding money to buy gold"_s, kWait);
    QCOMPARE(vault.card(u"Total money"_s)->value(), u"GH\u20B5 9,995.00"_s);
    QCOMPARE(vault.card(u"Total money"_s)->note(), u"In the vault and out with staff"_s);
    QVERIFY(vault.funding() && vault.staff());
    QTRY_VERIFY_WITH_TIMEOUT(vault.funding()->isVisible() && vault.staff()->isVisible(), kWait);
    QVERIFY(vault.client.texts().contains(u"Every amount in and out. Use Correct on a row to fix "
                                          "a wrong figure, or Undo to cancel it."_s));
}

void TestCashVaultPage::seeAllWithoutMoneyReadsOnly()
{
    LiveCompany company;
    recordTransfer(company, {{"kind", "owner_injection"}, {"amountPesewas", 1'000}});
    Vault vault(company, company.person(u"viewer"_s, u"Esi Viewer"_s));
    QTRY_VERIFY_WITH_TIMEOUT(vault.loaded(), kWait);
    MoneyRegister *ledger = vault.page()->moneyRegister();
    QTRY_VERIFY_WITH_TIMEOUT(registerShowsRows(ledger, 1), kWait);
    // A viewer gets neither panel, and their container stays hidden.
    QVERIFY(!vault.funding());
    QVERIFY(!vault.staff());
    QVERIFY(!vault.page()->findChild<QWidget *>(u"moneyPanels"_s)->isVisible());
    QVERIFY(vault.client.texts().contains(u"Every amount in and out."_s));
    // The row would offer corrections to someone who moves money.
    QCOMPARE(ledger->rows().first().kind, u"owner_injection"_s);
    QVERIFY(!ledger->correctButton(0));
    QVERIFY(!ledger->undoButton(0));
    QCOMPARE(ledger->panel()->table()->sourceModel()->columnCount(), 7);
}

void TestCashVaultPage::takeBackUpToTheHolding()
{
    LiveCompany company;
    recordTransfer(company, {{"kind", "owner_injection"}, {"amountPesewas", 1'000'000}});
    // 50,000 pesewas puts 500.00 in the person's holding, which is the most that can be taken
    // back.
    moveStaffMoney(company, company.staff(), u"assign"_s, 50'000);
    Vault vault(company, company.admin());
    QTRY_VERIFY_WITH_TIMEOUT(vault.loaded() && vault.staff(), kWait);
    StaffMoneyPanel *panel = vault.staff();
    QTRY_VERIFY_WITH_TIMEOUT(choiceOf(panel->staffChoice(), u"Kofi Mensah"_s) > 0, kWait);
    QCOMPARE(panel->staffChoice()->itemText(0), u"Choose\u2026"_s);
    QCOMPARE(panel->staffChoice()->itemText(choiceOf(panel->staffChoice(), u"Kofi Mensah"_s)),
             u"Kofi Mensah \u2014 holding 500.00"_s);
    QVERIFY(!panel->preview()->isVisible());
    QCOMPARE(panel->recordButton()->text(), u"Give out money"_s);

    choose(panel->staffChoice(), choiceOf(panel->staffChoice(), u"Kofi Mensah"_s));
    // Choosing the return direction turns the button into Take back money.
    QTest::mouseClick(panel->direction()->button(u"return"_s), Qt::LeftButton);
    QCOMPARE(panel->recordButton()->text(), u"Take back money"_s);
    // 500.01 is one pesewa over the holding, so the after balance is -0.01 in the danger tone and
    // recording is refused.
    type(panel->amountField(), u"500.01"_s);
    QVERIFY(panel->preview()->isVisible());
    QCOMPARE(panel->holdsText()->text(), u"GH\u20B5 500.00"_s);
    QCOMPARE(panel->afterText()->text(), u"-GH\u20B5 0.01"_s);
    QCOMPARE(panel->afterText()->property("textTone").toString(), u"danger"_s);
    QVERIFY(!panel->recordButton()->isEnabled());

    // Switching the direction with the amount kept recomputes at once.
    QTest::mouseClick(panel->direction()->button(u"assign"_s), Qt::LeftButton);
    // Giving out the same amount adds it instead: 500.00 + 500.01 = 1,000.01, and recording is
    // allowed again.
    QCOMPARE(panel->afterText()->text(), u"GH\u20B5 1,000.01"_s);
    QVERIFY(panel->recordButton()->isEnabled());
    QTest::mouseClick(panel->direction()->button(u"return"_s), Qt::LeftButton);
    // Taking back exactly the holding leaves 0.00 in the normal text tone.
    type(panel->amountField(), u"500.00"_s);
    QCOMPARE(panel->afterText()->text(), u"GH\u20B5 0.00"_s);
    QCOMPARE(panel->afterText()->property("textTone").toString(), u"text"_s);
    QVERIFY(panel->recordButton()->isEnabled());
    // A note of spaces only does not stop the record.
    QTest::keyClicks(panel->noteField(), u"    "_s);

    QTest::mouseClick(panel->recordButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(vault.client.noticeTexts().contains(u"Recorded"_s), kWait);
    // After recording, the form returns to giving out, with no person chosen and an empty amount.
    QCOMPARE(panel->direction()->value(), u"assign"_s);
    QCOMPARE(panel->staffChoice()->currentIndex(), 0);
    QCOMPARE(panel->amountField()->text(), QString());
    const QJsonArray returned = ledgerOnServer(company, u"&account=staff"_s);
    QCOMPARE(returned.first().toObject().value(u"kind"_s).toString(), u"staff_return"_s);
    // The staff side of the ledger shows the return as -50,000 pesewas, and the choice list later
    // reads the holding as 0.00.
    QCOMPARE(returned.first().toObject().value(u"deltaPesewas"_s).toInteger(), -50'000);
    QTRY_COMPARE_WITH_TIMEOUT(
        panel->staffChoice()->itemText(choiceOf(panel->staffChoice(), u"Kofi Mensah"_s)),
        u"Kofi Mensah \u2014 holding 0.00"_s,
        kWait);
}

void TestCashVaultPage::moneyReceivedNamesHowItArrived()
{
    LiveCompany company;
    const qint64 aggregator = addAggregator(company, u"Tarkwa Gold Ltd"_s);
    Vault vault(company, company.admin());
    QTRY_VERIFY_WITH_TIMEOUT(vault.loaded() && vault.funding(), kWait);
    RecordMoneyPanel *panel = vault.funding();
    // Waits for the one aggregator added above to appear as an option.
    QTRY_COMPARE_WITH_TIMEOUT(panel->aggregatorChoice()->options().size(), 1, kWait);
    QCOMPARE(panel->aggregatorChoice()->placeholderText(), u"Search aggregators"_s);

    // Refused before anything is sent.
    type(panel->amountField(), u"0.00"_s);
    QTest::mouseClick(panel->recordButton(), Qt::LeftButton);
    // Both missing fields are reported at once, and the empty ledger on the server shows that
    // nothing was sent.
    QCOMPARE(panel->field(u"aggregator"_s)->error(), u"Choose who it came from"_s);
    QCOMPARE(panel->field(u"amount"_s)->error(), u"Enter an amount"_s);
    QCOMPARE(ledgerOnServer(company).size(), 0);

    panel->aggregatorChoice()->setValue(QString::number(aggregator));
    QTest::mouseClick(panel->arrival()->button(u"bank"_s), Qt::LeftButton);
    // 1,000 with a thousands separator is read as 1,000.00 cedis, or 100,000 pesewas. The bank
    // arrival is stored as the reason Bank transfer.
    type(panel->amountField(), u"1,000"_s);
    QTest::keyClicks(panel->noteField(), u"   "_s);
    QTest::mouseClick(panel->recordButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(vault.client.noticeTexts().contains(u"Money recorded"_s), kWait);
    const QJsonObject entry = ledgerOnServer(company).first().toObject();
    QCOMPARE(entry.value(u"kind"_s).toString(), u"aggregator_funding"_s);
    QCOMPARE(entry.value(u"reason"_s).toString(), u"Bank transfer"_s);
    QCOMPARE(entry.value(u"aggregatorName"_s).toString(), u"Tarkwa Gold Ltd"_s);
    QCOMPARE(entry.value(u"deltaPesewas"_s).toInteger(), 100'000);
    // Back to its defaults, and the balances read again.
    QCOMPARE(panel->aggregatorChoice()->value(), QString());
    QCOMPARE(panel->arrival()->value(), u"cash"_s);
    QCOMPARE(panel->amountField()->text(), QString());
    QTRY_COMPARE_WITH_TIMEOUT(
        vault.card(u"In the vault"_s)->value(), u"GH\u20B5 1,000.00"_s, kWait);
}

QTEST_MAIN(TestCashVaultPage)
#include "tst_cashvaultpage.moc"
