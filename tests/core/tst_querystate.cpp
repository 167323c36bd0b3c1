/*
 * Checks QueryState, a widget that shows loading, an error with a Try again button, or content
 * built from a read's data. It also checks PagedView, which splits a read's rows into pages. The
 * test drives FakeQuery by setting its data or error and emitting changed, and readOf wraps it as
 * the source that both classes watch. The tests step through answers, failures and refetches, then
 * check which state is shown, how often the content builder runs, whether the shown widget
 * survives, and which rows each page holds.
 */
#include "core/api/apierror.h"
#include "core/lists/pagedview.h"
#include "core/lists/querystate.h"
#include "core/lists/readsource.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace tamrik;

namespace {

// A query object shaped like the read cache's, driven by the test.
class FakeQuery final : public QObject
{
    Q_OBJECT

public:
    QJsonValue data() const { return m_data; }
    std::exception_ptr error() const { return m_error; }
    bool isLoading() const { return m_loading; }
    // Counts the call and goes back to loading while keeping any data and error, so the tests can
    // see what stays on screen during a retry.
    void refetch()
    {
        ++refetches;
        m_loading = true;
        Q_EMIT changed();
    }

    // Clears any error and ends loading before signalling, so watchers see only the new data.
    void answer(QJsonValue data)
    {
        m_data = std::move(data);
        m_error = {};
        m_loading = false;
        Q_EMIT changed();
    }
    // Keeps the earlier data and ends loading, so only the error is new.
    void fail(const ApiError &error)
    {
        m_error = std::make_exception_ptr(error);
        m_loading = false;
        Q_EMIT changed();
    }

    int refetches = 0;

Q_SIGNALS:
    void changed();

private:
    // Starts undefined and loading, so a newly built QueryState begins in Loading and builds
    // nothing.
    QJsonValue m_data = QJsonValue(QJsonValue::Undefined);
    std::exception_ptr m_error;
    bool m_loading = true;
};

QJsonArray numbers(int count)
{
    QJsonArray rows;
    for (int i = 1; i <= count; ++i)
        rows.append(i);
    return rows;
}

} // namespace

class TestQueryState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadingThenContent();
    void failureOffersTryAgain();
    void contentUpdatedInPlaceStays();
    void pagedViewPages_data();
    void pagedViewPages();
    void pagedViewFollowsShrinkingList();
};

void TestQueryState::loadingThenContent()
{
    FakeQuery query;
    int builds = 0;
    // The builder gets the data and the parent to attach its widget to. builds counts each
    // rebuild.
    QueryState state(readOf(&query), [&](const QJsonValue &data, QWidget *parent) {
        ++builds;
        return new QLabel(QString::number(data.toArray().size()), parent);
    });
    QCOMPARE(state.shown(), QueryState::Shown::Loading);
    QCOMPARE(builds, 0);

    query.answer(numbers(3));
    QCOMPARE(state.shown(), QueryState::Shown::Content);
    QCOMPARE(qobject_cast<QLabel *>(state.content())->text(), QStringLiteral("3"));
    // The built content is parented to the state itself.
    QCOMPARE(state.content()->parent(), &state);

    // A refetch keeps the content on screen; a new answer rebuilds it.
    query.refetch();
    // Refetching keeps the current content on screen instead of going back to Loading.
    QCOMPARE(state.shown(), QueryState::Shown::Content);
    query.answer(numbers(4));
    QCOMPARE(qobject_cast<QLabel *>(state.content())->text(), QStringLiteral("4"));
    QCOMPARE(builds, 2);
}

void TestQueryState::failureOffersTryAgain()
{
    FakeQuery query;
    QueryState state(readOf(&query),
                     [](const QJsonValue &, QWidget *parent) { return new QLabel(parent); });
    query.fail(ApiError(QStringLiteral("internal"), QStringLiteral("Cannot reach the server.")));
    QCOMPARE(state.shown(), QueryState::Shown::Error);
    QCOMPARE(state.errorText(), QStringLiteral("Cannot reach the server."));

    state.show();
    auto *retry = state.findChild<QPushButton *>();
    QVERIFY(retry);
    QCOMPARE(retry->text(), QStringLiteral("Try again"));
    QTest::mouseClick(retry, Qt::LeftButton);
    // The click calls refetch exactly once.
    QCOMPARE(query.refetches, 1);
    // The message stays while the read is tried again.
    QCOMPARE(state.shown(), QueryState::Shown::Error);

    query.answer(numbers(1));
    QCOMPARE(state.shown(), QueryState::Shown::Content);
}

// A screen that keeps its content (its searches and pages) brings it up to date and hands it back:
// the same widget stays on show instead of being thrown away.
void TestQueryState::contentUpdatedInPlaceStays()
{
    FakeQuery query;
    QPointer<QLabel> kept;
    // This builder reuses one label: it creates the label on the first answer and only updates its
    // text after that.
    QueryState state(readOf(&query), [&](const QJsonValue &data, QWidget *parent) {
        if (!kept)
            kept = new QLabel(parent);
        kept->setText(QString::number(data.toArray().size()));
        return kept.data();
    });
    query.answer(numbers(2));
    QCOMPARE(state.content(), kept.data());
    query.answer(numbers(5));
    // Flushing deferred deletes checks that QueryState does not schedule for deletion a widget the
    // builder hands back again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(kept);
    QCOMPARE(state.content(), kept.data());
    QCOMPARE(kept->text(), QStringLiteral("5"));
    QCOMPARE(state.shown(), QueryState::Shown::Content);
}

void TestQueryState::pagedViewPages_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    // At 25 rows a page, 60 rows make pages of 25, 25 and 10, so page 3 starts at index 50. Page 9
    // is clamped to that last page, and an empty list gives a count of 0.
    QTest::addRow("first page") << 60 << 1 << 0 << 25;
    QTest::addRow("last, partial page") << 60 << 3 << 50 << 10;
    QTest::addRow("beyond the end is the last page") << 60 << 9 << 50 << 10;
    QTest::addRow("empty list") << 0 << 1 << 0 << 0;
}

void TestQueryState::pagedViewPages()
{
    QFETCH(int, total);
    QFETCH(int, page);
    QFETCH(int, first);
    QFETCH(int, count);
    FakeQuery query;
    PagedView view;
    view.watch(readOf(&query));
    query.answer(numbers(total));
    view.setPage(page);
    QCOMPARE(view.first(), first);
    QCOMPARE(view.count(), count);
    QCOMPARE(view.rows().size(), count);
    // The rows are the numbers 1 to total, so the first row on a page equals first + 1.
    if (count > 0)
        QCOMPARE(view.rows().first().toInt(), first + 1);
    QCOMPARE(view.total(), total);
    QCOMPARE(view.pageSize(), 25);
}

void TestQueryState::pagedViewFollowsShrinkingList()
{
    FakeQuery query;
    // Page size 10: 45 rows make five pages, and page 5 holds rows 41 to 45.
    PagedView view(10);
    view.watch(readOf(&query));
    query.answer(numbers(45));
    view.setPage(5);
    QCOMPARE(view.page(), 5);
    QSignalSpy changes(&view, &PagedView::changed);
    // With 12 rows there are only two pages, so page 5 is pulled back to 2 and changed is emitted.
    // rowsOf then takes indices 10 and 11 of any list, here the values 11 and 12.
    query.answer(numbers(12));
    QCOMPARE(view.page(), 2);
    QCOMPARE(view.rowsOf(QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}), QList<int>({11, 12}));
    QVERIFY(!changes.isEmpty());
}

QTEST_MAIN(TestQueryState)
#include "tst_querystate.moc"
