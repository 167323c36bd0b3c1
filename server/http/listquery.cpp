/*
 * Reads paging and search input from a list request's query. PageRequest::read turns the page and
 * pageSize strings into numbers or falls back to the defaults. offset and answer use those numbers
 * to pick a slice and to wrap it. containsPattern turns a search text into a LIKE pattern that
 * matches it literally, using ! escapes.
 */
#include "server/http/listquery.h"

namespace tamrik::server {

std::optional<qint64> positiveNumber(const QString &text, qint64 largest)
{
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    // toLongLong fails on text that is no whole number, so "2.5" or an empty value gives nothing,
    // as does any number past largest.
    if (!ok || value < 1 || value > largest)
        return std::nullopt;
    return value;
}

QString containsPattern(const QString &search)
{
    QString escaped = search.toLower();
    // The escape character is doubled first. Doing it after % and _ would also double the ! added
    // for them.
    escaped.replace(QLatin1Char('!'), QStringLiteral("!!"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("!%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("!_"));
    // The surrounding % signs make the pattern match the text anywhere, not only as a whole value.
    return QLatin1Char('%') + escaped + QLatin1Char('%');
}

PageRequest PageRequest::read(const QMap<QString, QString> &query, FieldErrors &errors)
{
    PageRequest request;
    const auto page
        = positiveNumber(query.value(QStringLiteral("page"), QStringLiteral("1")), 1000000000);
    const auto pageSize = positiveNumber(
        query.value(QStringLiteral("pageSize"), QStringLiteral("25")), kLargestPageSize);
    if (page)
        request.page = *page;
    else
        errors.add(QStringLiteral("page"), QStringLiteral("Enter a page number from 1"));
    if (pageSize)
        request.pageSize = *pageSize;
    else
        errors.add(QStringLiteral("pageSize"), QStringLiteral("Use 1 to 100000 rows a page"));
    return request;
}

QJsonObject PageRequest::answer(const QJsonArray &items, qint64 total) const
{
    return QJsonObject{{QStringLiteral("items"), items},
                       {QStringLiteral("total"), total},
                       {QStringLiteral("page"), page},
                       {QStringLiteral("pageSize"), pageSize}};
}

} // namespace tamrik::server
