/*
 * Runs the read cache, the notice list and the write wrapper against a scripted loopback server
 * through the real API client, along two paths. In the first, two queries watching the same key
 * share one GET, and a successful PUT makes the cache read again before the notice is shown, so a
 * notice handler already sees the saved value. In the second, a 409 answer's message becomes the
 * visible notice text. The error handed to the failure callback is then rethrown as an ApiError
 * whose field messages can be read.
 */
#include "core/api/apierror.h"
#include "core/saving/mutation.h"
#include "core/saving/notices.h"
#include "core/saving/query.h"
#include "core/saving/readcache.h"
#include "tests/support/scriptedserver.h"
#include "tests/support/testclient.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <atomic>

using namespace tamrik;

// The cache and the write wrapper over the real client and a loopback server.
class TestSavingOverHttp : public QObject
{
    Q_OBJECT

private slots:
    void sharedReadThenWriteRefreshesBeforeNotice();
    void refusalReachesNoticeWithFields();
};

void TestSavingOverHttp::sharedReadThenWriteRefreshesBeforeNotice()
{
    test::ScriptedServer server;
    // Flipped by the PUT handler so that every GET after the save answers with the new name;
    // atomic because the handlers share it with the test body.
    std::atomic<bool> saved = false;
    server.on("GET", "/settings", [&saved](const test::CapturedRequest &) {
        // The third argument delays this answer by 50 ms, the same delay field the session tests
        // set with CannedAnswer{status, body, delayMs}.
        return test::CannedAnswer(
            200, saved ? R"({"businessName":"Gold Ltd"})" : R"({"businessName":"Old Name"})", 50);
    });
    server.on("PUT", "/settings", [&saved](const test::CapturedRequest &) {
        saved = true;
        return test::CannedAnswer(200, R"({"ok":true})");
    });
    test::TestClient rig(server.baseUrl(), {});
    ReadCache cache;
    Notices notices;
    QObject page;
    auto fetch = [&rig] {
        return rig.api.settings().get();
    };
    Query *sidebar = cache.watch({"settings"}, fetch, {}, &page);
    // Same key as the sidebar, so both queries are fed from one read; the count of 1 below proves
    // no second GET was sent.
    Query *form = cache.watch({"settings"}, fetch, {}, &page);
    QTRY_COMPARE(sidebar->data().toObject().value("businessName"), "Old Name");
    QCOMPARE(form->data(), sidebar->data());
    QCOMPARE(server.count("GET", "/settings"), 1);

    QString nameAtNotice;
    // Records what the sidebar holds at the moment the notice fires; reading "Gold Ltd" there
    // shows the refetch landed before the notice.
    connect(&notices, &Notices::shown, &page, [&](const Notice &) {
        nameAtNotice = sidebar->data().toObject().value("businessName").toString();
    });
    Mutation<QJsonObject> save(
        cache,
        notices,
        [&rig](const QJsonObject &body) { return rig.api.settings().update(body); },
        {"Settings saved", {}, {}},
        &page);
    save.run(QJsonObject{{"businessName", "Gold Ltd"}});
    QTRY_VERIFY(!save.pending());
    QCOMPARE(save.state(), ApiMutation::State::Succeeded);
    QCOMPARE(nameAtNotice, "Gold Ltd");
    // One GET at start plus one refetch after the PUT.
    QCOMPARE(server.count("GET", "/settings"), 2);
    QCOMPARE(server.count("PUT", "/settings"), 1);
    // No read may be left running once the mutation reports it is no longer pending.
    QCOMPARE(cache.readsInFlight(), 0);
}

void TestSavingOverHttp::refusalReachesNoticeWithFields()
{
    test::ScriptedServer server;
    // The body carries a code, a message and per-field messages; the message is the text the
    // notice must show.
    server.on("POST",
              "/purchases/p1/void",
              test::CannedAnswer(409,
                                 R"({"code":"conflict","message":"Some of this gold has gone out",)"
                                 R"("fields":{"reason":"Too short"}})"));
    test::TestClient rig(server.baseUrl(), {});
    ReadCache cache;
    Notices notices;
    std::exception_ptr failure;
    // The options are given as notice text, an unused middle member, and a failure callback that
    // keeps the exception so the test can inspect it.
    Mutation<QJsonObject> voidPurchase(
        cache,
        notices,
        [&rig](const QJsonObject &body) { return rig.api.post("/purchases/p1/void", body); },
        {"Purchase voided",
         {},
         [&failure](const std::exception_ptr &error) {
             failure = error;
         }},
        nullptr);
    voidPurchase.run(QJsonObject{{"reason", "Wrong customer"}});
    // The callback runs only on failure, so a set pointer means the 409 was taken as a refusal.
    QTRY_VERIFY(failure);
    QCOMPARE(notices.visible().size(), 1);
    QCOMPARE(notices.visible().first().text, "Some of this gold has gone out");
    // Rethrowing is the only way to reach the error's type, and that type must be ApiError for its
    // fields to be read.
    try {
        std::rethrow_exception(failure);
    } catch (const ApiError &error) {
        QCOMPARE(error.fields().value("reason"), "Too short");
    }
    // A refusal is not retried: exactly one POST reaches the server.
    QCOMPARE(server.count("POST", "/purchases/p1/void"), 1);
}

QTEST_GUILESS_MAIN(TestSavingOverHttp)
#include "tst_savingoverhttp.moc"
