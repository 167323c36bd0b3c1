/*
 * Checks that the money wire types read from and write back to JSON in the shapes the server uses,
 * through the shared wiremessages helpers. Each addMessage row names a type and gives the JSON
 * read in. When a second JSON follows, it is what the type writes back, showing what reading and
 * writing change. roundTrip passes the current row to checkMessage. registerPageReadsItsTotals
 * reads a register page whose item and totals give only a few fields, and checks the values given.
 */
#include "money/types.h"
#include "tests/support/wiremessages.h"

#include <QTest>

using namespace tamrik;
using namespace tamrik::test;

class TestMoneyTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    // All checking for each row happens in checkMessage.
    void roundTrip() { checkMessage(); }
    void registerPageReadsItsTotals();
};

void TestMoneyTypes::roundTrip_data()
{
    addMessageColumns();
    addMessage<LedgerEntry>(
        "ledger entry",
        R"({"id":41,"timestamp":"2026-03-05T14:07:00Z","kind":"aggregator_funding",)"
        R"("account":"vault","aggregatorName":"Tarkwa Gold Ltd","reason":"Cash",)"
        R"("userName":"Ama Owusu","deltaPesewas":-125000,"groupId":"g-1","reversed":true})");
    // The holderId given in is not written back, and a missing aggregator name is written as null.
    addMessage<LedgerEntry>(
        "ledger entry without aggregator",
        R"({"id":2,"timestamp":"t","kind":"reversal","account":"staff","reason":"r",)"
        R"("userName":"u","deltaPesewas":0,"groupId":"g","reversed":false,"holderId":7})",
        R"({"id":2,"timestamp":"t","kind":"reversal","account":"staff","aggregatorName":null,)"
        R"("reason":"r","userName":"u","deltaPesewas":0,"groupId":"g","reversed":false})");
    addMessage<MoneyBalances>(
        "balances", R"({"vault":1,"till":2,"bank":3,"mobile_money":4,"staff":-5,"total":5})");
    addMessage<StaffHolding>("staff holding",
                             R"({"staffId":9,"fullName":"Kofi Mensah","holdingPesewas":-100})");
    // An empty object reads as a holding of 0, which is then written out explicitly.
    addMessage<MyHolding>("missing holding counts as 0", "{}", R"({"holdingPesewas":0})");
    addMessage<AggregatorOption>("aggregator option", R"({"id":3,"name":"Obuasi Traders"})");
    addMessage<FundingRequest>(
        "funding",
        R"({"kind":"aggregator_funding","amountPesewas":500,"aggregatorId":3,"note":"Cash",)"
        R"("requestId":"r-1"})");
    addMessage<StaffMoneyRequest>(
        "staff move with a note",
        R"({"staffId":9,"direction":"return","amountPesewas":500,"note":"Left over",)"
        R"("requestId":"r-2"})");
    // A note of only spaces is left out of the output altogether.
    addMessage<StaffMoneyRequest>(
        "a note of spaces is left out",
        R"({"staffId":9,"direction":"assign","amountPesewas":500,"note":"   ","requestId":"r-3"})",
        R"({"staffId":9,"direction":"assign","amountPesewas":500,"requestId":"r-3"})");
    // The reason loses its surrounding spaces, while the amount and requestId pass through
    // unchanged.
    addMessage<AmendRequest>("amend, reason trimmed",
                             R"({"groupId":"g-1","amountPesewas":50000,"reason":"  Typed 5,000 ",)"
                             R"("requestId":"r-4"})",
                             R"({"groupId":"g-1","amountPesewas":50000,"reason":"Typed 5,000",)"
                             R"("requestId":"r-4"})");
    addMessage<ReverseRequest>("reverse",
                               R"({"groupId":"g-1","reason":"Counted twice","requestId":"r-5"})");
    addMessage<RegisterRow>(
        "register row",
        R"({"key":"purchase-7","kind":"gold_purchase","createdAt":"2026-03-05T10:00:00Z",)"
        R"("reference":"Z73KP3SRM","counterparty":"Abena Asante","counterpartyKind":"customer",)"
        R"("partyId":4,"aggregatorId":null,"purchaseId":7,"goldDirection":"in","weightMg":12470,)"
        R"("karat":22,"moneyDirection":"out","amountPesewas":1250000,"method":"cash",)"
        R"("createdByName":"Kofi","voided":true,"reversal":false})");
    addMessage<RegisterTotals>(
        "register totals",
        R"({"goldInMg":1,"goldInPesewas":2,"goldOutMg":3,"goldOutPesewas":4,)"
        R"("moneyOutPesewas":5,"moneyInPesewas":6})");
}

void TestMoneyTypes::registerPageReadsItsTotals()
{
    // The item has only a key and a kind, and the totals have a single field. The page still
    // reads, and the given values land in place.
    const RegisterPage page = RegisterPage::fromJson(
        jsonObject(R"({"items":[{"key":"a","kind":"expense"}],"total":31,"page":2,"pageSize":20,)"
                   R"("totals":{"moneyOutPesewas":900}})"));
    QCOMPARE(page.items.size(), 1);
    QCOMPARE(page.items.first().kind, QStringLiteral("expense"));
    QCOMPARE(page.total, 31);
    QCOMPARE(page.page, 2);
    QCOMPARE(page.totals.moneyOutPesewas, 900);
}

// No application object is created, since only JSON is handled.
QTEST_APPLESS_MAIN(TestMoneyTypes)
#include "tst_moneytypes.moc"
