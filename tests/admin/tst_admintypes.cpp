#include "admin/types.h"
#include "tests/support/wiremessages.h"

#include <QTest>

using namespace tamrik;
using namespace tamrik::test;

class TestAdminTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
};

void TestAdminTypes::roundTrip_data()
{
    addMessageColumns();
    addMessage<SettingsUpdate>(
        "settings update with a price",
        R"({"businessName": "Obuasi Gold Buyers", "idleLockMinutes": 15, "weightUnit": "g",
            "goldBoardPricePesewas": 1525050})");
    addMessage<SettingsUpdate>(
        "settings update keeping the price",
        R"({"businessName": "Obuasi Gold Buyers", "idleLockMinutes": 0, "weightUnit": "oz"})");
}

void TestAdminTypes::roundTrip()
{
    checkMessage();
}

QTEST_GUILESS_MAIN(TestAdminTypes)
#include "tst_admintypes.moc"
