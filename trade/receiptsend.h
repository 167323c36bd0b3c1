#pragma once

#include "core/formats.h"
#include "core/roles.h"
#include "core/tone.h"
#include "trade/types.h"

#include <QJsonObject>
#include <QString>

#include <exception>

// The rules of the dialog that sends a receipt to the customer and of the list of sends under the
// receipt: channels, texts, the request body and what each answer shows.
namespace tamrik {

// "Send to customer" is offered to roles that record, on purchases that are not voided.
bool canSendReceipt(Role role, const Purchase &purchase);

// whatsapp "WhatsApp", sms "Text message", email "Email", in the order they are offered.
const LabelTable &receiptChannelLabels();
QString receiptChannelLabel(const QString &channel);
inline const QString kDefaultReceiptChannel = QStringLiteral("whatsapp");

QString sendDialogTitle(const QString &partyName);
inline constexpr QStringView kSendDialogText
    = u"The customer gets the lot, its value, what was paid and where their account stands.";
inline constexpr QStringView kWhatsAppNotOpened
    = u"WhatsApp could not be opened on this computer. Send the receipt by text message or "
      u"email instead.";

// The one field of the dialog for a channel: its label, hint and placeholder.
struct SendField
{
    QString label;
    QString hint;
    QString placeholder;
    bool isPhone = true;

    friend bool operator==(const SendField &, const SendField &) = default;
};
SendField sendFieldOf(const QString &channel, const QString &partyPhone);

// "Open WhatsApp", "Send", or "Sending…" while in flight.
QString sendButtonLabel(const QString &channel, bool sending);

// What POST /purchases/:id/send-receipt sends: `to` trimmed.
SendReceiptRequest sendReceiptRequest(const QString &channel, const QString &to);

// What the dialog does with an answer: stay open with an error under the field, or close with a
// notice, opening the WhatsApp link first when there is one.
struct SendOutcome
{
    bool failed = false;
    QString fieldError;
    QString notice;
    QString urlToOpen;

    friend bool operator==(const SendOutcome &, const SendOutcome &) = default;
};
SendOutcome outcomeOf(const SendReceiptResult &result);
// The text under the field after a failed request: the server's message for `to`, else its
// message, or "Something went wrong" for a failure that is not the server's refusal.
QString sendFailureText(const std::exception_ptr &error);

// One line of "Sent to the customer".
struct ReceiptSendLine
{
    QString badge;
    Tone tone = Tone::Neutral;
    QString text;   // "WhatsApp to 0241234567"
    QString byLine; // "· Ama Boateng, 5 Mar 2026, 14:07"
    QString error;  // on its own line in the error colour; empty when none

    friend bool operator==(const ReceiptSendLine &, const ReceiptSendLine &) = default;
};
ReceiptSendLine receiptSendLine(const ReceiptSend &send);
inline constexpr QStringView kSendsHeading = u"Sent to the customer";

} // namespace tamrik
