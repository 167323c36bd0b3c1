/*
 * Holds plain-value rules for the money screens: building the ledger query from a filter, deciding
 * which entries offer correction, formatting signed and unsigned amounts, and validating the form
 * fields into FieldErrors keyed by field name. The amount checks share checkAmount, and both
 * reason checks share one minimum length.
 */
#include "money/moneyrules.h"

#include "core/fieldlimits.h"
#include "core/formats.h"
#include "core/lists/periodrange.h"
#include "core/roles.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// Shared by validateCorrection and undoReasonGiven and counted after trimming: "ok" fails, "typo"
// passes.
constexpr int kMinReasonLength = 3;

// The amount field's message when it is missing or above the ceiling.
void checkAmount(FieldErrors &errors, const QString &amountText, const QString &missingMessage)
{
    // Text that does not parse counts as 0 and so gets the missing message, as do zero and
    // negative amounts.
    const qint64 amount = parseMoney(amountText).value_or(0);
    if (amount <= 0)
        errors.insert(u"amount"_s, missingMessage);
    else if (amount > kLargestAmountPesewas)
        errors.insert(u"amount"_s, tooLargeAmountMessage());
}

// The delta's size as formatAmount writes it, without a sign (no negation, so no overflow).
QString unsignedAmount(qint64 deltaPesewas)
{
    // Strips a leading minus from the formatted text instead of negating the value, which would
    // overflow for the smallest qint64.
    QString text = formatAmount(deltaPesewas);
    if (text.startsWith(u'-'))
        text.remove(0, 1);
    return text;
}

} // namespace

QueryParams ledgerQuery(const LedgerFilter &filter, const QString &today)
{
    QueryParams query;
    // Own money sends no account at all and asks for mine instead.
    if (!filter.ownMoney)
        query.set(u"account"_s, filter.account);
    query.set(u"search"_s, filter.search.trimmed());
    query.set(u"page"_s, filter.page);
    query.set(u"pageSize"_s, kLedgerPageSize);
    // From and to are sent only when the period code yields a range as of today.
    if (const std::optional<DateRange> range = periodRange(filter.period, today)) {
        query.set(u"from"_s, range->from);
        query.set(u"to"_s, range->to);
    }
    if (filter.ownMoney)
        query.set(u"mine"_s, true);
    return query;
}

bool offersCorrection(const LedgerEntry &entry)
{
    return movementKind(entry.kind).has_value() && entry.deltaPesewas != 0 && !entry.reversed;
}

QString signedAmountText(qint64 deltaPesewas)
{
    // Zero counts as money in and gets a plus; money out gets the Unicode minus sign U+2212, not a
    // hyphen.
    const QChar sign = deltaPesewas < 0 ? QChar(0x2212) : QChar(u'+');
    return sign + u" GH\u20B5 "_s + unsignedAmount(deltaPesewas);
}

QString sizeText(qint64 deltaPesewas)
{
    return u"GH\u20B5 "_s + unsignedAmount(deltaPesewas);
}

QString correctionAmountText(qint64 deltaPesewas)
{
    return finishMoney(pesewasToText(deltaPesewas < 0 ? -deltaPesewas : deltaPesewas));
}

FieldErrors validateCorrection(const QString &amountText, const QString &reason)
{
    FieldErrors errors;
    checkAmount(errors, amountText, u"Enter the correct amount"_s);
    if (reason.trimmed().size() < kMinReasonLength)
        errors.insert(u"reason"_s, u"Say what was wrong"_s);
    return errors;
}

bool undoReasonGiven(const QString &reason)
{
    return reason.trimmed().size() >= kMinReasonLength;
}

QString fundingNote(const QString &arrivalLabel, const QString &note)
{
    QStringList parts;
    // Example: ("Cash", " trip ") gives "Cash · trip", while an empty label with a blank note
    // gives an empty string.
    for (const QString &part : {arrivalLabel.trimmed(), note.trimmed()}) {
        if (!part.isEmpty())
            parts << part;
    }
    return parts.join(u" \u00B7 "_s);
}

FieldErrors validateFunding(const QString &aggregatorId, const QString &amountText)
{
    FieldErrors errors;
    if (aggregatorId.isEmpty())
        errors.insert(u"aggregator"_s, u"Choose who it came from"_s);
    checkAmount(errors, amountText, u"Enter an amount"_s);
    return errors;
}

qint64 holdingAfter(qint64 holdingPesewas, QStringView direction, const QString &amountText)
{
    const qint64 amount = parseMoney(amountText).value_or(0);
    // Any direction other than return adds. Example: a holding of 10000 pesewas with a return of
    // "150.00" gives 10000 − 15000 = −5000.
    return direction == kReturn ? holdingPesewas - amount : holdingPesewas + amount;
}

FieldErrors validateStaffMove(const QString &staffId, const QString &amountText)
{
    FieldErrors errors;
    if (staffId.isEmpty())
        errors.insert(u"staff"_s, u"Choose a staff member"_s);
    checkAmount(errors, amountText, u"Enter an amount"_s);
    return errors;
}

QString holdingChoiceText(const StaffHolding &holding)
{
    return holding.fullName + u" \u2014 holding "_s + formatAmount(holding.holdingPesewas);
}

int holderCount(const QList<StaffHolding> &holdings)
{
    // Counts every non-zero holding, so a negative holding also counts as a holder.
    return int(std::ranges::count_if(
        holdings, [](const StaffHolding &holding) { return holding.holdingPesewas != 0; }));
}

} // namespace tamrik
