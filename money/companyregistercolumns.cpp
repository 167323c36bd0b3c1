/*
 * Builds the two column sets for the company register table. The full set shows the reference, the
 * gold and three amount columns; the compact set shows only date, movement, with and one amount.
 * Each column pairs a key and a header with a per-row cell function, and can also have a
 * foreground colour function and a text style function. The builders in the anonymous namespace
 * make both sets draw date, movement, with and amounts the same way. Whether a reference becomes a
 * link, and whether money is tinted, is decided by registerLinkTarget and registerMoneyInToned,
 * not here.
 */
#include "money/companyregistercolumns.h"

#include "core/ui/theme.h"
#include "money/companyregister.h"
#include "trade/valuation.h"

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

Column<RegisterRow> dateColumn()
{
    return {u"date"_s, u"Date"_s, [](const RegisterRow &row) {
                return QVariant(formatDateTime(row.createdAt));
            }};
}

Column<RegisterRow> movementColumn()
{
    return {u"movement"_s, u"Movement"_s, [](const RegisterRow &row) {
                // A kind unknown to registerKinds gets no icon, and humanize(row.kind) becomes its
                // label, so such rows still show readable text.
                const std::optional<RegisterKind> kind = registerKind(row.kind);
                CellParts parts{.icon = kind ? kind->icon : QString(),
                                .text = kind ? kind->label : humanize(row.kind)};
                // A row can carry both badges at once; "Undone" is appended before "Voided".
                if (row.reversal)
                    parts.badges.append({Tone::Warning, u"Undone"_s});
                if (row.voided)
                    parts.badges.append({Tone::Warning, u"Voided"_s});
                return QVariant::fromValue(parts);
            }};
}

Column<RegisterRow> withColumn()
{
    return {u"with"_s, u"With"_s, [](const RegisterRow &row) {
                return QVariant(row.counterparty);
            }};
}

// Used by the gold column and by every amount column, so a voided row still shows its figures,
// drawn struck through.
CellTextStyle struckWhenVoided(const RegisterRow &row)
{
    return row.voided ? CellTextStyle::StruckThrough : CellTextStyle::Plain;
}

QVariant moneyInColour(const RegisterRow &row)
{
    // An empty QVariant leaves the table's default colour.
    return registerMoneyInToned(row) ? QVariant(Theme::tone(Tone::Success).foreground) : QVariant();
}

QVariant referenceColour(const RegisterRow &row)
{
    // A reference that leads nowhere is muted, so its colour tells plain text from a link.
    return registerLinkTarget(row) ? QVariant() : QVariant(Theme::mutedText());
}

// An amount shown only when the row's direction field says so.
Column<RegisterRow> amountColumn(const QString &key,
                                 const QString &header,
                                 bool (*shown)(const RegisterRow &),
                                 QVariant (*foreground)(const RegisterRow &) = nullptr)
{
    // Every amount column reads the same row.amountPesewas; only the shown predicate differs. For
    // a row whose moneyDirection is "out", Money out shows the amount and Money in shows an empty
    // string, not zero. A null foreground means the column has no colour function.
    return {.key = key,
            .header = header,
            .cell =
                [shown](const RegisterRow &row) {
                    return QVariant(shown(row) ? formatAmount(row.amountPesewas) : QString());
                },
            .right = true,
            .foreground = foreground,
            .textStyle = struckWhenVoided};
}

} // namespace

QList<Column<RegisterRow>> companyRegisterColumns(WeightUnit unit)
{
    return {
        dateColumn(),
        movementColumn(),
        {.key = u"reference"_s,
         .header = u"Reference"_s,
         .cell =
             [](const RegisterRow &row) {
                 // Formatted once and used as the link's text or as the plain cell.
                 const QString text = formatReference(row.reference);
                 if (const std::optional<QString> target = registerLinkTarget(row))
                     return QVariant::fromValue(TableLink{*target, text});
                 return QVariant(text);
             },
         .foreground = referenceColour},
        withColumn(),
        {.key = u"gold"_s,
         .header = u"Gold"_s,
         .cell =
             [unit](const RegisterRow &row) {
                 // An empty goldDirection means no gold moved, so the cell stays blank. Any value
                 // other than "in" is drawn as outgoing, with the up-right arrow and the warning
                 // tone.
                 if (row.goldDirection.isEmpty())
                     return QVariant(QString());
                 const bool in = row.goldDirection == u"in"_s;
                 return QVariant::fromValue(CellParts{
                     .icon = in ? u"arrow-down-left"_s : u"arrow-up-right"_s,
                     .iconColor = Theme::tone(in ? Tone::Success : Tone::Warning).foreground,
                     .text = formatWeight(row.weightMg.value_or(0), unit),
                     .mutedText = row.karat ? karatLabel(double(*row.karat)) : QString()});
             },
         .textStyle = struckWhenVoided},
        amountColumn(
            u"moneyIn"_s,
            u"Money in (GH\u20B5)"_s,
            [](const RegisterRow &row) { return row.moneyDirection == u"in"_s; },
            moneyInColour),
        amountColumn(u"moneyOut"_s,
                     u"Money out (GH\u20B5)"_s,
                     [](const RegisterRow &row) { return row.moneyDirection == u"out"_s; }),
        amountColumn(u"goldValue"_s,
                     u"Gold value (GH\u20B5)"_s,
                     [](const RegisterRow &row) { return !row.goldDirection.isEmpty(); }),
        {u"recordedBy"_s,
         u"Recorded by"_s,
         [](const RegisterRow &row) {
             return QVariant(row.createdByName);
         }},
    };
}

QList<Column<RegisterRow>> compactRegisterColumns()
{
    return {
        dateColumn(),
        movementColumn(),
        withColumn(),
        amountColumn(
            u"amount"_s,
            u"Amount (GH\u20B5)"_s,
            [](const RegisterRow &) { return true; },
            moneyInColour),
    };
}

} // namespace tamrik
