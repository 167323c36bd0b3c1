/*
 * Turns the JSON body of a new purchase into a PurchaseDraft, checking every field and pricing the
 * gold before anything is written. readPurchase reads the customer, date, form, rate, payment
 * method, pay-now amount and notes, then values refined gold from its top and bottom readings or
 * unrefined gold from one weight, through priceRefined or priceUnrefined. Each failed rule is
 * added to the body's FieldErrors and all of them are thrown together at the end, so the caller
 * sees every message at once. checkPurchaseForm and checkPurchaseNotes are public so the same
 * rules can be applied outside readPurchase.
 */
#include "server/purchases/purchaserequest.h"

#include "core/fieldlimits.h"
#include "core/formats.h"
#include "core/roles.h"
#include "server/books/businessday.h"
#include "server/http/jsonbody.h"
#include "server/store/database.h"

namespace tamrik::server {

namespace {

// A reading that is there and above 0, else the field's message.
std::optional<qint64>
readWeight(JsonBody &body, const QString &field, const QString &missingMessage)
{
    const std::optional<qint64> value = body.weightMg(field);
    // When the body already flagged the field while reading it, that message is kept and no second
    // one is added.
    if (body.errors().has(field))
        return std::nullopt;
    // A missing, zero or negative reading gets missingMessage.
    if (!value || *value <= 0) {
        body.errors().add(field, missingMessage);
        return std::nullopt;
    }
    return value;
}

QString densityText(double density)
{
    // Two decimals, for example 19.3 becomes "19.30".
    return QString::number(density, 'f', 2);
}

// Why valued readings cannot be bought, as the counter's screen says it; empty when they can.
QString refinedProblem(const RefinedValuation &value)
{
    // The checks run in order: above pure first, then below silver density, then an amount of 0 or
    // less. The first match is the message.
    if (value.abovePure)
        return QStringLiteral("A density of %1 is above pure gold — check the bottom reading.")
            .arg(densityText(value.density));
    if (value.density < kSilverDensity)
        return QStringLiteral("A density of %1 is below silver — check the readings.")
            .arg(densityText(value.density));
    if (value.amountPesewas <= 0)
        return QStringLiteral("Check the readings.");
    return {};
}

} // namespace

std::optional<QString> checkPurchaseForm(const QString &form)
{
    // An exact, case-sensitive match, so an empty form also fails.
    if (form != QStringLiteral("refined") && form != QStringLiteral("unrefined"))
        return QStringLiteral("Choose refined or unrefined gold");
    return std::nullopt;
}

namespace {
// Shared by checkPurchaseNotes and by readPurchase's boundedText call, so both refuse with the
// same words.
const QString kNotesTooLong = QStringLiteral("Keep the notes under 2,000 characters");
} // namespace

std::optional<QString> checkPurchaseNotes(const QString &trimmed)
{
    // Text exactly kLongestNotes long passes. The caller trims before calling.
    if (trimmed.size() > kLongestNotes)
        return kNotesTooLong;
    return std::nullopt;
}

PurchaseDraft readPurchase(JsonBody &body, Database &db, qint64 companyId, qint64 nowMs)
{
    FieldErrors &errors = body.errors();
    PurchaseDraft draft;

    const std::optional<qint64> partyId = body.integer(QStringLiteral("partyId"));
    // The party must exist in the caller's company, so an id from another company counts as
    // unknown. If integer() already flagged partyId, no second message is added.
    if (!errors.has(QStringLiteral("partyId"))) {
        const bool known = partyId
                           && db.scalar(QStringLiteral("SELECT id FROM parties WHERE id = ? AND "
                                                       "company_id = ?"),
                                        {*partyId, companyId})
                                  .isValid();
        if (known)
            draft.partyId = *partyId;
        else
            errors.add(QStringLiteral("partyId"), QStringLiteral("Choose the customer"));
    }
    // When no date comes back, draft.date stays empty.
    if (const auto date = readDateUpToToday(body, QStringLiteral("date"), nowMs))
        draft.date = *date;

    const QString form = body.text(QStringLiteral("form")).value_or(QString());
    if (const auto message = checkPurchaseForm(form))
        errors.add(QStringLiteral("form"), *message);
    // An invalid form leaves refined false. Both weight branches below are skipped while form has
    // an error.
    draft.refined = form == QStringLiteral("refined");

    // The stored board price is kept on the draft even when a typed rate overrides it. A missing
    // row or a NULL price leaves it empty.
    const QVariant settingsPrice = db.scalar(
        QStringLiteral("SELECT gold_board_price_pesewas FROM settings WHERE company_id = ?"),
        {companyId});
    if (settingsPrice.isValid() && !settingsPrice.isNull())
        draft.settingsPricePesewas = settingsPrice.toLongLong();
    const std::optional<qint64> typedRate
        = body.ratePesewas(QStringLiteral("goldBoardPricePesewas"));
    // A typed rate wins, then the stored price, then 0, and 0 fails the next check. For example,
    // with no typed rate and a stored 50000, the rate is 50000.
    draft.ratePesewas = typedRate ? *typedRate : draft.settingsPricePesewas.value_or(0);
    if (draft.ratePesewas <= 0 && !errors.has(QStringLiteral("goldBoardPricePesewas")))
        errors.add(QStringLiteral("goldBoardPricePesewas"),
                   QStringLiteral("Enter the Gold Board price"));

    const QString method = body.text(QStringLiteral("method")).value_or(QString());
    if (labelOf(paymentMethodLabels(), method))
        draft.method = method;
    else
        errors.add(QStringLiteral("method"), QStringLiteral("Choose how the money is paid"));

    const std::optional<qint64> payNow = body.amountPesewas(QStringLiteral("payNowPesewas"));
    // A missing pay-now amount is an error, not 0. The draft still holds 0 so the later checks can
    // run.
    if (!errors.has(QStringLiteral("payNowPesewas")) && (!payNow || *payNow < 0))
        errors.add(QStringLiteral("payNowPesewas"), QStringLiteral("Enter 0 or more"));
    draft.payNowPesewas = payNow.value_or(0);

    draft.notes = body.boundedText(QStringLiteral("notes"), kLongestNotes, kNotesTooLong)
                      .value_or(QString());

    // Refined gold needs both readings, with the bottom below the top. Pricing runs only when the
    // rate is positive, so a rate error does not also produce reading errors.
    if (draft.refined && !errors.has(QStringLiteral("form"))) {
        const auto top = readWeight(
            body, QStringLiteral("topMg"), QStringLiteral("Enter the top measurement"));
        const auto bottom = readWeight(
            body, QStringLiteral("bottomMg"), QStringLiteral("Enter the bottom measurement"));
        if (top && bottom && *bottom >= *top)
            errors.add(QStringLiteral("bottomMg"),
                       QStringLiteral("The bottom must be smaller than the top"));
        if (top && bottom && *bottom < *top && draft.ratePesewas > 0) {
            draft.topMg = *top;
            draft.bottomMg = *bottom;
            // Stock takes the top reading as the lot's weight.
            draft.weightMg = *top;
            draft.refinedValue = priceRefined(*top, *bottom, draft.ratePesewas);
            const QString problem = draft.refinedValue ? refinedProblem(*draft.refinedValue)
                                                       : QStringLiteral("Check the readings.");
            // An above-pure density points at the bottom reading. Any other problem, or a failed
            // valuation, is put on topMg.
            if (!problem.isEmpty())
                errors.add(draft.refinedValue && draft.refinedValue->abovePure
                               ? QStringLiteral("bottomMg")
                               : QStringLiteral("topMg"),
                           problem);
            else
                draft.amountPesewas = draft.refinedValue->amountPesewas;
        }
    } else if (!errors.has(QStringLiteral("form"))) {
        // Unrefined gold is priced from its one weight.
        const auto weight
            = readWeight(body, QStringLiteral("weightMg"), QStringLiteral("Enter the weight"));
        if (weight && draft.ratePesewas > 0) {
            draft.weightMg = *weight;
            const std::optional<UnrefinedValuation> value
                = priceUnrefined(*weight, draft.ratePesewas);
            // A valuation that fails or comes to 0 or less is refused.
            if (!value || value->amountPesewas <= 0)
                errors.add(QStringLiteral("weightMg"), QStringLiteral("Check the readings."));
            else
                draft.amountPesewas = value->amountPesewas;
        }
    }

    // The cap is reported on whichever reading was priced. Pay-now is compared only when the
    // amount is under the cap and was priced. For example, worth 1,000 with pay-now 1,200 fails,
    // while paying exactly 1,000 passes.
    if (draft.amountPesewas > kLargestAmountPesewas) {
        errors.add(draft.refined ? QStringLiteral("topMg") : QStringLiteral("weightMg"),
                   QStringLiteral("Worth more than %1; record it as smaller lots")
                       .arg(formatMoney(kLargestAmountPesewas)));
    } else if (draft.amountPesewas > 0 && draft.payNowPesewas > draft.amountPesewas)
        errors.add(QStringLiteral("payNowPesewas"),
                   QStringLiteral("More than the gold is worth. Pay the rest as an advance on "
                                  "the customer's record."));
    // Throws with every collected message, so a draft is returned only when none were added.
    errors.throwIfAny();
    return draft;
}

} // namespace tamrik::server
