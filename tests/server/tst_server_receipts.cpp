/*
 * Tests the endpoint that sends a purchase receipt by WhatsApp, text message or e-mail, using one
 * server harness and one company whose settings name the business and set a gold board price. Each
 * test adds its own customer through /parties, buys a lot through /purchases, then posts to the
 * send-receipt route. It checks the reply together with the WhatsApp link, the .sms files in the
 * outbox or the harness's mail record. A send that cannot reach anyone still answers HTTP 200,
 * with a status of failed in the body. Refused requests answer 403, 404, 409 or a field error, and
 * receipt-sends never lists them.
 */
#include "server/books/businessday.h"
#include "tests/server/servertestmain.h"

#include <QDir>
#include <QJsonArray>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

// Test object for one backend. All slots share one harness and one company, so a later test sees
// the purchases and outbox files left by earlier ones.
class TestServerReceipts : public QObject
{
    Q_OBJECT

public:
    explicit TestServerReceipts(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase();
    // Destroys the harness after the last test. h() must not be called after this.
    void cleanupTestCase() { m_harness.reset(); }

    void whatsappAnswersALinkWithTheReceipt_data();
    // Runs once per data row. Each row buys a fresh lot for a new customer whose number on record
    // is 0244123456.
    void whatsappAnswersALinkWithTheReceipt();
    void textMessageGoesThroughTheSender();
    void emailGoesToTheAddress();
    void missingNumberOrAddressFails_data();
    void missingNumberOrAddressFails();
    void everyAttemptIsKept();
    void refusals();

private:
    ServerHarness &h() { return *m_harness; }
    // Creates a customer and returns its id. An empty email is still sent as a field.
    qint64 addCustomer(const QString &name, const QString &phone, const QString &email = {});
    // Records a refined lot for the given customer, paid now by mobile money, and returns the
    // created purchase object.
    QJsonObject buy(const Account &by, qint64 partyId, qint64 payNow);
    Reply send(const Account &by, qint64 purchaseId, const QJsonObject &body);
    // Reads every .sms file in the harness's outbox, sorted by file name, and returns their
    // contents.
    QStringList textMessages() const;

    // Backend handed in by the test main and passed on to the harness in initTestCase.
    Backend m_backend;
    // Created in initTestCase and reset in cleanupTestCase. h() dereferences it without a check.
    std::unique_ptr<ServerHarness> m_harness;
    // Owner account of the company that every purchase here belongs to, except in refusals.
    Account m_admin;
};

void TestServerReceipts::initTestCase()
{
    // The harness has to exist before any helper runs, because they all reach the server through
    // h().
    m_harness = std::make_unique<ServerHarness>(m_backend);
    m_admin = h().newCompany(QStringLiteral("receipt"));
    // businessName is the text the receipt messages begin with ("Golden Scale — receipt ..."). The
    // board price is set here so the purchases have a gold value to show.
    h().put(QStringLiteral("/settings"),
            {{"goldBoardPricePesewas", 1'500'000}, {"businessName", "Golden Scale"}},
            m_admin.accessToken);
}

qint64
TestServerReceipts::addCustomer(const QString &name, const QString &phone, const QString &email)
{
    const Reply reply = h().post(QStringLiteral("/parties"),
                                 {{"name", name}, {"phone", phone}, {"email", email}},
                                 m_admin.accessToken);
    // qFatal stops the whole run rather than failing one test. QCOMPARE cannot be used in a helper
    // that returns a value.
    if (reply.status != 201)
        qFatal("adding a customer failed: %s", reply.body.constData());
    return reply.object().value("id").toInteger();
}

QJsonObject TestServerReceipts::buy(const Account &by, qint64 partyId, qint64 payNow)
{
    // The date comes from the harness clock, so the purchase falls on the same business day as the
    // clock. Each call uses a new UUID as requestId, so two calls never share one.
    const Reply reply = h().post(QStringLiteral("/purchases"),
                                 {{"partyId", partyId},
                                  {"date", businessDate(h().clock().nowMs())},
                                  {"form", "refined"},
                                  {"topMg", 25'400},
                                  {"bottomMg", 1'400},
                                  {"method", "mobile_money"},
                                  {"payNowPesewas", payNow},
                                  {"requestId", QUuid::createUuid().toString()}},
                                 by.accessToken);
    if (reply.status != 201)
        qFatal("buying failed: %s", reply.body.constData());
    return reply.object();
}

Reply TestServerReceipts::send(const Account &by, qint64 purchaseId, const QJsonObject &body)
{
    // Sends the body unchanged and returns the raw reply, so callers can check both success and
    // refusal statuses.
    return h().post(
        QStringLiteral("/purchases/%1/send-receipt").arg(purchaseId), body, by.accessToken);
}

QStringList TestServerReceipts::textMessages() const
{
    // The sender writes text messages as files under dataDir()/outbox. A file that cannot be
    // opened is skipped, which shortens the list.
    QDir outbox(m_harness->dataDir() + QStringLiteral("/outbox"));
    QStringList messages;
    for (const QString &name :
         outbox.entryList({QStringLiteral("*.sms")}, QDir::Files, QDir::Name)) {
        QFile file(outbox.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            messages << QString::fromUtf8(file.readAll());
    }
    return messages;
}

void TestServerReceipts::whatsappAnswersALinkWithTheReceipt_data()
{
    // to is the optional typed recipient (empty means use the number on record). recipient is what
    // the reply should echo. number is the digits expected in the wa.me path.
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("recipient");
    QTest::addColumn<QString>("number");
    // Number on record: 0244123456 has its leading 0 replaced by 233, giving 233244123456.
    QTest::addRow("the number on record") << ""
                                          << "0244123456"
                                          << "233244123456";
    // The reply echoes the typed value with its outer spaces trimmed. The link drops the dash and
    // the inner space and turns the leading 0 into 233.
    QTest::addRow("a typed local number") << " 020-111 2222 "
                                          << "020-111 2222"
                                          << "233201112222";
    // An international number is echoed as typed. The link keeps only its digits: the + and the
    // spaces are dropped.
    QTest::addRow("a typed international number") << "+233 55 000 1111"
                                                  << "+233 55 000 1111"
                                                  << "233550001111";
}

void TestServerReceipts::whatsappAnswersALinkWithTheReceipt()
{
    QFETCH(QString, to);
    QFETCH(QString, recipient);
    QFETCH(QString, number);
    const QJsonObject purchase = buy(m_admin, addCustomer("Ama Link", "0244123456"), 1'000'000);
    QJsonObject body{{"channel", "whatsapp"}};
    // Leaving out "to" makes the server fall back to the customer's phone on record.
    if (!to.isEmpty())
        body.insert("to", to);
    const Reply reply = send(m_admin, purchase.value("id").toInteger(), body);
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("status").toString(), QStringLiteral("sent"));
    QCOMPARE(reply.object().value("recipient").toString(), recipient);
    const QUrl link(reply.object().value("whatsappUrl").toString());
    QCOMPARE(link.scheme(), QStringLiteral("https"));
    QCOMPARE(link.host(), QStringLiteral("wa.me"));
    // The path holds only the international digits. The message travels in the text query item,
    // decoded fully below.
    QCOMPARE(link.path(), QLatin1Char('/') + number);
    const QString text = QUrlQuery(link).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded);
    const QString reference = purchase.value("reference").toString();
    // The reference is shown as its first four characters, a dash, the next four, a dash, and its
    // last character.
    QVERIFY2(text.contains(QStringLiteral("Golden Scale — receipt ") + reference.left(4)
                           + QLatin1Char('-') + reference.mid(4, 4) + QLatin1Char('-')
                           + reference.right(1)),
             qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("25.40 g of 22K gold from Ama Link")), qPrintable(text));
    // payNow of 1,000,000 pesewas shows as GH₵ 10,000.00 paid. 47,045.00 − 10,000.00 leaves
    // 37,045.00, which the business owes the customer.
    QVERIFY2(text.contains(QStringLiteral("Value of gold: GH₵ 47,045.00.")), qPrintable(text));
    QVERIFY2(text.contains(QStringLiteral("Paid today: GH₵ 10,000.00 by mobile money.")),
             qPrintable(text));
    QVERIFY2(
        text.contains(QStringLiteral("Account after this: Golden Scale owes you GH₵ 37,045.00.")),
        qPrintable(text));
}

void TestServerReceipts::textMessageGoesThroughTheSender()
{
    // Pays 4,704,500 pesewas (GH₵ 47,045.00), the full gold value, so the balance line reads
    // "settled in full".
    const QJsonObject purchase = buy(m_admin, addCustomer("Kofi Text", "0209876543"), 4'704'500);
    // Earlier tests may have left .sms files, so only the growth by one is checked.
    const qsizetype before = textMessages().size();
    const Reply reply = send(m_admin, purchase.value("id").toInteger(), {{"channel", "sms"}});
    QCOMPARE(reply.object().value("status").toString(), QStringLiteral("sent"));
    QCOMPARE(reply.object().value("recipient").toString(), QStringLiteral("0209876543"));
    // Only the WhatsApp channel returns a link.
    QVERIFY(!reply.object().contains("whatsappUrl"));
    const QStringList messages = textMessages();
    QCOMPARE(messages.size(), before + 1);
    // Finds this customer's message by its To: header, which holds the number in 233 form. If none
    // matches, the check below fails on an empty string.
    const QString message = [&] {
        for (const QString &m : messages)
            if (m.startsWith(QStringLiteral("To: 233209876543\r\n")))
                return m;
        return QString();
    }();
    QVERIFY2(message.contains(QStringLiteral("Account after this: settled in full.")),
             qPrintable(message));
}

void TestServerReceipts::emailGoesToTheAddress()
{
    const QString address = ServerHarness::uniqueEmail(QStringLiteral("esi"));
    // Paying 0 makes the e-mail say "Nothing paid today." With no "to" in the body, the address on
    // record is used.
    const QJsonObject purchase = buy(m_admin, addCustomer("Esi Mail", "0244000001", address), 0);
    const Reply reply = send(m_admin, purchase.value("id").toInteger(), {{"channel", "email"}});
    QCOMPARE(reply.object().value("status").toString(), QStringLiteral("sent"));
    QCOMPARE(reply.object().value("recipient").toString(), address);
    const QString mail = h().lastMailTo(address);
    QVERIFY(mail.contains(QStringLiteral("Subject:")));
    QVERIFY2(mail.contains(QStringLiteral("Nothing paid today.")), qPrintable(mail));
    const QString typed = ServerHarness::uniqueEmail(QStringLiteral("typed"));
    // A typed "to" replaces the address on record. mailCountTo confirms that exactly one mail
    // reached the new unique address.
    QCOMPARE(send(m_admin, purchase.value("id").toInteger(), {{"channel", "email"}, {"to", typed}})
                 .object()
                 .value("recipient")
                 .toString(),
             typed);
    QCOMPARE(h().mailCountTo(typed), 1);
}

void TestServerReceipts::missingNumberOrAddressFails_data()
{
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("error");
    // The customer created in the test has no e-mail, so leaving "to" out has no fallback.
    QTest::addRow("e-mail, none on record")
        << "email"
        << ""
        << "The customer has no e-mail address on record. Enter the address to send to.";
    QTest::addRow("e-mail, not an address") << "email"
                                            << "esi at home"
                                            << "That is not an e-mail address.";
    // A typed value with too few digits is refused as a phone number before anything is sent.
    QTest::addRow("whatsapp, not a number") << "whatsapp"
                                            << "12-34"
                                            << "That is not a phone number.";
}

void TestServerReceipts::missingNumberOrAddressFails()
{
    QFETCH(QString, channel);
    QFETCH(QString, to);
    QFETCH(QString, error);
    const QJsonObject purchase = buy(m_admin, addCustomer("No Contact", "0244000002"), 0);
    QJsonObject body{{"channel", channel}};
    if (!to.isEmpty())
        body.insert("to", to);
    const Reply reply = send(m_admin, purchase.value("id").toInteger(), body);
    // A failed delivery is reported in the body with HTTP 200, not as an error status. The reply
    // then carries the message shown to the user.
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.object().value("status").toString(), QStringLiteral("failed"));
    QCOMPARE(reply.object().value("error").toString(), error);
    QVERIFY(!reply.object().contains("whatsappUrl"));
}

void TestServerReceipts::everyAttemptIsKept()
{
    // A staff account makes the purchase, so sentByName below comes from this person's display
    // name.
    const Account staff
        = h().addPerson(m_admin, QStringLiteral("staff"), QStringLiteral("Yaa Counter"));
    const QJsonObject purchase = buy(staff, addCustomer("Kept Sends", "0244000003"), 0);
    const qint64 id = purchase.value("id").toInteger();
    // The customer has a phone but no e-mail, so this WhatsApp send succeeds and the e-mail send
    // below fails.
    send(staff, id, {{"channel", "whatsapp"}});
    // Moves the clock on so the two attempts get different send times and a fixed order.
    h().clock().advanceMs(1000);
    send(staff, id, {{"channel", "email"}});
    const Reply sends
        = h().get(QStringLiteral("/purchases/%1/receipt-sends").arg(id), staff.accessToken);
    QCOMPARE(sends.status, 200);
    const QJsonArray list = sends.json.toArray();
    // Both attempts are stored, the failed one included, newest first.
    QCOMPARE(list.size(), 2);
    const QJsonObject latest = list.at(0).toObject();
    QCOMPARE(latest.value("channel").toString(), QStringLiteral("email"));
    QCOMPARE(latest.value("status").toString(), QStringLiteral("failed"));
    QVERIFY(!latest.value("error").toString().isEmpty());
    QCOMPARE(latest.value("sentByName").toString(), QStringLiteral("Yaa Counter"));
    QVERIFY(!latest.value("sentAt").toString().isEmpty());
    const QJsonObject first = list.at(1).toObject();
    QCOMPARE(first.value("channel").toString(), QStringLiteral("whatsapp"));
    QCOMPARE(first.value("recipient").toString(), QStringLiteral("0244000003"));
    QCOMPARE(first.value("status").toString(), QStringLiteral("sent"));
    // A successful attempt carries an empty error.
    QCOMPARE(first.value("error").toString(), QString());
}

void TestServerReceipts::refusals()
{
    const qint64 party = addCustomer("Refused Sends", "0244000004");
    const QJsonObject purchase = buy(m_admin, party, 0);
    const qint64 id = purchase.value("id").toInteger();
    // An unknown channel is refused with a field error on channel.
    QCOMPARE(send(m_admin, id, {{"channel", "pigeon"}}).field("channel"),
             QStringLiteral("Choose WhatsApp, text message or e-mail"));
    const Account viewer = h().addPerson(m_admin, QStringLiteral("viewer"));
    QCOMPARE(send(viewer, id, {{"channel", "whatsapp"}}).status, 403);
    const Account staff = h().addPerson(m_admin, QStringLiteral("staff"));
    // A staff account that did not create the purchase gets 404 for both sending and listing, the
    // same answer as another company.
    QCOMPARE(send(staff, id, {{"channel", "whatsapp"}}).status, 404);
    QCOMPARE(
        h().get(QStringLiteral("/purchases/%1/receipt-sends").arg(id), staff.accessToken).status,
        404);
    const Account other = h().newCompany(QStringLiteral("receiptother"));
    QCOMPARE(send(other, id, {{"channel", "whatsapp"}}).status, 404);
    // A voided purchase still exists, but sending its receipt is refused with 409.
    QCOMPARE(h().post(QStringLiteral("/purchases/%1/void").arg(id),
                      {{"reason", "Wrong lot"}},
                      m_admin.accessToken)
                 .status,
             200);
    QCOMPARE(send(m_admin, id, {{"channel", "whatsapp"}}).status, 409);
    // None of the refused requests above was stored as an attempt, so the list stays empty.
    QCOMPARE(h().get(QStringLiteral("/purchases/%1/receipt-sends").arg(id), m_admin.accessToken)
                 .json.toArray()
                 .size(),
             0);
}

TAMRIK_SERVER_TEST_MAIN(TestServerReceipts)

#include "tst_server_receipts.moc"
