/*
 * Drives Mutation through a scripted backend to check the order of effects after a write: the
 * cache's watched settings query is read again, the success notice appears with the refreshed
 * data, and only then does the screen's onSuccess run. Each test gets a fresh backend, cache,
 * notice list and page from init, and the settings query starts with one read already answered.
 * Mutations made by the helper are children of the page. Notices and callbacks append to one
 * shared event log, so a test can compare the order of everything that happened.
 */
#include "core/api/apierror.h"
#include "core/saving/mutation.h"
#include "core/saving/notices.h"
#include "core/saving/query.h"
#include "core/saving/readcache.h"
#include "scriptedcalls.h"

#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using namespace tamrik;

namespace {

// Written as JSON, so the script sees exactly what a run was given.
using JsonMutation = Mutation<QJsonValue, QJsonValue>;

// Typed draft for the rename test; its call sends only the name, as a bare JSON string.
struct Rename
{
    QString name;
};

// Typed answer for the rename test.
struct Renamed
{
    QString name;
    // Takes the name field of an answer object; a missing or non-string field gives an empty name.
    static Renamed fromJson(const QJsonObject &json) { return {json.value("name").toString()}; }
};

} // namespace

class TestApiMutation : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void successRefreshesThenNotifiesThenActs();
    void twoQuickWritesEachRefreshAndNotifyInOrder();
    void failedRefreshStillReportsSuccess();
    void failureShowsErrorNoticeAndRefreshesNothing_data();
    void failureShowsErrorNoticeAndRefreshesNothing();
    void secondRunWhilePendingSendsNothing();
    void screenClosedDuringWriteIsSafe();
    void cancelledWriteIsNoSuccess();
    void typedDraftReachesItsCallAndAnswerItsAction();
    void screenThatShowsItsOwnFailureGetsNoNotice();

private:
    JsonMutation *mutation(const QString &name, const QString &successText);

    std::unique_ptr<test::ScriptedCalls> m_calls;
    std::unique_ptr<ReadCache> m_cache;
    std::unique_ptr<Notices> m_notices;
    std::unique_ptr<QObject> m_page;
    // Watched settings query, owned by the page; its data at the moment a notice appears goes into
    // the log, which shows whether the refresh came first.
    Query *m_shown = nullptr;
    // One ordered log of notices and callbacks, compared whole by most tests.
    QStringList m_events;
};

void TestApiMutation::init()
{
    m_calls = std::make_unique<test::ScriptedCalls>();
    m_cache = std::make_unique<ReadCache>();
    m_notices = std::make_unique<Notices>();
    m_page = std::make_unique<QObject>();
    m_events.clear();
    // Connected before m_shown is set, which holds up because no notice can appear until a test
    // runs a mutation.
    connect(m_notices.get(), &Notices::shown, this, [this](const Notice &notice) {
        m_events
            << QStringLiteral("notice %1 with %2").arg(notice.text, m_shown->data().toString());
    });
    m_shown = m_cache->watch({"settings"}, m_calls->call("settings"), {}, m_page.get());
    // Settles the first read, so the settings call count starts at 1 in every test and later
    // counts measure refreshes only.
    m_calls->answer("settings", QJsonValue("old name"));
}

void TestApiMutation::cleanup()
{
    // The page goes first because it owns the query and the helper's mutations, which refer to the
    // cache and notices reset after it.
    m_page.reset();
    m_cache.reset();
    m_notices.reset();
    m_calls.reset();
}

JsonMutation *TestApiMutation::mutation(const QString &name, const QString &successText)
{
    JsonMutation::Options options;
    options.successText = successText;
    options.onSuccess = [this, name](const QJsonValue &answer) {
        m_events << QStringLiteral("%1 succeeded with %2").arg(name, answer.toString());
    };
    options.onError = [this, name](const std::exception_ptr &error) {
        m_events << QStringLiteral("%1 failed: %2").arg(name, messageOf(error));
    };
    // Parented to the page, so tests that never delete it leave the cleanup to the page reset.
    return new JsonMutation(*m_cache, *m_notices, m_calls->write(name), options, m_page.get());
}

void TestApiMutation::successRefreshesThenNotifiesThenActs()
{
    JsonMutation *save = mutation("save", "Settings saved");
    QSignalSpy pending(save, &ApiMutation::pendingChanged);
    save->run(QJsonObject{{"businessName", "Gold Ltd"}});
    QVERIFY(save->pending());
    QCOMPARE(save->draft()->toObject().value("businessName"), "Gold Ltd");
    QCOMPARE(m_calls->lastInput("save").toObject().value("businessName"), "Gold Ltd");

    // The write is answered, but the mutation stays pending until the refresh it started comes
    // back.
    m_calls->answer("save", QJsonValue("ok"));
    QCOMPARE(m_calls->pending("settings"), 1);
    QVERIFY(save->pending());
    QVERIFY(m_events.isEmpty());

    m_calls->answer("settings", QJsonValue("Gold Ltd"));
    QCOMPARE(m_events,
             QStringList({"notice Settings saved with Gold Ltd", "save succeeded with ok"}));
    QVERIFY(!save->pending());
    QCOMPARE(save->state(), ApiMutation::State::Succeeded);
    // Two changes: on at run and off after the refresh.
    QCOMPARE(pending.count(), 2);
}

// The second write lands while the first one's refresh is in flight: that refresh may carry the
// figures from before the second write, so both notices wait for a read made after it.
void TestApiMutation::twoQuickWritesEachRefreshAndNotifyInOrder()
{
    JsonMutation *first = mutation("first", "First saved");
    JsonMutation *second = mutation("second", "Second saved");
    first->run();
    second->run();

    m_calls->answer("first", QJsonValue("1"));
    // First write answered: one refresh starts, taking the count from 1 to 2.
    QCOMPARE(m_calls->count("settings"), 2);
    m_calls->answer("second", QJsonValue("2"));
    // The second write lands while that refresh is in flight, so no parallel read is started.
    QCOMPARE(m_calls->count("settings"), 2);

    m_calls->answer("settings", QJsonValue("after first"));
    // The first refresh returning starts one more read, because the second write came after it
    // went out; 2 becomes 3.
    QCOMPARE(m_calls->count("settings"), 3);
    QVERIFY(m_events.isEmpty());

    m_calls->answer("settings", QJsonValue("after both"));
    QCOMPARE(m_events,
             QStringList({"notice First saved with after both",
                          "first succeeded with 1",
                          "notice Second saved with after both",
                          "second succeeded with 2"}));

    // Once settled, a later write refreshes again on its own.
    first->run();
    m_calls->answer("first", QJsonValue("3"));
    // The third write starts the fourth read, since nothing is in flight now.
    QCOMPARE(m_calls->count("settings"), 4);
    m_calls->answer("settings", QJsonValue("after third"));
    QCOMPARE(m_events.last(), "first succeeded with 3");
}

void TestApiMutation::failedRefreshStillReportsSuccess()
{
    JsonMutation *save = mutation("save", "Saved");
    save->run();
    m_calls->answer("save", QJsonValue("ok"));
    m_calls->fail("settings", ApiError("internal", "The server did not answer."));

    // The notice still appears, carrying the old data the failed read left in place.
    QCOMPARE(m_events, QStringList({"notice Saved with old name", "save succeeded with ok"}));
    QCOMPARE(save->state(), ApiMutation::State::Succeeded);
    QCOMPARE(m_shown->data(), QJsonValue("old name"));
    QCOMPARE(messageOf(m_shown->error()), "The server did not answer.");
}

void TestApiMutation::failureShowsErrorNoticeAndRefreshesNothing_data()
{
    QTest::addColumn<bool>("apiError");
    QTest::addColumn<QString>("message");
    QTest::addRow("refusal") << true << "That day is closed";
    QTest::addRow("other failure") << false << "socket closed";
}

void TestApiMutation::failureShowsErrorNoticeAndRefreshesNothing()
{
    QFETCH(bool, apiError);
    QFETCH(QString, message);

    JsonMutation *save = mutation("save", "Saved");
    save->run(QJsonObject{{"reason", "typo"}});
    if (apiError)
        m_calls->fail("save", ApiError("conflict", message, {{"date", "Closed"}}));
    else
        m_calls->fail("save", std::runtime_error(message.toStdString()));

    // One error notice whose text is the failure's message, for an ApiError and a plain exception
    // alike.
    QCOMPARE(m_notices->visible().size(), 1);
    QCOMPARE(m_notices->visible().first().tone, NoticeTone::Error);
    QCOMPARE(m_notices->visible().first().text, message);
    QCOMPARE(m_events.last(), "save failed: " + message);
    QCOMPARE(save->state(), ApiMutation::State::Failed);
    QVERIFY(!save->pending());
    // The settings count stays at the initial 1: a failed write starts no refresh.
    QCOMPARE(m_calls->count("settings"), 1);
    QCOMPARE(m_calls->count("save"), 1);
    // The draft is kept after the failure.
    QCOMPARE(save->draft()->toObject().value("reason"), "typo");
}

void TestApiMutation::secondRunWhilePendingSendsNothing()
{
    // Empty success text shows no notice, so the log holds only the callback.
    JsonMutation *save = mutation("save", QString());
    save->run(QJsonValue("a"));
    save->run(QJsonValue("b"));
    QCOMPARE(m_calls->count("save"), 1);
    QCOMPARE(*save->draft(), QJsonValue("a"));

    m_calls->answer("save", QJsonValue("ok"));
    // The write is answered but its refresh is outstanding, so the mutation is still pending, run
    // c is dropped and the count stays 1.
    save->run(QJsonValue("c"));
    QCOMPARE(m_calls->count("save"), 1);

    m_calls->answer("settings", QJsonValue("new"));
    QCOMPARE(m_events, QStringList({"save succeeded with ok"}));
    // Only once the refresh settles does a run send, making the count 2.
    save->run(QJsonValue("c"));
    QCOMPARE(m_calls->count("save"), 2);
}

// A page that closes with its write in flight takes its mutation along; the answer arrives later.
void TestApiMutation::screenClosedDuringWriteIsSafe()
{
    JsonMutation *save = mutation("save", "Saved");
    save->run();
    delete save;
    m_calls->answer("save", QJsonValue("ok"));
    // An answer for a deleted mutation starts no refresh and calls nothing.
    QCOMPARE(m_calls->count("settings"), 1);
    QVERIFY(m_events.isEmpty());

    JsonMutation *later = mutation("later", "Saved");
    later->run();
    m_calls->answer("later", QJsonValue("ok"));
    // Deleted mid-refresh: the read still completes and updates the query, but neither the notice
    // nor the callback runs.
    delete later;
    m_calls->answer("settings", QJsonValue("new"));
    QCOMPARE(m_shown->data(), QJsonValue("new"));
    QVERIFY(m_events.isEmpty());
}

void TestApiMutation::cancelledWriteIsNoSuccess()
{
    JsonMutation *save = mutation("save", "Saved");
    save->run();
    m_calls->cancel("save");
    QCOMPARE(save->state(), ApiMutation::State::Failed);
    // Cancellation is reported as a failure with a general message, through both the notice and
    // onError, and refreshes nothing.
    QCOMPARE(m_events,
             QStringList({"notice Something went wrong with old name",
                          "save failed: Something went wrong"}));
    QCOMPARE(m_calls->count("settings"), 1);
}

void TestApiMutation::typedDraftReachesItsCallAndAnswerItsAction()
{
    QString renamedTo;
    Mutation<Rename, Renamed> rename(
        *m_cache,
        *m_notices,
        [this](const Rename &draft) { return m_calls->write("rename")(draft.name); },
        {.successText = {},
         .onSuccess =
             [&renamedTo](const Renamed &answer) {
                 // Captures by reference; rename lives on the stack until the test ends.
                 renamedTo = answer.name;
             }},
        m_page.get());
    rename.run({"Gold Ltd"});
    QCOMPARE(m_calls->lastInput("rename"), QJsonValue("Gold Ltd"));
    QCOMPARE(rename.draft()->name, "Gold Ltd");
    m_calls->answer("rename", QJsonObject{{"name", "Gold Ltd."}});
    // onSuccess waits for the refresh here too, as with the JSON mutations.
    m_calls->answer("settings", QJsonValue("new"));
    QCOMPARE(renamedTo, "Gold Ltd.");
    QCOMPARE(rename.state(), ApiMutation::State::Succeeded);
}

void TestApiMutation::screenThatShowsItsOwnFailureGetsNoNotice()
{
    std::exception_ptr failure;
    Mutation<Nothing> save(
        *m_cache,
        *m_notices,
        [this](const Nothing &) { return m_calls->call("save")(); },
        {.successText = "Saved",
         .onError = [&failure](const std::exception_ptr &error) { failure = error; },
         .errorNotice = false},
        m_page.get());
    save.run();
    m_calls->fail("save", ApiError("conflict", "Taken"));
    QCOMPARE(messageOf(failure), "Taken");
    QVERIFY(m_notices->visible().isEmpty());
    QCOMPARE(save.state(), ApiMutation::State::Failed);
}

// Runs the tests without a GUI application.
QTEST_GUILESS_MAIN(TestApiMutation)
#include "tst_apimutation.moc"
