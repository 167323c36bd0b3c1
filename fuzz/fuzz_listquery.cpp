/*
 * Fuzzes the list query reader. The input bytes are split into a name/value map the way a query
 * string is, then read as a PageRequest. The checks are that page, page size and offset stay in
 * range, and that a query naming neither page nor pageSize gives no field errors. The search value
 * is then turned into a LIKE pattern by containsPattern and decoded back by literalOf, which must
 * give the lowercased search text.
 */
#include "fuzz/fuzzcheck.h"
#include "server/http/listquery.h"

// A list's query string ("page=2&pageSize=50&search=…"): the page asked for stays in range and the
// search matches its own text literally.

namespace {

// Splits on '&', and each pair at its first '='. A pair without '=' maps its name to empty text,
// and a later duplicate name replaces an earlier one. Example: "a=1&a=2&b" gives a → "2" and b →
// "".
QMap<QString, QString> queryOf(const QByteArray &text)
{
    QMap<QString, QString> query;
    for (const QByteArray &pair : text.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray name = equals < 0 ? pair : pair.left(equals);
        const QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
        query.insert(QString::fromUtf8(QByteArray::fromPercentEncoding(name)),
                     QString::fromUtf8(QByteArray::fromPercentEncoding(value)));
    }
    return query;
}

// The text a LIKE pattern with ! as its escape matches, or none when it holds a wildcard.
std::optional<QString> literalOf(const QString &pattern)
{
    if (pattern.size() < 2 || !pattern.startsWith(u'%') || !pattern.endsWith(u'%'))
        return std::nullopt;
    QString literal;
    const QString inner = pattern.mid(1, pattern.size() - 2);
    for (qsizetype i = 0; i < inner.size(); ++i) {
        // Inside the outer % pair, ! escapes the next character, which is kept as it is. A
        // trailing ! with nothing after it, or an unescaped % or _, means the pattern is not a
        // plain literal. Example: "%a!_b%" gives "a_b".
        if (inner[i] == u'!') {
            if (++i == inner.size())
                return std::nullopt;
        } else if (inner[i] == u'%' || inner[i] == u'_') {
            return std::nullopt;
        }
        literal += inner[i];
    }
    return literal;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QMap<QString, QString> query = queryOf(tamrik::fuzz::bytesOf(data, size));

    tamrik::server::FieldErrors errors;
    const tamrik::server::PageRequest request = tamrik::server::PageRequest::read(query, errors);
    FUZZ_CHECK(request.page >= 1 && request.page <= 1000000000);
    FUZZ_CHECK(request.pageSize >= 1 && request.pageSize <= tamrik::server::kLargestPageSize);
    FUZZ_CHECK(request.offset() >= 0);
    // With neither page nor pageSize asked for, the defaults must be taken without complaint.
    if (!query.contains(QStringLiteral("page")) && !query.contains(QStringLiteral("pageSize")))
        FUZZ_CHECK(errors.isEmpty());

    const QString search = query.value(QStringLiteral("search"));
    // containsPattern must therefore escape every wildcard and escape character and lower the
    // text. An absent search is empty text and can only match as "%%".
    FUZZ_CHECK(literalOf(tamrik::server::containsPattern(search)) == search.toLower());
    return 0;
}
