/*
 * Pure functions that turn a channel, a purchase, a send answer or a failure into the texts and
 * values that the send dialog and the sends list show. None of them keeps state. The dialog calls
 * sendFieldOf and sendButtonLabel whenever the channel or the pending state changes,
 * sendReceiptRequest when it sends, and outcomeOf or sendFailureText on the answer. The list calls
 * receiptSendLine once for each send.
 */
#include "trade/receiptsend.h"

#include "core/api/apierror.h"
#include "core/roles.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Any channel other than "email" counts as a phone channel, so sms, whatsapp and any unknown code
// all get the phone field.
bool isPhoneChannel(const QString &channel)
{
    return channel != u"email"_s;
}

} // namespace

bool canSendReceipt(Role role, const Purchase &purchase)
{
    // Both must hold: a role without Record, or a voided purchase, gets false.
    return can(role, Capability::Record) && !purchase.isVoided();
}

const LabelTable &receiptChannelLabels()
{
    // Built once, on the first call, and returned by reference, so every caller shares one table.
    static const LabelTable table{
        {u"whatsapp"_s, u"WhatsApp"_s},
        {u"sms"_s, u"Text message"_s},
        {u"email"_s, u"Email"_s},
    };
    return table;
}

QString receiptChannelLabel(const QString &channel)
{
    // A code missing from the table falls back to humanize of the raw code instead of an empty
    // label.
    return labelOf(receiptChannelLabels(), channel).value_or(humanize(channel));
}

QString sendDialogTitle(const QString &partyName)
{
    return u"Send the receipt to "_s + partyName;
}

SendField sendFieldOf(const QString &channel, const QString &partyPhone)
{
    // The fourth value, false, tells the dialog to show the email field in place of the phone
    // field.
    if (!isPhoneChannel(channel)) {
        return {u"Email address"_s,
                u"Leave empty to use the address on the customer's record, if there is one."_s,
                u"customer@example.com"_s,
                false};
    }
    // The number is trimmed, so a phone made only of spaces counts as no number.
    const QString phone = partyPhone.trimmed();
    if (phone.isEmpty())
        return {u"Phone number"_s, u"The customer has no number on record."_s, u"024 123 4567"_s};
    // With partyPhone "  555 ", the hint reads "Leave empty to use 555, from the customer's
    // record." and the placeholder is "555".
    return {u"Phone number"_s,
            u"Leave empty to use "_s + phone + u", from the customer's record."_s,
            phone};
}

QString sendButtonLabel(const QString &channel, bool sending)
{
    if (sending)
        return u"Sending\u2026"_s;
    // Only whatsapp gets its own wording; sms, email and unknown codes all read "Send".
    return channel == u"whatsapp"_s ? u"Open WhatsApp"_s : u"Send"_s;
}

SendReceiptRequest sendReceiptRequest(const QString &channel, const QString &to)
{
    // Only `to` is trimmed and the channel goes as given; an empty recipient stays empty.
    return {channel, to.trimmed()};
}

SendOutcome outcomeOf(const SendReceiptResult &result)
{
    if (result.isFailed()) {
        SendOutcome outcome;
        outcome.failed = true;
        // Falls back to a fixed text when the server gave no error of its own.
        outcome.fieldError = result.error.isEmpty() ? u"It could not be sent"_s : result.error;
        return outcome;
    }
    // A non-empty whatsappUrl is a success that still needs the link opened; the dialog opens
    // urlToOpen before closing.
    if (!result.whatsappUrl.isEmpty())
        return {false,
                {},
                u"WhatsApp opened with the receipt. Press send there."_s,
                result.whatsappUrl};
    // The notice names the recipient as the server reported it, not as it was typed.
    return {false, {}, u"Receipt sent to "_s + result.recipient, {}};
}

QString sendFailureText(const std::exception_ptr &error)
{
    // Only an ApiError is rethrown, so the catch below always matches; the error for the `to`
    // field comes first, else the error's own message.
    if (isApiError(error)) {
        try {
            std::rethrow_exception(error);
        } catch (const ApiError &apiError) {
            return apiError.fields().value(u"to"_s, apiError.message());
        }
    }
    return u"Something went wrong"_s;
}

ReceiptSendLine receiptSendLine(const ReceiptSend &send)
{
    ReceiptSendLine line;
    if (send.isSent()) {
        // A WhatsApp send reads "Opened", since the link was only opened.
        line.badge = send.channel == u"whatsapp"_s ? u"Opened"_s : u"Sent"_s;
        line.tone = Tone::Success;
    } else if (send.isQueued()) {
        // The server keeps trying an e-mail it could not hand over yet.
        line.badge = u"Sending"_s;
        line.tone = Tone::Neutral;
    } else {
        line.badge = u"Failed"_s;
        line.tone = Tone::Danger;
    }
    line.text = receiptChannelLabel(send.channel) + u" to "_s + send.recipient;
    // byLine starts with a middle dot that separates it from the text before it on the same row.
    line.byLine = u"\u00B7 "_s + send.sentByName + u", "_s + formatDateTime(send.sentAt);
    // Copied for every state; the list shows it only when it is not empty.
    line.error = send.error;
    return line;
}

} // namespace tamrik
