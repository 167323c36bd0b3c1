/*
 * Exercises the list filters: a karat field that keeps only digits, a date-range select that emits
 * a period code, and a recorded-by select listing users read through a ReadSource. AnsweredRead
 * answers that read from fixed JSON, with no error and nothing loading, so the select fills during
 * construction. Each filter labels itself through a FilterField child, whose label the tests read.
 */
#include "core/lists/filterfield.h"
#include "core/lists/karatfilter.h"
#include "core/lists/rangeselect.h"
#include "core/lists/readsource.h"
#include "core/lists/recordedbyfilter.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace tamrik;

namespace {

// A read already answered, as the cache gives it.
class AnsweredRead final : public ReadSource
{
public:
    explicit AnsweredRead(QJsonValue data)
        : m_data(std::move(data))
    {}
    // Returns the same value on every call. refetch does nothing because there is nothing to
    // reload.
    QJsonValue data() const override { return m_data; }
    std::exception_ptr error() const override { return {}; }
    bool isLoading() const override { return false; }
    void refetch() override {}

private:
    QJsonValue m_data;
};

} // namespace

class TestFilters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void karatTyping_data();
    void karatTyping();
    void rangeSelectOffersSixPeriods();
    void recordedByListsUsers();
    void recordedByHiddenWithoutSeeAll();
};

void TestFilters::karatTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<std::optional<int>>("karat");
    // A third digit is refused, so "221" stops at "22".
    QTest::addRow("221 keeps 22") << "221"
                                  << "22" << std::optional<int>(22);
    QTest::addRow("letters dropped") << "2k1"
                                     << "21" << std::optional<int>(21);
    // With no digit left, the field is empty and the karat is unset.
    QTest::addRow("only letters") << "ab"
                                  << "" << std::optional<int>();
    QTest::addRow("one digit") << "9"
                               << "9" << std::optional<int>(9);
}

void TestFilters::karatTyping()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(std::optional<int>, karat);

    KaratFilter filter;
    QCOMPARE(filter.field()->placeholderText(), QStringLiteral("Any"));
    QCOMPARE(filter.findChild<FilterField *>()->label(), QStringLiteral("Karat"));
    QSignalSpy changes(&filter, &KaratFilter::karatChanged);
    QTest::keyClicks(filter.field(), typed);
    QCOMPARE(filter.field()->text(), shown);
    QCOMPARE(filter.karat(), karat);
    // The value carried by the last karatChanged emission must match karat().
    QCOMPARE(changes.last()[0].value<std::optional<int>>(), karat);
}

void TestFilters::rangeSelectOffersSixPeriods()
{
    RangeSelect select;
    QCOMPARE(select.findChild<FilterField *>()->label(), QStringLiteral("Date range"));
    QStringList labels;
    for (int i = 0; i < select.choice()->count(); ++i)
        labels << select.choice()->itemText(i);
    QCOMPARE(
        labels,
        QStringList(
            {"All dates", "Today", "Last 7 days", "Last 30 days", "This month", "Last month"}));
    QSignalSpy changes(&select, &RangeSelect::periodChanged);
    select.choice()->setFocus();
    // Starting from "All dates", two Down presses pass Today and land on Last 7 days, with one
    // emission each.
    QTest::keyClick(select.choice(), Qt::Key_Down);
    QTest::keyClick(select.choice(), Qt::Key_Down);
    QCOMPARE(changes.size(), 2);
    // The signal carries a period code, not the visible text.
    QCOMPARE(changes.last()[0].toString(), QStringLiteral("7d"));

    RangeSelect named(QStringLiteral("Period"));
    QCOMPARE(named.findChild<FilterField *>()->label(), QStringLiteral("Period"));
    // setPeriod takes the same codes that periodChanged sends.
    named.setPeriod(QStringLiteral("last_month"));
    QCOMPARE(named.period(), QStringLiteral("last_month"));
}

void TestFilters::recordedByListsUsers()
{
    AnsweredRead users(QJsonArray{QJsonObject{{"id", 7}, {"fullName", "Ama Owusu"}},
                                  QJsonObject{{"id", 12}, {"fullName", "Kofi Boateng"}}});
    int reads = 0;
    // The factory counts its calls, to show when the filter reads users.
    RecordedByFilter filter(true, [&] {
        ++reads;
        return &users;
    });
    // Called once, while the filter is being built.
    QCOMPARE(reads, 1);
    QCOMPARE(filter.findChild<FilterField *>()->label(), QStringLiteral("Recorded by"));
    QComboBox *choice = filter.choice();
    // "Everyone" plus the two users, in the order the array gives them.
    QCOMPARE(choice->count(), 3);
    QCOMPARE(choice->itemText(0), QStringLiteral("Everyone"));
    QCOMPARE(choice->itemText(2), QStringLiteral("Kofi Boateng"));

    QSignalSpy changes(&filter, &RecordedByFilter::userChanged);
    choice->setFocus();
    // End picks the last user, whose id 12 is sent. Home goes back to "Everyone", sent as an empty
    // optional.
    QTest::keyClick(choice, Qt::Key_End);
    QCOMPARE(changes.last()[0].value<std::optional<qint64>>(), std::optional<qint64>(12));
    QTest::keyClick(choice, Qt::Key_Home);
    QCOMPARE(changes.last()[0].value<std::optional<qint64>>(), std::optional<qint64>());

    // Selecting by id shows the matching name.
    filter.setUserId(7);
    QCOMPARE(choice->currentText(), QStringLiteral("Ama Owusu"));
}

void TestFilters::recordedByHiddenWithoutSeeAll()
{
    int reads = 0;
    QWidget page;
    // With false as the first argument, the filter must not call the factory at all.
    auto *filter = new RecordedByFilter(
        false,
        [&]() -> ReadSource * {
            ++reads;
            return nullptr;
        },
        &page);
    page.show();
    QCOMPARE(reads, 0);
    // Stays hidden even after its parent is shown.
    QVERIFY(!filter->isVisible());
    // No select is created for the hidden filter.
    QVERIFY(!filter->choice());
}

QTEST_MAIN(TestFilters)
#include "tst_filters.moc"
