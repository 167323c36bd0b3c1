/*
 * Round-trips the stock wire types through their JSON form and checks that absent fields read as
 * empty values. Each row of roundTrip_data is one message, and the data-driven roundTrip slot runs
 * checkMessage on every row in turn. missingFieldsReadAsEmpty builds values straight from partial
 * objects with fromJson.
 */
#include "stock/types.h"
#include "tests/support/wiremessages.h"

#include <QTest>

using namespace tamrik;
using namespace tamrik::test;

class TestStockTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip() { checkMessage(); }
    void missingFieldsReadAsEmpty();
};

void TestStockTypes::roundTrip_data()
{
    // The columns must be added before any row; every addMessage call below fills one row of them.
    addMessageColumns();
    // The figures agree with each other: the summaries' 7000 + 2000 mg make totalWeightMg 9000,
    // and their 1000000 + 500000 pesewas make totalCostPesewas 1500000. A null karat appears in
    // both a summary row and a lot, so the optional karat is covered both ways.
    addMessage<StockOverview>("overview",
                              R"({"totalWeightMg":9000,"totalCostPesewas":1500000,
            "summary":[{"karat":22,"lotCount":2,"weightMg":7000,"avgCostPerGramPesewas":142857,
                        "costPesewas":1000000},
                       {"karat":null,"lotCount":1,"weightMg":2000,"avgCostPerGramPesewas":250000,
                        "costPesewas":500000}],
            "lots":[{"id":4,"receivedOn":"2026-03-05","source":"Purchase 4RX7-Q2 from Ama",
                     "karat":22,"receivedMg":5000,"remainingMg":4000,
                     "unitCostPerGramPesewas":142857},
                    {"id":5,"receivedOn":"2026-03-06","source":"Purchase from Kofi",
                     "karat":null,"receivedMg":2000,"remainingMg":2000,
                     "unitCostPerGramPesewas":250000}]})");
    addMessage<StockCount>("stock count",
                           R"({"id":3,"date":"2026-03-07","karat":null,"expectedMg":2000,
                               "countedMg":2500,"differenceMg":500,"valuePesewas":125000,
                               "reason":"Found in the safe","byName":"Ama Owusu"})");
    // The two deliveries cover both shapes of the optional fields: one has a null karat and
    // voidedAt, the other a set karat, a set voidedAt and an empty sourceSummary.
    addMessage<Aggregator>(
        "aggregator with deliveries",
        R"({"id":2,"name":"Obuasi Gold Traders","contactPerson":"Nana","phone":"0244000000",
            "email":"n@example.com","location":"Obuasi","notes":"Pays ahead",
            "receivedPesewas":30000000,"deliveredMg":40000,"deliveredPesewas":7500000,
            "balancePesewas":22500000,"lastReceivedAt":"2026-03-05T10:00:00Z",
            "createdAt":"2026-03-01T08:00:00Z",
            "deliveries":[{"id":9,"date":"2026-03-06","reference":"Q2RX7K4M","weightMg":40000,
                           "totalPesewas":7500000,"sourceSummary":"22K batch of 5 Mar",
                           "karat":null,"voidedAt":null},
                          {"id":8,"date":"2026-03-05","reference":"P2RX7K4M","weightMg":1000,
                           "totalPesewas":100,"sourceSummary":"","karat":22,
                           "voidedAt":"2026-03-05T12:00:00Z"}]})");
    // A negative balancePesewas is included, so a balance below zero has to survive the trip.
    addMessage<AccountLine>("account line",
                            R"({"key":"delivery-9","date":"2026-03-06","reference":"Q2RX7K4M",
                                "description":"Gold delivered: 40.00 g","receivedPesewas":0,
                                "deliveredPesewas":7500000,"balancePesewas":-1500000})");
    // A second text gives the form expected back when it differs from the input. Here the spaces
    // around name, contactPerson and location are gone, while empty phone, email and notes stay as
    // empty strings.
    addMessage<AggregatorRequest>("aggregator details trimmed",
                                  R"({"name":" Tarkwa Bullion ","contactPerson":"Esi ",
                                      "phone":"","email":"","location":" Tarkwa",
                                      "notes":""})",
                                  R"({"name":"Tarkwa Bullion","contactPerson":"Esi","phone":"",
                                      "email":"","location":"Tarkwa","notes":""})");
    addMessage<DeliveryRequest>("delivery with notes",
                                R"({"aggregatorId":2,"date":"2026-03-06","weightMg":4000,
                                    "totalPesewas":600000,"notes":"Collected",
                                    "requestId":"2f0c1c7e-5d1a-4a8e-9f3b-0d6c2a1b9e47"})");
    // Unlike the aggregator request, notes made only of spaces are dropped from the written form
    // altogether rather than written as an empty string.
    addMessage<DeliveryRequest>("delivery leaves empty notes out",
                                R"({"aggregatorId":2,"date":"2026-03-06","weightMg":4000,
                                    "totalPesewas":600000,"notes":"  ","requestId":"r-1"})",
                                R"({"aggregatorId":2,"date":"2026-03-06","weightMg":4000,
                                    "totalPesewas":600000,"requestId":"r-1"})");
}

// Only id and name are given, so the balance, the timestamp and the delivery list must fall back
// to 0 and empty.
void TestStockTypes::missingFieldsReadAsEmpty()
{
    const Aggregator aggregator = Aggregator::fromJson(jsonObject(R"({"id":2,"name":"Tema"})"));
    QCOMPARE(aggregator.balancePesewas, 0);
    QVERIFY(aggregator.lastReceivedAt.isEmpty());
    QVERIFY(aggregator.deliveries.isEmpty());
    const StockLot lot = StockLot::fromJson(jsonObject(R"({"id":1,"karat":null})"));
    QCOMPARE(lot.karat, std::nullopt);
    // total (26) is kept as sent, independent of the single item listed, so a page can report more
    // records than it holds.
    const AggregatorList page = AggregatorList::fromJson(
        jsonObject(R"({"items":[{"id":1,"name":"A"}],"total":26,"page":1,"pageSize":25})"));
    QCOMPARE(page.items.size(), 1);
    QCOMPARE(page.total, 26);
}

QTEST_APPLESS_MAIN(TestStockTypes)
#include "tst_stocktypes.moc"
