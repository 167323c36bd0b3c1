/*
 * Tests reading and writing a company's settings and its logo through the server harness, all as
 * one company's admin. dataUrl renders a solid-colour image at a chosen size and format into a
 * base64 data URL, which the logo slots send and expect back unchanged. The slots share the
 * server's state and rely on Qt Test's declaration order: leavesThePriceAloneWhenNotSent expects
 * the price that savesAndMarksAManualPrice stored, and each logo slot starts from the logo the
 * previous one left, except logoSizes, which deletes it first. Every refusal case also checks that
 * a refused write leaves all settings as they were.
 */
#include "tests/server/servertestmain.h"

#include <QBuffer>
#include <QImage>

using namespace tamrik::test;

namespace {

// The MIME type is passed apart from the encoder format so a label can be made not to match the
// bytes; the default 60 × 24 sits well inside the server's size bound.
QString dataUrl(const char *format, const QString &type, QSize size = QSize(60, 24))
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::darkYellow);
    QBuffer buffer;
    // The buffer must be open for writing before QImage::save can encode into it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return QStringLiteral("data:%1;base64,").arg(type)
           + QString::fromLatin1(buffer.data().toBase64());
}

} // namespace

class TestServerSettings : public QObject
{
    Q_OBJECT

public:
    explicit TestServerSettings(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_harness.reset(); }

    void startsFromTheCompanyName();
    void savesAndMarksAManualPrice();
    void leavesThePriceAloneWhenNotSent();
    void refusals_data();
    void refusals();
    void storesAndReplacesALogo();
    void logoRefusals_data();
    void logoRefusals();
    void logoSizes_data();
    void logoSizes();
    void removesTheLogo();

private:
    ServerHarness &h() { return *m_harness; }
    QJsonObject settings()
    {
        return h().get(QStringLiteral("/settings"), m_admin.accessToken).object();
    }

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    Account m_admin;
};

void TestServerSettings::initTestCase()
{
    m_harness = std::make_unique<ServerHarness>(m_backend);
    m_admin = h().newCompany(QStringLiteral("settings"));
}

void TestServerSettings::startsFromTheCompanyName()
{
    const QJsonObject read = settings();
    // With nothing saved yet, the name is built from the company key given to newCompany; the
    // price is null, and logoUpdatedAt is absent until a logo is stored.
    QCOMPARE(read.value("businessName").toString(), QStringLiteral("settings Gold Ltd"));
    QCOMPARE(read.value("weightUnit").toString(), QStringLiteral("g"));
    QCOMPARE(read.value("idleLockMinutes").toInt(), 0);
    QVERIFY(read.value("goldBoardPricePesewas").isNull());
    QVERIFY(!read.contains("logoUpdatedAt"));
}

void TestServerSettings::savesAndMarksAManualPrice()
{
    // The padded name checks trimming, 240 is the top of the allowed idle range, and sending a
    // price marks it as set by hand.
    const Reply saved = h().put(QStringLiteral("/settings"),
                                {{"businessName", "  Golden Scale  "},
                                 {"idleLockMinutes", 240},
                                 {"weightUnit", "oz"},
                                 {"goldBoardPricePesewas", 123456789}},
                                m_admin.accessToken);
    QCOMPARE(saved.status, 204);
    const QJsonObject read = settings();
    QCOMPARE(read.value("businessName").toString(), QStringLiteral("Golden Scale"));
    QCOMPARE(read.value("idleLockMinutes").toInt(), 240);
    QCOMPARE(read.value("weightUnit").toString(), QStringLiteral("oz"));
    QCOMPARE(read.value("goldBoardPricePesewas").toInteger(), 123456789);
    // A price sent by hand is stamped with the harness clock's current time, to the millisecond.
    QCOMPARE(read.value("goldBoardPriceSource").toString(), QStringLiteral("manual"));
    QCOMPARE(QDateTime::fromString(read.value("goldBoardPriceAt").toString(), Qt::ISODateWithMs)
                 .toMSecsSinceEpoch(),
             h().clock().nowMs());
}

void TestServerSettings::leavesThePriceAloneWhenNotSent()
{
    const QString before = settings().value("goldBoardPriceAt").toString();
    // Moving the clock a minute means a rewritten price timestamp would differ from before.
    h().clock().advanceMs(60000);
    // This body leaves out goldBoardPricePesewas altogether.
    QCOMPARE(
        h().put(QStringLiteral("/settings"),
                {{"businessName", "Golden Scale"}, {"idleLockMinutes", 0}, {"weightUnit", "g"}},
                m_admin.accessToken)
            .status,
        204);
    const QJsonObject read = settings();
    QCOMPARE(read.value("goldBoardPricePesewas").toInteger(), 123456789);
    QCOMPARE(read.value("goldBoardPriceAt").toString(), before);
    QCOMPARE(read.value("idleLockMinutes").toInt(), 0);
}

void TestServerSettings::refusals_data()
{
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    // Each row gives the rejected body, the field that carries the error and the exact message.
    QTest::addRow("idle 241") << QJsonObject{{"idleLockMinutes", 241}} << "idleLockMinutes"
                              << "Use 0 to 240";
    QTest::addRow("idle -1") << QJsonObject{{"idleLockMinutes", -1}} << "idleLockMinutes"
                             << "Use 0 to 240";
    // A fraction and a numeric string get the same range message, so only whole JSON numbers are
    // accepted.
    QTest::addRow("idle 1.5") << QJsonObject{{"idleLockMinutes", 1.5}} << "idleLockMinutes"
                              << "Use 0 to 240";
    QTest::addRow("idle as text") << QJsonObject{{"idleLockMinutes", "10"}} << "idleLockMinutes"
                                  << "Use 0 to 240";
    QTest::addRow("unit kg") << QJsonObject{{"weightUnit", "kg"}} << "weightUnit"
                             << "Choose grams or troy ounces";
    // Trimmed, " G " is one letter, too short for a name.
    QTest::addRow("one-letter name") << QJsonObject{{"businessName", " G "}} << "businessName"
                                     << "Enter the business name";
    QTest::addRow("negative price")
        << QJsonObject{{"goldBoardPricePesewas", -1}} << "goldBoardPricePesewas"
        << "Enter the Gold Board price";
    // A fractional price gets its own message, unlike the negative one.
    QTest::addRow("price in cedis with decimals")
        << QJsonObject{{"goldBoardPricePesewas", 1234.5}} << "goldBoardPricePesewas"
        << "Enter a whole number.";
}

void TestServerSettings::refusals()
{
    QFETCH(QJsonObject, body);
    QFETCH(QString, field);
    QFETCH(QString, message);
    const QJsonObject before = settings();
    const Reply reply = h().put(QStringLiteral("/settings"), body, m_admin.accessToken);
    QCOMPARE(reply.status, 422);
    QCOMPARE(reply.field(field), message);
    // Comparing the whole object shows that nothing from the refused body was saved.
    QCOMPARE(settings(), before);
}

void TestServerSettings::storesAndReplacesALogo()
{
    const QString png = dataUrl("PNG", QStringLiteral("image/png"));
    QCOMPARE(
        h().put(QStringLiteral("/settings/logo"), {{"dataUrl", png}}, m_admin.accessToken).status,
        204);
    QCOMPARE(h().get(QStringLiteral("/settings/logo"), m_admin.accessToken)
                 .object()
                 .value("dataUrl")
                 .toString(),
             png);
    // Storing a logo sets logoUpdatedAt.
    const QString firstMoment = settings().value("logoUpdatedAt").toString();
    QVERIFY(!firstMoment.isEmpty());

    // A different format replaces the PNG outright.
    const QString webp = dataUrl("WEBP", QStringLiteral("image/webp"));
    QCOMPARE(
        h().put(QStringLiteral("/settings/logo"), {{"dataUrl", webp}}, m_admin.accessToken).status,
        204);
    QCOMPARE(h().get(QStringLiteral("/settings/logo"), m_admin.accessToken)
                 .object()
                 .value("dataUrl")
                 .toString(),
             webp);
    QVERIFY(settings().value("logoUpdatedAt").toString() != firstMoment);
}

void TestServerSettings::logoRefusals_data()
{
    QTest::addColumn<QString>("url");
    QTest::addRow("jpeg") << dataUrl("JPEG", QStringLiteral("image/jpeg"));
    // The label says PNG but the bytes are WebP, so the server must judge the content, not only
    // the declared type.
    QTest::addRow("png label on webp bytes")
        << QString(dataUrl("WEBP", QStringLiteral("image/webp")))
               .replace("image/webp", "image/png");
    QTest::addRow("not base64") << QStringLiteral("data:image/png;base64,@@@@");
    QTest::addRow("base64 of text") << QStringLiteral("data:image/png;base64,")
                                           + QString::fromLatin1(QByteArray("hello").toBase64());
    QTest::addRow("svg") << QStringLiteral("data:image/svg+xml;base64,PHN2Zy8+");
    // Measured in characters of the whole data URL.
    QTest::addRow("over 250000 characters")
        << QStringLiteral("data:image/png;base64,") + QString(250000, 'A');
}

void TestServerSettings::logoRefusals()
{
    QFETCH(QString, url);
    const QJsonObject before = settings();
    const Reply reply
        = h().put(QStringLiteral("/settings/logo"), {{"dataUrl", url}}, m_admin.accessToken);
    QCOMPARE(reply.status, 422);
    // These rows only need some message on dataUrl; its wording is not fixed.
    QVERIFY(!reply.field(QStringLiteral("dataUrl")).isEmpty());
    QCOMPARE(settings(), before);
}

// The settings screen fits every logo within 600 × 240; the server keeps to the same bound.
void TestServerSettings::logoSizes_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("status");
    const auto png = [](int width, int height) {
        return dataUrl("PNG", QStringLiteral("image/png"), QSize(width, height));
    };
    // The bound is inclusive: exactly 600 × 240 is accepted.
    QTest::addRow("600 x 240 png") << png(600, 240) << 204;
    QTest::addRow("600 x 240 webp")
        << dataUrl("WEBP", QStringLiteral("image/webp"), QSize(600, 240)) << 204;
    QTest::addRow("one pixel too wide") << png(601, 240) << 422;
    QTest::addRow("one pixel too high") << png(600, 241) << 422;
    QTest::addRow("4000 x 4000 png") << png(4000, 4000) << 422;
    QTest::addRow("4000 x 4000 webp")
        << dataUrl("WEBP", QStringLiteral("image/webp"), QSize(4000, 4000)) << 422;
}

void TestServerSettings::logoSizes()
{
    QFETCH(QString, url);
    QFETCH(int, status);
    // Every row stays under the 250,000-character limit, so a refusal here comes from the pixel
    // size alone.
    QVERIFY(url.size() < 250000);
    // Removing any earlier logo first lets a refused upload be seen as 404 afterwards.
    QCOMPARE(h().del(QStringLiteral("/settings/logo"), m_admin.accessToken).status, 204);
    const Reply reply
        = h().put(QStringLiteral("/settings/logo"), {{"dataUrl", url}}, m_admin.accessToken);
    QCOMPARE(reply.status, status);
    if (status == 422) {
        QCOMPARE(reply.field(QStringLiteral("dataUrl")),
                 QStringLiteral("That logo is too large. Choose a smaller or simpler image."));
        QCOMPARE(h().get(QStringLiteral("/settings/logo"), m_admin.accessToken).status, 404);
    } else {
        // An accepted logo comes back exactly as it was sent.
        QCOMPARE(h().get(QStringLiteral("/settings/logo"), m_admin.accessToken)
                     .object()
                     .value("dataUrl")
                     .toString(),
                 url);
    }
}

void TestServerSettings::removesTheLogo()
{
    QCOMPARE(h().del(QStringLiteral("/settings/logo"), m_admin.accessToken).status, 204);
    QCOMPARE(h().get(QStringLiteral("/settings/logo"), m_admin.accessToken).status, 404);
    // Removing the logo also clears logoUpdatedAt from the settings.
    QVERIFY(!settings().contains("logoUpdatedAt"));
}

TAMRIK_SERVER_TEST_MAIN(TestServerSettings)
#include "tst_server_settings.moc"
