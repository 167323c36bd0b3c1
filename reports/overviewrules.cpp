/*
 * Pure functions over plain records that decide what the overview shows: who needs attention,
 * which first steps are done, when the backup warning is due, and the notes and table lines built
 * from the figures. None of them keeps state. The widgets call them on each refresh with what
 * their reads gave, which is empty on failure.
 */
#include "reports/overviewrules.h"

#include "core/formats.h"
#include "core/roles.h"

#include <QStringList>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace tamrik {

Attention needsAttention(const QList<Customer> &customersWithBalance)
{
    QList<Customer> owed;
    // Only a positive balance means the company owes the customer; zero and negative balances are
    // dropped.
    std::ranges::copy_if(customersWithBalance, std::back_inserter(owed), [](const Customer &c) {
        return c.balancePesewas > 0;
    });
    // The sort is stable, so customers with equal balances keep the order the read gave them.
    std::ranges::stable_sort(owed, std::ranges::greater{}, &Customer::balancePesewas);
    Attention attention;
    attention.count = owed.size();
    // mid returns fewer than four when fewer customers are owed, and an empty list when none are;
    // count still covers all of them.
    attention.shown = owed.mid(0, kAttentionShown);
    return attention;
}

QString itemCountText(qsizetype count)
{
    // Only exactly 1 takes the singular, so 0 gives "0 items".
    return QString::number(count) + (count == 1 ? u" item"_s : u" items"_s);
}

const std::array<StartStep, 4> &startSteps()
{
    // This order must match stepsDone and the rows GettingStarted builds from it.
    static const std::array<StartStep, 4> steps{{
        {u"Put opening money in the vault"_s,
         u"Record money received from an aggregator, or an opening balance."_s,
         u"Open cash vault"_s,
         u"/cash-vault"_s},
        {u"Add your staff"_s,
         u"Give each person their own sign-in."_s,
         u"Add staff"_s,
         u"/staff"_s},
        {u"Register your customers"_s,
         u"Every sale is recorded against a registered customer."_s,
         u"Open customers"_s,
         u"/customers"_s},
        {u"Buy your first gold"_s,
         u"Gold comes into stock as it is bought from customers."_s,
         u"Open buy gold"_s,
         u"/buy-gold"_s},
    }};
    return steps;
}

std::array<bool, 4> stepsDone(const StartFacts &facts)
{
    // Index i is step i of startSteps: money held, staff, customers, stock. A zero or negative
    // total or weight leaves its step open.
    return {facts.moneyTotalPesewas > 0,
            facts.moneyHolderAdded,
            facts.customersRegistered,
            facts.stockWeightMg > 0};
}

int doneCount(const std::array<bool, 4> &done)
{
    return int(std::ranges::count(done, true));
}

bool countsAsMoneyHolder(const QString &roleCode, bool archived)
{
    const std::optional<Role> role = roleFromCode(roleCode);
    // An unknown role code gives no role, so that account does not count.
    return !archived && role && holdsMoney(*role);
}

QString startSubtitle(int doneCount)
{
    if (doneCount == 0)
        return u"Nothing has been recorded yet. These steps get the business running."_s;
    return QString::number(doneCount) + u" of 4 done. Finish the rest to get going."_s;
}

bool backupWarningDue(const QString &serverBackupAt, const QDateTime &now)
{
    // A missing backup moment and an unreadable one both count as due.
    if (serverBackupAt.isEmpty())
        return true;
    const QDateTime at = QDateTime::fromString(serverBackupAt, Qt::ISODateWithMs);
    if (!at.isValid())
        return true;
    // 36 hours is 129,600,000 ms. Example: a backup at 08:00 one day is due from 20:00 the next
    // day. A moment later than now gives a negative difference and is not due.
    constexpr qint64 kWarningMs = qint64(kBackupWarningHours) * 60 * 60 * 1000;
    return at.msecsTo(now) >= kWarningMs;
}

QString backupWarningText(const QString &serverBackupAt)
{
    return u"The automatic nightly backup has not run "_s
           + (serverBackupAt.isEmpty() ? u"yet"_s : u"since "_s + formatDateTime(serverBackupAt))
           + u". Save a copy now to be safe, and let Tamrik know."_s;
}

QString deliveredNote(const CompanyOverview &overview)
{
    return formatWeight(overview.todayGoldOutMg) + u" to aggregators \u00B7 this month "_s
           + formatMoney(overview.monthSalesPesewas);
}

QString owedToCustomersNote(const CompanyOverview &overview)
{
    // A missing customers record reads as zero for both counts.
    const CustomerBalances customers = overview.customers.value_or(CustomerBalances{});
    return QString::number(customers.owedToThemCount) + u" with gold not yet paid for \u00B7 "_s
           + QString::number(customers.owedByThemCount) + u" owing us"_s;
}

QString goldOwedNote(const AggregatorBalances &aggregators)
{
    if (aggregators.owedCount == 0)
        return u"Nobody is paid up in advance"_s;
    return QString::number(aggregators.owedCount)
           + u" paid in advance \u00B7 the cash is in the vault"_s;
}

QString dueFromNote(const AggregatorBalances &aggregators)
{
    if (aggregators.dueFromCount == 0)
        return u"Nobody has taken gold unpaid"_s;
    return QString::number(aggregators.dueFromCount) + u" took gold before paying"_s;
}

namespace {

QString karatTextOf(const KaratStock &karat)
{
    // A missing karat passes nullopt to karatLabel.
    return karatLabel(karat.karat ? std::optional<double>(*karat.karat) : std::nullopt);
}

} // namespace

QString stockNote(const QList<KaratStock> &summary)
{
    QStringList parts;
    for (const KaratStock &karat : summary) {
        parts.append(karatTextOf(karat) + u' ' + formatWeight(karat.weightMg));
    }
    // An empty summary gives an empty note.
    return parts.join(u" \u00B7 "_s);
}

QList<InventoryLine> inventoryLines(const QList<KaratStock> &summary,
                                    const CompanyOverview &overview)
{
    QList<InventoryLine> lines;
    for (const KaratStock &karat : summary) {
        lines.append({karatTextOf(karat), karat.weightMg, karat.costPesewas, false});
    }
    // The total comes from the overview rather than from summing the karat lines, so it appears
    // even when the summary is empty.
    lines.append({u"Total"_s, overview.stockWeightMg, overview.stockCostPesewas, true});
    return lines;
}

qint64 receivedTotal(const QList<TrendPoint> &trend)
{
    // Starts from a qint64 zero so the sum stays 64-bit; an empty trend gives 0, and only inflows
    // are added.
    return std::accumulate(trend.begin(),
                           trend.end(),
                           qint64(0),
                           [](qint64 sum, const TrendPoint &p) { return sum + p.inflowPesewas; });
}

} // namespace tamrik
