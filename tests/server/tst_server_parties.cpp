/*
 * Tests the customer (party) endpoints and the Ledger they draw money balances from, each test on
 * a new company in one shared harness. Customers are added over HTTP. Purchases are inserted
 * straight into the purchases table and payments go through Ledger::record, so the balance checks
 * do not pass through the purchase endpoint. The tests cover trimming and validation of details,
 * generated customer codes, search, paging and filters, and the options list. They also cover
 * balances per place and per holder, role permissions, and keeping each company's customers and
 * books apart.
 */
#include "server/auth/caller.h"
#include "server/books/ledger.h"
#include "server/store/database.h"
#include "tests/server/servertestmain.h"

#include <QJsonArray>
#include <QRegularExpression>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

class TestServerParties : public QObject
{
    Q_OBJECT

public:
    explicit TestServerParties(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase() { m_harness = std::make_unique<ServerHarness>(m_backend); }
    void cleanupTestCase() { m_harness.reset(); }

    void addsACustomerWithANumber();
    void ruleRefusals_data();
    void ruleRefusals();
    void editsDetails();
    void searchPagingAndTotals();
    void optionsListEveryCustomerByName();
    void balancesFollowGoldAndMoney();
    void ledgerBalancesAndHoldings();
    void roles_data();
    void roles();
    void anotherCompanyGetsNotFound();
    void dealtWithByMeKeepsToOwnCustomers();

private:
    ServerHarness &h() { return *m_harness; }
    // Customers added without a phone all share this default, so the tests show that phone numbers
    // need not differ.
    QJsonObject addCustomer(const Account &by,
                            const QString &name,
                            const QString &phone = QStringLiteral("0244000000"));
    // The query is appended after "?" as given, so callers pass already encoded text such as
    // 100%25.
    QJsonObject listPage(const Account &by, const QString &query);
    QStringList names(const QJsonObject &page);
    void addPurchase(const Account &by, qint64 partyId, qint64 valuePesewas, bool voided = false);

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    // Gives each inserted purchase its own reference, P1, P2 and so on, counting across every test
    // in the run.
    int m_purchases = 0;
};

QJsonObject
TestServerParties::addCustomer(const Account &by, const QString &name, const QString &phone)
{
    const Reply reply
        = h().post(QStringLiteral("/parties"), {{"name", name}, {"phone", phone}}, by.accessToken);
    // Any status other than 201 aborts the run, because every later check depends on the customer.
    if (reply.status != 201)
        qFatal("adding a customer failed: %s", reply.body.constData());
    return reply.object();
}

QJsonObject TestServerParties::listPage(const Account &by, const QString &query)
{
    const Reply reply = h().get(QStringLiteral("/parties?") + query, by.accessToken);
    if (reply.status != 200)
        qFatal("listing customers failed: %s", reply.body.constData());
    return reply.object();
}

QStringList TestServerParties::names(const QJsonObject &page)
{
    QStringList list;
    for (const QJsonValue &item : page.value("items").toArray())
        list << item.toObject().value("name").toString();
    return list;
}

// Gold bought from the customer, as the purchases a purchase records into.
void TestServerParties::addPurchase(const Account &by,
                                    qint64 partyId,
                                    qint64 valuePesewas,
                                    bool voided)
{
    // The row is written as the given account's company and user, with 10,000 mg of gold and the
    // given value.
    const Caller caller = h().callerOf(by);
    h().server().database().exec(
        QStringLiteral("INSERT INTO purchases (company_id, party_id, reference, weight_mg, "
                       "value_pesewas, created_by, created_at, voided_at) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {caller.companyId,
         partyId,
         QStringLiteral("P%1").arg(++m_purchases),
         10000,
         valuePesewas,
         caller.userId,
         h().clock().nowMs(),
         voided ? QVariant(h().clock().nowMs()) : QVariant(QMetaType(QMetaType::LongLong))});
}

void TestServerParties::addsACustomerWithANumber()
{
    const Account admin = h().newCompany(QStringLiteral("addparty"));
    const qint64 entries = h().count(QStringLiteral("audit_log"));
    // Surrounding spaces are trimmed from every field, and empty optional fields are accepted.
    const Reply reply = h().post(QStringLiteral("/parties"),
                                 {{"name", "  Ama Serwaa "},
                                  {"phone", " +233 20 000 0000 "},
                                  {"email", ""},
                                  {"location", " Obuasi "},
                                  {"idNumber", "GHA-1"},
                                  {"notes", ""}},
                                 admin.accessToken);
    QCOMPARE(reply.status, 201);
    const QJsonObject party = reply.object();
    QCOMPARE(party.value("name").toString(), QStringLiteral("Ama Serwaa"));
    QCOMPARE(party.value("phone").toString(), QStringLiteral("+233 20 000 0000"));
    QCOMPARE(party.value("location").toString(), QStringLiteral("Obuasi"));
    QCOMPARE(party.value("idNumber").toString(), QStringLiteral("GHA-1"));
    QCOMPARE(party.value("balancePesewas").toInteger(), 0);
    QCOMPARE(party.value("purchaseCount").toInteger(), 0);
    QVERIFY(!party.value("createdAt").toString().isEmpty());
    // The code is nine characters drawn from the digits and the uppercase letters other than I, L,
    // O and U.
    static const QRegularExpression number(QStringLiteral("^[0-9A-HJKMNP-TV-Z]{9}$"));
    QVERIFY2(number.match(party.value("code").toString()).hasMatch(),
             qPrintable(party.value("code").toString()));
    // A second customer in the same company gets a different code.
    QVERIFY(addCustomer(admin, QStringLiteral("Kojo Two")).value("code") != party.value("code"));
    // Two customers were added, so there are two audit entries, one for each add.
    QCOMPARE(h().count(QStringLiteral("audit_log")), entries + 2);
    const QJsonObject read
        = h().get(QStringLiteral("/parties/%1").arg(party.value("id").toInteger()),
                  admin.accessToken)
              .object();
    QCOMPARE(read.value("code"), party.value("code"));
    // Reading the customer back gives the same code and a gold weight of 0, since it has no
    // purchases.
    QCOMPARE(read.value("goldWeightMg").toInteger(), 0);
}

void TestServerParties::ruleRefusals_data()
{
    // Each row is a body that the server must refuse with 422, the field the refusal names and the
    // message shown for that field.
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("message");
    const auto customer = [](QJsonValue name, QJsonValue phone, QJsonValue email) {
        return QJsonObject{{"name", name}, {"phone", phone}, {"email", email}};
    };
    // A single letter, once trimmed, is not accepted as a name.
    QTest::addRow("one letter") << customer(" A ", "0244000000", "") << "name"
                                << "Enter a name";
    // A phone of spaces only counts as missing, while a five-digit one in the next row is refused
    // as invalid. The seven-digit 0200000 is accepted in the other rows.
    QTest::addRow("no phone") << customer("Ama Serwaa", "  ", "") << "phone"
                              << "Enter a phone number";
    QTest::addRow("short phone") << customer("Ama Serwaa", "020-00", "") << "phone"
                                 << "Enter a valid phone number";
    QTest::addRow("bad email") << customer("Ama Serwaa", "0200000", "ama@home") << "email"
                               << "Enter a valid email";
    // A number where text is expected gets the generic type message rather than the name rule's
    // message.
    QTest::addRow("name not text") << customer(42, "0200000", "") << "name"
                                   << "Enter text here.";
}

// The same body is refused both when adding and when editing, and neither attempt changes
// anything: the list stays empty and the kept customer keeps its name.
void TestServerParties::ruleRefusals()
{
    QFETCH(QJsonObject, body);
    QFETCH(QString, field);
    QFETCH(QString, message);
    const Account admin = h().newCompany(QStringLiteral("partyrules"));
    const Reply added = h().post(QStringLiteral("/parties"), body, admin.accessToken);
    QCOMPARE(added.status, 422);
    QCOMPARE(added.field(field), message);
    QCOMPARE(listPage(admin, {}).value("total").toInteger(), 0);

    const QJsonObject kept = addCustomer(admin, QStringLiteral("Kept Name"));
    const QString path = QStringLiteral("/parties/%1").arg(kept.value("id").toInteger());
    const Reply edited = h().put(path, body, admin.accessToken);
    QCOMPARE(edited.status, 422);
    QCOMPARE(edited.field(field), message);
    QCOMPARE(h().get(path, admin.accessToken).object().value("name").toString(),
             QStringLiteral("Kept Name"));
}

void TestServerParties::editsDetails()
{
    const Account admin = h().newCompany(QStringLiteral("editparty"));
    const QJsonObject party = addCustomer(admin, QStringLiteral("Yaw Old"));
    const QString path = QStringLiteral("/parties/%1").arg(party.value("id").toInteger());
    const qint64 entries = h().count(QStringLiteral("audit_log"));
    // An edit replaces the details but keeps the code; the email is trimmed and an empty idNumber
    // is accepted.
    const Reply reply = h().put(path,
                                {{"name", "Yaw New"},
                                 {"phone", "0200000"},
                                 {"email", " yaw@example.com "},
                                 {"location", "Tarkwa"},
                                 {"idNumber", ""},
                                 {"notes", "Prefers mobile money"}},
                                admin.accessToken);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("code"), party.value("code"));
    const QJsonObject read = h().get(path, admin.accessToken).object();
    QCOMPARE(read.value("name").toString(), QStringLiteral("Yaw New"));
    QCOMPARE(read.value("email").toString(), QStringLiteral("yaw@example.com"));
    QCOMPARE(read.value("notes").toString(), QStringLiteral("Prefers mobile money"));
    // One edit adds one audit entry, and editing an id that does not exist gives 404.
    QCOMPARE(h().count(QStringLiteral("audit_log")), entries + 1);
    QCOMPARE(h().put(QStringLiteral("/parties/999999"),
                     {{"name", "Yaw New"}, {"phone", "0200000"}},
                     admin.accessToken)
                 .status,
             404);
}

void TestServerParties::searchPagingAndTotals()
{
    const Account admin = h().newCompany(QStringLiteral("searchparty"));
    addCustomer(admin, QStringLiteral("Esi Mensah"), QStringLiteral("0201111111"));
    addCustomer(admin, QStringLiteral("Abena Mensah"), QStringLiteral("0202222222"));
    addCustomer(admin, QStringLiteral("Kwesi Boateng"), QStringLiteral("0553333333"));
    addCustomer(admin, QStringLiteral("100% Gold"), QStringLiteral("0554444444"));
    const QJsonObject fifth = addCustomer(admin, QStringLiteral("Akua Donkor"));

    // Search matches part of a name regardless of case and part of a phone number; matches come
    // back sorted by name.
    QCOMPARE(names(listPage(admin, QStringLiteral("search=mensah"))),
             (QStringList{"Abena Mensah", "Esi Mensah"}));
    QCOMPARE(names(listPage(admin, QStringLiteral("search=0553"))), QStringList{"Kwesi Boateng"});
    // A percent sign is text, not a wildcard.
    QCOMPARE(names(listPage(admin, QStringLiteral("search=100%25"))), QStringList{"100% Gold"});
    // Worked example: a code such as ABCD1234X is typed as abcd-1234-x, which still finds the
    // customer, so search ignores case and these dashes.
    const QString code = fifth.value("code").toString();
    const QString typed
        = (code.left(4) + QLatin1Char('-') + code.mid(4, 4) + QLatin1Char('-') + code.right(1))
              .toLower();
    QCOMPARE(names(listPage(admin, QStringLiteral("search=") + typed)), QStringList{"Akua Donkor"});

    // The five names sort with "100% Gold" first, digits before letters. A page size of 2 then
    // puts the third and fourth names on page 2 and only the fifth on page 3, while total counts
    // all five.
    const QJsonObject second = listPage(admin, QStringLiteral("page=2&pageSize=2"));
    QCOMPARE(second.value("total").toInteger(), 5);
    QCOMPARE(second.value("page").toInteger(), 2);
    QCOMPARE(second.value("pageSize").toInteger(), 2);
    QCOMPARE(names(second), (QStringList{"Akua Donkor", "Esi Mensah"}));
    QCOMPARE(names(listPage(admin, QStringLiteral("page=3&pageSize=2"))),
             QStringList{"Kwesi Boateng"});
    // Pages count from 1; page 0 is refused with a field error.
    const Reply badPage = h().get(QStringLiteral("/parties?page=0"), admin.accessToken);
    QCOMPARE(badPage.status, 422);
    QCOMPARE(badPage.field(QStringLiteral("page")), QStringLiteral("Enter a page number from 1"));
}

void TestServerParties::optionsListEveryCustomerByName()
{
    const Account admin = h().newCompany(QStringLiteral("optionparty"));
    const QJsonObject zed = addCustomer(admin, QStringLiteral("Zed Owusu"));
    addCustomer(admin, QStringLiteral("ama Owusu"), QStringLiteral("0208888888"));
    // The zero-padded numbers keep these thirty names in order among themselves.
    for (int i = 0; i < 30; ++i)
        addCustomer(admin, QStringLiteral("Customer %1").arg(i, 2, 10, QLatin1Char('0')));
    const Reply reply = h().get(QStringLiteral("/parties/options"), admin.accessToken);
    QCOMPARE(reply.status, 200);
    const QJsonArray options = reply.json.toArray();
    // Options list all 32 customers without paging, each with only its id, name and phone.
    QCOMPARE(options.size(), 32);
    // The lowercase "ama Owusu" comes first and "Zed Owusu" last, so the ordering ignores case.
    QCOMPARE(options.first().toObject(),
             (QJsonObject{{"id", options.first().toObject().value("id")},
                          {"name", "ama Owusu"},
                          {"phone", "0208888888"}}));
    QCOMPARE(options.last().toObject().value("id"), zed.value("id"));
}

void TestServerParties::balancesFollowGoldAndMoney()
{
    const Account admin = h().newCompany(QStringLiteral("balanceparty"));
    const qint64 owed = addCustomer(admin, QStringLiteral("Owed Customer")).value("id").toInteger();
    const qint64 owing
        = addCustomer(admin, QStringLiteral("Owing Customer")).value("id").toInteger();
    addCustomer(admin, QStringLiteral("Settled Customer"));
    Ledger ledger(h().server().database(), h().clock());
    const Caller caller = h().callerOf(admin);

    // The first customer's balance is the value of its unvoided purchases less money paid to it:
    // 4,704,500 − 1,000,000 = 3,704,500. The voided purchase of 1,000,000 counts for nothing.
    addPurchase(admin, owed, 4'704'500);
    addPurchase(admin, owed, 1'000'000, true);
    // A negative vault amount is money leaving the vault to the customer, and it counts as paid.
    ledger.record(caller,
                  QStringLiteral("customer_payment"),
                  QStringLiteral("Part payment"),
                  {LedgerLine{QStringLiteral("vault"), -1'000'000, {}, owed, {}, {}}});
    // An advance, then part of it settled back into mobile money.
    ledger.record(caller,
                  QStringLiteral("customer_payment"),
                  QStringLiteral("Advance"),
                  {LedgerLine{QStringLiteral("vault"), -50'000, {}, owing, {}, {}}});
    // Money coming back in reduces what was paid: 50,000 out less 20,000 back gives 30,000 paid.
    // With no gold, the balance is −30,000.
    ledger.record(caller,
                  QStringLiteral("customer_payment"),
                  QStringLiteral("Settled back"),
                  {LedgerLine{QStringLiteral("mobile_money"), 20'000, {}, owing, {}, {}}});

    const QJsonObject first
        = h().get(QStringLiteral("/parties/%1").arg(owed), admin.accessToken).object();
    QCOMPARE(first.value("goldValuePesewas").toInteger(), 4'704'500);
    QCOMPARE(first.value("goldWeightMg").toInteger(), 10000);
    QCOMPARE(first.value("purchaseCount").toInteger(), 1);
    QCOMPARE(first.value("paidPesewas").toInteger(), 1'000'000);
    QCOMPARE(first.value("balancePesewas").toInteger(), 3'704'500);
    const QJsonObject second
        = h().get(QStringLiteral("/parties/%1").arg(owing), admin.accessToken).object();
    QCOMPARE(second.value("paidPesewas").toInteger(), 30'000);
    QCOMPARE(second.value("balancePesewas").toInteger(), -30'000);

    // withBalanceOnly keeps customers whose balance is not zero, whichever its sign, so the
    // settled customer drops out.
    const QJsonObject unsettled = listPage(admin, QStringLiteral("withBalanceOnly=true"));
    QCOMPARE(names(unsettled), (QStringList{"Owed Customer", "Owing Customer"}));
    QCOMPARE(unsettled.value("total").toInteger(), 2);
    // The second item by name keeps its negative balance in the filtered list.
    QCOMPARE(listPage(admin, QStringLiteral("withBalanceOnly=true"))
                 .value("items")
                 .toArray()
                 .at(1)
                 .toObject()
                 .value("balancePesewas")
                 .toInteger(),
             -30'000);
    // The unfiltered list still counts all three customers.
    QCOMPARE(listPage(admin, {}).value("total").toInteger(), 3);
}

void TestServerParties::ledgerBalancesAndHoldings()
{
    const Account admin = h().newCompany(QStringLiteral("ledger"));
    const Account staff = h().addPerson(admin, QStringLiteral("staff"));
    Ledger ledger(h().server().database(), h().clock());
    const Caller caller = h().callerOf(admin);
    const qint64 companyId = caller.companyId;

    // The two lines of one record need not sum to zero; both add money.
    ledger.record(caller,
                  QStringLiteral("capital_in"),
                  QStringLiteral("Opening money"),
                  {LedgerLine{QStringLiteral("vault"), 500'000, {}, {}, {}, {}},
                   LedgerLine{QStringLiteral("bank"), 200'000, {}, {}, {}, {}}});
    const QString assign
        = ledger.record(caller,
                        QStringLiteral("staff_assign"),
                        QStringLiteral("Float"),
                        {LedgerLine{QStringLiteral("vault"), -100'000, {}, {}, {}, {}},
                         LedgerLine{QStringLiteral("staff"), 100'000, staff.id, {}, {}, {}}});
    QVERIFY(!assign.isEmpty());
    ledger.record(caller,
                  QStringLiteral("expense"),
                  QStringLiteral("Fuel"),
                  {LedgerLine{QStringLiteral("mobile_money"), -3'000, {}, {}, {}, {}}});
    // Each place's balance is the sum of its amounts: vault 500,000 − 100,000 = 400,000, bank
    // 200,000, mobile money −3,000, staff 100,000 and till 0, for a total of 697,000. A negative
    // balance is allowed.
    const MoneyBalances balances = ledger.balances(companyId);
    QCOMPARE(balances.vault, 400'000);
    QCOMPARE(balances.bank, 200'000);
    QCOMPARE(balances.mobileMoney, -3'000);
    QCOMPARE(balances.staff, 100'000);
    QCOMPARE(balances.till, 0);
    QCOMPARE(balances.total(), 697'000);
    // holding sums the staff lines of one holder, so the staff member holds 100,000 and the admin
    // holds nothing.
    QCOMPARE(ledger.holding(companyId, staff.id), 100'000);
    const Reply read = h().get(QStringLiteral("/treasury/balances"), admin.accessToken);
    QCOMPARE(read.status, 200);
    // The endpoint answers with the same balances, using snake_case keys for the places.
    QCOMPARE(read.object(),
             (QJsonObject{{"vault", 400'000},
                          {"till", 0},
                          {"bank", 200'000},
                          {"mobile_money", -3'000},
                          {"staff", 100'000},
                          {"total", 697'000}}));
    // Staff cannot read treasury balances.
    QCOMPARE(h().get(QStringLiteral("/treasury/balances"), staff.accessToken).status, 403);
    QCOMPARE(ledger.holding(companyId, admin.id), 0);
    // A two-line record writes two entries under the group id that record returns.
    QCOMPARE(
        h().server().database().scalar(
            QStringLiteral("SELECT COUNT(*) FROM ledger_entries WHERE group_id = ?"), {assign}),
        QVariant(2));
    // Another company's books stay apart.
    QCOMPARE(
        ledger.balances(h().callerOf(h().newCompany(QStringLiteral("ledger2"))).companyId).total(),
        0);

    const qint64 before = h().count(QStringLiteral("ledger_entries"));
    // An unknown place and a staff line without a holder both throw std::invalid_argument. The
    // count check below shows that neither adds an entry.
    QVERIFY_THROWS_EXCEPTION(
        std::invalid_argument,
        ledger.record(caller,
                      QStringLiteral("expense"),
                      QStringLiteral("Nowhere"),
                      {LedgerLine{QStringLiteral("vault"), -1, {}, {}, {}, {}},
                       LedgerLine{QStringLiteral("pocket"), 1, {}, {}, {}, {}}}));
    QVERIFY_THROWS_EXCEPTION(
        std::invalid_argument,
        ledger.record(caller,
                      QStringLiteral("staff_assign"),
                      QStringLiteral("No holder"),
                      {LedgerLine{QStringLiteral("staff"), 1, {}, {}, {}, {}}}));
    QCOMPARE(h().count(QStringLiteral("ledger_entries")), before);
}

void TestServerParties::roles_data()
{
    // Expected status for reading, adding and editing, by role: every role reads, every role but
    // viewer adds, and only manager edits.
    QTest::addColumn<QString>("role");
    QTest::addColumn<int>("read");
    QTest::addColumn<int>("add");
    QTest::addColumn<int>("edit");
    QTest::addRow("manager") << "manager" << 200 << 201 << 200;
    QTest::addRow("supervisor") << "supervisor" << 200 << 201 << 403;
    QTest::addRow("staff") << "staff" << 200 << 201 << 403;
    QTest::addRow("viewer") << "viewer" << 200 << 403 << 403;
}

void TestServerParties::roles()
{
    QFETCH(QString, role);
    QFETCH(int, read);
    QFETCH(int, add);
    QFETCH(int, edit);
    const Account admin = h().newCompany(QStringLiteral("partyroles"));
    const Account person = h().addPerson(admin, role);
    const QString path
        = QStringLiteral("/parties/%1")
              .arg(addCustomer(admin, QStringLiteral("Role Customer")).value("id").toInteger());
    QCOMPARE(h().get(QStringLiteral("/parties"), person.accessToken).status, read);
    QCOMPARE(h().get(QStringLiteral("/parties/options"), person.accessToken).status, read);
    QCOMPARE(h().get(path, person.accessToken).status, read);
    const QJsonObject body{{"name", "Role Customer"}, {"phone", "0244000000"}};
    QCOMPARE(h().post(QStringLiteral("/parties"), body, person.accessToken).status, add);
    QCOMPARE(h().put(path, body, person.accessToken).status, edit);
    // A request with no token gives 401 whatever the role.
    QCOMPARE(h().get(QStringLiteral("/parties")).status, 401);
}

// Another company gets 404, not 403, for a customer it does not own, both on reading and on
// editing, and finds no customers in its list or options.
void TestServerParties::anotherCompanyGetsNotFound()
{
    const Account first = h().newCompany(QStringLiteral("partyfirst"));
    const Account second = h().newCompany(QStringLiteral("partysecond"));
    const QJsonObject party = addCustomer(first, QStringLiteral("Private Customer"));
    const QString path = QStringLiteral("/parties/%1").arg(party.value("id").toInteger());
    QCOMPARE(h().get(path, second.accessToken).status, 404);
    const QJsonObject body{{"name", "Taken Over"}, {"phone", "0244000000"}};
    QCOMPARE(h().put(path, body, second.accessToken).status, 404);
    QCOMPARE(listPage(second, {}).value("total").toInteger(), 0);
    QCOMPARE(h().get(QStringLiteral("/parties/options"), second.accessToken).json.toArray().size(),
             0);
    // The failed edit from the other company left the customer's name as it was.
    QCOMPARE(h().get(path, first.accessToken).object().value("name").toString(),
             QStringLiteral("Private Customer"));
}

// dealtWithByMe keeps the customers that the caller added, bought gold from or paid. That gives
// three for the first staff member and one for the other.
void TestServerParties::dealtWithByMeKeepsToOwnCustomers()
{
    const Account admin = h().newCompany(QStringLiteral("partymine"));
    const Account staff = h().addPerson(admin, QStringLiteral("staff"));
    const Account other
        = h().addPerson(admin, QStringLiteral("staff"), QStringLiteral("Efua Other"));
    addCustomer(staff, QStringLiteral("Added By Me"));
    const qint64 bought = addCustomer(admin, QStringLiteral("Bought From")).value("id").toInteger();
    const qint64 paid = addCustomer(admin, QStringLiteral("Paid By Me")).value("id").toInteger();
    addCustomer(other, QStringLiteral("Not Mine"));
    addPurchase(staff, bought, 100'000);
    // The payment comes out of the staff member's own holding: the holder is staff.id and the
    // party is the customer paid.
    Ledger(h().server().database(), h().clock())
        .record(h().callerOf(staff),
                QStringLiteral("customer_payment"),
                QStringLiteral("Paid"),
                {LedgerLine{QStringLiteral("staff"), -5'000, staff.id, paid, {}, {}}});

    QCOMPARE(names(listPage(staff, QStringLiteral("dealtWithByMe=true"))),
             (QStringList{"Added By Me", "Bought From", "Paid By Me"}));
    QCOMPARE(listPage(staff, QStringLiteral("dealtWithByMe=true")).value("total").toInteger(), 3);
    QCOMPARE(names(listPage(other, QStringLiteral("dealtWithByMe=true"))), QStringList{"Not Mine"});
    // Combined with withBalanceOnly, the customer added with no money or gold drops out.
    QCOMPARE(names(listPage(staff, QStringLiteral("dealtWithByMe=true&withBalanceOnly=true"))),
             (QStringList{"Bought From", "Paid By Me"}));
    // Without the filter, staff see all four customers, whoever added them.
    QCOMPARE(listPage(staff, {}).value("total").toInteger(), 4);
}

TAMRIK_SERVER_TEST_MAIN(TestServerParties)

#include "tst_server_parties.moc"
