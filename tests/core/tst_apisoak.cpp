/*
 * Soak-tests the API client's token refresh against a scripted server whose access tokens expire
 * after kAccessLifetime and whose refresh tokens change on each refresh, while a timer fires
 * bursts of report reads for about kRunMs. ExpiringTokens holds the server's single current token
 * pair, its expiry and a count of stale refresh attempts, all behind one mutex so read and refresh
 * answers always see a consistent pair. After the bursts stop and every future has finished, the
 * test tallies outcomes and checks that no stale refresh token was presented, that the session
 * survived, and that refreshes stay close to one per token lifetime.
 */
#include "core/api/apiclient.h"
#include "core/api/httptransport.h"
#include "core/session/session.h"
#include "tests/support/outcome.h"
#include "tests/support/scriptedserver.h"
#include "tests/support/testclient.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <chrono>
#include <mutex>

using namespace tamrik;
using namespace tamrik::test;

namespace {

using Clock = std::chrono::steady_clock;

// Shorter than kRunMs so the access token expires several times during the run; it is also the
// divisor for the ceiling on refreshes checked at the end.
constexpr auto kAccessLifetime = std::chrono::milliseconds(4000);
constexpr int kRunMs = 10000;
// Each tick adds kBurstSize overview reads plus one read of the broken endpoint.
constexpr int kBurstEveryMs = 1000;
constexpr int kBurstSize = 100;

// A server whose access tokens expire after kAccessLifetime and whose refresh tokens rotate on
// every use, as the company server's do.
class ExpiringTokens
{
public:
    // The first issue() yields generation 1, "a1" and "r1", which is the pair the test saves in
    // the session, so the first reads are answered without a refresh.
    ExpiringTokens() { issue(); }

    CannedAnswer read(const CapturedRequest &request)
    {
        std::lock_guard lock(m_mutex);
        // A token that is not the current one and a current one past its expiry both get the same
        // token_expired answer, so a request still carrying a replaced token is refused as
        // expired.
        if (request.header("authorization") != "Bearer " + m_access || Clock::now() > m_expiry)
            return CannedAnswer{401, R"({"code":"token_expired","message":"Sign in again"})"};
        return CannedAnswer{200, R"({"cashPesewas":125000})"};
    }

    CannedAnswer refresh(const CapturedRequest &request)
    {
        std::lock_guard lock(m_mutex);
        const QByteArray presented
            = QJsonDocument::fromJson(request.body)["refreshToken"].toString().toUtf8();
        // Any refresh token but the latest counts as reused: two refreshes that both present "r1"
        // rotate to "a2"/"r2" on the first and increment m_reused on the second.
        if (presented != m_refresh) {
            ++m_reused;
            return CannedAnswer{401, R"({"code":"refresh_reused","message":"Sign in again"})"};
        }
        // Rotating before the answer is built puts the new pair in the reply and restarts the
        // expiry clock.
        issue();
        return CannedAnswer{200,
                            QJsonDocument(QJsonObject{{"accessToken", QString(m_access)},
                                                      {"refreshToken", QString(m_refresh)},
                                                      {"refreshExpiresAt", QJsonValue::Null}})
                                .toJson(QJsonDocument::Compact),
                            40};
    }

    // Read under the same lock as refresh() so the test sees a settled count.
    int reusedRefreshTokens()
    {
        std::lock_guard lock(m_mutex);
        return m_reused;
    }

private:
    void issue()
    {
        // A rising generation makes every issued pair distinct from all earlier ones, which is
        // what lets refresh() spot a stale token.
        ++m_generation;
        m_access = "a" + QByteArray::number(m_generation);
        m_refresh = "r" + QByteArray::number(m_generation);
        m_expiry = Clock::now() + kAccessLifetime;
    }

    std::mutex m_mutex;
    int m_generation = 0;
    int m_reused = 0;
    QByteArray m_access;
    QByteArray m_refresh;
    Clock::time_point m_expiry;
};

} // namespace

class TestApiSoak : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void concurrentReadsAcrossTokenExpiry();
};

// Bursts of reads for several seconds while the access token expires underneath them: every
// read ends, either answered or with an ApiError, and each expiry is met by one shared refresh.
void TestApiSoak::concurrentReadsAcrossTokenExpiry()
{
    ScriptedServer server;
    ExpiringTokens tokens;
    // The handlers capture tokens by reference, so tokens must live as long as the server may
    // still answer.
    server.on("GET", "/reports/overview", [&](const CapturedRequest &r) { return tokens.read(r); });
    // A constant 500 with a non-JSON body, to check that failures unrelated to tokens reach the
    // caller as errors rather than triggering a refresh.
    server.on("GET", "/reports/broken", CannedAnswer{500, "oops"});
    server.on("POST", "/auth/refresh", [&](const CapturedRequest &r) { return tokens.refresh(r); });

    TestClient rig(server.baseUrl(), {});
    // Same pair as the server's first generation.
    rig.session.saveSession(SessionRecord{"a1", "r1", std::nullopt});

    QList<QFuture<QJsonValue>> reads;
    QList<QFuture<QJsonValue>> broken;
    QElapsedTimer running;
    running.start();
    QTimer bursts;
    // The first tick comes kBurstEveryMs after start and the timer stops itself once more than
    // kRunMs has passed, giving about ten bursts of kBurstSize reads.
    connect(&bursts, &QTimer::timeout, this, [&] {
        if (running.elapsed() > kRunMs) {
            bursts.stop();
            return;
        }
        for (int i = 0; i < kBurstSize; ++i)
            reads.append(rig.api.reports().overview());
        broken.append(rig.api.get("/reports/broken"));
    });
    bursts.start(kBurstEveryMs);

    // Twice the run length leaves room for a timer slowed by a busy machine.
    QTRY_VERIFY_WITH_TIMEOUT(!bursts.isActive(), kRunMs * 2);
    const auto allFinished = [](const QList<QFuture<QJsonValue>> &futures) {
        return std::all_of(
            futures.begin(), futures.end(), [](const auto &f) { return f.isFinished(); });
    };
    // The long timeout covers hundreds of futures that may be queued behind refreshes.
    QTRY_VERIFY_WITH_TIMEOUT(allFinished(reads) && allFinished(broken), 120000);

    int answered = 0;
    QMap<QString, int> failures;
    for (const auto &read : reads) {
        const Outcome outcome = outcomeOf(read);
        // The test requires every read to end with a value or an error, so no read may come back
        // lost.
        QVERIFY(!outcome.lost);
        if (outcome.value) {
            QCOMPARE(outcome.value->toObject().value("cashPesewas"), 125000);
            ++answered;
        } else {
            // Failures are tallied by error code so they can be printed and checked below.
            ++failures[outcome.error->code()];
        }
    }
    for (auto it = failures.cbegin(); it != failures.cend(); ++it)
        qInfo("%d failed with %s", it.value(), qPrintable(it.key()));
    for (const auto &read : broken) {
        const Outcome outcome = outcomeOf(read);
        QVERIFY(outcome.error);
        // The scripted 500 with body "oops" must surface with the generic message.
        QCOMPARE(outcome.error->message(), "Something went wrong");
    }
    const int refreshes = server.count("POST", "/auth/refresh");
    qInfo("%lld reads, %d answered, %d refreshes in %lld ms",
          static_cast<long long>(reads.size()),
          answered,
          refreshes,
          static_cast<long long>(running.elapsed()));
    // Six bursts rather than the expected ten leave slack for a slow timer.
    QVERIFY(reads.size() >= 6 * kBurstSize);
    // Every refresh presented the newest refresh token, so the session was never ended by a
    // stale one; a read fails only when even its repeat met an expired token (a slow machine).
    QCOMPARE(tokens.reusedRefreshTokens(), 0);
    QVERIFY(rig.session.currentSession());
    QVERIFY(answered > 0);
    // The only failure allowed is token_expired; an empty map is also accepted.
    QCOMPARE(failures.keys(), failures.isEmpty() ? QStringList() : QStringList{"token_expired"});
    QVERIFY(refreshes >= 1);
    // For example, 12000 ms elapsed allows 12000 / 4000 + 1 = 4 refreshes; more would mean a
    // single expiry drew several refreshes.
    QVERIFY(refreshes <= running.elapsed() / kAccessLifetime.count() + 1);
    // Each read may reach the server at most twice: the first try and one repeat after a refresh.
    QVERIFY(server.count("GET", "/reports/overview") <= 2 * reads.size());
}

QTEST_GUILESS_MAIN(TestApiSoak)
#include "tst_apisoak.moc"
