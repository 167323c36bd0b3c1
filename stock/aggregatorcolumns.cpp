/*
 * Defines the columns of the aggregator register, an aggregator's account and its deliveries. Each
 * Column pairs a key and header with a cell function that returns a QVariant, and may set right
 * alignment, a maximum width and a foreground function. Cells return plain text, a TableLink or a
 * CellBadge. A delivery's Void action is a TableLink whose target packs the delivery id behind a
 * fixed prefix; deliveryOfVoidTarget turns a target clicked in the table back into that id.
 */
#include "stock/aggregatorcolumns.h"

#include "core/formats.h"
#include "core/session/companyunits.h"
#include "core/ui/theme.h"
#include "stock/aggregatorregister.h"
#include "trade/valuation.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// For example delivery 42 becomes "void-delivery:42".
constexpr QStringView kVoidTargetPrefix = u"void-delivery:";
// Keeps the tables within a 1280 px window beside the sidebar.
constexpr int kNarrowColumn = 130;
constexpr int kFigureColumn = 180;
constexpr int kDescriptionColumn = 200;

// Text that is empty or only whitespace shows as a dash. Any other value is returned as it is,
// untrimmed.
QString valueOrDash(const QString &value)
{
    return value.trimmed().isEmpty() ? u"\u2014"_s : value;
}

// Zero shows as a dash, so each account line shows a figure only on the side that moved.
QString amountOrDash(qint64 pesewas)
{
    return pesewas == 0 ? u"\u2014"_s : formatAmount(pesewas);
}

// Colours the owed column by the tone owedTone() picks from the balance. The plain tone returns an
// empty QVariant, which sets no colour. The return after the switch covers any value outside the
// three cases.
QVariant owedColour(const Aggregator &aggregator)
{
    switch (owedTone(aggregator.balancePesewas)) {
    case OwedTone::Muted:
        return Theme::mutedText();
    case OwedTone::Danger:
        return Theme::tone(Tone::Danger).foreground;
    case OwedTone::Plain:
        return {};
    }
    return {};
}

QVariant mutedColour(const Delivery &)
{
    return Theme::mutedText();
}

// The source summary wins when it has text. Otherwise a non-zero karat gives its label, and
// failing both a dash is shown.
QString takenFrom(const Delivery &delivery)
{
    if (!delivery.sourceSummary.trimmed().isEmpty())
        return delivery.sourceSummary;
    if (delivery.karat)
        return karatLabel(delivery.karat);
    return u"\u2014"_s;
}

} // namespace

QList<Column<Aggregator>> aggregatorColumns()
{
    return {
        {u"name"_s,
         u"Aggregator"_s,
         [](const Aggregator &a) {
             return QVariant::fromValue(TableLink{aggregatorPath(a.id), a.name});
         }},
        {u"contactPerson"_s,
         u"Contact person"_s,
         [](const Aggregator &a) {
             return QVariant(valueOrDash(a.contactPerson));
         }},
        {u"phone"_s,
         u"Phone"_s,
         [](const Aggregator &a) {
             return QVariant(valueOrDash(a.phone));
         }},
        {.key = u"received"_s,
         .header = u"Money in (GH\u20B5)"_s,
         .cell = [](const Aggregator &a) { return QVariant(formatAmount(a.receivedPesewas)); },
         .right = true,
         .maxWidth = kNarrowColumn},
        {.key = u"delivered"_s,
         .header = u"Value of gold out (GH\u20B5)"_s,
         .cell = [](const Aggregator &a) { return QVariant(formatAmount(a.deliveredPesewas)); },
         .right = true,
         .maxWidth = kFigureColumn},
        {.key = u"owed"_s,
         .header = u"Money owed"_s,
         .cell = [](const Aggregator &a) { return QVariant(accountInWords(a.balancePesewas)); },
         .foreground = owedColour},
    };
}

QList<Column<AccountLine>> accountLineColumns()
{
    return {
        {u"date"_s,
         u"Date"_s,
         [](const AccountLine &line) {
             return QVariant(formatDate(line.date));
         }},
        {u"reference"_s,
         u"Reference"_s,
         [](const AccountLine &line) {
             // An empty reference shows a dash instead of going through formatReference().
             return QVariant(line.reference.isEmpty() ? u"\u2014"_s
                                                      : formatReference(line.reference));
         }},
        {.key = u"description"_s,
         .header = u"What happened"_s,
         .cell = [](const AccountLine &line) { return QVariant(line.description); },
         .maxWidth = kDescriptionColumn},
        {.key = u"received"_s,
         .header = u"Money in (GH\u20B5)"_s,
         .cell
         = [](const AccountLine &line) { return QVariant(amountOrDash(line.receivedPesewas)); },
         .right = true},
        {.key = u"delivered"_s,
         .header = u"Value of gold out (GH\u20B5)"_s,
         .cell
         = [](const AccountLine &line) { return QVariant(amountOrDash(line.deliveredPesewas)); },
         .right = true,
         .maxWidth = kFigureColumn},
        {.key = u"balance"_s,
         .header = u"Balance (GH\u20B5)"_s,
         .cell
         = [](const AccountLine &line) { return QVariant(formatAmount(line.balancePesewas)); },
         .right = true},
    };
}

QList<Column<Delivery>> deliveryColumns(const CompanyUnits &units)
{
    return {
        {u"date"_s,
         u"Date"_s,
         [](const Delivery &delivery) {
             return QVariant(formatDate(delivery.date));
         }},
        {u"reference"_s,
         u"Reference"_s,
         [](const Delivery &delivery) {
             return QVariant(formatReference(delivery.reference));
         }},
        {u"gold"_s,
         u"Gold"_s,
         [&units](const Delivery &delivery) {
             // Captures units by reference, so the CompanyUnits passed in must outlive the
             // columns.
             return QVariant(units.formatWeight(delivery.weightMg));
         }},
        {.key = u"takenFrom"_s,
         .header = u"Taken from"_s,
         .cell = [](const Delivery &delivery) { return QVariant(takenFrom(delivery)); },
         .foreground = mutedColour},
        {.key = u"amount"_s,
         .header = u"Amount (GH\u20B5)"_s,
         .cell
         = [](const Delivery &delivery) { return QVariant(formatAmount(delivery.totalPesewas)); },
         .right = true},
        {.key = u"void"_s,
         .header = QString(),
         .cell =
             [](const Delivery &delivery) {
                 // A non-empty voidedAt turns the cell into a "Voided" badge, so an already voided
                 // delivery offers no Void link.
                 if (!delivery.voidedAt.isEmpty())
                     return QVariant::fromValue(CellBadge{Tone::Warning, u"Voided"_s});
                 return QVariant::fromValue(TableLink{deliveryVoidTarget(delivery.id), u"Void"_s});
             },
         .right = true},
    };
}

QString deliveryVoidTarget(qint64 deliveryId)
{
    return kVoidTargetPrefix.toString() + QString::number(deliveryId);
}

// Parses the digits after the prefix. "void-delivery:42" gives 42. "void-delivery:" and
// "void-delivery:4x" fail toLongLong and give none, as does any target without the prefix.
std::optional<qint64> deliveryOfVoidTarget(const QString &target)
{
    if (!target.startsWith(kVoidTargetPrefix))
        return std::nullopt;
    bool ok = false;
    const qint64 id = target.mid(kVoidTargetPrefix.size()).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace tamrik
