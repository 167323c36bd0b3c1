/*
 * Checks that the JSON messages exchanged with the server are read and written back field for
 * field. A shared helper turns each data row into a message of the given type, encodes it again
 * and compares the result with the expected JSON. The other tests read single messages and check
 * their fields, the absent gold price and a page of unsettled customers.
 */
#include "core/auth/types.h"
#include "core/types.h"
#include "tests/support/wiremessages.h"

#include <QJsonDocument>
#include <QTest>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

class TestWireMessages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void settingsFromJson();
    void settingsWithoutPrice_data();
    void settingsWithoutPrice();
    void partyOptionAndLogo();
    void unsettledPage();
};

void TestWireMessages::roundTrip_data()
{
    // Sets up the columns that the shared round-trip check reads, so every row after it must be
    // added through addMessage.
    addMessageColumns();
    addMessage<Settings>("settings",
                         R"({"businessName": "Obuasi Gold Buyers", "goldBoardPricePesewas": 1500000,
            "goldBoardPriceSource": "goldbod", "goldBoardPriceAt": "2026-03-05T14:00:00Z",
            "idleLockMinutes": 20, "weightUnit": "oz", "logoUpdatedAt": "2026-03-01T08:00:00Z"})");
    // When a second JSON is given, it is what the message writes back. The missing price comes
    // back as null and the missing strings come back empty, so the written form carries every
    // field.
    addMessage<Settings>("settings without a price",
                         R"({"businessName": "A", "idleLockMinutes": 0, "weightUnit": "g"})",
                         R"({"businessName": "A", "goldBoardPricePesewas": null,
                             "goldBoardPriceSource": "", "goldBoardPriceAt": "",
                             "idleLockMinutes": 0, "weightUnit": "g", "logoUpdatedAt": ""})");
    addMessage<CompanyLogo>("logo", R"({"dataUrl": "data:image/png;base64,AAAA"})");
    addMessage<PartyOption>("party option",
                            R"({"id": 7, "name": "Ama Boateng", "phone": "0241234567"})");
    addMessage<UnsettledParty>(
        "unsettled party",
        R"({"id": 7, "code": "C0000007X", "name": "Ama Boateng", "phone": "0241234567",
            "balancePesewas": -150000, "goldValuePesewas": 850000, "paidPesewas": 1000000,
            "createdAt": "2026-01-04T09:30:00Z"})");
    // The spaces around the password survive the round trip untrimmed.
    addMessage<SignInRequest>("sign in", R"({"identifier": "ama", "password": " pw "})");
    addMessage<RegisterRequest>(
        "register",
        R"({"companyName": "Adom Gold", "fullName": "Ama Boateng", "email": "ama@adom.gh",
            "password": "long enough"})");
    addMessage<RegisterAnswer>(
        "register answer", R"({"recoveryCode": "AAAA-BBBB-CCCC-DDDD", "email": "ama@adom.gh"})");
    addMessage<PasswordCodeRequest>(
        "password code",
        R"({"identifier": "ama", "code": "AAAA-BBBB", "password": "long enough"})");
    addMessage<RecoveryCodeAnswer>("recovery code answer",
                                   R"({"recoveryCode": "EEEE-FFFF-GGGG-HHHH"})");
    addMessage<ChangePasswordRequest>("change password",
                                      R"({"current": "old secret", "next": "new secret"})");
}

void TestWireMessages::roundTrip()
{
    // Runs the shared check for the current data row, so each message type's round trip is one row
    // of roundTrip_data.
    checkMessage();
}

void TestWireMessages::settingsFromJson()
{
    const Settings settings = Settings::fromJson(jsonObject(R"({
        "businessName": "Obuasi Gold Buyers", "goldBoardPricePesewas": 1500000,
        "goldBoardPriceSource": "goldbod", "goldBoardPriceAt": "2026-03-05T14:00:00Z",
        "idleLockMinutes": 20, "weightUnit": "oz",
        "logoUpdatedAt": "2026-03-01T08:00:00Z"})"));
    QCOMPARE(settings.businessName, u"Obuasi Gold Buyers"_s);
    // The price is an optional value, so comparing it with a plain number checks that it is both
    // present and equal.
    QCOMPARE(settings.goldBoardPricePesewas, 1500000);
    QCOMPARE(settings.goldBoardPriceSource, u"goldbod"_s);
    QCOMPARE(settings.goldBoardPriceAt, u"2026-03-05T14:00:00Z"_s);
    QCOMPARE(settings.idleLockMinutes, 20);
    QCOMPARE(settings.weightUnit, u"oz"_s);
    QCOMPARE(settings.logoUpdatedAt, u"2026-03-01T08:00:00Z"_s);
}

void TestWireMessages::settingsWithoutPrice_data()
{
    QTest::addColumn<QByteArray>("json");
    // An explicit null, a key absent among other keys, and an empty object must all give no price.
    QTest::addRow("null") << QByteArray(R"({"goldBoardPricePesewas": null})");
    QTest::addRow("missing") << QByteArray(R"({"businessName": "A"})");
    QTest::addRow("empty") << QByteArray("{}");
}

void TestWireMessages::settingsWithoutPrice()
{
    QFETCH(QByteArray, json);
    const Settings settings = Settings::fromJson(QJsonDocument::fromJson(json).object());
    QCOMPARE(settings.goldBoardPricePesewas, std::nullopt);
    // A missing logo time reads as an empty string rather than failing.
    QVERIFY(settings.logoUpdatedAt.isEmpty());
}

void TestWireMessages::partyOptionAndLogo()
{
    const PartyOption option = PartyOption::fromJson(
        jsonObject(R"({"id": 7, "name": "Ama Boateng", "phone": "0241234567"})"));
    QCOMPARE(option.id, 7);
    QCOMPARE(option.name, u"Ama Boateng"_s);
    QCOMPARE(option.phone, u"0241234567"_s);
    QCOMPARE(CompanyLogo::fromJson({{u"dataUrl"_s, u"data:image/png;base64,AAAA"_s}}).dataUrl,
             u"data:image/png;base64,AAAA"_s);
}

void TestWireMessages::unsettledPage()
{
    const UnsettledPage page = UnsettledPage::fromJson(jsonObject(
        R"({"items": [{"id": 3, "name": "Kofi", "balancePesewas": 2500}], "total": 1})"));
    QCOMPARE(page.total, 1);
    QCOMPARE(page.items.size(), 1);
    QCOMPARE(page.items.first().name, u"Kofi"_s);
    QCOMPARE(page.items.first().balancePesewas, 2500);
}

QTEST_GUILESS_MAIN(TestWireMessages)
#include "tst_wiremessages.moc"
