#include "core/lists/openfromquery.h"
#include "core/lists/querylocation.h"

#include <QTest>
#include <QUrlQuery>

using namespace tamrik;

namespace {

// A back-and-forward history of locations (path + query), as the router keeps one.
class History final : public QueryLocation
{
public:
    explicit History(const QString &first) { m_entries << first; }

    QString current() const { return m_entries[m_at]; }
    qsizetype size() const { return m_entries.size(); }

    void push(const QString &location)
    {
        m_entries.resize(m_at + 1);
        m_entries << location;
        ++m_at;
        Q_EMIT locationChanged();
    }
    void back()
    {
        if (m_at == 0)
            return;
        --m_at;
        Q_EMIT locationChanged();
    }

    QString queryValue(const QString &key) const override
    {
        return QUrlQuery(QUrl(current()).query()).queryItemValue(key);
    }
    void removeQueryKey(const QString &key) override
    {
        QUrl url(current());
        QUrlQuery query(url.query());
        query.removeAllQueryItems(key);
        url.setQuery(query);
        m_entries[m_at] = url.toString();
        Q_EMIT locationChanged();
    }

private:
    QStringList m_entries;
    qsizetype m_at = 0;
};

} // namespace

class TestOpenFromQuery : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensOnceAndNotAgainOnBack();
    void opensAgainWhenAskedAgain();
    void emptyValueDoesNothing();
    void endsWithItsContext();
};

void TestOpenFromQuery::opensOnceAndNotAgainOnBack()
{
    History history(QStringLiteral("/overview"));
    history.push(QStringLiteral("/customers?new=1"));
    QObject page;
    int opened = 0;
    openFromQuery(
        history, QStringLiteral("new"), [&] { ++opened; }, &page);
    QCOMPARE(opened, 1);
    QCOMPARE(history.current(), QStringLiteral("/customers"));
    QCOMPARE(history.size(), 2); // replaced, not added

    history.push(QStringLiteral("/customers/4"));
    history.back();
    QCOMPARE(history.current(), QStringLiteral("/customers"));
    QCOMPARE(opened, 1);
}

void TestOpenFromQuery::opensAgainWhenAskedAgain()
{
    History history(QStringLiteral("/customers"));
    QObject page;
    int opened = 0;
    openFromQuery(
        history, QStringLiteral("new"), [&] { ++opened; }, &page);
    QCOMPARE(opened, 0);
    history.push(QStringLiteral("/customers?new=1"));
    QCOMPARE(opened, 1);
    history.push(QStringLiteral("/customers?new=1&q=ama"));
    QCOMPARE(opened, 2);
    QCOMPARE(history.current(), QStringLiteral("/customers?q=ama"));
    history.push(QStringLiteral("/customers?new=2"));
    QCOMPARE(opened, 3);
}

void TestOpenFromQuery::emptyValueDoesNothing()
{
    History history(QStringLiteral("/customers?new="));
    QObject page;
    int opened = 0;
    openFromQuery(
        history, QStringLiteral("new"), [&] { ++opened; }, &page);
    QCOMPARE(opened, 0);
    QCOMPARE(history.current(), QStringLiteral("/customers?new="));
}

void TestOpenFromQuery::endsWithItsContext()
{
    History history(QStringLiteral("/customers"));
    int opened = 0;
    {
        QObject page;
        openFromQuery(
            history, QStringLiteral("new"), [&] { ++opened; }, &page);
    }
    history.push(QStringLiteral("/customers?new=1"));
    QCOMPARE(opened, 0);
}

QTEST_GUILESS_MAIN(TestOpenFromQuery)
#include "tst_openfromquery.moc"
