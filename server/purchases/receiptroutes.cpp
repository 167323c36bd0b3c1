/*
 * Adds two routes on a purchase: a POST that sends its receipt by e-mail, text message or WhatsApp
 * and records the attempt, and a GET that lists the recorded attempts. sendReceipt checks the
 * channel, loads the purchase for the caller and refuses a voided one. deliver then picks the
 * recipient and tries the channel, turning every failure into a failed SendOutcome rather than an
 * error response. The outcome is stored as a ReceiptSend inside WriteRoute::run and also returned
 * to the client, so failed attempts are kept like successful ones.
 */
#include "server/purchases/receiptroutes.h"

#include "core/contactrules.h"
#include "core/fieldlimits.h"
#include "server/access/routeaccess.h"
#include "server/clock.h"
#include "server/http/router.h"
#include "server/http/writeroute.h"
#include "server/mail/mailqueue.h"
#include "server/parties/partyrecords.h"
#include "server/purchases/purchasescope.h"
#include "server/purchases/receiptmessage.h"
#include "server/purchases/receiptsends.h"
#include "server/purchases/textsender.h"
#include "server/servercontext.h"
#include "server/settings/settingsrecords.h"
#include "server/store/database.h"
#include "trade/valuation.h"

#include <QJsonArray>

namespace tamrik::server {

namespace {

// What one attempt came to, copied both into the stored ReceiptSend and into the response; status
// begins as "sent" and changes only through fail() or a queued e-mail.
struct SendOutcome
{
    QString recipient;
    QString status = QStringLiteral("sent");
    QString error;
    QString whatsappUrl;
    std::optional<qint64> mailId; // the queued e-mail whose status this send shows

    // Leaves recipient as it is, so a failed attempt still records who it was meant for.
    void fail(const QString &why)
    {
        status = QStringLiteral("failed");
        error = why;
    }
};

// Sends (or, for WhatsApp, prepares) the message; every failure becomes a failed outcome.
SendOutcome deliver(ServerContext &context,
                    TextSender &texts,
                    const QString &channel,
                    const QString &typed,
                    const QJsonObject &purchase,
                    const QString &businessName)
{
    SendOutcome outcome;
    const QString text = receiptText(purchase, businessName);
    if (channel == QStringLiteral("email")) {
        // The recorded address is read even when one was typed; a typed address wins and the
        // record is only the fallback.
        const QString recorded
            = partyEmailOf(context.db, purchase.value(QStringLiteral("partyId")).toInteger());
        outcome.recipient = typed.isEmpty() ? recorded : typed;
        // Tested before validity so that a customer with no address on record gets the message
        // asking for one.
        if (outcome.recipient.isEmpty()) {
            outcome.fail(QStringLiteral(
                "The customer has no e-mail address on record. Enter the address to send to."));
        } else if (!isValidContactEmail(outcome.recipient)) {
            outcome.fail(QStringLiteral("That is not an e-mail address."));
        } else {
            try {
                // When the mail queue returns an id, the status becomes queued and the id is kept,
                // so receiptSendList can later show how that message fared; with no id the status
                // stays "sent".
                outcome.mailId = context.mail.send(MailMessage{
                    outcome.recipient,
                    QStringLiteral("Receipt %1 from %2")
                        .arg(
                            formatReference(purchase.value(QStringLiteral("reference")).toString()),
                            businessName),
                    text});
                if (outcome.mailId)
                    outcome.status = MailQueue::kQueued;
            } catch (const std::exception &) {
                // Every exception gets this same general message; the exception's own text is not
                // passed on.
                outcome.fail(QStringLiteral("The e-mail could not be sent. Try again later."));
            }
        }
        return outcome;
    }
    const QString recorded = purchase.value(QStringLiteral("partyPhone")).toString();
    outcome.recipient = typed.isEmpty() ? recorded : typed;
    const std::optional<QString> number = internationalNumber(outcome.recipient);
    // Checked before the number test so an empty recipient gets the message about entering a
    // number.
    if (outcome.recipient.isEmpty()) {
        outcome.fail(QStringLiteral(
            "The customer has no phone number on record. Enter the number to send to."));
    } else if (!number) {
        outcome.fail(QStringLiteral("That is not a phone number."));
    } else if (channel == QStringLiteral("whatsapp")) {
        // Nothing is sent for WhatsApp: the wa.me link goes back to the client to open, and the
        // status stays "sent".
        outcome.whatsappUrl = whatsappLink(*number, text);
    } else {
        try {
            // The sender's own message becomes the error; with UnavailableTextSender every text
            // fails with its not-set-up message.
            texts.send(*number, text);
        } catch (const std::exception &error) {
            outcome.fail(QString::fromUtf8(error.what()));
        }
    }
    return outcome;
}

// Bad input or a voided purchase ends in a thrown error with nothing stored; any outcome past that
// point, failed or not, is stored and answered with status, error and recipient.
ApiResponse sendReceipt(ServerContext &context, TextSender &texts, ApiRequest &request)
{
    const Caller &caller = request.user();
    JsonBody body = request.json();
    const QString channel = body.text(QStringLiteral("channel")).value_or(QString());
    // Bounded by the e-mail length limit whatever the channel; empty means use the one on record.
    const QString typed = body.boundedText(QStringLiteral("to"), kLongestEmail).value_or(QString());
    if (channel != QStringLiteral("whatsapp") && channel != QStringLiteral("sms")
        && channel != QStringLiteral("email"))
        body.errors().add(QStringLiteral("channel"),
                          QStringLiteral("Choose WhatsApp, text message or e-mail"));
    body.errors().throwIfAny();
    const QJsonObject purchase = existingPurchase(context.db, caller, request.idArg());
    // Only a purchase whose voidedAt is JSON null may be sent.
    if (!purchase.value(QStringLiteral("voidedAt")).isNull())
        throw HttpError::conflict(QStringLiteral("A voided purchase cannot be sent."));
    // Delivery runs before and outside the write below, so what gets stored is an outcome already
    // reached.
    const SendOutcome outcome = deliver(
        context, texts, channel, typed, purchase, businessNameOf(context.db, caller.companyId));
    ReceiptSend send;
    send.purchaseId = purchase.value(QStringLiteral("id")).toInteger();
    send.channel = channel;
    send.recipient = outcome.recipient;
    send.status = outcome.status;
    send.error = outcome.error;
    send.mailId = outcome.mailId;
    send.sentAt = context.clock.nowMs();
    QJsonObject answer{{QStringLiteral("status"), outcome.status},
                       {QStringLiteral("error"), outcome.error},
                       {QStringLiteral("recipient"), outcome.recipient}};
    if (!outcome.whatsappUrl.isEmpty())
        answer.insert(QStringLiteral("whatsappUrl"), outcome.whatsappUrl);
    // Stores the row within the write; for a failed text with no recipient the event reads
    // "Receipt <reference> by sms to no one: failed".
    return WriteRoute(context, request).run([&](const Caller &) {
        storeReceiptSend(context.db, caller, send);
        return Written{
            ApiResponse::json(answer),
            {{QStringLiteral("receipt_sent"),
              QStringLiteral("deal"),
              QString::number(send.purchaseId),
              QStringLiteral("Receipt %1 by %2 to %3: %4")
                  .arg(formatReference(purchase.value(QStringLiteral("reference")).toString()),
                       channel,
                       outcome.recipient.isEmpty() ? QStringLiteral("no one") : outcome.recipient,
                       outcome.status)}}};
    });
}

// The purchase is loaded first, so the list is read only for an id that existingPurchase returns
// for this caller.
ApiResponse receiptSends(ServerContext &context, ApiRequest &request)
{
    const Caller &caller = request.user();
    const qint64 id = existingPurchase(context.db, caller, request.idArg())
                          .value(QStringLiteral("id"))
                          .toInteger();
    return ApiResponse::json(receiptSendList(context.db, caller.companyId, id));
}

} // namespace

// The POST needs Record, the GET both Record and SeeAll; the handlers hold context and texts by
// reference, so both must outlive the router.
void registerReceiptRoutes(Router &router, ServerContext &context, TextSender &texts)
{
    router.add(
        QStringLiteral("POST"),
        QStringLiteral("/purchases/(\\d+)/send-receipt"),
        RouteAccess::of(Access{Capability::Record}),
        [&context, &texts](ApiRequest &request) { return sendReceipt(context, texts, request); });
    router.add("GET",
               "/purchases/(\\d+)/receipt-sends",
               RouteAccess::of(Access{Capability::Record, Capability::SeeAll}),
               context,
               receiptSends);
}

} // namespace tamrik::server
