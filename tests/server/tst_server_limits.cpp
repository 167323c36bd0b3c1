/*
 * Probes the edges of every value the write routes take: weights, amounts, rates, text lengths,
 * NUL characters and dates. initTestCase fixes the harness clock on 16 December 2026 and makes a
 * company with an admin and a staff member. It also creates the customer, aggregator, stock,
 * voidable records and transfer groups that the data functions place into their rows, so it must
 * run before them. Each case sends the value just outside its limit and expects 422 with the named
 * field's message and an unchanged ten-table footprint, then sends the value just inside and
 * expects success. The last test records many of the largest purchases and checks that balances,
 * statements and totals add up exactly.
 */
#include "server/books/businessday.h"
#include "tests/server/servertestmain.h"

#include <QDateTime>
#include <QJsonArray>
#include <QTimeZone>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

namespace {

// 1,000,000,000 mg is the 1,000,000 g named in the refusal message.
constexpr qint64 kHeaviest = 1'000'000'000;        // mg
// 100,000,000,000 pesewas, shown in refusals as GH₵ 1,000,000,000.00.
constexpr qint64 kLargest = 100'000'000'000;       // pesewas
// Shown in refusals as GH₵ 10,000,000.00.
constexpr qint64 kHighestRate = 1'000'000'000;     // pesewas
// Far above kHeaviest, so the weight limit refuses it, not JSON precision.
constexpr qint64 kProbedWeight = 9007199254740991; // the largest whole number JSON carries exactly
// 800 kg of unrefined gold at GH₵ 10,000 is worth exactly the largest amount.
constexpr qint64 kWeightWorthLargest = 800'000'000;
// 1,000,000 pesewas is the GH₵ 10,000 of the comment above; the purchase-worth row shows that one
// pesewa more makes the purchase worth too much.
constexpr qint64 kRateWorthLargest = 1'000'000;

// Text of exactly count characters, used to probe length limits.
QString letters(qsizetype count)
{
    return QString(count, QLatin1Char('a'));
}

QString phoneOf(qsizetype length)
{
    // A leading 0 plus length − 1 twos, so phoneOf(30) is exactly 30 digit characters.
    return QStringLiteral("0") + QString(length - 1, QLatin1Char('2'));
}

QString emailOf(qsizetype length)
{
    const QString domain = QStringLiteral("@example.com");
    // The local part fills what the 12-character domain leaves: emailOf(254) is 242 letters plus
    // the domain.
    return letters(length - domain.size()) + domain;
}

// body arrives by value, so the caller's object is untouched and each call returns its own copy
// with field set or replaced.
QJsonObject with(QJsonObject body, const QString &field, const QJsonValue &value)
{
    body.insert(field, value);
    return body;
}

} // namespace

// Every weight, amount, rate, text and date a write route takes stays inside the business's range;
// beyond it the route answers 422 naming the field and writes nothing.
class TestServerLimits : public QObject
{
    Q_OBJECT

public:
    explicit TestServerLimits(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_harness.reset(); }

    void justInsideAcceptedJustOutsideRefused_data();
    void justInsideAcceptedJustOutsideRefused();
    void nulCharacterRefused_data();
    void nulCharacterRefused();
    void datesExactlyInRange_data();
    void datesExactlyInRange();
    void largestPurchasesKeepEveryFigureRight();

private:
    ServerHarness &h() { return *m_harness; }
    // The business date of the harness clock, which initTestCase fixes at 2026-12-16.
    QString today() { return businessDate(h().clock().nowMs()); }
    QString daysAgo(int days)
    {
        // Counts back whole days from today; for example, daysAgo(2) is 2026-12-14.
        return QDate::fromString(today(), Qt::ISODate).addDays(-days).toString(Qt::ISODate);
    }
    Reply send(const QString &method, const QString &path, QJsonObject body);
    qint64 created(const QString &path, const QJsonObject &body);
    QString transferGroup();
    QList<qint64> footprint();
    QJsonObject unrefined(qint64 partyId, qint64 weightMg, qint64 ratePesewas);

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    Account m_admin;
    Account m_staff;
    // Ids made in initTestCase and placed into the data rows; each voidable record and each
    // transfer group is used by the one row that voids, amends or reverses it.
    qint64 m_customer = 0;
    qint64 m_aggregator = 0;
    qint64 m_voidablePurchase = 0;
    qint64 m_voidableExpense = 0;
    qint64 m_voidableDelivery = 0;
    QString m_amendableGroup;
    QString m_reversibleGroup;
};

void TestServerLimits::initTestCase()
{
    m_harness = std::make_unique<ServerHarness>(m_backend);
    // The server's today is 16 December 2026, so the dates probed below lie before it.
    const QDateTime morning(QDate(2026, 12, 16), QTime(10, 0), QTimeZone::utc());
    // Moves the clock by the gap to 10:00 UTC on 16 December 2026, so today() and every date in
    // the data are fixed.
    h().clock().advanceMs(morning.toMSecsSinceEpoch() - h().clock().nowMs());
    m_admin = h().newCompany(QStringLiteral("limits"));
    m_staff = h().addPerson(m_admin, QStringLiteral("staff"));
    m_customer
        = created(QStringLiteral("/parties"), {{"name", "Ama Serwaa"}, {"phone", "0244123456"}});
    m_aggregator = created(QStringLiteral("/aggregators"), {{"name", "Obuasi Traders"}});
    // Enough unrefined gold in stock for the heaviest delivery and then some.
    for (int lot = 0; lot < 3; ++lot)
        created(QStringLiteral("/purchases"), unrefined(m_customer, kHeaviest, 100'000));
    // Refined, so the counts of unrefined gold below leave it in stock.
    m_voidablePurchase = created(QStringLiteral("/purchases"),
                                 {{"partyId", m_customer},
                                  {"date", today()},
                                  {"form", "refined"},
                                  {"topMg", 17'000},
                                  {"bottomMg", 1'000},
                                  {"method", "cash"},
                                  {"payNowPesewas", 0},
                                  {"goldBoardPricePesewas", 1'500'000}});
    // A small cash expense dated today, there for the expense void-reason row to void.
    m_voidableExpense = created(QStringLiteral("/expenses"),
                                {{"date", today()},
                                 {"category", "fuel"},
                                 {"description", "Fuel for the car"},
                                 {"amountPesewas", 5'000},
                                 {"method", "cash"}});
    // A small delivery dated today, there for the delivery void-reason row to void.
    m_voidableDelivery = created(QStringLiteral("/deliveries"),
                                 {{"aggregatorId", m_aggregator},
                                  {"date", today()},
                                  {"weightMg", 1'000},
                                  {"totalPesewas", 100'000}});
    // Two separate groups, so the amend row and the reverse row each work on a group of their own.
    m_amendableGroup = transferGroup();
    m_reversibleGroup = transferGroup();
}

Reply TestServerLimits::send(const QString &method, const QString &path, QJsonObject body)
{
    // A fresh UUID on every POST means two probes with the same body are never treated as a
    // repeat, so the refused and accepted sends are each handled anew.
    if (method == QStringLiteral("POST"))
        body.insert("requestId", QUuid::createUuid().toString(QUuid::WithoutBraces));
    // Any method other than PUT goes out as a POST.
    return method == QStringLiteral("PUT") ? h().put(path, body, m_admin.accessToken)
                                           : h().post(path, body, m_admin.accessToken);
}

qint64 TestServerLimits::created(const QString &path, const QJsonObject &body)
{
    const Reply reply = send(QStringLiteral("POST"), path, body);
    // qFatal ends the whole run, since the data rows depend on the ids made here.
    if (reply.status != 201)
        qFatal("POST %s failed: %s", qPrintable(path), reply.body.constData());
    return reply.object().value("id").toInteger();
}

QString TestServerLimits::transferGroup()
{
    const Reply reply = send(QStringLiteral("POST"),
                             QStringLiteral("/treasury/transfers"),
                             {{"kind", "owner_injection"}, {"amountPesewas", 100'000}});
    if (reply.status != 201)
        qFatal("transfer failed: %s", reply.body.constData());
    // /treasury/amend and /treasury/reverse take this groupId.
    return reply.object().value("groupId").toString();
}

QList<qint64> TestServerLimits::footprint()
{
    QList<qint64> counts;
    // Ten tables covering records, ledger, closed days and audit, so a refusal that wrote to any
    // of them changes the list.
    for (const char *table : {"parties",
                              "aggregators",
                              "purchases",
                              "customer_payments",
                              "expenses",
                              "deliveries",
                              "stock_adjustments",
                              "ledger_entries",
                              "closed_days",
                              "audit_log"})
        counts << h().count(QString::fromLatin1(table));
    return counts;
}

QJsonObject TestServerLimits::unrefined(qint64 partyId, qint64 weightMg, qint64 ratePesewas)
{
    // An unrefined cash purchase dated today with nothing paid now; rows vary one field at a time
    // from this base.
    return {{"partyId", partyId},
            {"date", today()},
            {"form", "unrefined"},
            {"weightMg", weightMg},
            {"goldBoardPricePesewas", ratePesewas},
            {"method", "cash"},
            {"payNowPesewas", 0}};
}

void TestServerLimits::justInsideAcceptedJustOutsideRefused_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("field");
    // inside is the largest accepted value and outside the smallest refused one; refusedField
    // names the field the error should carry, and message holds its exact text.
    QTest::addColumn<QJsonValue>("inside");
    QTest::addColumn<QJsonValue>("outside");
    QTest::addColumn<QString>("refusedField");
    QTest::addColumn<QString>("message");

    const QString heaviest = QStringLiteral("Enter at most 1,000,000 g");
    const QString largest = QStringLiteral("Enter at most GH₵ 1,000,000,000.00");
    // refusedField defaults to field; only the purchase-worth row names a different one.
    const auto row = [](const char *name,
                        const QString &method,
                        const QString &path,
                        const QJsonObject &body,
                        const QString &field,
                        const QJsonValue &inside,
                        const QJsonValue &outside,
                        const QString &message,
                        const QString &refusedField = {}) {
        QTest::addRow("%s", name) << method << path << body << field << inside << outside
                                  << (refusedField.isEmpty() ? field : refusedField) << message;
    };
    // Builds a length row from letters(longest) and letters(longest + 1). Without its own message
    // it expects the default text with an English-grouped limit, so 2000 gives "Use at most 2,000
    // characters" and 120 gives "Use at most 120 characters".
    const auto textRow = [&row](const char *name,
                                const QString &method,
                                const QString &path,
                                const QJsonObject &body,
                                const QString &field,
                                qsizetype longest,
                                const QString &message = {}) {
        row(name,
            method,
            path,
            body,
            field,
            letters(longest),
            letters(longest + 1),
            message.isEmpty() ? QStringLiteral("Use at most %1 characters")
                                    .arg(QLocale(QLocale::English).toString(longest))
                              : message);
    };
    const QString post = QStringLiteral("POST");
    const QString put = QStringLiteral("PUT");

    // 8,000 mg at 100,000 pesewas; the purchase-weight row shows that this rate is still accepted
    // at kHeaviest.
    const QJsonObject cheapGold = unrefined(m_customer, 8'000, 100'000);
    row("purchase weight",
        post,
        "/purchases",
        cheapGold,
        "weightMg",
        kHeaviest,
        kHeaviest + 1,
        heaviest);
    // The top reading is at the heaviest, and the bottom is kHeaviest / 17, which integer division
    // makes 58,823,529 mg; the bottom-reading row uses that as its inside value.
    const QJsonObject refinedGold{{"partyId", m_customer},
                                  {"date", today()},
                                  {"form", "refined"},
                                  {"topMg", kHeaviest},
                                  {"bottomMg", kHeaviest / 17},
                                  {"goldBoardPricePesewas", 100'000},
                                  {"method", "cash"},
                                  {"payNowPesewas", 0}};
    row("purchase top reading",
        post,
        "/purchases",
        refinedGold,
        "topMg",
        kHeaviest,
        kHeaviest + 1,
        heaviest);
    row("purchase bottom reading",
        post,
        "/purchases",
        refinedGold,
        "bottomMg",
        kHeaviest / 17,
        kHeaviest + 1,
        heaviest);
    // The base has rate 0 and the probe sets the rate; at 8,000 mg the highest rate is still
    // accepted.
    row("purchase rate",
        post,
        "/purchases",
        unrefined(m_customer, 8'000, 0),
        "goldBoardPricePesewas",
        kHighestRate,
        kHighestRate + 1,
        QStringLiteral("Enter at most GH₵ 10,000,000.00"));
    // A purchase worth exactly kLargest, so paying all of it now is allowed and one pesewa more is
    // not.
    const QJsonObject worthLargest = unrefined(m_customer, kWeightWorthLargest, kRateWorthLargest);
    row("purchase paid now",
        post,
        "/purchases",
        worthLargest,
        "payNowPesewas",
        kLargest,
        kLargest + 1,
        largest);
    // Raising the rate by one pesewa makes the purchase worth more than kLargest, and the error
    // lands on weightMg with advice to split the lot.
    row("purchase worth",
        post,
        "/purchases",
        worthLargest,
        "goldBoardPricePesewas",
        kRateWorthLargest,
        kRateWorthLargest + 1,
        QStringLiteral("Worth more than GH₵ 1,000,000,000.00; record it as smaller lots"),
        "weightMg");
    textRow("purchase notes",
            post,
            "/purchases",
            cheapGold,
            "notes",
            2000,
            QStringLiteral("Keep the notes under 2,000 characters"));

    const QJsonObject payment{{"partyId", m_customer},
                              {"date", today()},
                              {"direction", "from_customer"},
                              {"amountPesewas", 100},
                              {"method", "cash"}};
    row("payment amount",
        post,
        "/parties/payments",
        payment,
        "amountPesewas",
        kLargest,
        kLargest + 1,
        largest);
    textRow("payment notes", post, "/parties/payments", payment, "notes", 2000);

    const QJsonObject expense{{"date", today()},
                              {"category", "fuel"},
                              {"description", "Fuel for the car"},
                              {"amountPesewas", 100},
                              {"method", "cash"}};
    row("expense amount",
        post,
        "/expenses",
        expense,
        "amountPesewas",
        kLargest,
        kLargest + 1,
        largest);
    textRow("expense description", post, "/expenses", expense, "description", 200);
    textRow("expense payee",
            post,
            "/expenses",
            expense,
            "payee",
            120,
            QStringLiteral("Keep who was paid to 120 characters or fewer"));

    const QJsonObject delivery{{"aggregatorId", m_aggregator},
                               {"date", today()},
                               {"weightMg", 1'000},
                               {"totalPesewas", 100}};
    row("delivery weight",
        post,
        "/deliveries",
        delivery,
        "weightMg",
        kHeaviest,
        kHeaviest + 1,
        heaviest);
    row("delivery amount",
        post,
        "/deliveries",
        delivery,
        "totalPesewas",
        kLargest,
        kLargest + 1,
        largest);
    textRow("delivery notes",
            post,
            "/deliveries",
            delivery,
            "notes",
            2000,
            QStringLiteral("Keep the notes under 2,000 characters"));

    // A stock count of 0 mg dated today; only countedMg or reason is probed.
    const QJsonObject count{{"date", today()}, {"countedMg", 0}, {"reason", "Weighed again"}};
    row("count weight",
        post,
        "/stock/adjustments",
        count,
        "countedMg",
        kHeaviest,
        kHeaviest + 1,
        heaviest);
    textRow("count reason",
            post,
            "/stock/adjustments",
            count,
            "reason",
            500,
            QStringLiteral("Keep the reason under 500 characters"));

    const QJsonObject transfer{{"kind", "owner_injection"}, {"amountPesewas", 100}};
    row("transfer amount",
        post,
        "/treasury/transfers",
        transfer,
        "amountPesewas",
        kLargest,
        kLargest + 1,
        largest);
    textRow("transfer note", post, "/treasury/transfers", transfer, "note", 2000);
    const QJsonObject staffMoney{
        {"direction", "assign"}, {"staffId", m_staff.id}, {"amountPesewas", 100}};
    row("staff money amount",
        post,
        "/treasury/staff-money",
        staffMoney,
        "amountPesewas",
        kLargest,
        kLargest + 1,
        largest);
    textRow("staff money note", post, "/treasury/staff-money", staffMoney, "note", 2000);
    // Amends the first transfer group; the probed amountPesewas is the only figure sent.
    row("amended amount",
        post,
        "/treasury/amend",
        {{"groupId", m_amendableGroup}, {"reason", "Counted wrong"}},
        "amountPesewas",
        kLargest,
        kLargest + 1,
        largest);
    // Reverses the second group; only the reason's length is probed.
    textRow("reversal reason",
            post,
            "/treasury/reverse",
            {{"groupId", m_reversibleGroup}},
            "reason",
            500);

    const QJsonObject customer{{"name", "Kofi Mensah"}, {"phone", "0244123456"}};
    textRow("customer name", post, "/parties", customer, "name", 120);
    // phoneOf keeps the value digit-only while reaching the 30-character limit.
    row("customer phone",
        post,
        "/parties",
        customer,
        "phone",
        phoneOf(30),
        phoneOf(31),
        QStringLiteral("Use at most 30 characters"));
    // emailOf builds addresses of exactly 254 and 255 characters.
    row("customer email",
        post,
        "/parties",
        customer,
        "email",
        emailOf(254),
        emailOf(255),
        QStringLiteral("Use at most 254 characters"));
    textRow("customer location", post, "/parties", customer, "location", 200);
    textRow("customer ID number", post, "/parties", customer, "idNumber", 50);
    textRow("customer notes", post, "/parties", customer, "notes", 2000);
    // PUT on the existing customer, so an edit meets the same 120-character name limit as a
    // create.
    textRow("customer edited name",
            put,
            QStringLiteral("/parties/%1").arg(m_customer),
            {{"name", "Ama Serwaa"}, {"phone", "0244123456"}},
            "name",
            120);

    const QJsonObject aggregator{{"name", "Tarkwa Gold"}};
    textRow("aggregator name", post, "/aggregators", aggregator, "name", 120);
    textRow("aggregator contact", post, "/aggregators", aggregator, "contactPerson", 120);
    row("aggregator phone",
        post,
        "/aggregators",
        aggregator,
        "phone",
        phoneOf(30),
        phoneOf(31),
        QStringLiteral("Use at most 30 characters"));
    row("aggregator email",
        post,
        "/aggregators",
        aggregator,
        "email",
        emailOf(254),
        emailOf(255),
        QStringLiteral("Use at most 254 characters"));
    textRow("aggregator location", post, "/aggregators", aggregator, "location", 200);
    textRow("aggregator notes", post, "/aggregators", aggregator, "notes", 2000);
    textRow("aggregator edited name",
            put,
            QStringLiteral("/aggregators/%1").arg(m_aggregator),
            {{"name", "Obuasi Traders"}},
            "name",
            120);

    // Void rows send only a reason; the refused long reason is sent first, while the record is
    // still unvoided, and the accepted one then voids it.
    textRow("purchase void reason",
            post,
            QStringLiteral("/purchases/%1/void").arg(m_voidablePurchase),
            {},
            "reason",
            500);
    textRow("expense void reason",
            post,
            QStringLiteral("/expenses/%1/void").arg(m_voidableExpense),
            {},
            "reason",
            500);
    textRow("delivery void reason",
            post,
            QStringLiteral("/deliveries/%1/void").arg(m_voidableDelivery),
            {},
            "reason",
            500);
    // Closes the day 30 days back, 2026-11-16, once the note fits.
    textRow("day close note", post, "/days/close", {{"date", daysAgo(30)}}, "note", 2000);
    // PUT /settings with only the rate, expecting the same limit and message as the purchase rate.
    row("settings price",
        put,
        "/settings",
        {},
        "goldBoardPricePesewas",
        kHighestRate,
        kHighestRate + 1,
        QStringLiteral("Enter at most GH₵ 10,000,000.00"));
}

void TestServerLimits::justInsideAcceptedJustOutsideRefused()
{
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(QString, field);
    QFETCH(QJsonValue, inside);
    QFETCH(QJsonValue, outside);
    QFETCH(QString, refusedField);
    QFETCH(QString, message);

    // The footprint is taken before the refused send only; the accepted send afterwards may add
    // rows.
    const QList<qint64> before = footprint();
    // Refused before accepted: an accepted void, amend, reverse or close would change the record
    // the refused probe needs.
    const Reply refused = send(method, path, with(body, field, outside));
    QCOMPARE(refused.status, 422);
    QCOMPARE(refused.field(refusedField), message);
    QCOMPARE(footprint(), before);

    const Reply accepted = send(method, path, with(body, field, inside));
    // Any 2xx passes, since the probed routes answer with different success codes, such as 201,
    // 200 or 204.
    QVERIFY2(accepted.status >= 200 && accepted.status < 300, accepted.body.constData());
}

void TestServerLimits::nulCharacterRefused_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("field");
    // QChar::Null sits inside otherwise ordinary text, so the NUL alone causes the refusal.
    const QString nul = QStringLiteral("Ama") + QChar(QChar::Null) + QStringLiteral(" Serwaa");
    QTest::addRow("customer name")
        << "/parties" << QJsonObject{{"name", nul}, {"phone", "0244123456"}} << "name";
    QTest::addRow("aggregator notes")
        << "/aggregators" << QJsonObject{{"name", "Tema Gold"}, {"notes", nul}} << "notes";
    QTest::addRow("expense description") << "/expenses"
                                         << QJsonObject{{"date", today()},
                                                        {"category", "fuel"},
                                                        {"description", nul},
                                                        {"amountPesewas", 100},
                                                        {"method", "cash"}}
                                         << "description";
    QTest::addRow("purchase notes")
        << "/purchases" << with(unrefined(m_customer, 8'000, 100'000), "notes", nul) << "notes";
    QTest::addRow("transfer note")
        << "/treasury/transfers"
        << QJsonObject{{"kind", "owner_injection"}, {"amountPesewas", 100}, {"note", nul}}
        << "note";
}

void TestServerLimits::nulCharacterRefused()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(QString, field);
    const QList<qint64> before = footprint();
    const Reply reply = send(QStringLiteral("POST"), path, body);
    QCOMPARE(reply.status, 422);
    QCOMPARE(reply.field(field), QStringLiteral("Remove the NUL character from this text."));
    QCOMPARE(footprint(), before);
}

void TestServerLimits::datesExactlyInRange_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("accepted");

    // Route bases; datesExactlyInRange inserts each probed date.
    const QList<std::pair<const char *, QJsonObject>> routes{
        {"/purchases", unrefined(m_customer, 8'000, 100'000)},
        {"/parties/payments",
         {{"partyId", m_customer},
          {"direction", "from_customer"},
          {"amountPesewas", 100},
          {"method", "cash"}}},
        {"/expenses",
         {{"category", "fuel"},
          {"description", "Fuel for the car"},
          {"amountPesewas", 100},
          {"method", "cash"}}},
        {"/deliveries",
         {{"aggregatorId", m_aggregator}, {"weightMg", 1'000}, {"totalPesewas", 100}}},
        {"/stock/adjustments", {{"countedMg", 0}, {"reason", "Weighed again"}}},
        // Last: a closed day takes no more records.
        {"/days/close", {}}};
    // Refused: dates before 2000-01-01, a timestamp, surrounding spaces, an unpadded month and
    // day, and the impossible 30 February. Accepted: 2000-01-01 and 2026-12-15, the day before the
    // fixed today.
    const QList<std::pair<const char *, bool>> dates{{"1900-01-01", false},
                                                     {"1999-12-31", false},
                                                     {"2026-12-15T00:00:00Z", false},
                                                     {" 2026-12-15", false},
                                                     {"2026-12-15 ", false},
                                                     {"2026-2-5", false},
                                                     {"2026-02-30", false},
                                                     {"2000-01-01", true},
                                                     {"2026-12-15", true}};
    // Routes form the outer loop, so /days/close rows come after every other route's rows; once
    // 2000-01-01 and 2026-12-15 are closed, records on those dates would be refused.
    for (const auto &[path, body] : routes) {
        for (const auto &[date, accepted] : dates) {
            QTest::addRow("%s %s", path, date)
                << QString::fromLatin1(path) << body << QString::fromLatin1(date) << accepted;
        }
    }
}

void TestServerLimits::datesExactlyInRange()
{
    QFETCH(QString, path);
    QFETCH(QJsonObject, body);
    QFETCH(QString, date);
    QFETCH(bool, accepted);
    // insert replaces the today date the purchase base carries.
    body.insert("date", date);
    const QList<qint64> before = footprint();
    const Reply reply = send(QStringLiteral("POST"), path, body);
    // An accepted record stays, and later rows run with it in place.
    if (accepted) {
        QVERIFY2(reply.status >= 200 && reply.status < 300, reply.body.constData());
        return;
    }
    QCOMPARE(reply.status, 422);
    QVERIFY(!reply.field(QStringLiteral("date")).isEmpty());
    QCOMPARE(footprint(), before);
}

// A staff member once recorded gold of 9,007,199,254,740,991 mg; a few of those broke every
// total. Now such a purchase is refused, and many of the largest allowed ones add up exactly.
void TestServerLimits::largestPurchasesKeepEveryFigureRight()
{
    // A fresh customer, so its balance and weight start at zero.
    const qint64 party
        = created(QStringLiteral("/parties"), {{"name", "Yaw Boateng"}, {"phone", "0201234567"}});
    // 2026-12-14, a day no earlier test closes; those close 2026-11-16, 2000-01-01 and 2026-12-15.
    const QString day = daysAgo(2);
    QJsonObject probed = unrefined(party, kProbedWeight, 1'500'000);
    probed.insert("date", day);
    // Each of three attempts must be refused on weightMg with the same message.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const Reply reply = send(QStringLiteral("POST"), QStringLiteral("/purchases"), probed);
        QCOMPARE(reply.status, 422);
        QCOMPARE(reply.field(QStringLiteral("weightMg")),
                 QStringLiteral("Enter at most 1,000,000 g"));
    }

    constexpr int kLots = 25;
    QJsonObject largest = unrefined(party, kWeightWorthLargest, kRateWorthLargest);
    largest.insert("date", day);
    qint64 lastId = 0;
    for (int lot = 0; lot < kLots; ++lot)
        lastId = created(QStringLiteral("/purchases"), largest);
    // 25 × 100,000,000,000 = 2,500,000,000,000 pesewas, and 25 × 800,000,000 = 20,000,000,000 mg;
    // both exceed the 32-bit range but stay below kProbedWeight, so JSON carries them exactly.
    const qint64 owed = kLots * kLargest;

    const QString partyPath = QStringLiteral("/parties/%1").arg(party);
    Reply reply = h().get(partyPath, m_admin.accessToken);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("balancePesewas").toInteger(), owed);
    QCOMPARE(reply.object().value("goldWeightMg").toInteger(), kLots * kWeightWorthLargest);

    reply = h().get(partyPath + QStringLiteral("/statement"), m_admin.accessToken);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("closingBalancePesewas").toInteger(), owed);

    reply = h().get(QStringLiteral("/purchases?partyId=%1").arg(party), m_admin.accessToken);
    QCOMPARE(reply.status, 200);
    const QJsonObject totals = reply.object().value("totals").toObject();
    QCOMPARE(totals.value("amountPesewas").toInteger(), owed);
    QCOMPARE(totals.value("weightMg").toInteger(), kLots * kWeightWorthLargest);

    // Each summary page must still answer 200 with these figures in its sums; on failure the path
    // and body are printed.
    for (const QString &path : {QStringLiteral("/days/") + day,
                                QStringLiteral("/register"),
                                QStringLiteral("/reports/overview"),
                                QStringLiteral("/stock/overview"),
                                QStringLiteral("/aggregators"),
                                QStringLiteral("/treasury/balances")}) {
        reply = h().get(path, m_admin.accessToken);
        QVERIFY2(reply.status == 200, qPrintable(path + QLatin1Char(' ') + reply.body));
    }

    // Voiding the last lot lowers the balance by exactly one lot, to 2,400,000,000,000 pesewas.
    QCOMPARE(send(QStringLiteral("POST"),
                  QStringLiteral("/purchases/%1/void").arg(lastId),
                  {{"reason", "Weighed twice"}})
                 .status,
             200);
    reply = h().get(partyPath, m_admin.accessToken);
    QCOMPARE(reply.object().value("balancePesewas").toInteger(), owed - kLargest);

    // Closing the day that holds all these purchases must also succeed, answering 204.
    reply = send(QStringLiteral("POST"), QStringLiteral("/days/close"), {{"date", day}});
    QVERIFY2(reply.status == 204, reply.body.constData());
}

TAMRIK_SERVER_TEST_MAIN(TestServerLimits)
#include "tst_server_limits.moc"
