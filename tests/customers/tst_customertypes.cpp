/*
 * Tests how the customer types read and write JSON. Customer::fromJson is tried on a full object
 * and a sparse one, CustomerPage::fromJson reads a page of items with its counts, and
 * CustomerRequest::toJson builds the request body. Round trips of both message types go through
 * the shared wire-message helpers.
 */
#include "customers/types.h"
#include "tests/support/wiremessages.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// QJsonDocument::fromJson returns a null document on malformed text, and object() on that is
// empty. A typo in a literal therefore shows up as empty fields rather than a crash.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(json).object();
}

} // namespace

class TestCustomerTypes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void customerFromJson();
    void missingFieldsReadAsEmpty();
    void pageFromJson();
    void requestBodyHasEveryFieldTrimmed();
    void roundTrip_data();
    void roundTrip();
};

void TestCustomerTypes::customerFromJson()
{
    // goldValuePesewas is written as 9000000.0 and still reads as the whole number, so a double
    // with no fraction is accepted.
    const Customer customer = Customer::fromJson(parse(R"({
        "id": 17, "code": "C-0017", "name": "Ama Serwaa", "phone": "0244123456",
        "email": "ama@example.com", "location": "Tarkwa", "idNumber": "GHA-1", "notes": "Fridays",
        "balancePesewas": -250000, "goldValuePesewas": 9000000.0, "paidPesewas": 9250000,
        "purchaseCount": 12, "createdAt": "2026-01-04T09:30:00Z"})"));
    QCOMPARE(customer.id, 17);
    QCOMPARE(customer.code, u"C-0017"_s);
    QCOMPARE(customer.name, u"Ama Serwaa"_s);
    QCOMPARE(customer.phone, u"0244123456"_s);
    QCOMPARE(customer.email, u"ama@example.com"_s);
    QCOMPARE(customer.location, u"Tarkwa"_s);
    QCOMPARE(customer.idNumber, u"GHA-1"_s);
    QCOMPARE(customer.notes, u"Fridays"_s);
    QCOMPARE(customer.balancePesewas, -250000);
    QCOMPARE(customer.goldValuePesewas, 9000000);
    QCOMPARE(customer.paidPesewas, 9250000);
    QCOMPARE(customer.purchaseCount, 12);
    QCOMPARE(customer.createdAt, u"2026-01-04T09:30:00Z"_s);
}

void TestCustomerTypes::missingFieldsReadAsEmpty()
{
    // email is null and idNumber and purchaseCount are absent. Both null and absent read as empty
    // text or zero.
    const Customer customer = Customer::fromJson(
        parse(R"({"id": 3, "name": "Kofi", "email": null, "balancePesewas": 12.5})"));
    QCOMPARE(customer.id, 3);
    QCOMPARE(customer.email, QString());
    QCOMPARE(customer.idNumber, QString());
    QCOMPARE(customer.balancePesewas, 0); // pesewas are whole; a fraction is not read
    QCOMPARE(customer.purchaseCount, 0);
}

void TestCustomerTypes::pageFromJson()
{
    // Items are read in order; total may exceed the items on this page.
    const CustomerPage page = CustomerPage::fromJson(parse(R"({
        "items": [{"id": 1, "name": "A"}, {"id": 2, "name": "B"}],
        "total": 27, "page": 2, "pageSize": 25})"));
    QCOMPARE(page.items.size(), 2);
    QCOMPARE(page.items.at(1).name, u"B"_s);
    QCOMPARE(page.total, 27);
    QCOMPARE(page.page, 2);
    QCOMPARE(page.pageSize, 25);
}

void TestCustomerTypes::requestBodyHasEveryFieldTrimmed()
{
    // Name and location carry spaces that toJson trims. Empty fields are written as empty strings
    // rather than left out, so the body always has all six keys.
    const CustomerRequest request{u" Ama "_s, u"0244123456"_s, {}, u"Tarkwa "_s, {}, {}};
    QCOMPARE(request.toJson(),
             (QJsonObject{{u"name"_s, u"Ama"_s},
                          {u"phone"_s, u"0244123456"_s},
                          {u"email"_s, u""_s},
                          {u"location"_s, u"Tarkwa"_s},
                          {u"idNumber"_s, u""_s},
                          {u"notes"_s, u""_s}}));
}

void TestCustomerTypes::roundTrip_data()
{
    // Each row names a message type and its JSON text, which roundTrip checks through
    // checkMessage.
    addMessageColumns();
    addMessage<Customer>(
        "customer",
        R"({"id": 17, "code": "C-0017", "name": "Ama Serwaa", "phone": "0244123456",
            "email": "ama@example.com", "location": "Tarkwa", "idNumber": "GHA-1",
            "notes": "Fridays", "balancePesewas": -250000, "goldValuePesewas": 9000000,
            "paidPesewas": 9250000, "purchaseCount": 12, "createdAt": "2026-01-04T09:30:00Z"})");
    addMessage<CustomerRequest>(
        "customer request",
        R"({"name": "Ama Serwaa", "phone": "0244123456", "email": "", "location": "Tarkwa",
            "idNumber": "", "notes": ""})");
}

void TestCustomerTypes::roundTrip()
{
    checkMessage();
}

QTEST_GUILESS_MAIN(TestCustomerTypes)
#include "tst_customertypes.moc"
