/*
 * Builds a demo company with a week of sample trading. The administrator is created directly
 * through createCompany inside writeAccount. Everything else goes through the server's own routes
 * via an in-process client, acting as whichever person's access token is set. Seeder::run works in
 * order: settings, a staff user, treasury money, customers, purchases over the last six days by
 * both people, payments, aggregators, funding and a delivery. The names and passwords come back in
 * a DemoCompany, and describeDemoCompany turns them into sign-in text.
 */
#include "server/demo/democompany.h"

#include "core/roles.h"
#include "server/auth/companycreation.h"
#include "server/auth/passwordhasher.h"
#include "server/auth/secrets.h"
#include "server/books/businessday.h"
#include "server/clock.h"
#include "server/demo/inprocessclient.h"
#include "server/servercontext.h"
#include "server/store/database.h"

#include <QDate>
#include <QJsonArray>
#include <QUuid>

namespace tamrik::server {

namespace {

const QString kCompanyName = QStringLiteral("Demo Gold Buyers");
// Amounts below are written in cedis or grams and multiplied, so 15'000 * kCedi is 1,500,000
// pesewas.
constexpr qint64 kCedi = 100;  // pesewas
constexpr qint64 kGram = 1000; // milligrams

QString newPassword()
{
    return newCode(3); // twelve characters without look-alikes, e.g. 7KQ2-MX9P-4TRW
}

// Each write gets a fresh random UUID string without braces, so no two requests share an id.
QString requestId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Holds the client, the date the seeding counts back from, and both people's tokens;
// setAccessToken on the client decides who each later call acts as.
class Seeder
{
public:
    // The business date of the clock's current time is parsed back into a QDate so daysAgo can
    // count back from it.
    Seeder(const Router &router, ServerContext &context)
        : m_client(router)
        , m_context(context)
        , m_today(QDate::fromString(businessDate(context.clock.nowMs()), Qt::ISODate))
    {}

    DemoCompany run();

private:
    DemoSignIn createAdministrator();
    QString signIn(const DemoSignIn &person);
    qint64 addCustomer(const QString &name, const QString &phone, const QString &location);
    qint64 addAggregator(const QString &name, const QString &contact, const QString &location);
    void buy(qint64 partyId,
             int daysAgo,
             qint64 topMg,
             qint64 bottomMg,
             qint64 payNowPesewas,
             const QString &method = QStringLiteral("cash"));
    void pay(qint64 partyId,
             int daysAgo,
             const QString &direction,
             qint64 amountPesewas,
             const QString &method,
             const QString &notes = {});
    qint64 owedTo(qint64 partyId);
    // 0 gives today's date and 6 the date six days earlier, as YYYY-MM-DD.
    QString daysAgo(int days) const { return m_today.addDays(-days).toString(Qt::ISODate); }

    InProcessClient m_client;
    ServerContext &m_context;
    QDate m_today;
    QString m_adminToken;
    QString m_staffToken;
};

// The password is generated here and hashed for the company record. Only the sign-in name comes
// back from createCompany, so that field starts empty.
DemoSignIn Seeder::createAdministrator()
{
    DemoSignIn admin{QStringLiteral("Ama Mensah"), QStringLiteral("admin"), {}, newPassword()};
    NewCompany company;
    company.companyName = kCompanyName;
    company.fullName = admin.fullName;
    // A unique address on a domain that never receives mail; sign-in is by the sign-in name.
    company.email = QStringLiteral("demo-%1@example.com").arg(newCode(2).toLower());
    company.passwordHash = m_context.passwords.hash(admin.password);
    company.emailVerified = true;
    admin.username
        = writeAccount(m_context, [&] { return createCompany(m_context, company); }).username;
    return admin;
}

// Clears the token first so the login carries no previous person's credentials; a missing
// accessToken field yields an empty string.
QString Seeder::signIn(const DemoSignIn &person)
{
    m_client.setAccessToken({});
    return m_client
        .post(QStringLiteral("/auth/login"),
              {{"identifier", person.username}, {"password", person.password}})
        .toObject()
        .value(QStringLiteral("accessToken"))
        .toString();
}

// Returns the new party id from the response, or 0 if it has none.
qint64 Seeder::addCustomer(const QString &name, const QString &phone, const QString &location)
{
    return m_client
        .post(QStringLiteral("/parties"),
              {{"name", name}, {"phone", phone}, {"location", location}})
        .toObject()
        .value(QStringLiteral("id"))
        .toInteger();
}

// Phone, email and notes are sent as empty strings.
qint64 Seeder::addAggregator(const QString &name, const QString &contact, const QString &location)
{
    return m_client
        .post(QStringLiteral("/aggregators"),
              {{"name", name},
               {"contactPerson", contact},
               {"phone", ""},
               {"email", ""},
               {"location", location},
               {"notes", ""}})
        .toObject()
        .value(QStringLiteral("id"))
        .toInteger();
}

// Every demo purchase is refined gold with top and bottom weights, dated that many days before
// today, and pays payNowPesewas at once by the given method.
void Seeder::buy(qint64 partyId,
                 int days,
                 qint64 topMg,
                 qint64 bottomMg,
                 qint64 payNowPesewas,
                 const QString &method)
{
    m_client.post(QStringLiteral("/purchases"),
                  {{"partyId", partyId},
                   {"date", daysAgo(days)},
                   {"form", "refined"},
                   {"topMg", topMg},
                   {"bottomMg", bottomMg},
                   {"method", method},
                   {"payNowPesewas", payNowPesewas},
                   {"requestId", requestId()}});
}

// notes is sent only when non-empty.
void Seeder::pay(qint64 partyId,
                 int days,
                 const QString &direction,
                 qint64 amountPesewas,
                 const QString &method,
                 const QString &notes)
{
    QJsonObject body{{"partyId", partyId},
                     {"date", daysAgo(days)},
                     {"direction", direction},
                     {"amountPesewas", amountPesewas},
                     {"method", method},
                     {"requestId", requestId()}};
    if (!notes.isEmpty())
        body.insert(QStringLiteral("notes"), notes);
    m_client.post(QStringLiteral("/parties/payments"), body);
}

// Reads the party's current balancePesewas, so a payment made with it settles exactly what is owed
// at that moment.
qint64 Seeder::owedTo(qint64 partyId)
{
    return m_client.get(QStringLiteral("/parties/%1").arg(partyId))
        .toObject()
        .value(QStringLiteral("balancePesewas"))
        .toInteger();
}

DemoCompany Seeder::run()
{
    DemoCompany demo{kCompanyName, {createAdministrator()}};
    // Every later route call needs a token, so the administrator signs in right after creation.
    m_adminToken = signIn(demo.people.at(0));
    m_client.setAccessToken(m_adminToken);
    // The board price is 15,000 cedis, sent as 1,500,000 pesewas.
    m_client.put(QStringLiteral("/settings"),
                 {{"businessName", kCompanyName},
                  {"idleLockMinutes", 30},
                  {"weightUnit", "g"},
                  {"goldBoardPricePesewas", 15'000 * kCedi}});

    // The username starts empty and is taken from the response, along with the id the staff-money
    // assignment needs.
    DemoSignIn staff{QStringLiteral("Kwabena Owusu"), QStringLiteral("staff"), {}, newPassword()};
    const QJsonObject staffUser = m_client
                                      .post(QStringLiteral("/users"),
                                            {{"fullName", staff.fullName},
                                             {"password", staff.password},
                                             {"role", staff.role}})
                                      .toObject();
    staff.username = staffUser.value(QStringLiteral("username")).toString();
    const qint64 staffId = staffUser.value(QStringLiteral("id")).toInteger();
    demo.people.append(staff);

    // The money: the owner's cash, the wallet, part of it banked, and a float for the counter.
    const auto transfer = [this](const char *kind, qint64 cedis, const QJsonObject &extra) {
        // Keys from extra are inserted after the base keys, so one with the same name replaces the
        // base value.
        QJsonObject body{
            {"kind", kind}, {"amountPesewas", cedis * kCedi}, {"requestId", requestId()}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            body.insert(it.key(), it.value());
        m_client.post(QStringLiteral("/treasury/transfers"), body);
    };
    // 600,000 cedis becomes 60,000,000 pesewas through kCedi.
    transfer("owner_injection", 600'000, {{"note", "Opening cash"}});
    transfer("mobile_opening", 40'000, {{"note", "Wallet balance at the start"}});
    transfer("bank_deposit", 150'000, {{"note", "Banked at the Kejetia branch"}});
    // The staff id returned by the user creation above names who receives this assignment.
    m_client.post(QStringLiteral("/treasury/staff-money"),
                  {{"staffId", staffId},
                   {"direction", "assign"},
                   {"amountPesewas", 250'000 * kCedi},
                   {"note", "Money to buy gold this week"},
                   {"requestId", requestId()}});

    const qint64 kofi = addCustomer(
        QStringLiteral("Kofi Boateng"), QStringLiteral("0244123456"), QStringLiteral("Obuasi"));
    const qint64 abena = addCustomer(
        QStringLiteral("Abena Asante"), QStringLiteral("0201234567"), QStringLiteral("Dunkwa"));
    const qint64 yaw = addCustomer(
        QStringLiteral("Yaw Darko"), QStringLiteral("0551234567"), QStringLiteral("Konongo"));
    const qint64 efua = addCustomer(
        QStringLiteral("Efua Ansah"), QStringLiteral("0271234567"), QStringLiteral("Tarkwa"));
    const qint64 kwame = addCustomer(
        QStringLiteral("Kwame Addo"), QStringLiteral("0261234567"), QStringLiteral("Prestea"));

    // A week at the counter: the administrator and the staff member both buy.
    buy(yaw, 6, 25'400, 1'400, 47'045 * kCedi);
    buy(efua, 5, 12'800, 720, 0);
    // The staff member signs in here, after the administrator's first two purchases, and makes the
    // next three.
    m_client.setAccessToken(m_staffToken = signIn(staff));
    buy(kwame, 4, 8'600, 480, 8'000 * kCedi, QStringLiteral("mobile_money"));
    buy(kofi, 3, 31'200, 1'740, 40'000 * kCedi);
    buy(efua, 2, 6'300, 350, 0);
    // Back to the administrator for the last purchase and the next two payments.
    m_client.setAccessToken(m_adminToken);
    buy(yaw, 1, 18'750, 1'050, 0, QStringLiteral("bank"));

    // Payments settle most accounts; Kofi is still owed, Abena took an advance.
    pay(efua, 1, QStringLiteral("to_customer"), owedTo(efua), QStringLiteral("mobile_money"));
    // owedTo is read just before each payment, so it includes the unpaid purchase dated the day
    // before.
    pay(yaw, 0, QStringLiteral("to_customer"), owedTo(yaw), QStringLiteral("bank"));
    // This payment is recorded as the staff member, who made the purchase it settles.
    m_client.setAccessToken(m_staffToken);
    pay(kwame, 0, QStringLiteral("to_customer"), owedTo(kwame), QStringLiteral("cash"));
    m_client.setAccessToken(m_adminToken);
    // An advance to a customer with no purchase, carrying a note; part of it comes back below as a
    // from_customer payment.
    pay(abena,
        2,
        QStringLiteral("to_customer"),
        5'000 * kCedi,
        QStringLiteral("cash"),
        QStringLiteral("Advance against gold she brings next week"));
    pay(abena, 0, QStringLiteral("from_customer"), 1'000 * kCedi, QStringLiteral("mobile_money"));

    // Gold goes out to an aggregator who sent money ahead of it.
    const qint64 obuasi = addAggregator(QStringLiteral("Obuasi Gold Traders"),
                                        QStringLiteral("Nana Agyeman"),
                                        QStringLiteral("Obuasi"));
    // The second aggregator's id is not kept, and it gets no funding or delivery.
    addAggregator(QStringLiteral("Tarkwa Bullion Ltd"),
                  QStringLiteral("Esi Quaye"),
                  QStringLiteral("Tarkwa"));
    // The funding names the first aggregator through aggregatorId in extra.
    transfer("aggregator_funding",
             300'000,
             {{"aggregatorId", obuasi}, {"note", "Bank transfer · Advance for the week"}});

    // 40 grams are sent as 40,000 mg and 75,000 cedis as 7,500,000 pesewas, dated the day before
    // today.
    m_client.post(QStringLiteral("/deliveries"),
                  {{"aggregatorId", obuasi},
                   {"date", daysAgo(1)},
                   {"weightMg", 40 * kGram},
                   {"totalPesewas", 75'000 * kCedi},
                   {"notes", "Collected at the shop"},
                   {"requestId", requestId()}});
    return demo;
}

} // namespace

// Runs a fresh Seeder; each call creates another company, with a new generated sign-in email.
DemoCompany seedDemoCompany(const Router &router, ServerContext &context)
{
    return Seeder(router, context).run();
}

// Lists each person with the role's label from roleLabels, or the raw role code when it has none,
// then the sign-in name and the generated password.
QString describeDemoCompany(const DemoCompany &company)
{
    QString text
        = QStringLiteral("The demo company \"%1\" is ready. Sign in with:\n").arg(company.name);
    for (const DemoSignIn &person : company.people) {
        text += QStringLiteral("  %1 (%2): sign-in name %3, password %4\n")
                    .arg(person.fullName,
                         labelOf(roleLabels(), person.role).value_or(person.role),
                         person.username,
                         person.password);
    }
    return text;
}

} // namespace tamrik::server
