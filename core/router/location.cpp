/*
 * Turns text into a normalised path and a decoded query, and builds changed copies; every stored
 * path goes through normalisedPath, so it starts with "/" and, except for the root, never ends
 * with one.
 */
#include "core/router/location.h"

#include <QByteArray>
#include <QUrl>

namespace tamrik {

namespace {

QString normalisedPath(QString path)
{
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    // The size check keeps the root: "" becomes "/", "//" chops to "/" and stops, and "/a/b//"
    // becomes "/a/b".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

QString formDecode(QStringView text)
{
    QByteArray bytes = text.toUtf8();
    // In form encoding "+" means a space, so it is replaced before percent decoding; an escaped
    // "%2B" is decoded afterwards and stays a plus.
    bytes.replace('+', ' ');
    return QUrl::fromPercentEncoding(bytes);
}

} // namespace

Location::Location(QString path, QueryParams query)
    : m_path(normalisedPath(std::move(path)))
    , m_query(std::move(query))
{}

Location Location::parse(const QString &text)
{
    QStringView rest(text);
    const qsizetype hash = rest.indexOf(u'#');
    // The fragment is cut first, so a "?" that follows "#" never starts a query.
    if (hash >= 0)
        rest = rest.left(hash);
    const qsizetype question = rest.indexOf(u'?');
    const QStringView path = question >= 0 ? rest.left(question) : rest;

    QueryParams query;
    if (question >= 0) {
        // Empty pairs from "&&" or a trailing "&" are skipped, and a pair without "=" gives its
        // key an empty value.
        for (QStringView pair : rest.mid(question + 1).split(u'&', Qt::SkipEmptyParts)) {
            const qsizetype equals = pair.indexOf(u'=');
            const QString key = formDecode(equals >= 0 ? pair.left(equals) : pair);
            const QString value = equals >= 0 ? formDecode(pair.mid(equals + 1)) : QString();
            // A pair whose key decodes to nothing, such as "=x", is dropped.
            if (!key.isEmpty())
                query.set(key, value);
        }
    }
    // The path is percent-decoded but, unlike the query, keeps "+" as a literal plus.
    return Location(QUrl::fromPercentEncoding(path.toUtf8()), std::move(query));
}

QString Location::queryValue(const QString &key) const
{
    return m_query.value(key).toString();
}

Location Location::withQuery(const QString &key, const QString &value) const
{
    QueryParams query = m_query;
    query.set(key, value);
    return Location(m_path, std::move(query));
}

Location Location::withoutQuery(const QString &key) const
{
    QueryParams query;
    // The query is rebuilt without the key, in the order entries() gives, rather than edited in
    // place.
    for (const auto &[name, value] : m_query.entries()) {
        if (name != key)
            query.set(name, value);
    }
    return Location(m_path, std::move(query));
}

QString Location::toString() const
{
    return m_path + queryString(m_query);
}

} // namespace tamrik
