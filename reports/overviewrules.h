#pragma once

#include "customers/types.h"
#include "reports/types.h"
#include "stock/types.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>

// The overview's choices over plain records: which customers need attention, which first steps
// are done, when the backup warning shows, and the texts built from the figures.
namespace tamrik {

inline constexpr int kAttentionShown = 4;
inline constexpr int kBackupWarningHours = 36;

// The customers the company owes, largest first: all of them counted, the first four shown.
struct Attention
{
    qsizetype count = 0;
    QList<Customer> shown;
};
Attention needsAttention(const QList<Customer> &customersWithBalance);
// "1 item", "5 items".
QString itemCountText(qsizetype count);

// One of the four first steps, with the screen its button opens.
struct StartStep
{
    QString title;
    QString text;
    QString button;
    QString target;
};
const std::array<StartStep, 4> &startSteps();

// What the first steps are judged on; a read that failed leaves its fact false.
struct StartFacts
{
    qint64 moneyTotalPesewas = 0;
    bool moneyHolderAdded = false;
    bool customersRegistered = false;
    qint64 stockWeightMg = 0;
};
std::array<bool, 4> stepsDone(const StartFacts &facts);
int doneCount(const std::array<bool, 4> &done);
// A staff account that counts for "Add your staff": not archived, in a role that holds money.
bool countsAsMoneyHolder(const QString &roleCode, bool archived);
QString startSubtitle(int doneCount);

// Whether the last nightly backup (an ISO moment, empty when there was none) is 36 hours old or
// older at now.
bool backupWarningDue(const QString &serverBackupAt, const QDateTime &now);
QString backupWarningText(const QString &serverBackupAt);

// The card notes of the overview.
QString deliveredNote(const CompanyOverview &overview);
QString owedToCustomersNote(const CompanyOverview &overview);
QString goldOwedNote(const AggregatorBalances &aggregators);
QString dueFromNote(const AggregatorBalances &aggregators);

// "Gold in stock": each karat's label and weight, joined by " · ".
QString stockNote(const QList<KaratStock> &summary);

// One line of the overview's inventory table; the last is the bold total.
struct InventoryLine
{
    QString label;
    qint64 weightMg = 0;
    qint64 costPesewas = 0;
    bool total = false;
};
// A line per karat of the stock summary, then "Total" with the overview's stock figures.
QList<InventoryLine> inventoryLines(const QList<KaratStock> &summary,
                                    const CompanyOverview &overview);

// The cash trend's receipts added up.
qint64 receivedTotal(const QList<TrendPoint> &trend);

inline constexpr QStringView kOverviewTitle = u"Overview";
inline constexpr QStringView kCashMovementTitle = u"Cash movement";
inline constexpr QStringView kInflowsName = u"Inflows";

} // namespace tamrik
