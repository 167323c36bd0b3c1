/*
 * Turns a buy-gold draft into what the screen shows and what it sends. figuresOf parses the typed
 * fields, values the lot through priceRefined or priceUnrefined, and derives the paid-now and
 * credit split. workingPanel, payNowNote, the record button, confirmationOf and purchaseRequestOf
 * all read those figures. Edits go through typeRate, choosePaymentMode and resetForParty, which
 * keep rateChanged and payNow consistent with the mode and with the price the user typed.
 */
#include "trade/buygoldform.h"

#include "core/fieldlimits.h"
#include "core/formats.h"
#include "core/roles.h"
#include "core/saving/requestid.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Currency prefix with its trailing space, put before every amount built by cedis.
const QString kCedi = u"GH\u20B5 "_s;

QString cedis(qint64 pesewas)
{
    return kCedi + formatAmount(pesewas);
}

QString twoDecimals(double value)
{
    return QString::number(value, 'f', 2);
}

// Grams to the hundredth, a half rounding up as the valuation reads them, with no separators.
QString plainGrams(qint64 milligrams)
{
    // The half is signed so rounding stays symmetric: 25405 mg becomes 2541 hundredths, "25.41",
    // and -25405 becomes -2541.
    const qint64 half = milligrams < 0 ? -5 : 5;
    return toScaledText((milligrams + half) / 10, 2);
}

QString customerOr(const QString &customerName, const QString &fallback)
{
    return customerName.isEmpty() ? fallback : customerName;
}

// Above-pure is checked before below-silver; an unrefined lot, or a refined one between the two
// densities, gets the generic message.
QString problemMessage(const BuyGoldFigures &figures)
{
    if (figures.refined) {
        const QString density = twoDecimals(figures.refined->density);
        if (figures.refined->abovePure)
            return u"A density of "_s + density
                   + u" is above pure gold \u2014 check the bottom reading."_s;
        if (figures.refined->density < kSilverDensity)
            return u"A density of "_s + density + u" is below silver \u2014 check the readings."_s;
    }
    return u"Check the readings."_s;
}

// Each row pairs a shown value with the sum behind it, built from the readings rounded by
// plainGrams; the stock row is added only when withStock is set, which workingPanel does only
// without a problem.
QList<WorkingRow> refinedRows(const RefinedValuation &valuation,
                              const BuyGoldFigures &figures,
                              bool withStock,
                              WeightUnit unit)
{
    const QString density = twoDecimals(valuation.density);
    QList<WorkingRow> rows{
        {u"Weight in pounds"_s,
         twoDecimals(valuation.pounds),
         plainGrams(figures.topMg) + u" \u00F7 "_s + QString::number(kGramsPerPound)},
        {u"Density"_s,
         density,
         plainGrams(figures.topMg) + u" \u00F7 "_s + plainGrams(figures.bottomMg)},
        {u"Karat"_s,
         twoDecimals(valuation.karat),
         u"("_s + density + u" \u2212 "_s + QString::number(kSilverDensity) + u") \u00D7 "_s
             + QString::number(kKaratScale) + u" \u00F7 "_s + density},
        {u"Karat used"_s,
         twoDecimals(valuation.karatUsed),
         twoDecimals(valuation.karat) + u" \u00D7 "_s + QString::number(kKaratAllowance)},
        {u"Karat division"_s,
         twoDecimals(valuation.factor),
         twoDecimals(valuation.karatUsed) + u" \u00F7 "_s + QString::number(kReferenceKarat)},
    };
    if (withStock) {
        rows.append({u"Into stock"_s,
                     formatWeight(figures.topMg, unit) + u" \u00B7 "_s
                         + QString::number(stockKaratOf(valuation.karat)) + u'K',
                     {}});
    }
    return rows;
}

// Unlike the refined rows, the stock row here is always included.
QList<WorkingRow>
unrefinedRows(const UnrefinedValuation &valuation, const BuyGoldFigures &figures, WeightUnit unit)
{
    return {
        {u"Gram division"_s,
         twoDecimals(valuation.gramDivision),
         plainGrams(figures.weightMg) + u" \u00F7 "_s + QString::number(kGramsPerDivision)},
        {u"Into stock"_s, formatWeight(figures.weightMg, unit) + u" \u00B7 unrefined"_s, {}},
    };
}

} // namespace

// Only ASCII digits pass, so signs, spaces and letters give empty; "007" gives "7", while "0" and
// a number too large for qint64 give empty.
QString partyFromQuery(const QString &partyQuery)
{
    if (partyQuery.isEmpty() || !std::all_of(partyQuery.begin(), partyQuery.end(), [](QChar ch) {
            return ch >= u'0' && ch <= u'9';
        })) {
        return {};
    }
    bool ok = false;
    const qint64 id = partyQuery.toLongLong(&ok);
    return ok && id > 0 ? QString::number(id) : QString();
}

BuyGoldDraft newBuyGoldDraft(const QString &partyQuery, const QString &today)
{
    BuyGoldDraft draft;
    draft.partyId = partyFromQuery(partyQuery);
    draft.date = today;
    draft.requestId = newRequestId();
    return draft;
}

// The rate and its flag carry over so a price typed for this session is not replaced by the
// settings price when the customer changes.
BuyGoldDraft
resetForParty(const BuyGoldDraft &draft, const QString &partyQuery, const QString &today)
{
    BuyGoldDraft reset = newBuyGoldDraft(partyQuery, today);
    reset.rate = draft.rate;
    reset.rateChanged = draft.rateChanged;
    return reset;
}

// Once set, the flag makes rateFieldText return the typed text even if it is later cleared, so the
// settings price does not return by itself.
void typeRate(BuyGoldDraft &draft, const QString &text)
{
    draft.rate = text;
    draft.rateChanged = true;
}

// Clearing payNow keeps an amount typed in mode Part from reappearing after switching away and
// back.
void choosePaymentMode(BuyGoldDraft &draft, PaymentMode mode)
{
    draft.mode = mode;
    draft.payNow.clear();
}

// Without a typed price and without a settings price above 0, the draft's own rate text is
// returned.
QString rateFieldText(const BuyGoldDraft &draft, qint64 settingsPricePesewas)
{
    if (!draft.rateChanged && settingsPricePesewas > 0)
        return formatAmount(settingsPricePesewas);
    return draft.rate;
}

QString rateHint(const BuyGoldDraft &draft, qint64 settingsPricePesewas)
{
    if (draft.rateChanged)
        return u"Changed for this purchase only. Your administrator will see it"_s;
    return settingsPricePesewas > 0 ? u"From settings"_s : QString();
}

QString missingPriceWarning(qint64 settingsPricePesewas, bool canEditSettings)
{
    if (settingsPricePesewas > 0)
        return {};
    return u"No Gold Board price is set, so gold cannot be bought yet. "_s
           + (canEditSettings ? u"Set the rate of the day in Settings."_s
                              : u"Ask your administrator to set the rate of the day."_s);
}

bool BuyGoldFigures::hasProblem() const
{
    // Only a lot that has a valuation can have a problem, so an empty form never shows one.
    return hasValuation() && (valuePesewas <= 0 || (refined && refined->abovePure));
}

BuyGoldFigures figuresOf(const BuyGoldDraft &draft, qint64 settingsPricePesewas)
{
    BuyGoldFigures figures;
    // The rate is read through rateFieldText, so the figures use the same price the field shows.
    figures.ratePesewas = parseMoney(rateFieldText(draft, settingsPricePesewas)).value_or(0);
    figures.topMg = parseGrams(draft.top).value_or(0);
    figures.bottomMg = parseGrams(draft.bottom).value_or(0);
    figures.weightMg = parseGrams(draft.weight).value_or(0);
    // Without a price there is nothing to value: the panel asks for it rather than for readings.
    if (figures.ratePesewas > 0) {
        if (draft.form == GoldForm::Refined)
            figures.refined = priceRefined(figures.topMg, figures.bottomMg, figures.ratePesewas);
        else
            figures.unrefined = priceUnrefined(figures.weightMg, figures.ratePesewas);
    }
    // Refined is checked first; figuresOf sets at most one of the two valuations.
    if (figures.refined)
        figures.valuePesewas = figures.refined->amountPesewas;
    else if (figures.unrefined)
        figures.valuePesewas = figures.unrefined->amountPesewas;
    // The paid-now amount comes from the field's text: the whole value in mode Full, nothing in
    // mode Later, the typed amount in mode Part.
    figures.payingNowPesewas = parseMoney(payNowFieldText(draft, figures.valuePesewas)).value_or(0);
    figures.overPaid = figures.payingNowPesewas > figures.valuePesewas;
    // Clamped at 0 so overpaying gives no negative credit: a value of 4704500 with 2000000 paid
    // now leaves 2704500 on account.
    figures.onAccountPesewas = std::max<qint64>(0, figures.valuePesewas - figures.payingNowPesewas);
    figures.partMissing = draft.mode == PaymentMode::Part && figures.payingNowPesewas <= 0;
    // A lot is recordable only with a positive value, not above pure, not overpaid, and with an
    // amount entered in mode Part.
    figures.recordable = figures.valuePesewas > 0
                         && !(figures.refined && figures.refined->abovePure) && !figures.overPaid
                         && !figures.partMissing;
    return figures;
}

QString payNowFieldText(const BuyGoldDraft &draft, qint64 valuePesewas)
{
    switch (draft.mode) {
    case PaymentMode::Full:
        // A value of 0 or less leaves the field empty rather than showing a zero or negative
        // amount.
        return valuePesewas > 0 ? formatAmount(valuePesewas) : QString();
    case PaymentMode::Part:
        return draft.payNow;
    case PaymentMode::Later:
        break;
    }
    return {};
}

QString paymentModeLabel(PaymentMode mode)
{
    switch (mode) {
    case PaymentMode::Full:
        return u"In full"_s;
    case PaymentMode::Part:
        return u"Part now"_s;
    case PaymentMode::Later:
        break;
    }
    return u"Pay later"_s;
}

QString paymentModeHint(PaymentMode mode, const QString &customerName)
{
    switch (mode) {
    case PaymentMode::Full:
        return u"The whole value is paid now"_s;
    case PaymentMode::Part:
        return u"Some now, the rest as credit owed to the customer"_s;
    case PaymentMode::Later:
        break;
    }
    return u"Nothing paid now \u2014 the whole value is credit owed to "_s
           + customerOr(customerName, u"the customer"_s);
}

// The checks run in order, so overpaying is reported as an error even when other hints would
// apply.
FieldNote payNowNote(const BuyGoldFigures &figures, const QString &customerName)
{
    if (figures.overPaid) {
        return {
            u"More than the gold is worth. Pay the rest as an advance on the customer's record."_s,
            true};
    }
    if (figures.valuePesewas <= 0)
        return {u"Enter the readings first"_s};
    if (figures.payingNowPesewas <= 0)
        return {u"Enter what you can pay now, out of "_s + cedis(figures.valuePesewas)};
    if (figures.onAccountPesewas > 0) {
        return {cedis(figures.onAccountPesewas) + u" will be recorded as credit owed to "_s
                + customerOr(customerName, u"the customer"_s)};
    }
    return {u"That is the whole value \u2014 paid in full"_s};
}

QString methodHint(PaymentMode mode)
{
    return mode == PaymentMode::Later ? u"Chosen when they are paid"_s : QString();
}

bool methodEnabled(PaymentMode mode)
{
    return mode != PaymentMode::Later;
}

WorkingPanel workingPanel(const BuyGoldDraft &draft, const BuyGoldFigures &figures, WeightUnit unit)
{
    WorkingPanel panel;
    // Without a valuation the panel gets only the empty value text and a prompt that depends on
    // the gold form; the formula and rows stay empty.
    if (!figures.hasValuation()) {
        panel.valueText = formatAmount(std::nullopt);
        panel.emptyText = draft.form == GoldForm::Refined
                              ? u"Enter both readings and the price to see the working."_s
                              : u"Enter the weight and the price to see the working."_s;
        return panel;
    }
    const bool problem = figures.hasProblem();
    panel.valueText = cedis(figures.valuePesewas);
    panel.valueIsError = problem;
    if (problem) {
        panel.message = problemMessage(figures);
    } else {
        const QString rate = formatAmount(figures.ratePesewas);
        // The formula reads rate × karat division × pounds for refined gold and rate × gram
        // division for unrefined, both at two decimals.
        panel.formula = figures.refined
                            ? rate + u" \u00D7 "_s + twoDecimals(figures.refined->factor)
                                  + u" \u00D7 "_s + twoDecimals(figures.refined->pounds)
                            : rate + u" \u00D7 "_s + twoDecimals(figures.unrefined->gramDivision);
        // The split appears only when part of the value stays as credit, so paying in full shows
        // no split.
        panel.showsSplit = figures.onAccountPesewas > 0;
        if (panel.showsSplit) {
            panel.payingNowText = formatMoney(figures.payingNowPesewas);
            panel.creditText = formatMoney(figures.onAccountPesewas);
        }
    }
    panel.rows = figures.refined ? refinedRows(*figures.refined, figures, !problem, unit)
                                 : unrefinedRows(*figures.unrefined, figures, unit);
    return panel;
}

QString recordButtonLabel(const BuyGoldFigures &figures, bool sending)
{
    // Sending is checked first so the label shows progress even for a lot that is no longer
    // recordable.
    if (sending)
        return u"Recording\u2026"_s;
    if (!figures.recordable)
        return u"Record purchase"_s;
    if (figures.payingNowPesewas <= 0)
        return u"Record \u2014 pay later"_s;
    // " now" is added only when some value stays on account, as in "Pay GH₵ … now".
    return u"Pay "_s + cedis(figures.payingNowPesewas)
           + (figures.onAccountPesewas > 0 ? u" now"_s : QString());
}

bool recordButtonEnabled(const BuyGoldFigures &figures, bool sending)
{
    return figures.recordable && !sending;
}

// Customer, date, rate and notes are checked first, and any error there returns before the
// readings are looked at. For the readings, each field gets at most one message, and the first
// failing check in the chain wins.
FieldErrors validate(const BuyGoldDraft &draft, qint64 settingsPricePesewas)
{
    FieldErrors errors;
    if (draft.partyId.trimmed().isEmpty())
        errors.insert(u"partyId"_s, u"Choose the customer"_s);
    if (draft.date.trimmed().isEmpty())
        errors.insert(u"date"_s, u"Enter the date"_s);
    const qint64 ratePesewas = parseMoney(rateFieldText(draft, settingsPricePesewas)).value_or(0);
    if (ratePesewas <= 0)
        errors.insert(u"rate"_s, u"Enter the Gold Board price"_s);
    else if (ratePesewas > kLargestRatePesewas)
        errors.insert(u"rate"_s, tooHighRateMessage());
    // Notes are measured after trimming, so leading and trailing spaces do not count toward
    // kLongestNotes.
    if (draft.notes.trimmed().size() > kLongestNotes)
        errors.insert(u"notes"_s, u"Keep the notes under 2,000 characters"_s);
    if (!errors.isEmpty())
        return errors;

    const qint64 topMg = parseGrams(draft.top).value_or(0);
    const qint64 bottomMg = parseGrams(draft.bottom).value_or(0);
    if (draft.form == GoldForm::Refined) {
        if (topMg <= 0)
            errors.insert(u"top"_s, u"Enter the top measurement"_s);
        else if (topMg > kLargestWeightMg)
            errors.insert(u"top"_s, tooHeavyMessage());
        else if (bottomMg <= 0)
            errors.insert(u"bottom"_s, u"Enter the bottom measurement"_s);
        else if (bottomMg >= topMg)
            errors.insert(u"bottom"_s, u"The bottom must be smaller than the top"_s);
    } else if (const qint64 weightMg = parseGrams(draft.weight).value_or(0); weightMg <= 0) {
        errors.insert(u"weight"_s, u"Enter the weight"_s);
    } else if (weightMg > kLargestWeightMg) {
        errors.insert(u"weight"_s, tooHeavyMessage());
    }
    return errors;
}

QString formFieldOfServerField(const QString &serverField)
{
    // Server field names are matched exactly by a linear search; notes and any unlisted field map
    // to empty.
    static const QList<std::pair<QString, QString>> kFields{
        {u"topMg"_s, u"top"_s},
        {u"bottomMg"_s, u"bottom"_s},
        {u"weightMg"_s, u"weight"_s},
        {u"goldBoardPricePesewas"_s, u"rate"_s},
        {u"partyId"_s, u"partyId"_s},
        {u"date"_s, u"date"_s},
    };
    for (const auto &[server, form] : kFields) {
        if (server == serverField)
            return form;
    }
    return {};
}

PurchaseConfirmation confirmationOf(const BuyGoldDraft &draft,
                                    const BuyGoldFigures &figures,
                                    const QString &customerName,
                                    WeightUnit unit)
{
    const bool paying = figures.payingNowPesewas > 0;
    const bool onAccount = figures.onAccountPesewas > 0;
    const QString paid = cedis(figures.payingNowPesewas);

    PurchaseConfirmation confirmation;
    // The title asks "Pay … now?" when credit remains, "Pay …?" when paying in full, and to record
    // and pay later when nothing is paid.
    confirmation.title = paying ? u"Pay "_s + paid + (onAccount ? u" now?"_s : u"?"_s)
                                : u"Record and pay later?"_s;
    QStringList parts{
        customerOr(customerName, u"The customer"_s),
        formatWeight(draft.form == GoldForm::Refined ? figures.topMg : figures.weightMg, unit),
        u"worth "_s + cedis(figures.valuePesewas),
        paying ? u"paying "_s + paid + u" by "_s + methodLabel(draft.method).toLower()
               : u"nothing paid now"_s,
    };
    if (onAccount)
        parts.append(cedis(figures.onAccountPesewas) + u" recorded as credit owed to them"_s);
    confirmation.text = parts.join(u" \u00B7 "_s);
    confirmation.confirmLabel = paying ? u"Pay "_s + paid : u"Record \u2014 pay later"_s;
    return confirmation;
}

PurchaseRequest purchaseRequestOf(const BuyGoldDraft &draft, const BuyGoldFigures &figures)
{
    PurchaseRequest request;
    // The party id is expected to be the digits-only text partyFromQuery produces; it is converted
    // without checking for failure.
    request.partyId = draft.partyId.toLongLong();
    // Keeps the first ten characters, the yyyy-MM-dd part of the date.
    request.date = draft.date.left(10);
    request.refined = draft.form == GoldForm::Refined;
    request.topMg = figures.topMg;
    request.bottomMg = figures.bottomMg;
    request.weightMg = figures.weightMg;
    // The price is sent only when the user typed one; otherwise the field is left unset in the
    // request.
    if (draft.rateChanged)
        request.goldBoardPricePesewas = figures.ratePesewas;
    request.method = draft.method;
    // Clamped at 0 so a negative typed amount is never sent.
    request.payNowPesewas = std::max<qint64>(0, figures.payingNowPesewas);
    request.notes = draft.notes.trimmed();
    // The draft's request id is reused, so resending after a failed save carries the same id.
    request.requestId = draft.requestId;
    return request;
}

} // namespace tamrik
