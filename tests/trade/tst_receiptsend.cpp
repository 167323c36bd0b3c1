/*
 * Unit tests for the helpers behind sending a receipt: who may send, the channel list, the
 * recipient field for each channel, and the request body. They also cover how a server reply or an
 * exception becomes text for the user, and how a recorded send becomes a line in the history. Each
 * check calls a helper with fixed input and compares the returned value. QTEST_GUILESS_MAIN runs
 * them without a GUI application.
 */
#include "trade/receiptsend.h"

#include "core/api/apierror.h"
#include "core/formats.h"

#include <QJsonObject>
#include <QTest>

#include <stdexcept>

using namespace tamrik;
using namespace Qt::StringLiterals;

class TestReceiptSend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sendOffered();
    void channels();
    void field_data();
    void field();
    void buttonLabel();
    void body_data();
    void body();
    void outcome_data();
    void outcome();
    void failureText();
    void sendLine_data();
    void sendLine();
};

// Staff and admin may send and a viewer may not. Once voidedAt is set, even staff may not.
void TestReceiptSend::sendOffered()
{
    Purchase purchase;
    QVERIFY(canSendReceipt(Role::Staff, purchase));
    QVERIFY(canSendReceipt(Role::Admin, purchase));
    QVERIFY(!canSendReceipt(Role::Viewer, purchase));
    purchase.voidedAt = u"2026-03-06T09:00:00Z"_s;
    QVERIFY(!canSendReceipt(Role::Staff, purchase));
}

void TestReceiptSend::channels()
{
    // The options come in this order, with WhatsApp first as the default.
    QCOMPARE(labelOptions(receiptChannelLabels()),
             (QList<LabelOption>{{u"whatsapp"_s, u"WhatsApp"_s},
                                 {u"sms"_s, u"Text message"_s},
                                 {u"email"_s, u"Email"_s}}));
    QCOMPARE(kDefaultReceiptChannel, u"whatsapp"_s);
    QCOMPARE(sendDialogTitle(u"Ama Boateng"_s), u"Send the receipt to Ama Boateng"_s);
}

void TestReceiptSend::field_data()
{
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("partyPhone");
    QTest::addColumn<SendField>("expected");

    // The phone channels share one field. Its third value is the customer's number when there is
    // one and a spaced sample otherwise, and its last member is true for phone channels and false
    // for email.
    const SendField withPhone{u"Phone number"_s,
                              u"Leave empty to use 0241234567, from the customer's record."_s,
                              u"0241234567"_s,
                              true};
    const SendField noPhone{
        u"Phone number"_s, u"The customer has no number on record."_s, u"024 123 4567"_s, true};
    QTest::addRow("whatsapp with a phone") << u"whatsapp"_s << u"0241234567"_s << withPhone;
    QTest::addRow("sms with a phone") << u"sms"_s << u"0241234567"_s << withPhone;
    QTest::addRow("whatsapp without a phone") << u"whatsapp"_s << QString() << noPhone;
    // A phone of spaces counts as no phone.
    QTest::addRow("sms with a blank phone") << u"sms"_s << u"  "_s << noPhone;
    QTest::addRow("email") << u"email"_s << u"0241234567"_s
                           << SendField{u"Email address"_s,
                                        u"Leave empty to use the address on the customer's record, "
                                        u"if there is one."_s,
                                        u"customer@example.com"_s,
                                        false};
}

void TestReceiptSend::field()
{
    QFETCH(QString, channel);
    QFETCH(QString, partyPhone);
    QTEST(sendFieldOf(channel, partyPhone), "expected");
}

void TestReceiptSend::buttonLabel()
{
    // The second argument is the busy flag. While busy, every channel shows the same label.
    QCOMPARE(sendButtonLabel(u"whatsapp"_s, false), u"Open WhatsApp"_s);
    QCOMPARE(sendButtonLabel(u"sms"_s, false), u"Send"_s);
    QCOMPARE(sendButtonLabel(u"email"_s, false), u"Send"_s);
    QCOMPARE(sendButtonLabel(u"whatsapp"_s, true), u"Sending\u2026"_s);
    QCOMPARE(sendButtonLabel(u"email"_s, true), u"Sending\u2026"_s);
}

void TestReceiptSend::body_data()
{
    QTest::addColumn<QString>("channel");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QJsonObject>("expected");
    // An empty or blank recipient leaves "to" out of the body. A typed one is trimmed before it is
    // sent.
    QTest::addRow("email left empty sends only the channel")
        << u"email"_s << QString() << QJsonObject{{"channel"_L1, "email"_L1}};
    QTest::addRow("blank counts as empty")
        << u"sms"_s << u"   "_s << QJsonObject{{"channel"_L1, "sms"_L1}};
    QTest::addRow("typed number trimmed")
        << u"whatsapp"_s << u" 0201112222 "_s
        << QJsonObject{{"channel"_L1, "whatsapp"_L1}, {"to"_L1, "0201112222"_L1}};
}

void TestReceiptSend::body()
{
    QFETCH(QString, channel);
    QFETCH(QString, to);
    QTEST(sendReceiptRequest(channel, to).toJson(), "expected");
}

void TestReceiptSend::outcome_data()
{
    QTest::addColumn<SendReceiptResult>("result");
    QTest::addColumn<SendOutcome>("expected");
    // The first member of SendOutcome is true only for the failed rows, where the server's error
    // is shown or a fallback if it gave none.
    QTest::addRow("failed with its error")
        << SendReceiptResult{u"failed"_s, u"No such number"_s, {}, {}}
        << SendOutcome{true, u"No such number"_s, {}, {}};
    QTest::addRow("failed without an error")
        << SendReceiptResult{u"failed"_s, {}, {}, {}}
        << SendOutcome{true, u"It could not be sent"_s, {}, {}};
    // An "opened" reply passes its link through and gives the WhatsApp notice. Its recipient is
    // not used in the text.
    QTest::addRow("whatsapp link")
        << SendReceiptResult{u"opened"_s, {}, u"https://wa.me/233241234567?text=x"_s, u"0241"_s}
        << SendOutcome{false,
                       {},
                       u"WhatsApp opened with the receipt. Press send there."_s,
                       u"https://wa.me/233241234567?text=x"_s};
    QTest::addRow("sent by e-mail")
        << SendReceiptResult{u"sent"_s, {}, {}, u"ama@example.com"_s}
        << SendOutcome{false, {}, u"Receipt sent to ama@example.com"_s, {}};
}

void TestReceiptSend::outcome()
{
    QFETCH(SendReceiptResult, result);
    QTEST(outcomeOf(result), "expected");
}

void TestReceiptSend::failureText()
{
    // Builds an API refusal with field errors. An error on "to" is preferred, an error on any
    // other field falls back to the main message, and a non-API exception gives the generic text.
    const auto refusal = [](QMap<QString, QString> fields) {
        return std::make_exception_ptr(
            ApiError(u"invalid"_s, u"Check the number"_s, std::move(fields)));
    };
    QCOMPARE(sendFailureText(refusal({{u"to"_s, u"Not a phone number"_s}})),
             u"Not a phone number"_s);
    QCOMPARE(sendFailureText(refusal({{u"channel"_s, u"Unknown"_s}})), u"Check the number"_s);
    QCOMPARE(sendFailureText(std::make_exception_ptr(std::runtime_error("socket"))),
             u"Something went wrong"_s);
}

void TestReceiptSend::sendLine_data()
{
    QTest::addColumn<ReceiptSend>("send");
    QTest::addColumn<ReceiptSendLine>("expected");
    const QString at = u"2026-03-05T14:07:00Z"_s;
    const QString when = formatDateTime(at);
    // A WhatsApp send marked "sent" reads as Opened, since only the link was opened.
    QTest::addRow("whatsapp opened")
        << ReceiptSend{u"whatsapp"_s, u"233241234567"_s, u"sent"_s, {}, u"Kofi"_s, at}
        << ReceiptSendLine{u"Opened"_s,
                           Tone::Success,
                           u"WhatsApp to 233241234567"_s,
                           u"\u00B7 Kofi, "_s + when,
                           {}};
    QTest::addRow("text sent")
        << ReceiptSend{u"sms"_s, u"0241234567"_s, u"sent"_s, {}, u"Kofi"_s, at}
        << ReceiptSendLine{u"Sent"_s,
                           Tone::Success,
                           u"Text message to 0241234567"_s,
                           u"\u00B7 Kofi, "_s + when,
                           {}};
    // A bounce reads as Failed in the danger tone, and a queued send reads as Sending in the
    // neutral tone. Both keep their last error as the final member.
    QTest::addRow("e-mail failed")
        << ReceiptSend{u"email"_s, u"ama@example"_s, u"bounced"_s, u"Mailbox full"_s, u"Esi"_s, at}
        << ReceiptSendLine{u"Failed"_s,
                           Tone::Danger,
                           u"Email to ama@example"_s,
                           u"\u00B7 Esi, "_s + when,
                           u"Mailbox full"_s};
    QTest::addRow("e-mail waiting for its next try")
        << ReceiptSend{u"email"_s, u"ama@example"_s, u"queued"_s, u"Timed out"_s, u"Esi"_s, at}
        << ReceiptSendLine{u"Sending"_s,
                           Tone::Neutral,
                           u"Email to ama@example"_s,
                           u"\u00B7 Esi, "_s + when,
                           u"Timed out"_s};
}

void TestReceiptSend::sendLine()
{
    QFETCH(ReceiptSend, send);
    QTEST(receiptSendLine(send), "expected");
}

QTEST_GUILESS_MAIN(TestReceiptSend)
#include "tst_receiptsend.moc"
