/*
 * Checks the Idempotency helper's once() call, which takes a caller, a kind of write, the request
 * body, a RequestIdRule and a callable that performs the write. Each test wraps recordNote, which
 * inserts a row into the test_notes table made in initTestCase and answers 201 with the note and
 * the company's row count. Counting rows therefore shows how many times the write really ran.
 * Every test builds its own Idempotency over the shared database and harness clock and uses its
 * own requestId, so claims left by one test never meet another's.
 */
#include "server/auth/caller.h"
#include "server/books/idempotency.h"
#include "server/http/httperror.h"
#include "server/store/database.h"
#include "tests/server/servertestmain.h"

#include <QJsonDocument>

#include <atomic>
#include <thread>
#include <vector>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

// Runs against the Backend chosen at construction; the harness and the test company live for the
// whole run and are dropped in cleanupTestCase.
class TestServerIdempotency : public QObject
{
    Q_OBJECT

public:
    explicit TestServerIdempotency(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase() { m_harness.reset(); }

    void repeatAnswersTheFirstResult();
    void differentBodyIsRefused();
    void refusedWriteLeavesNoClaim();
    void withoutRequestIdEveryCallRecords();
    void requiredRequestIdMustBeSent();
    void unreadableRequestIdIsRefused();
    void requestIdsBelongToOneCompany();
    void concurrentRepeatsRecordOnce();

private:
    Database &db() { return m_harness->server().database(); }
    // A write that adds a row and answers what it was given.
    ApiResponse recordNote(const Caller &caller, const QString &note);
    // Counts test_notes rows for the caller's company only, so another company's writes never
    // change it.
    qint64 notes(const Caller &caller);

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    // Caller of the company made in initTestCase; every test except the cross-company one writes
    // as it.
    Caller m_caller;
};

void TestServerIdempotency::initTestCase()
{
    m_harness = std::make_unique<ServerHarness>(m_backend);
    // The table exists only for these tests and gives each write a visible, countable effect.
    db().exec(QStringLiteral("CREATE TABLE test_notes (company_id BIGINT NOT NULL, note TEXT NOT "
                             "NULL)"));
    m_caller = m_harness->callerOf(m_harness->newCompany(QStringLiteral("once")));
}

ApiResponse TestServerIdempotency::recordNote(const Caller &caller, const QString &note)
{
    db().exec(QStringLiteral("INSERT INTO test_notes (company_id, note) VALUES (?, ?)"),
              {caller.companyId, note});
    // The count is read after the insert, so a second real run would answer a different body than
    // the first.
    return ApiResponse::json(QJsonObject{{"note", note}, {"count", notes(caller)}}, 201);
}

qint64 TestServerIdempotency::notes(const Caller &caller)
{
    return db()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM test_notes WHERE company_id = ?"),
                {caller.companyId})
        .toLongLong();
}

void TestServerIdempotency::repeatAnswersTheFirstResult()
{
    Idempotency once(db(), m_harness->clock());
    const qint64 before = notes(m_caller);
    const QJsonObject body{{"requestId", "repeat-1"}, {"amount", 10}};
    // Counts how often the write itself runs, apart from how often once() is called.
    int runs = 0;
    const auto record = [&] {
        ++runs;
        return recordNote(m_caller, QStringLiteral("first"));
    };
    const ApiResponse first
        = once.once(m_caller, QStringLiteral("purchase"), body, RequestIdRule::Required, record);
    const ApiResponse again
        = once.once(m_caller, QStringLiteral("purchase"), body, RequestIdRule::Required, record);
    QCOMPARE(runs, 1);
    QCOMPARE(notes(m_caller), before + 1);
    QCOMPARE(first.status, 201);
    QCOMPARE(again.status, 201);
    // The bodies are equal, count included, which shows the repeat got the stored first answer
    // rather than a fresh one.
    QCOMPARE(again.body, first.body);
    QCOMPARE(QJsonDocument::fromJson(again.body).object().value("note").toString(),
             QStringLiteral("first"));
}

void TestServerIdempotency::differentBodyIsRefused()
{
    Idempotency once(db(), m_harness->clock());
    const auto record = [&] {
        return recordNote(m_caller, QStringLiteral("x"));
    };
    once.once(m_caller,
              QStringLiteral("purchase"),
              {{"requestId", "diff-1"}, {"a", 1}},
              RequestIdRule::Required,
              record);
    // Taken after the first, accepted call, so the final comparison covers only the refused ones.
    const qint64 before = notes(m_caller);
    try {
        once.once(m_caller,
                  QStringLiteral("purchase"),
                  {{"requestId", "diff-1"}, {"a", 2}},
                  RequestIdRule::Required,
                  record);
        QFAIL("a different body was accepted");
    } catch (const HttpError &error) {
        // Same requestId and same kind with a changed body is a conflict: 409.
        QCOMPARE(error.status(), 409);
    }
    // The same id sent to another kind of write is a different request too.
    QVERIFY_THROWS_EXCEPTION(HttpError,
                             once.once(m_caller,
                                       QStringLiteral("expense"),
                                       {{"requestId", "diff-1"}, {"a", 1}},
                                       RequestIdRule::Required,
                                       record));
    QCOMPARE(notes(m_caller), before);
}

void TestServerIdempotency::refusedWriteLeavesNoClaim()
{
    Idempotency once(db(), m_harness->clock());
    const QJsonObject body{{"requestId", "refused-1"}};
    const qint64 before = notes(m_caller);
    QVERIFY_THROWS_EXCEPTION(HttpError,
                             once.once(m_caller,
                                       QStringLiteral("purchase"),
                                       body,
                                       RequestIdRule::Required,
                                       [&]() -> ApiResponse {
                                           // The row is inserted before the throw; the count check
                                           // below expects once() to undo it along with the claim.
                                           recordNote(m_caller, QStringLiteral("half"));
                                           throw HttpError::invalidField(
                                               QStringLiteral("date"),
                                               QStringLiteral("Enter the date"));
                                       }));
    QCOMPARE(notes(m_caller), before);
    // Retrying with the same requestId runs the write again instead of replaying or refusing it,
    // because the failed attempt left no claim.
    const ApiResponse retried
        = once.once(m_caller, QStringLiteral("purchase"), body, RequestIdRule::Required, [&] {
              return recordNote(m_caller, QStringLiteral("second try"));
          });
    QCOMPARE(retried.status, 201);
    QCOMPARE(notes(m_caller), before + 1);
}

void TestServerIdempotency::withoutRequestIdEveryCallRecords()
{
    Idempotency once(db(), m_harness->clock());
    const qint64 before = notes(m_caller);
    for (int i = 0; i < 2; ++i)
        once.once(m_caller, QStringLiteral("purchase"), {{"a", 1}}, RequestIdRule::Optional, [&] {
            return recordNote(m_caller, QStringLiteral("plain"));
        });
    QCOMPARE(notes(m_caller), before + 2);
}

void TestServerIdempotency::requiredRequestIdMustBeSent()
{
    Idempotency once(db(), m_harness->clock());
    const qint64 before = notes(m_caller);
    // Undefined stands for the key being absent and is skipped at insertion, while Null sends an
    // explicit null.
    for (const QJsonValue &id : {QJsonValue(QJsonValue::Undefined), QJsonValue(QJsonValue::Null)}) {
        QJsonObject body{{"a", 1}};
        if (!id.isUndefined())
            body.insert("requestId", id);
        try {
            once.once(m_caller, QStringLiteral("purchase"), body, RequestIdRule::Required, [&] {
                return recordNote(m_caller, QStringLiteral("never"));
            });
            QFAIL("a write without its request id was recorded");
        } catch (const HttpError &error) {
            // Both cases are refused with 422 naming requestId, and the write never runs.
            QCOMPARE(error.status(), 422);
            QVERIFY(error.fields().contains(QStringLiteral("requestId")));
        }
    }
    QCOMPARE(notes(m_caller), before);
}

void TestServerIdempotency::unreadableRequestIdIsRefused()
{
    Idempotency once(db(), m_harness->clock());
    for (const QJsonValue &id :
         {QJsonValue(12), QJsonValue(QString()), QJsonValue(QString(101, 'a'))}) {
        try {
            once.once(m_caller,
                      QStringLiteral("purchase"),
                      {{"requestId", id}},
                      RequestIdRule::Required,
                      [&] { return recordNote(m_caller, QStringLiteral("never")); });
            QFAIL("an unreadable request id was accepted");
        } catch (const HttpError &error) {
            QCOMPARE(error.status(), 422);
            QVERIFY(error.fields().contains(QStringLiteral("requestId")));
        }
    }
}

void TestServerIdempotency::requestIdsBelongToOneCompany()
{
    Idempotency once(db(), m_harness->clock());
    // A second company sends the same requestId; its write must run on its own, not be answered
    // with the first company's stored result.
    const Caller other = m_harness->callerOf(m_harness->newCompany(QStringLiteral("onceother")));
    const QJsonObject body{{"requestId", "shared-1"}};
    once.once(m_caller, QStringLiteral("purchase"), body, RequestIdRule::Required, [&] {
        return recordNote(m_caller, QStringLiteral("mine"));
    });
    const ApiResponse theirs
        = once.once(other, QStringLiteral("purchase"), body, RequestIdRule::Required, [&] {
              return recordNote(other, QStringLiteral("theirs"));
          });
    QCOMPARE(QJsonDocument::fromJson(theirs.body).object().value("note").toString(),
             QStringLiteral("theirs"));
    // The new company had no rows before, so exactly its one write is counted.
    QCOMPARE(notes(other), 1);
}

void TestServerIdempotency::concurrentRepeatsRecordOnce()
{
    Idempotency once(db(), m_harness->clock());
    const qint64 before = notes(m_caller);
    const QJsonObject body{{"requestId", "burst-1"}, {"amount", 5}};
    // Atomics, because all 20 threads update these counters at the same time.
    std::atomic<int> runs{0};
    std::atomic<int> answered{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < 20; ++i) {
        // Each thread captures by reference; the joins below keep every referenced local alive
        // until all threads finish.
        threads.emplace_back([&] {
            const ApiResponse answer = once.once(
                m_caller, QStringLiteral("purchase"), body, RequestIdRule::Required, [&] {
                    ++runs;
                    return recordNote(m_caller, QStringLiteral("burst"));
                });
            if (answer.status == 201)
                ++answered;
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    // Exactly one thread ran the write, yet all 20 got the 201 answer, so the others received the
    // first result instead of running again.
    QCOMPARE(runs.load(), 1);
    QCOMPARE(answered.load(), 20);
    QCOMPARE(notes(m_caller), before + 1);
}

TAMRIK_SERVER_TEST_MAIN(TestServerIdempotency)

#include "tst_server_idempotency.moc"
