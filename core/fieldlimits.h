#pragma once

#include <QMap>
#include <QString>

#include <initializer_list>

// The business's ranges for what a person types: the forms check them and the server refuses
// anything beyond them. Sums over a company's whole history stay far inside 64 bits: 2^63
// pesewas is about 92 million of the largest amounts, and 2^63 mg about 9 billion of the
// heaviest lots.
namespace tamrik {

// One purchase, delivery or count: 1,000 kg, several hundred times any lot a buyer weighs.
inline constexpr qint64 kLargestWeightMg = 1'000'000'000;
// One payment, expense, transfer or valuation: GH₵ 1,000,000,000.
inline constexpr qint64 kLargestAmountPesewas = 100'000'000'000;
// A Gold Board price: GH₵ 10,000,000, hundreds of times any price seen.
inline constexpr qint64 kLargestRatePesewas = 1'000'000'000;

// Dates from 2000-01-01, before any books this system keeps.
inline constexpr char kEarliestDate[] = "2000-01-01";

// Characters, counted after trimming.
inline constexpr qsizetype kLongestName = 120;
inline constexpr qsizetype kLongestPhone = 30;
inline constexpr qsizetype kLongestEmail = 254;
inline constexpr qsizetype kLongestLocation = 200;
inline constexpr qsizetype kLongestIdNumber = 50;
inline constexpr qsizetype kLongestDescription = 200;
inline constexpr qsizetype kLongestPayee = 120;
inline constexpr qsizetype kLongestNotes = 2000;
inline constexpr qsizetype kLongestReason = 500;

// "Use at most 2,000 characters".
QString tooLongMessage(qsizetype longest);
// The messages for a number above its ceiling.
QString tooHeavyMessage();
QString tooLargeAmountMessage();
QString tooHighRateMessage();

struct TextLimit
{
    QString field;
    QString text;
    qsizetype longest = 0;
};

// Adds tooLongMessage() for each field whose trimmed text is too long and that has no message
// yet, so a form shows the server's message before sending.
void checkTextLimits(QMap<QString, QString> &errors, std::initializer_list<TextLimit> fields);

} // namespace tamrik
