#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

// How the client shows and reads money (integer pesewas), weights (integer milligrams), karats,
// codes and dates, and how money and grams fields are tidied while the user types.
namespace tamrik {

enum class WeightUnit { Grams, TroyOunces };

// "GH₵ 1,234.56", "-GH₵ 0.05"; none gives "—".
QString formatMoney(std::optional<qint64> pesewas);
// As formatMoney without the "GH₵ " prefix: "-1,234.56".
QString formatAmount(std::optional<qint64> pesewas);
// In the given unit with 2 to 3 decimals: "12.47 g", "0.401 oz"; none gives "—".
QString formatWeight(std::optional<qint64> milligrams, WeightUnit unit);
// As above in the process-wide unit of setWeightUnit. The client itself passes the company's
// unit from its context (CompanyUnits) and never sets this one.
QString formatWeight(std::optional<qint64> milligrams);
// The unit of every later one-argument formatWeight; grams until set.
void setWeightUnit(WeightUnit unit);
WeightUnit weightUnit();

// "5 Mar 2026" from a calendar date; only its first 10 characters count. Unreadable gives "—".
QString formatDate(const QString &date);
// "5 Mar" from a calendar date.
QString formatShortDate(const QString &date);
// "5 Mar 2026, 14:07" from an ISO 8601 moment, in Accra time.
QString formatDateTime(const QString &moment);

// "12,345".
QString formatCount(qint64 value);
// "part_paid" → "Part paid".
QString humanize(const QString &code);
// "22K", "21.5K"; none gives "Unrefined".
QString karatLabel(std::optional<double> karat);

// A code-to-label table, in the order its choices are offered.
using LabelTable = QList<std::pair<QString, QString>>;

struct LabelOption
{
    QString value;
    QString label;

    friend bool operator==(const LabelOption &, const LabelOption &) = default;
};

QList<LabelOption> labelOptions(const LabelTable &table);

// Units of 1/10^scale in the text ("1,234.5" at scale 2 is 123450), or none. Never rounds.
std::optional<qint64> parseDecimal(const QString &text, int scale);
std::optional<qint64> parseMoney(const QString &text);
std::optional<qint64> parseGrams(const QString &text);

// Plain decimal text with exactly `scale` decimals and no grouping: (5, 2) gives "0.05".
QString toScaledText(qint64 value, int scale);
QString pesewasToText(qint64 pesewas);
// "1234567" → "1,234,567".
QString groupThousands(const QString &digits);

// Applied to a field's whole text after every change.
QString typingMoney(const QString &text);
QString typingGrams(const QString &text);
// Applied to a field's whole text when it loses focus.
QString finishMoney(const QString &text);
QString finishGrams(const QString &text);

// A field's text and caret position, as a money or grams field holds them.
struct FieldText
{
    QString text;
    int caret = 0;

    friend bool operator==(const FieldText &, const FieldText &) = default;
};

// The field after a change: tidied by typingMoney, the caret after as many digits and points
// as stood before it.
FieldText typeMoney(const FieldText &typed);
// The field after a change: tidied by typingGrams, the caret kept where it was.
FieldText typeGrams(const FieldText &typed);
// Backspace right after a ",": removes it and the digit before it. None when the caret is not
// right after a comma, so the field edits as usual.
std::optional<FieldText> backspaceMoney(const FieldText &field);
// Delete right before a ",": removes it and the digit after it; none otherwise.
std::optional<FieldText> deleteMoney(const FieldText &field);
// Whether focusing the field selects its text, so that the next key replaces a zero.
bool selectsAllOnFocusMoney(const QString &text);
bool selectsAllOnFocusGrams(const QString &text);

// Calendar dates are "yyyy-MM-dd" texts; only the first 10 characters are read, as a UTC day.
// The helpers give an empty text for an unreadable date.
inline const QString kDateFormat = QStringLiteral("yyyy-MM-dd");

// The computer's own local calendar date.
QString today();
QString addDays(const QString &date, int days);
QString monthStart(const QString &date);
QString previousMonthStart(const QString &date);
QString previousMonthEnd(const QString &date);

} // namespace tamrik
