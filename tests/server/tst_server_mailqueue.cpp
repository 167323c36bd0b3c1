/*
 * Drives QueuedMailSender against the harness store and its test clock. The network send is
 * replaced by a lambda that records each recipient and then either returns or throws a scripted
 * MailError, and every log line is captured. Time moves only through passTime, which advances the
 * clock and wakes the sender. Each QTRY_ check then polls until the sender has caught up, for at
 * most ten seconds. The mutex guards the script, the attempt list and the log, which both the
 * sender's callbacks and the test read or change.
 */
#include "server/mail/queuedmailsender.h"
#include "server/store/database.h"
#include "tests/server/servertestmain.h"

#include <QMutex>

#include <memory>

using namespace tamrik;
using namespace tamrik::server;
using namespace tamrik::test;

namespace {

// Upper bound for each QTRY_ wait; a check passes as soon as its condition holds.
constexpr int kWaitMs = 10'000;
// The tests look for this code in the log lines to show that message bodies never reach the log.
const QString kCode = QStringLiteral("The code is 1234-5678.");

} // namespace

// The queue's schedule on a real store with a clock the test moves: when a message is tried
// again, when it is given up, and what the log says then.
class TestMailQueue : public QObject
{
    Q_OBJECT

public:
    explicit TestMailQueue(Backend backend)
        : m_backend(backend)
    {}

private Q_SLOTS:
    void initTestCase() { m_harness = std::make_unique<ServerHarness>(m_backend); }
    void cleanupTestCase() { m_harness.reset(); }
    void init();
    void cleanup() { m_sender.reset(); }

    void triedAgainAfterEachDelay();
    void givenUpAfterTheLastAttempt();
    void permanentFailureIsNotRetried();
    void rolledBackMessageIsNeverSent();

private:
    // Each attempt ends as the next of these says; once they run out, it succeeds.
    void script(QList<std::optional<MailError::Kind>> outcomes);
    QStringList attemptedRecipients();
    QVariant column(const QString &name, qint64 id);
    void passTime(qint64 ms);
    QStringList log();

    Backend m_backend;
    std::unique_ptr<ServerHarness> m_harness;
    std::unique_ptr<QueuedMailSender> m_sender;
    QMutex m_mutex;
    QList<std::optional<MailError::Kind>> m_outcomes;
    QStringList m_attempts;
    QStringList m_log;
};

// Clears the script, the attempts and the log before building a new sender, so no test sees
// another test's records; cleanup has already destroyed the previous sender.
void TestMailQueue::init()
{
    script({});
    {
        QMutexLocker lock(&m_mutex);
        m_attempts.clear();
        m_log.clear();
    }
    m_sender = std::make_unique<QueuedMailSender>(
        m_harness->server().database(),
        m_harness->clock(),
        Mailbox{QStringLiteral("TAMRIK"), QStringLiteral("no-reply@tamrik.local")},
        [this](const QueuedMail &mail, const std::atomic<bool> &) {
            QMutexLocker lock(&m_mutex);
            m_attempts << mail.message.to;
            // An empty script or a nullopt entry means the attempt succeeds. A nullopt is
            // consumed, so the next attempt reads the following entry.
            if (m_outcomes.isEmpty() || !m_outcomes.first()) {
                if (!m_outcomes.isEmpty())
                    m_outcomes.removeFirst();
                return;
            }
            // A set kind is consumed and thrown, so the sender sees a temporary or a permanent
            // failure carrying this message.
            const MailError::Kind kind = *m_outcomes.takeFirst();
            throw MailError("The mail server could not be reached", kind);
        },
        [this](const QString &line) {
            QMutexLocker lock(&m_mutex);
            m_log << line;
        });
}

void TestMailQueue::script(QList<std::optional<MailError::Kind>> outcomes)
{
    QMutexLocker lock(&m_mutex);
    m_outcomes = std::move(outcomes);
}

QStringList TestMailQueue::attemptedRecipients()
{
    QMutexLocker lock(&m_mutex);
    return m_attempts;
}

QStringList TestMailQueue::log()
{
    QMutexLocker lock(&m_mutex);
    return m_log;
}

// The column name is inserted as SQL text rather than bound, so it must be a literal column of
// mail_queue; the id is bound.
QVariant TestMailQueue::column(const QString &name, qint64 id)
{
    return m_harness->server().database().scalar(
        QStringLiteral("SELECT %1 FROM mail_queue WHERE id = ?").arg(name), {id});
}

// Moving the clock alone starts no attempt; wake makes the sender look at the queue again against
// the new time.
void TestMailQueue::passTime(qint64 ms)
{
    m_harness->clock().advanceMs(ms);
    m_sender->wake();
}

void TestMailQueue::triedAgainAfterEachDelay()
{
    // Two temporary failures and then success. The first attempt happens at once, each retry only
    // after the delay for its number, and the row ends sent.
    script({MailError::Kind::Temporary, MailError::Kind::Temporary});
    const qint64 queuedAt = m_harness->clock().nowMs();
    const qint64 id = *m_sender->send({QStringLiteral("ama@example.com"), "Code", kCode});

    QTRY_COMPARE_WITH_TIMEOUT(attemptedRecipients().size(), 1, kWaitMs);
    // The attempt is counted in the lambda before the row is updated, so the test waits for the
    // stored error before reading the schedule.
    QTRY_VERIFY_WITH_TIMEOUT(!column(QStringLiteral("last_error"), id).toString().isEmpty(),
                             kWaitMs);
    // The clock has not moved yet, so the first retry is due exactly kRetryDelaysMs[0] after
    // queueing.
    QCOMPARE(column(QStringLiteral("next_attempt_at"), id).toLongLong(),
             queuedAt + MailQueue::kRetryDelaysMs.at(0));
    QCOMPARE(column(QStringLiteral("status"), id).toString(), MailQueue::kQueued);

    passTime(MailQueue::kRetryDelaysMs.at(0));
    QTRY_COMPARE_WITH_TIMEOUT(attemptedRecipients().size(), 2, kWaitMs);
    // The second retry is measured from the failed attempt at the advanced clock, using the second
    // delay.
    QTRY_COMPARE_WITH_TIMEOUT(column(QStringLiteral("next_attempt_at"), id).toLongLong(),
                              m_harness->clock().nowMs() + MailQueue::kRetryDelaysMs.at(1),
                              kWaitMs);

    passTime(MailQueue::kRetryDelaysMs.at(1));
    QTRY_COMPARE_WITH_TIMEOUT(
        column(QStringLiteral("status"), id).toString(), MailQueue::kSent, kWaitMs);
    QCOMPARE(attemptedRecipients().size(), 3);
    // Three attempts in all. Once sent, the row keeps no body and no error.
    QCOMPARE(column(QStringLiteral("attempts"), id).toInt(), 3);
    QCOMPARE(column(QStringLiteral("body"), id).toString(), QString());
    QCOMPARE(column(QStringLiteral("last_error"), id).toString(), QString());
    // Each temporary failure logs one "tried again" line, and no line carries the code from the
    // body.
    QCOMPARE(log().filter(QStringLiteral("tried again")).size(), 2);
    for (const QString &line : log())
        QVERIFY2(!line.contains(QStringLiteral("1234-5678")), qPrintable(line));
}

void TestMailQueue::givenUpAfterTheLastAttempt()
{
    // One temporary failure is scripted for every allowed attempt, so the message never succeeds.
    script(
        QList<std::optional<MailError::Kind>>(MailQueue::kMaxAttempts, MailError::Kind::Temporary));
    const qint64 id = *m_sender->send({QStringLiteral("kofi@example.com"), "Code", kCode});
    QTRY_COMPARE_WITH_TIMEOUT(attemptedRecipients().size(), 1, kWaitMs);
    for (int attempt = 2; attempt <= MailQueue::kMaxAttempts; ++attempt) {
        // The delay before attempt n is kRetryDelaysMs[n - 2]; for example, attempt 2 waits
        // kRetryDelaysMs[0] and attempt 3 waits kRetryDelaysMs[1].
        passTime(MailQueue::kRetryDelaysMs.at(static_cast<size_t>(attempt - 2)));
        QTRY_COMPARE_WITH_TIMEOUT(attemptedRecipients().size(), attempt, kWaitMs);
    }
    QTRY_COMPARE_WITH_TIMEOUT(
        column(QStringLiteral("status"), id).toString(), MailQueue::kFailed, kWaitMs);
    QCOMPARE(column(QStringLiteral("body"), id).toString(), QString());
    // Giving up writes exactly one report that names the error but not the body.
    const QStringList reports = log().filter(QStringLiteral("was not sent"));
    QCOMPARE(reports.size(), 1);
    QVERIFY2(reports.constFirst().contains(QStringLiteral("could not be reached")),
             qPrintable(reports.constFirst()));
    QVERIFY(!reports.constFirst().contains(QStringLiteral("1234-5678")));

    // A day later a new message still goes out, and the failed message received no attempts beyond
    // kMaxAttempts.
    passTime(24 * 60 * 60'000);
    const qint64 next = *m_sender->send({QStringLiteral("yaw@example.com"), "Code", kCode});
    QTRY_COMPARE_WITH_TIMEOUT(
        column(QStringLiteral("status"), next).toString(), MailQueue::kSent, kWaitMs);
    QCOMPARE(attemptedRecipients().count(QStringLiteral("kofi@example.com")),
             MailQueue::kMaxAttempts);
}

void TestMailQueue::permanentFailureIsNotRetried()
{
    // A permanent error fails the row on its first attempt, with no retry.
    script({MailError::Kind::Permanent});
    const qint64 id = *m_sender->send({QStringLiteral("esi@example.com"), "Code", kCode});
    QTRY_COMPARE_WITH_TIMEOUT(
        column(QStringLiteral("status"), id).toString(), MailQueue::kFailed, kWaitMs);
    QCOMPARE(column(QStringLiteral("attempts"), id).toInt(), 1);
    QCOMPARE(log().filter(QStringLiteral("was not sent")).size(), 1);
}

// Mail queued in a transaction that rolls back must leave no row and cause no attempt; only the
// message from the committed transaction is tried.
void TestMailQueue::rolledBackMessageIsNeverSent()
{
    Database &db = m_harness->server().database();
    try {
        db.transaction([&] {
            m_sender->send({QStringLiteral("never@example.com"), "Code", kCode});
            // Throwing out of the lambda makes the transaction roll back, and the queued row goes
            // with it.
            throw std::runtime_error("the request failed after queueing its mail");
        });
    } catch (const std::runtime_error &) {
    }
    // The transaction returns the lambda's value, here the id of the row it committed.
    const qint64 id = db.transaction([&] {
        return *m_sender->send({QStringLiteral("later@example.com"), "Code", kCode});
    });
    QTRY_COMPARE_WITH_TIMEOUT(
        column(QStringLiteral("status"), id).toString(), MailQueue::kSent, kWaitMs);
    QCOMPARE(attemptedRecipients(), QStringList{QStringLiteral("later@example.com")});
    QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM mail_queue WHERE recipient = ?"),
                       {QStringLiteral("never@example.com")})
                 .toInt(),
             0);
}

TAMRIK_SERVER_TEST_MAIN(TestMailQueue)
#include "tst_server_mailqueue.moc"
