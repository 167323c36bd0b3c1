/*
 * Opens the my-money screen against a live company as one account and checks what its cards and
 * money register show. MyMoney builds a LiveClient on the money routes and opens the screen
 * straight away. Cases wait for loaded() before reading any card. Each case records its money
 * first and only then builds the screen, so everything shown comes from the server.
 */
#include "core/lists/querystate.h"
#include "core/ui/statcard.h"
#include "money/mymoneypage.h"
#include "tests/money/moneyscreens.h"

#include <QComboBox>
#include <QLabel>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

struct MyMoney
{
    MyMoney(LiveCompany &company, const LiveAccount &account)
        : client(company, account, moneyRoutes())
    {
        client.open(u"/my-money"_s);
    }

    MyMoneyPage *page() const { return qobject_cast<MyMoneyPage *>(client.page()); }
    bool loaded() const
    {
        // Loaded means the page exists and its holding query shows content rather than a loading
        // or error state. page() is tested first because the cast gives null until the client has
        // shown the screen.
        return page() && page()->holdingState()->shown() == QueryState::Shown::Content;
    }
    StatCard *card(const QString &label) const
    {
        // Returns the first card whose label matches exactly, or null when none matches.
        for (StatCard *card : page()->findChildren<StatCard *>()) {
            if (card->label() == label)
                return card;
        }
        return nullptr;
    }
    QString holdingTone() const
    {
        for (QLabel *label : card(u"You are holding"_s)->findChildren<QLabel *>()) {
            if (label->text() == card(u"You are holding"_s)->value())
                return label->property("tone").toString();
        }
        return u"<none>"_s;
    }

    LiveClient client;
};

} // namespace

class TestMyMoneyPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void supervisorSeesOnlyTheirOwnMoney();
    void holdingNothingWarns_data();
    void holdingNothingWarns();
};

// A supervisor sees everything elsewhere; here the register holds only what was theirs.
void TestMyMoneyPage::supervisorSeesOnlyTheirOwnMoney()
{
    LiveCompany company;
    recordTransfer(company, {{"kind", "owner_injection"}, {"amountPesewas", 1'000'000}});
    const LiveAccount &supervisor = company.person(u"supervisor"_s, u"Yaw Boateng"_s);
    // The supervisor is given 70,000 pesewas and the staff account 90,000. Only the first should
    // reach this screen, shown as GH₵ 700.00.
    moveStaffMoney(company, supervisor, u"assign"_s, 70'000);
    moveStaffMoney(company, company.staff(), u"assign"_s, 90'000);
    MyMoney screen(company, supervisor);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    QCOMPARE(screen.card(u"You are holding"_s)->value(), u"GH\u20B5 700.00"_s);
    QCOMPARE(screen.card(u"You are holding"_s)->note(),
             u"Spend this when you buy gold. Hand back what is left."_s);
    // An empty string means the value label carries no tone property, so a positive balance is not
    // marked.
    QCOMPARE(screen.holdingTone(), QString());
    QCOMPARE(screen.card(u"How this works"_s)->value(), u"No shifts"_s);

    MoneyRegister *ledger = screen.page()->moneyRegister();
    QTRY_VERIFY_WITH_TIMEOUT(registerShowsRows(ledger, 1), kWait);
    // There is one row: the supervisor's 70,000, booked on the staff account. The staff member's
    // 90,000 assignment does not appear.
    QCOMPARE(ledger->rows().first().deltaPesewas, 70'000);
    QCOMPARE(ledger->rows().first().account, u"staff"_s);
    // On this screen the register offers neither an account filter, in the register or as a combo
    // box on the page, nor a correction button on its row.
    QVERIFY(!ledger->accountFilter());
    QVERIFY(!screen.page()->findChild<QComboBox *>(u"accountFilter"_s));
    QVERIFY(!ledger->correctButton(0));
    QVERIFY(screen.client.texts().contains(u"Your money"_s));
    QVERIFY(screen.client.texts().contains(u"Every amount given to you and spent by you."_s));
}

void TestMyMoneyPage::holdingNothingWarns_data()
{
    QTest::addColumn<qint64>("held");
    QTest::addColumn<QString>("shown");
    // Zero and a negative balance both count as holding nothing. -2,500 pesewas shows as -GH₵
    // 25.00.
    QTest::addRow("nothing") << qint64(0) << u"GH\u20B5 0.00"_s;
    QTest::addRow("less than nothing") << qint64(-2'500) << u"-GH\u20B5 25.00"_s;
}

void TestMyMoneyPage::holdingNothingWarns()
{
    QFETCH(qint64, held);
    QFETCH(QString, shown);
    LiveCompany company;
    const LiveAccount &staff = company.staff();
    // A fresh staff account already holds zero, so only the negative case needs a ledger row. The
    // insert copies the company and user from the staff user's own row, making that user both the
    // recorder and the holder.
    if (held != 0) {
        company.execSql(u"INSERT INTO ledger_entries (company_id, group_id, at, kind, account, "
                        "delta_pesewas, reason, user_id, user_name, holder_id) "
                        "SELECT company_id, 'seeded', 0, 'adjustment', 'staff', ?, 'seeded', id, "
                        "full_name, id FROM users WHERE username = ?"_s,
                        {held, staff.identifier});
    }
    MyMoney screen(company, staff);
    QTRY_VERIFY_WITH_TIMEOUT(screen.loaded(), kWait);
    QCOMPARE(screen.card(u"You are holding"_s)->value(), shown);
    QCOMPARE(screen.card(u"You are holding"_s)->note(),
             u"Nothing assigned to you. Ask your administrator before buying."_s);
    QCOMPARE(screen.holdingTone(), u"warning"_s);
}

QTEST_MAIN(TestMyMoneyPage)
#include "tst_mymoneypage.moc"
