/*
 * Tests the money form and account cards. balanceInWords describes a balance and balanceAfter
 * applies a payment in either direction. The button and method label follow the direction, and the
 * draft rules decide both the field errors and whether recording is allowed. Other tests cover the
 * request body, the account figure for each sign of balance, the gold figure's lot count, and the
 * customer description line.
 */
#include "customers/accountfigures.h"
#include "customers/accountwords.h"
#include "customers/moneyform.h"

#include <QTest>

using namespace tamrik;
using namespace Qt::StringLiterals;

class TestMoneyForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void balanceInWordsAfterPayment_data();
    void balanceInWordsAfterPayment();
    void recordButtonFollowsDirection_data();
    void recordButtonFollowsDirection();
    void rules_data();
    void rules();
    void requestCarriesTheDraft();
    void accountCard_data();
    void accountCard();
    void goldCardCountsLots_data();
    void goldCardCountsLots();
    void descriptionJoinsWhatIsPresent();
};

void TestMoneyForm::balanceInWordsAfterPayment_data()
{
    QTest::addColumn<qint64>("balance");
    QTest::addColumn<MoneyDirection>("direction");
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("after");
    // Paying the customer lowers a positive balance: 50000 - 50000 gives Settled, and 50000 -
    // 60000 gives -10000, "They owe 100.00". Money from the customer raises it: -20000 + 20000 is
    // settled, and 0 + 125000 gives "We owe 1,250.00".
    QTest::addRow("owed 500 paid 500")
        << qint64(50000) << MoneyDirection::ToCustomer << qint64(50000)
        << u"We owe GH\u20B5 500.00"_s << u"Settled"_s;
    QTest::addRow("owed 500 paid 600 is an advance")
        << qint64(50000) << MoneyDirection::ToCustomer << qint64(60000)
        << u"We owe GH\u20B5 500.00"_s << u"They owe GH\u20B5 100.00"_s;
    QTest::addRow("owes 200 pays back 200")
        << qint64(-20000) << MoneyDirection::FromCustomer << qint64(20000)
        << u"They owe GH\u20B5 200.00"_s << u"Settled"_s;
    QTest::addRow("settled pays us 1,250")
        << qint64(0) << MoneyDirection::FromCustomer << qint64(125000) << u"Settled"_s
        << u"We owe GH\u20B5 1,250.00"_s;
}

void TestMoneyForm::balanceInWordsAfterPayment()
{
    QFETCH(qint64, balance);
    QFETCH(MoneyDirection, direction);
    QFETCH(qint64, amount);
    QFETCH(QString, now);
    QFETCH(QString, after);
    QCOMPARE(balanceInWords(balance), now);
    QCOMPARE(balanceInWords(balanceAfter(balance, direction, amount)), after);
}

void TestMoneyForm::recordButtonFollowsDirection_data()
{
    QTest::addColumn<MoneyDirection>("direction");
    QTest::addColumn<std::optional<qint64>>("amount");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("methodLabel");
    // The button shows the amount, with no amount shown as 0.00. The method label depends on the
    // direction alone.
    QTest::addRow("customer pays us 50")
        << MoneyDirection::FromCustomer << std::optional<qint64>(5000)
        << u"Receive GH\u20B5 50.00"_s << u"Received by"_s;
    QTest::addRow("pay the customer 1,000")
        << MoneyDirection::ToCustomer << std::optional<qint64>(100000) << u"Pay GH\u20B5 1,000.00"_s
        << u"Paid by"_s;
    QTest::addRow("nothing typed") << MoneyDirection::ToCustomer << std::optional<qint64>()
                                   << u"Pay GH\u20B5 0.00"_s << u"Paid by"_s;
}

void TestMoneyForm::recordButtonFollowsDirection()
{
    QFETCH(MoneyDirection, direction);
    QFETCH(std::optional<qint64>, amount);
    QFETCH(QString, text);
    QFETCH(QString, methodLabel);
    QCOMPARE(recordButtonText(direction, amount), text);
    QCOMPARE(methodFieldLabel(direction), methodLabel);
}

void TestMoneyForm::rules_data()
{
    QTest::addColumn<MoneyDraft>("draft");
    QTest::addColumn<FieldErrors>("errors");
    QTest::addColumn<bool>("recordable");
    // A new draft for party 7 on the given date has no amount. Each row below changes one field
    // from the typed draft.
    const MoneyDraft fresh = newMoneyDraft(7, u"2026-03-02"_s);
    MoneyDraft typed = fresh;
    typed.amountPesewas = 5000;
    MoneyDraft zero = typed;
    zero.amountPesewas = 0;
    MoneyDraft undated = typed;
    undated.date.clear();
    MoneyDraft nobody = typed;
    nobody.partyId.reset();
    // validate and canRecord disagree on purpose. A missing date is a field error yet canRecord
    // stays true, and a missing party gives no field error yet canRecord is false. A zero amount
    // counts as no amount.
    QTest::addRow("fresh") << fresh << FieldErrors{{u"amountPesewas"_s, u"Enter an amount"_s}}
                           << false;
    QTest::addRow("typed") << typed << FieldErrors{} << true;
    QTest::addRow("zero") << zero << FieldErrors{{u"amountPesewas"_s, u"Enter an amount"_s}}
                          << false;
    QTest::addRow("no date") << undated << FieldErrors{{u"date"_s, u"Enter the date"_s}} << true;
    QTest::addRow("no customer") << nobody << FieldErrors{} << false;
}

void TestMoneyForm::rules()
{
    QFETCH(MoneyDraft, draft);
    QFETCH(FieldErrors, errors);
    QFETCH(bool, recordable);
    QCOMPARE(validate(draft), errors);
    QCOMPARE(canRecord(draft), recordable);
}

void TestMoneyForm::requestCarriesTheDraft()
{
    MoneyDraft draft = newMoneyDraft(12, u"2026-03-02"_s);
    draft.direction = MoneyDirection::FromCustomer;
    draft.amountPesewas = 20000;
    draft.method = u"mobile_money"_s;
    draft.notes = u"  by her son  "_s;
    // The direction is written as from_customer, the notes are trimmed, and the request id is
    // passed through as given.
    const QJsonObject body = requestOf(draft, u"f6b1c0de-0000-4000-8000-000000000001"_s).toJson();
    QCOMPARE(body,
             (QJsonObject{{"partyId", 12},
                          {"date", "2026-03-02"},
                          {"direction", "from_customer"},
                          {"amountPesewas", 20000},
                          {"method", "mobile_money"},
                          {"notes", "by her son"},
                          {"requestId", "f6b1c0de-0000-4000-8000-000000000001"}}));
    // Notes that are only spaces leave the key out of the body altogether.
    draft.notes = u"   "_s;
    QVERIFY(!requestOf(draft, u"x"_s).toJson().contains(u"notes"_s));
}

void TestMoneyForm::accountCard_data()
{
    QTest::addColumn<qint64>("balance");
    QTest::addColumn<AccountFigure>("figure");
    // A figure holds a label, a value, a note and an optional tone. Only a positive balance, where
    // the company owes, carries a tone (Warning). A negative balance shows its amount without a
    // sign.
    QTest::addRow("settled") << qint64(0)
                             << AccountFigure{u"Account"_s,
                                              u"Settled"_s,
                                              u"Gold supplied and money paid agree"_s,
                                              std::nullopt};
    QTest::addRow("company owes") << qint64(125050)
                                  << AccountFigure{u"The company owes"_s,
                                                   u"GH\u20B5 1,250.50"_s,
                                                   u"For gold already supplied"_s,
                                                   Tone::Warning};
    QTest::addRow("customer owes") << qint64(-30000)
                                   << AccountFigure{u"The customer owes"_s,
                                                    u"GH\u20B5 300.00"_s,
                                                    u"Money taken against gold still to come"_s,
                                                    std::nullopt};
}

void TestMoneyForm::accountCard()
{
    QFETCH(qint64, balance);
    QFETCH(AccountFigure, figure);
    QCOMPARE(accountFigure(balance), figure);
}

void TestMoneyForm::goldCardCountsLots_data()
{
    // "lot" is singular only for 1; zero takes the plural. 200000 pesewas shows as 2,000.00.
    QTest::addColumn<qint64>("lots");
    QTest::addColumn<QString>("note");
    QTest::addRow("one lot") << qint64(1) << u"1 lot \u00B7 worth GH\u20B5 2,000.00"_s;
    QTest::addRow("no lots") << qint64(0) << u"0 lots \u00B7 worth GH\u20B5 2,000.00"_s;
    QTest::addRow("three lots") << qint64(3) << u"3 lots \u00B7 worth GH\u20B5 2,000.00"_s;
}

void TestMoneyForm::goldCardCountsLots()
{
    QFETCH(qint64, lots);
    QFETCH(QString, note);
    // accountFigures returns four figures with the gold one second. The gold weight is set, but
    // the note checked here carries only the count and value.
    CustomerAccount account;
    account.customer.purchaseCount = lots;
    account.customer.goldValuePesewas = 200000;
    account.goldWeightMg = 12500;
    const QList<AccountFigure> figures = accountFigures(account);
    QCOMPARE(figures.size(), 4);
    QCOMPARE(figures[1].label, u"Gold supplied"_s);
    QCOMPARE(figures[1].note, note);
}

void TestMoneyForm::descriptionJoinsWhatIsPresent()
{
    Customer customer;
    // The code is shown in groups of four joined by hyphens. The parts present are joined with a
    // middle dot, and the name is not included.
    customer.code = u"Z73KP3SRM"_s;
    customer.phone = u"0201234567"_s;
    customer.email = u"ama@example.com"_s;
    QCOMPARE(customerDescription(customer),
             u"Z73K-P3SR-M \u00B7 0201234567 \u00B7 ama@example.com"_s);
}

// QTEST_APPLESS_MAIN creates no application object, so these helpers must work without one.
QTEST_APPLESS_MAIN(TestMoneyForm)
#include "tst_moneyform.moc"
