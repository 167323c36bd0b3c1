/*
 * Formats and parses the app's money, weights, counts and dates. Money is a whole number of
 * pesewas and weight a whole number of milligrams. Output is built in a BackwardText from the last
 * digit leftwards, with a comma before every three digits, and parsing reads digits into an
 * unsigned integer capped at the largest exact double, then pads it to fixed decimals. The typing
 * helpers tidy a field as the user types and work out where the caret goes. Dates are yyyy-MM-dd
 * strings read strictly, moments are shown in the Africa/Accra zone, and the weight unit is a
 * single process-wide atomic.
 */
#include "core/formats.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTimeZone>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <atomic>

using namespace Qt::StringLiterals;

namespace tamrik {

namespace {

// The largest integer a double holds exactly; amounts and weights stay within it.
constexpr quint64 kMaxExactInteger = 9007199254740991;
// One troy ounce is 31103.4768 mg: a whole number of tenths of a microgram.
constexpr quint64 kTroyOunceInTenthMicrograms = 311034768;
// Used together with the ounce constant, so milligrams convert to ounces in integers without a
// fractional divisor.
constexpr quint64 kTenthMicrogramsPerMilligram = 10000;

constexpr QStringView kMissing = u"\u2014";
constexpr QStringView kCediMark = u"GH\u20B5 ";

// Abbreviations as the en-GB locale writes them, whatever the computer's own locale says.
constexpr std::array<QStringView, 12> kMonthNames = {u"Jan",
                                                     u"Feb",
                                                     u"Mar",
                                                     u"Apr",
                                                     u"May",
                                                     u"Jun",
                                                     u"Jul",
                                                     u"Aug",
                                                     u"Sept",
                                                     u"Oct",
                                                     u"Nov",
                                                     u"Dec"};

// Only this one value is shared, so relaxed loads and stores are enough for each reader to see a
// whole unit.
std::atomic<WeightUnit> currentWeightUnit{WeightUnit::Grams};

bool isAsciiDigit(QChar ch)
{
    return ch >= u'0' && ch <= u'9';
}

quint64 magnitudeOf(qint64 value)
{
    // Unsigned negation keeps the lowest qint64 representable.
    return value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
}

QChar digitChar(quint64 digit)
{
    return QChar(static_cast<char16_t>(u'0' + digit));
}

// Number texts are written right to left into a fixed buffer and copied out once: these run for
// every cell of a list and on every key.
class BackwardText
{
public:
    // Each put writes one slot to the left of the text so far, so callers put the last character
    // first. There is no bounds check: a grouped 64-bit magnitude has at most 20 digits and 6
    // commas, which leaves room in the 48 slots for decimals, a mark and a sign.
    void put(QChar ch) { m_buffer[--m_start] = ch; }
    // Walks the text backwards, so it reads forwards in the result.
    void put(QStringView text)
    {
        for (auto i = text.size(); i > 0; --i)
            put(text[i - 1]);
    }
    void putDigit(quint64 digit) { put(digitChar(digit % 10)); }
    // The do-while writes "0" for zero. A comma goes in before every fourth digit counted from the
    // right, so 1234567 gives 1,234,567.
    void putGrouped(quint64 whole)
    {
        int inGroup = 0;
        do {
            if (inGroup == 3) {
                put(u',');
                inGroup = 0;
            }
            putDigit(whole);
            whole /= 10;
            ++inGroup;
        } while (whole != 0);
    }
    // Grouped whole part and exactly two decimals of a count of hundredths.
    void putHundredths(quint64 hundredths)
    {
        // For 123456 hundredths it writes 6, then 5, then the point, then the grouped 1,234,
        // giving 1,234.56.
        putDigit(hundredths);
        putDigit(hundredths / 10);
        put(u'.');
        putGrouped(hundredths / 100);
    }
    // Copies out only the filled tail of the buffer.
    QString text() const { return QString(m_buffer.data() + m_start, kSize - m_start); }

private:
    static constexpr qsizetype kSize = 48;
    std::array<QChar, kSize> m_buffer;
    qsizetype m_start = kSize;
};

// Order matters because the text is built right to left: digits, then the mark, then the sign.
// -123456 gives "-GH₵ 1,234.56".
QString moneyText(qint64 pesewas, bool withMark)
{
    BackwardText out;
    out.putHundredths(magnitudeOf(pesewas));
    if (withMark)
        out.put(kCediMark);
    if (pesewas < 0)
        out.put(u'-');
    return out.text();
}

// Thousandths of an ounce, rounded half up, computed exactly in integers.
quint64 troyOunceThousandths(quint64 milligrams)
{
    // Multiplying the whole milligram count by the scale could overflow 64 bits. Splitting it by
    // the ounce constant keeps rest times scale below about 3.2e15. 31103 mg gives 1000
    // thousandths, shown as 1.000 oz.
    const quint64 whole = milligrams / kTroyOunceInTenthMicrograms;
    const quint64 rest = milligrams % kTroyOunceInTenthMicrograms;
    const quint64 scale = kTenthMicrogramsPerMilligram * 1000;
    return whole * scale
           + (rest * scale + kTroyOunceInTenthMicrograms / 2) / kTroyOunceInTenthMicrograms;
}

std::optional<QDate> calendarDay(const QString &text)
{
    // Needs yyyy-MM-dd in the first ten characters, and anything after them is ignored, so a full
    // ISO timestamp is read by its date part.
    if (text.size() < 10 || text[4] != u'-' || text[7] != u'-')
        return std::nullopt;
    const auto number = [&text](int from, int length) {
        int value = 0;
        for (int i = from; i < from + length; ++i) {
            // Only ASCII digits are accepted; other Unicode digits fail the parse.
            if (!isAsciiDigit(text[i]))
                return -1;
            value = value * 10 + (text[i].unicode() - u'0');
        }
        return value;
    };
    const int year = number(0, 4);
    const int month = number(5, 2);
    const int day = number(8, 2);
    if (year < 0 || month < 0 || day < 0)
        return std::nullopt;
    // QDate rejects impossible days, such as day 31 of a 30-day month, which then give nullopt.
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

QString isoDate(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

void appendTwoDigits(QString &out, int value)
{
    out += digitChar(value / 10 % 10);
    out += digitChar(value % 10);
}

void appendDayAndMonth(QString &out, const QDate &date)
{
    out += QString::number(date.day());
    out += u' ';
    out += kMonthNames[date.month() - 1];
}

void appendDayMonthYear(QString &out, const QDate &date)
{
    appendDayAndMonth(out, date);
    out += u' ';
    // The year is written as two two-digit halves, so a year below 1000 still shows four digits.
    appendTwoDigits(out, date.year() / 100);
    appendTwoDigits(out, date.year() % 100);
}

const QTimeZone &businessZone()
{
    // Built once; every later call shares the same zone object.
    static const QTimeZone zone("Africa/Accra");
    return zone;
}

bool isDigitOrPoint(QChar ch)
{
    return isAsciiDigit(ch) || ch == u'.';
}

// The shared steps of typingMoney and typingGrams.
QString tidyTyped(const QString &text, bool grouped)
{
    // whole holds the integer digits without leading zeros, and fraction holds at most two digits.
    // Other characters are dropped, and a second point only sets the flag again, so "1.2.3" gives
    // "1.23".
    QVarLengthArray<QChar, 32> whole;
    std::array<QChar, 2> fraction{};
    int fractionLength = 0;
    bool sawWholeDigit = false;
    bool point = false;
    for (const QChar ch : text) {
        if (ch == u'.') {
            point = true;
        } else if (!isAsciiDigit(ch)) {
            continue;
        } else if (point) {
            if (fractionLength < 2)
                fraction[fractionLength++] = ch;
        } else {
            sawWholeDigit = true;
            if (!whole.isEmpty() || ch != u'0')
                whole.append(ch);
        }
    }
    if (whole.isEmpty()) {
        // Empty or digit-free input stays empty, while "000" becomes "0" and "." becomes "0.".
        if (!sawWholeDigit && !point)
            return {};
        whole.append(u'0');
    }

    const qsizetype length = whole.size();
    QString out;
    out.reserve(length + length / 3 + 3);
    for (qsizetype i = 0; i < length; ++i) {
        // A comma goes before each digit that starts a group of three counted from the right.
        if (grouped && i > 0 && (length - i) % 3 == 0)
            out += u',';
        out += whole[i];
    }
    if (point) {
        out += u'.';
        out.append(fraction.data(), fractionLength);
    }
    return out;
}

// Where the caret goes in the tidied text: after as many digits and points as stood before it.
int caretByCount(const QString &typed, int caret, const QString &tidied)
{
    const int end = std::clamp(caret, 0, static_cast<int>(typed.size()));
    // Commas added or removed by tidying do not move the caret: it lands after the same count of
    // digits and points. With "12345" typed and the caret at the end, the count is 5, so the caret
    // lands after the 5 in "12,345", at 6.
    const auto count = std::count_if(typed.cbegin(), typed.cbegin() + end, isDigitOrPoint);
    if (count == 0)
        return 0;
    qsizetype seen = 0;
    for (qsizetype i = 0; i < tidied.size(); ++i) {
        if (isDigitOrPoint(tidied[i]) && ++seen == count)
            return static_cast<int>(i + 1);
    }
    // When more digits stood before the caret than survive tidying, such as dropped leading zeros
    // or a third decimal, the caret goes to the end.
    return static_cast<int>(tidied.size());
}

// Typing a point into an empty integer part puts a "0" in front of it. A caret that stood after
// that point moves past the new "0" too, so ".5" typed key by key gives 0.5, not 5.
int zeroBeforeCaret(const QString &typed, int caret)
{
    // Only the first digit or point before the caret decides.
    const int end = std::clamp(caret, 0, static_cast<int>(typed.size()));
    for (int i = 0; i < end; ++i) {
        if (isDigitOrPoint(typed[i]))
            return typed[i] == u'.' ? 1 : 0;
    }
    return 0;
}

} // namespace

QString formatMoney(std::optional<qint64> pesewas)
{
    return pesewas ? moneyText(*pesewas, true) : kMissing.toString();
}

QString formatAmount(std::optional<qint64> pesewas)
{
    return pesewas ? moneyText(*pesewas, false) : kMissing.toString();
}

QString formatWeight(std::optional<qint64> milligrams, WeightUnit unit)
{
    if (!milligrams)
        return kMissing.toString();
    const bool ounces = unit == WeightUnit::TroyOunces;
    const quint64 magnitude = magnitudeOf(*milligrams);
    // In grams, milligrams are already thousandths of a gram.
    const quint64 thousandths = ounces ? troyOunceThousandths(magnitude) : magnitude;

    BackwardText out;
    out.put(ounces ? QStringView(u" oz") : QStringView(u" g"));
    // The third decimal is shown only when it is not zero: 1234567 mg gives "1,234.567 g", and
    // 1234560 mg gives "1,234.56 g".
    if (thousandths % 10 != 0)
        out.putDigit(thousandths);
    out.putHundredths(thousandths / 10);
    if (*milligrams < 0)
        out.put(u'-');
    return out.text();
}

QString formatWeight(std::optional<qint64> milligrams)
{
    return formatWeight(milligrams, weightUnit());
}

void setWeightUnit(WeightUnit unit)
{
    currentWeightUnit.store(unit, std::memory_order_relaxed);
}

WeightUnit weightUnit()
{
    return currentWeightUnit.load(std::memory_order_relaxed);
}

QString formatDate(const QString &date)
{
    const auto day = calendarDay(date);
    if (!day)
        return kMissing.toString();
    QString out;
    appendDayMonthYear(out, *day);
    return out;
}

QString formatShortDate(const QString &date)
{
    const auto day = calendarDay(date);
    if (!day)
        return kMissing.toString();
    QString out;
    appendDayAndMonth(out, *day);
    return out;
}

QString formatDateTime(const QString &moment)
{
    QDateTime parsed = QDateTime::fromString(moment, Qt::ISODateWithMs);
    if (!parsed.isValid())
        return kMissing.toString();
    // The server writes moments in UTC; one without an offset is read as UTC, never as the
    // computer's own time.
    if (parsed.timeSpec() == Qt::LocalTime)
        parsed = QDateTime(parsed.date(), parsed.time(), QTimeZone::utc());
    // Converted to the business zone, not the computer's own, so every machine shows the same wall
    // time.
    const QDateTime local = parsed.toTimeZone(businessZone());
    const QTime time = local.time();
    QString out;
    appendDayMonthYear(out, local.date());
    out += u", "_s;
    appendTwoDigits(out, time.hour());
    out += u':';
    appendTwoDigits(out, time.minute());
    return out;
}

QString formatCount(qint64 value)
{
    BackwardText out;
    out.putGrouped(magnitudeOf(value));
    if (value < 0)
        out.put(u'-');
    return out.text();
}

QString humanize(const QString &code)
{
    QString spaced;
    spaced.reserve(code.size());
    bool inRun = false;
    for (const QChar ch : code) {
        // Each run of underscores and dashes becomes one space, and trimming then drops any at the
        // ends: "gold_buy--back" gives "Gold buy back".
        const bool separator = ch == u'_' || ch == u'-';
        if (!separator)
            spaced += ch;
        else if (!inRun)
            spaced += u' ';
        inRun = separator;
    }
    QString out = spaced.trimmed();
    if (!out.isEmpty())
        out[0] = out[0].toUpper();
    return out;
}

QString karatLabel(std::optional<double> karat)
{
    if (!karat)
        return QStringLiteral("Unrefined");
    // Adding 0.0 turns a negative zero into zero, which prints without a sign.
    return QString::number(*karat + 0.0, 'f', QLocale::FloatingPointShortest) + u'K';
}

QList<LabelOption> labelOptions(const LabelTable &table)
{
    QList<LabelOption> options;
    options.reserve(table.size());
    for (const auto &[code, label] : table)
        options.append({code, label});
    return options;
}

std::optional<qint64> parseDecimal(const QString &text, int scale)
{
    Q_ASSERT(scale >= 0 && scale <= 15);
    // Commas are skipped anywhere, while a second point, a sign or any other character fails. More
    // decimals than scale fail instead of rounding: at scale 2, "1,234.5" gives 123450 and "1.234"
    // gives nullopt.
    quint64 value = 0;
    int wholeDigits = 0;
    int fractionDigits = 0;
    bool point = false;
    for (const QChar ch : QStringView(text).trimmed()) {
        if (ch == u',')
            continue;
        if (ch == u'.') {
            if (point)
                return std::nullopt;
            point = true;
            continue;
        }
        if (!isAsciiDigit(ch))
            return std::nullopt;
        if (point) {
            if (++fractionDigits > scale)
                return std::nullopt;
        } else {
            ++wholeDigits;
        }
        // Padding only makes the value larger, so an early excess is final.
        value = value * 10 + (ch.unicode() - u'0');
        if (value > kMaxExactInteger)
            return std::nullopt;
    }
    // Text with no digits at all, such as "", "," or ".", is not a number.
    if (wholeDigits + fractionDigits == 0)
        return std::nullopt;
    // Pads the missing decimals, checking each step against the exact limit.
    for (; fractionDigits < scale; ++fractionDigits) {
        value *= 10;
        if (value > kMaxExactInteger)
            return std::nullopt;
    }
    return static_cast<qint64>(value);
}

std::optional<qint64> parseMoney(const QString &text)
{
    return parseDecimal(text, 2);
}

std::optional<qint64> parseGrams(const QString &text)
{
    return parseDecimal(text, 3);
}

QString toScaledText(qint64 value, int scale)
{
    // Left-pads with zeros so there is always a digit before the point: 5 at scale 2 gives "0.05".
    QString digits = QString::number(magnitudeOf(value));
    if (digits.size() < scale + 1)
        digits.prepend(QString(scale + 1 - digits.size(), u'0'));
    if (scale > 0)
        digits.insert(digits.size() - scale, u'.');
    if (value < 0)
        digits.prepend(u'-');
    return digits;
}

QString pesewasToText(qint64 pesewas)
{
    return toScaledText(pesewas, 2);
}

QString groupThousands(const QString &digits)
{
    const qsizetype length = digits.size();
    QString out;
    out.reserve(length + length / 3);
    for (qsizetype i = 0; i < length; ++i) {
        if (i > 0 && (length - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

QString typingMoney(const QString &text)
{
    return tidyTyped(text, true);
}

QString typingGrams(const QString &text)
{
    return tidyTyped(text, false);
}

QString finishMoney(const QString &text)
{
    // Text that does not parse keeps its tidied typed form instead of being cleared.
    const auto pesewas = parseMoney(text);
    if (!pesewas)
        return typingMoney(text);
    // A parsed amount is never negative: this is its scaled text with the whole part grouped.
    BackwardText out;
    // parseMoney never yields a negative value, so the cast keeps the value: "1234.5" becomes
    // "1,234.50".
    out.putHundredths(static_cast<quint64>(*pesewas));
    return out.text();
}

QString finishGrams(const QString &text)
{
    const auto milligrams = parseGrams(text);
    if (!milligrams)
        return typingGrams(text);
    // Rounds milligrams half up to hundredths of a gram: "1.235" is 1235 mg, and (1235 + 5) / 10 =
    // 124, shown as "1.24". Grams are never grouped.
    return toScaledText((*milligrams + 5) / 10, 2);
}

FieldText typeMoney(const FieldText &typed)
{
    QString tidied = typingMoney(typed.text);
    // The money caret uses digit counting because commas shift as the user types. The zero added
    // before a leading point moves it one place further, and the result is capped at the text
    // length.
    const int caret = std::min(caretByCount(typed.text, typed.caret, tidied)
                                   + zeroBeforeCaret(typed.text, typed.caret),
                               static_cast<int>(tidied.size()));
    return {std::move(tidied), caret};
}

FieldText typeGrams(const FieldText &typed)
{
    QString tidied = typingGrams(typed.text);
    // Grams have no commas, so the caret keeps its typed position apart from the added leading
    // zero, capped at the text length.
    const int caret = std::min(typed.caret + zeroBeforeCaret(typed.text, typed.caret),
                               static_cast<int>(tidied.size()));
    return {std::move(tidied), caret};
}

std::optional<FieldText> backspaceMoney(const FieldText &field)
{
    // Handles only a backspace just after a comma. Deleting the comma alone would be undone by
    // re-tidying, so the digit before it goes too: "1,234" with the caret at 2 becomes "234" with
    // the caret at 0.
    if (field.caret < 1 || field.caret > field.text.size() || field.text[field.caret - 1] != u',')
        return std::nullopt;
    const int from = std::max(0, field.caret - 2);
    return typeMoney({QString(field.text).remove(from, field.caret - from), from});
}

std::optional<FieldText> deleteMoney(const FieldText &field)
{
    // A delete just before a comma removes the comma and the digit after it: "1,234" with the
    // caret at 1 becomes "134", caret 1.
    if (field.caret < 0 || field.caret >= field.text.size() || field.text[field.caret] != u',')
        return std::nullopt;
    return typeMoney({QString(field.text).remove(field.caret, 2), field.caret});
}

bool selectsAllOnFocusMoney(const QString &text)
{
    // True for any text that parses to zero, such as "0" or "0.00". Empty text gives nullopt,
    // which never equals zero.
    return parseMoney(text) == 0;
}

bool selectsAllOnFocusGrams(const QString &text)
{
    return parseGrams(text) == 0;
}

QString today()
{
    // Uses the computer's local date, not the business zone.
    return isoDate(QDate::currentDate());
}

QString addDays(const QString &date, int days)
{
    const auto day = calendarDay(date);
    return day ? isoDate(day->addDays(days)) : QString();
}

QString monthStart(const QString &date)
{
    // Once the date is valid, its own year and month text is reused as written.
    return calendarDay(date) ? date.left(7) + u"-01"_s : QString();
}

QString previousMonthStart(const QString &date)
{
    const auto day = calendarDay(date);
    // Starts from the first of the month, so stepping back a month never lands on a clipped month
    // end.
    return day ? isoDate(QDate(day->year(), day->month(), 1).addMonths(-1)) : QString();
}

QString previousMonthEnd(const QString &date)
{
    const auto day = calendarDay(date);
    // The day before this month's first is the last day of the previous month.
    return day ? isoDate(QDate(day->year(), day->month(), 1).addDays(-1)) : QString();
}

} // namespace tamrik
