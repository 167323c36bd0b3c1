#include "admin/types.h"

#include <QJsonDocument>
#include <QTest>

using namespace tamrik;
using namespace Qt::StringLiterals;

class TestAdminTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void settingsFromJson();
    void settingsWithoutPrice_data();
    void settingsWithoutPrice();
    void logoFromJson();
};

void TestAdminTypes::settingsFromJson()
{
    const CompanySettings settings = CompanySettings::fromJson(QJsonDocument::fromJson(R"({
        "businessName": "Obuasi Gold Buyers", "goldBoardPricePesewas": 1500000,
        "goldBoardPriceSource": "goldbod", "goldBoardPriceAt": "2026-03-05T14:00:00Z",
        "idleLockMinutes": 20, "weightUnit": "oz",
        "logoUpdatedAt": "2026-03-01T08:00:00Z"})")
                                                                   .object());
    QCOMPARE(settings.businessName, u"Obuasi Gold Buyers"_s);
    QCOMPARE(settings.goldBoardPricePesewas, 1500000);
    QCOMPARE(settings.goldBoardPriceSource, u"goldbod"_s);
    QCOMPARE(settings.goldBoardPriceAt, u"2026-03-05T14:00:00Z"_s);
    QCOMPARE(settings.idleLockMinutes, 20);
    QCOMPARE(settings.weightUnit, u"oz"_s);
    QCOMPARE(settings.logoUpdatedAt, u"2026-03-01T08:00:00Z"_s);
}

void TestAdminTypes::settingsWithoutPrice_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addRow("null") << QByteArray(R"({"goldBoardPricePesewas": null})");
    QTest::addRow("missing") << QByteArray(R"({"businessName": "A"})");
}

void TestAdminTypes::settingsWithoutPrice()
{
    QFETCH(QByteArray, json);
    const CompanySettings settings
        = CompanySettings::fromJson(QJsonDocument::fromJson(json).object());
    QCOMPARE(settings.goldBoardPricePesewas, std::nullopt);
    QVERIFY(settings.logoUpdatedAt.isEmpty());
}

void TestAdminTypes::logoFromJson()
{
    QCOMPARE(CompanyLogo::fromJson({{u"dataUrl"_s, u"data:image/png;base64,AAAA"_s}}).dataUrl,
             u"data:image/png;base64,AAAA"_s);
}

QTEST_GUILESS_MAIN(TestAdminTypes)
#include "tst_admintypes.moc"
