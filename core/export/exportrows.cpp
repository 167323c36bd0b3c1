/*
 * Gives export cells their text and decides which texts look numeric. cellText is what the CSV
 * writer and the printed table show. isNumericText is a hand-written scanner over ASCII digits
 * only.
 */
#include "core/export/exportrows.h"

#include <QLocale>

namespace tamrik {

namespace {
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

QString cellText(const ExportCell &cell)
{
    if (const auto *text = std::get_if<QString>(&cell))
        return *text;
    if (const auto *integer = std::get_if<qint64>(&cell))
        return QString::number(*integer);
    // FloatingPointShortest gives the fewest digits that read back as the same double, so 2.50 is
    // written "2.5".
    if (const auto *real = std::get_if<double>(&cell))
        return QString::number(*real, 'g', QLocale::FloatingPointShortest);
    return {};
}

bool isNumericText(QStringView text)
{
    text = text.trimmed();
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'-')
        ++i;
    const qsizetype integerStart = i;
    // Commas are accepted anywhere in the whole part, so "1,2,3", ",5" and "12,," all pass.
    while (i < text.size() && (isDigit(text[i]) || text[i] == u','))
        ++i;
    if (i == integerStart)
        return false;
    if (i == text.size())
        return true;
    if (text[i] != u'.')
        return false;
    const qsizetype fractionStart = ++i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    // A trailing point with no digits after it, as in "12.", is not numeric.
    return i == text.size() && i > fractionStart;
}

} // namespace tamrik
