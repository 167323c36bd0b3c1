/*
 * Checks ReadCache, which keeps one shared answer per JSON key and hands out Query objects that
 * watch it. Before each test, init builds a new cache whose clock reads m_now and whose retry
 * delay is zero, along with a ScriptedCalls object. Scripted reads stay pending until the test
 * answers, fails or cancels them by name, and the name is the key's first element. The tests move
 * the clock and settle reads, then check call counts, freshness, the previous-data flag, refresh
 * futures, retries, fetch and the number of reads in flight.
 */
#include "core/api/apierror.h"
#include "core/saving/query.h"
#include "core/saving/readcache.h"
#include "scriptedcalls.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <stdexcept>

using namespace tamrik;
using namespace std::chrono_literals;

class TestReadCache : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test: the clock starts at 0, and failed reads are retried without waiting.
    void init()
    {
        m_now = 0;
        m_page = std::make_unique<QObject>();
        m_calls = std::make_unique<test::ScriptedCalls>();
        m_cache = std::make_unique<ReadCache>();
        m_cache->setClock([this] { return m_now; });
        m_cache->setRetryDelay(0ms);
    }
    // m_page is reset first, so its queries are deleted before the cache they watch.
    void cleanup()
    {
        m_page.reset();
        m_cache.reset();
        m_calls.reset();
    }

    void freshness_data();
    void freshness();
    void staleAnswerShowsWhileItIsReadAgain();
    void oneReadPerKeyInFlight();
    void parameterObjectsCompareFieldByField();
    void nextPageKeepsPreviousRows();
    void otherKeysShowLoading();
    void refreshByPrefix();
    void refreshReadsHiddenQueriesWhenShown();
    void refreshDuringReadWaitsForNewAnswer();
    void repeatsOnlyFailuresThatAreNotApiErrors_data();
    void repeatsOnlyFailuresThatAreNotApiErrors();
    void failedReadKeepsOlderAnswer();
    void cancelledReadEnds();
    void disabledReadIsNeverMade();
    void clearForgetsAndShownReadsStartAgain();
    void readsInFlightCount();
    void networkBackReadsShownStaleOnly();
    void fetchWithoutShowingSharesTheCache();
    void fetchFailsWithItsReadsError();

private:
    // Watches key with the scripted call named after its first element. Queries without a parent
    // go on m_page, so cleanup deletes them.
    Query *watch(const QJsonArray &key, QObject *parent = nullptr, ReadOptions options = {})
    {
        return m_cache->watch(
            key, m_calls->call(nameOf(key)), options, parent ? parent : m_page.get());
    }
    // Keys that share a first element share a call name and its count.
    static QString nameOf(const QJsonArray &key) { return key.at(0).toString(); }

    qint64 m_now = 0;
    std::unique_ptr<QObject> m_page;
    std::unique_ptr<test::ScriptedCalls> m_calls;
    std::unique_ptr<ReadCache> m_cache;
};

void TestReadCache::freshness_data()
{
    QTest::addColumn<QJsonArray>("key");
    QTest::addColumn<qint64>("freshForMs"); // 0: the usual freshness
    QTest::addColumn<qint64>("freshMs");    // -1: for ever

    // With no freshFor, an answer stays fresh for 15 s. kForever keeps it fresh for ever, which
    // the test checks by letting a year pass with no new read.
    QTest::addRow("usual, 15 s") << QJsonArray{"users"} << qint64(0) << qint64(15'000);
    QTest::addRow("a minute") << QJsonArray{"settings"} << qint64(60'000) << qint64(60'000);
    QTest::addRow("for ever") << QJsonArray{"settings", "logo", "2026-03-05T10:00:00Z"}
                              << qint64(ReadCache::kForever.count()) << qint64(-1);
}

void TestReadCache::freshness()
{
    QFETCH(QJsonArray, key);
    QFETCH(qint64, freshForMs);
    QFETCH(qint64, freshMs);
    const QString name = nameOf(key);
    ReadOptions options;
    if (freshForMs > 0)
        options.freshFor = std::chrono::milliseconds(freshForMs);

    // The query is deleted before its read is answered, yet the answer is still stored for the
    // next watch.
    delete watch(key, nullptr, options);
    m_calls->answer(name, QJsonValue("first"));
    QCOMPARE(m_calls->count(name), 1);

    // One millisecond before the answer goes stale, for example 14,999 ms for the usual 15,000 ms,
    // a new watch is served from the cache with no new call.
    const qint64 lastFresh = freshMs < 0 ? 365LL * 24 * 3600 * 1000 : freshMs - 1;
    m_now = lastFresh;
    delete watch(key, nullptr, options);
    QCOMPARE(m_calls->count(name), 1);

    if (freshMs >= 0) {
        // At exactly freshMs the answer is stale. A second read starts, and the old data stays
        // visible meanwhile.
        m_now = freshMs;
        Query *again = watch(key, nullptr, options);
        QCOMPARE(m_calls->count(name), 2);
        QCOMPARE(again->data(), QJsonValue("first"));
    }
}

void TestReadCache::staleAnswerShowsWhileItIsReadAgain()
{
    delete watch({"users"});
    m_calls->answer("users", QJsonValue(1));
    // 20 s is past the usual 15 s, so the next watch shows the old data while fetching. isLoading
    // stays false because data is present.
    m_now = 20'000;

    Query *query = watch({"users"});
    QCOMPARE(query->data(), QJsonValue(1));
    QVERIFY(query->isFetching());
    QVERIFY(!query->isLoading());

    QSignalSpy changed(query, &Query::changed);
    m_calls->answer("users", QJsonValue(2));
    QCOMPARE(query->data(), QJsonValue(2));
    QVERIFY(!query->isFetching());
    QVERIFY(changed.count() >= 1);
}

void TestReadCache::oneReadPerKeyInFlight()
{
    Query *first = watch({"reports", "overview"});
    Query *second = watch({"reports", "overview"});
    QVERIFY(first->isLoading());
    QVERIFY(second->isLoading());
    QCOMPARE(m_calls->count("reports"), 1);

    // Refetching while the shared read is in flight starts no second call.
    second->refetch();
    QCOMPARE(m_calls->count("reports"), 1);

    m_calls->answer("reports", QJsonValue("figures"));
    QCOMPARE(first->data(), QJsonValue("figures"));
    QCOMPARE(second->data(), QJsonValue("figures"));
}

// Objects with the same fields in a different insertion order name the same read. Changing page
// makes a different key and a second call.
void TestReadCache::parameterObjectsCompareFieldByField()
{
    QJsonObject a;
    a.insert("search", "ama");
    a.insert("page", 2);
    QJsonObject b;
    b.insert("page", 2);
    b.insert("search", "ama");

    watch({"parties", a});
    Query *same = watch({"parties", b});
    QCOMPARE(m_calls->count("parties"), 1);

    b.insert("page", 3);
    watch({"parties", b});
    QCOMPARE(m_calls->count("parties"), 2);

    m_calls->answer("parties", QJsonValue("page 2"));
    QCOMPARE(same->data(), QJsonValue("page 2"));
}

void TestReadCache::nextPageKeepsPreviousRows()
{
    Query *query = watch({"purchases", QJsonObject{{"page", 1}}});
    m_calls->answer("purchases", QJsonValue("rows of page 1"));

    // Moving to page 2 of the same list keeps page 1's rows on show, flagged as previous data,
    // until page 2 answers.
    query->setRead({"purchases", QJsonObject{{"page", 2}}}, m_calls->call("purchases"));
    QCOMPARE(m_calls->count("purchases"), 2);
    QCOMPARE(query->data(), QJsonValue("rows of page 1"));
    QVERIFY(query->isPreviousData());
    QVERIFY(query->isFetching());
    QVERIFY(!query->isLoading());

    m_calls->answer("purchases", QJsonValue("rows of page 2"));
    QCOMPARE(query->data(), QJsonValue("rows of page 2"));
    QVERIFY(!query->isPreviousData());

    // Back to a page read before: its own answer, fresh, without asking.
    query->setRead({"purchases", QJsonObject{{"page", 1}}}, m_calls->call("purchases"));
    QCOMPARE(query->data(), QJsonValue("rows of page 1"));
    QCOMPARE(m_calls->count("purchases"), 2);
}

void TestReadCache::otherKeysShowLoading()
{
    Query *query = watch({"parties", "p1"});
    m_calls->answer("parties", QJsonValue("Ama"));

    // Changing the key's second element clears the data and shows loading instead of the earlier
    // key's answer.
    query->setRead({"parties", "p2"}, m_calls->call("parties"));
    QVERIFY(!query->hasData());
    QVERIFY(query->isLoading());

    // Another customer's statement is not the previous page of this one's.
    query->setRead({"parties", "p1", "statement", QJsonObject{{"page", 1}}},
                   m_calls->call("parties"));
    // Both pending parties reads are settled before the switch, so p1's statement is cached data
    // that must not carry over to p2's statement.
    m_calls->answer("parties", QJsonValue("Kofi"));
    m_calls->answer("parties", QJsonValue("statement of p1"));
    query->setRead({"parties", "p2", "statement", QJsonObject{{"page", 1}}},
                   m_calls->call("parties"));
    QVERIFY(query->isLoading());
    QVERIFY(!query->hasData());
}

void TestReadCache::refreshByPrefix()
{
    Query *balances
        = m_cache->watch({"treasury", "balances"}, m_calls->call("balances"), {}, m_page.get());
    Query *ledger = m_cache->watch({"treasury", "ledger", QJsonObject{{"page", 1}}},
                                   m_calls->call("ledger"),
                                   {},
                                   m_page.get());
    watch({"users"});
    m_calls->answer("balances", QJsonValue("b1"));
    m_calls->answer("ledger", QJsonValue("l1"));
    m_calls->answer("users", QJsonValue("u1"));

    // refresh with a prefix rereads every watched key that starts with treasury and leaves users
    // alone. The future finishes only when every refreshed read has ended, whether it succeeded or
    // failed.
    QFuture<void> done = m_cache->refresh({"treasury"});
    QCOMPARE(m_calls->pending("balances"), 1);
    QCOMPARE(m_calls->pending("ledger"), 1);
    QCOMPARE(m_calls->count("users"), 1);
    QVERIFY(!done.isFinished());

    m_calls->answer("balances", QJsonValue("b2"));
    QVERIFY(!done.isFinished());
    // The failed ledger read keeps its older data and sets its error.
    m_calls->fail("ledger", ApiError("internal", "The server did not answer."));
    QVERIFY(done.isFinished());
    QCOMPARE(balances->data(), QJsonValue("b2"));
    QCOMPARE(ledger->data(), QJsonValue("l1"));
    QVERIFY(ledger->error());
}

void TestReadCache::refreshReadsHiddenQueriesWhenShown()
{
    QWidget shownPage;
    QWidget hiddenPage;
    shownPage.show();
    Query *shown = watch({"stock", "overview"}, &shownPage);
    m_calls->answer("stock", QJsonValue("s1"));
    Query *hidden = watch({"backup"}, &hiddenPage);
    // A query whose parent widget is hidden makes no read until the widget is shown.
    QCOMPARE(m_calls->count("backup"), 0);
    hiddenPage.show();
    m_calls->answer("backup", QJsonValue("k1"));
    hiddenPage.hide();

    // refreshAll rereads the query on the shown page and finishes without the hidden one.
    QFuture<void> done = m_cache->refreshAll();
    QCOMPARE(m_calls->count("stock"), 2);
    QCOMPARE(m_calls->count("backup"), 1);
    m_calls->answer("stock", QJsonValue("s2"));
    QVERIFY(done.isFinished());
    QCOMPARE(shown->data(), QJsonValue("s2"));

    // Showing the page again rereads its query, and the old data stays visible until the new
    // answer arrives.
    hiddenPage.show();
    QCOMPARE(m_calls->count("backup"), 2);
    QCOMPARE(hidden->data(), QJsonValue("k1"));
    m_calls->answer("backup", QJsonValue("k2"));
    QCOMPARE(hidden->data(), QJsonValue("k2"));
}

// A read that started before a write may carry the old figures: the refresh waits for a new one.
void TestReadCache::refreshDuringReadWaitsForNewAnswer()
{
    Query *query = watch({"days", "list"});
    QFuture<void> done = m_cache->refreshAll();
    // refreshAll during a pending read does not start a second read at once. When the first read
    // answers, another read starts, and the future waits for that one.
    QCOMPARE(m_calls->count("days"), 1);

    m_calls->answer("days", QJsonValue("before the write"));
    QVERIFY(!done.isFinished());
    QCOMPARE(m_calls->count("days"), 2);
    QCOMPARE(m_cache->readsInFlight(), 1);

    m_calls->answer("days", QJsonValue("after the write"));
    QVERIFY(done.isFinished());
    QCOMPARE(query->data(), QJsonValue("after the write"));
    QCOMPARE(m_cache->readsInFlight(), 0);
}

void TestReadCache::repeatsOnlyFailuresThatAreNotApiErrors_data()
{
    QTest::addColumn<bool>("apiError");
    QTest::addColumn<int>("calls");
    // An ApiError is not retried, so there is one call. Any other failure is retried once, so
    // there are two.
    QTest::addRow("refusal from the server") << true << 1;
    QTest::addRow("any other failure") << false << 2;
}

void TestReadCache::repeatsOnlyFailuresThatAreNotApiErrors()
{
    QFETCH(bool, apiError);
    QFETCH(int, calls);

    Query *query = watch({"audit", QJsonObject()});
    for (int made = 1; made <= calls; ++made) {
        // QTRY polls the event loop, so a retry that starts later is still seen.
        QTRY_COMPARE(m_calls->pending("audit"), 1);
        if (apiError)
            m_calls->fail("audit", ApiError("forbidden", "Not allowed"));
        else
            m_calls->fail("audit", std::runtime_error("socket closed"));
    }
    QTRY_VERIFY(!query->isFetching());
    QCOMPARE(m_calls->count("audit"), calls);
    QVERIFY(query->error());
    QVERIFY(!query->isLoading());
    // In both cases the error's message comes from the last failure.
    QCOMPARE(messageOf(query->error()), apiError ? "Not allowed" : "socket closed");
}

void TestReadCache::failedReadKeepsOlderAnswer()
{
    Query *query = watch({"expenses", QJsonObject()});
    m_calls->answer("expenses", QJsonValue("old rows"));
    // A failed refetch keeps the old rows and sets the error. The next successful answer clears
    // the error.
    query->refetch();
    m_calls->fail("expenses", ApiError("internal", "The server did not answer."));
    QCOMPARE(query->data(), QJsonValue("old rows"));
    QVERIFY(query->error());

    query->refetch();
    m_calls->answer("expenses", QJsonValue("new rows"));
    QVERIFY(!query->error());
}

// The export of a list reads through the cache: a fresh answer serves it at once, a read in
// flight is shared, and a stale one is read again.
void TestReadCache::fetchWithoutShowingSharesTheCache()
{
    Query *shown = watch({"parties", QJsonObject{{"page", 1}}});
    QFuture<QJsonValue> whileShownLoads
        = m_cache->fetch({"parties", QJsonObject{{"page", 1}}}, m_calls->call("parties"));
    // The fetch joins the read already pending for the shown query, so the call count stays at 1.
    QVERIFY(!whileShownLoads.isFinished());
    m_calls->answer("parties", QJsonValue("rows"));
    QCOMPARE(m_calls->count("parties"), 1);
    QVERIFY(whileShownLoads.isFinished());
    QCOMPARE(whileShownLoads.result(), QJsonValue("rows"));

    const QFuture<QJsonValue> fresh
        = m_cache->fetch({"parties", QJsonObject{{"page", 1}}}, m_calls->call("parties"));
    QVERIFY(fresh.isFinished());
    QCOMPARE(fresh.result(), QJsonValue("rows"));
    QCOMPARE(m_calls->count("parties"), 1);

    // 15,000 ms on, the answer is stale, so fetch starts a second read. Its answer also updates
    // the shown query.
    m_now += 15'000;
    QFuture<QJsonValue> stale
        = m_cache->fetch({"parties", QJsonObject{{"page", 1}}}, m_calls->call("parties"));
    QCOMPARE(m_calls->count("parties"), 2);
    m_calls->answer("parties", QJsonValue("new rows"));
    QCOMPARE(stale.result(), QJsonValue("new rows"));
    QCOMPARE(shown->data(), QJsonValue("new rows"));
    QCOMPARE(m_cache->readsInFlight(), 0);
}

void TestReadCache::fetchFailsWithItsReadsError()
{
    // A refused read makes the fetch finish with that ApiError, which waitForFinished rethrows. No
    // read is left in flight.
    QFuture<QJsonValue> all = m_cache->fetch({"everyone"}, m_calls->call("everyone"));
    m_calls->fail("everyone", ApiError("forbidden", "You cannot see this."));
    QVERIFY(all.isFinished());
    QString refusal;
    try {
        all.waitForFinished();
    } catch (const ApiError &error) {
        refusal = error.message();
    }
    QCOMPARE(refusal, "You cannot see this.");
    QCOMPARE(m_cache->readsInFlight(), 0);
}

void TestReadCache::cancelledReadEnds()
{
    Query *query = watch({"backup"});
    m_calls->cancel("backup");
    // A cancelled read ends with an error. It is not retried and does not stay counted as in
    // flight.
    QVERIFY(!query->isFetching());
    QVERIFY(query->error());
    QCOMPARE(m_cache->readsInFlight(), 0);
    QCOMPARE(m_calls->count("backup"), 1);
}

void TestReadCache::disabledReadIsNeverMade()
{
    // With the second ReadOptions field set to false, neither refreshAll nor refetch makes the
    // read. The query is neither loading nor holding data.
    Query *query = watch({"users"}, nullptr, ReadOptions{std::nullopt, false});
    m_cache->refreshAll();
    query->refetch();
    QCOMPARE(m_calls->count("users"), 0);
    QVERIFY(!query->isLoading());
    QVERIFY(!query->hasData());
}

void TestReadCache::clearForgetsAndShownReadsStartAgain()
{
    Query *query = watch({"treasury", "my-holding"});
    m_calls->answer("treasury", QJsonValue("GH₵ 10"));

    // clear drops the cached data. A watched query goes back to loading and reads again at once.
    m_cache->clear();
    QVERIFY(!query->hasData());
    QVERIFY(query->isLoading());
    QCOMPARE(m_calls->count("treasury"), 2);
    m_calls->answer("treasury", QJsonValue("GH₵ 0"));
    QCOMPARE(query->data(), QJsonValue("GH₵ 0"));
}

void TestReadCache::readsInFlightCount()
{
    QSignalSpy spy(m_cache.get(), &ReadCache::readsInFlightChanged);
    watch({"users"});
    watch({"settings"});
    QCOMPARE(m_cache->readsInFlight(), 2);
    m_calls->answer("users", QJsonArray());
    QCOMPARE(m_cache->readsInFlight(), 1);

    // A read forgotten by clear() still counts until it ends.
    m_cache->clear();
    // Before clear, only settings was pending. clear leaves that read counted and starts new reads
    // for users and settings, which makes 3. All three must end before the count returns to 0.
    QCOMPARE(m_cache->readsInFlight(), 3);
    m_calls->answer("settings", QJsonObject());
    m_calls->answer("users", QJsonArray());
    m_calls->answer("settings", QJsonObject());
    QCOMPARE(m_cache->readsInFlight(), 0);
    QCOMPARE(spy.last().at(0).toInt(), 0);
}

void TestReadCache::networkBackReadsShownStaleOnly()
{
    watch({"users"});
    watch({"settings"}, nullptr, ReadOptions{.freshFor = 60s});
    m_calls->answer("users", QJsonArray());
    m_calls->answer("settings", QJsonObject());
    // At 20 s, users is past its 15 s freshness and is read again, while settings, fresh for 60 s,
    // is not.
    m_now = 20'000;

    m_cache->refetchShownStale();
    QCOMPARE(m_calls->count("users"), 2);
    QCOMPARE(m_calls->count("settings"), 1);
}

QTEST_MAIN(TestReadCache)
#include "tst_readcache.moc"
