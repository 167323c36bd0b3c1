#pragma once

#include <QObject>
#include <QString>

#include <optional>

#include "core/roles.h"
#include "core/saving/read.h"
#include "core/types.h"

namespace tamrik {

class ApiClient;
class CompanyUnits;
class Query;
class ReadCache;

// How many customers the company owes (creditors) and how many owe it (debtors).
struct UnsettledCounts
{
    int creditors = 0;
    int debtors = 0;
};

// The unsettled customers counted by the sign of each balance.
UnsettledCounts countUnsettled(const QList<UnsettledParty> &parties);

// The frame's own reads: the company settings, the unsettled customers and the status bar's
// figures. They hang off no widget, so they are read while the window is still hidden behind the
// splash and the screens-ready wait covers them. The settings set the company's units.
class FrameReads final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrameReads)

public:
    FrameReads(ReadCache &cache,
               ApiClient &api,
               CompanyUnits &units,
               Role role,
               QObject *parent = nullptr);
    ~FrameReads() override;

    // None while the settings load or after they failed.
    std::optional<QString> businessName() const;
    // 0 when absent, still loading or failed: idle sign-out is then off.
    int idleLockMinutes() const;
    // None unless the role may see them and the read succeeded.
    std::optional<UnsettledCounts> unsettledCounts() const;
    std::optional<qint64> myHoldingPesewas() const;
    // Whether today is closed, once the day summary has loaded.
    std::optional<bool> dayClosed() const;
    std::optional<qint64> stockWeightMg() const;

Q_SIGNALS:
    void changed();

private:
    void applyWeightUnit();

    CompanyUnits &m_units;
    Read<Settings> m_settings;
    Read<UnsettledPage> m_unsettled;
    Query *m_holding = nullptr;
    Query *m_day = nullptr;
    Query *m_overview = nullptr;
};

} // namespace tamrik
