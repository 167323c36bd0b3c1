#include "core/frame/framereads.h"

#include <QJsonArray>
#include <QJsonObject>

#include "core/api/apiclient.h"
#include "core/formats.h"
#include "core/saving/query.h"
#include "core/saving/readcache.h"
#include "core/session/companyunits.h"

namespace tamrik {

namespace {

// The object a read answered, when it has answered without failing.
std::optional<QJsonObject> answer(const Query *query)
{
    if (query == nullptr || !query->isEnabled() || query->error() || !query->hasData())
        return std::nullopt;
    return query->data().toObject();
}

std::optional<qint64> integerField(const Query *query, const QString &name)
{
    const std::optional<QJsonObject> object = answer(query);
    if (!object || !object->value(name).isDouble())
        return std::nullopt;
    return object->value(name).toInteger();
}

} // namespace

UnsettledCounts countUnsettled(const QJsonValue &page)
{
    UnsettledCounts counts;
    const QJsonArray items = page.toObject().value(QStringLiteral("items")).toArray();
    for (const QJsonValue &item : items) {
        const qint64 balance = item.toObject().value(QStringLiteral("balancePesewas")).toInteger();
        if (balance > 0)
            ++counts.creditors;
        else if (balance < 0)
            ++counts.debtors;
    }
    return counts;
}

FrameReads::FrameReads(
    ReadCache &cache, ApiClient &api, CompanyUnits &units, Role role, QObject *parent)
    : QObject(parent)
    , m_units(units)
{
    const auto watch = [this, &cache](const QJsonArray &key, ReadFetch fetch, bool enabled) {
        Query *query = cache.watch(key, std::move(fetch), ReadOptions{{}, enabled}, this);
        connect(query, &Query::changed, this, &FrameReads::changed);
        return query;
    };

    // The unit is taken before anyone hears of the change, so figures redrawn then use it.
    m_settings = cache.watch(
        {QStringLiteral("settings")}, [&api] { return api.settings().get(); }, {}, this);
    connect(m_settings, &Query::changed, this, &FrameReads::applyWeightUnit);
    connect(m_settings, &Query::changed, this, &FrameReads::changed);

    const bool seeAll = can(role, Capability::SeeAll);
    QJsonArray unsettledKey{QStringLiteral("parties"), QStringLiteral("unsettled")};
    QueryParams unsettledParams{{QStringLiteral("withBalanceOnly"), true},
                                {QStringLiteral("pageSize"), 500}};
    if (!seeAll) {
        unsettledKey.append(QStringLiteral("mine"));
        unsettledParams.set(QStringLiteral("dealtWithByMe"), true);
    }
    m_unsettled = watch(
        unsettledKey,
        [&api, unsettledParams] { return api.parties().list(unsettledParams); },
        can(role, Capability::Reports) || can(role, Capability::Record));

    const bool holds = holdsMoney(role);
    m_holding = watch(
        {QStringLiteral("treasury"), QStringLiteral("my-holding")},
        [&api] { return api.treasury().myHolding(); },
        holds);
    const QString date = today();
    m_day = watch(
        {QStringLiteral("days"), QStringLiteral("summary"), date},
        [&api, date] { return api.days().summary(date); },
        !holds && seeAll);
    m_overview = watch(
        {QStringLiteral("reports"), QStringLiteral("overview")},
        [&api] { return api.reports().overview(); },
        !holds && seeAll && can(role, Capability::Reports));
    applyWeightUnit();
}

FrameReads::~FrameReads() = default;

void FrameReads::applyWeightUnit()
{
    const std::optional<QJsonObject> settings = answer(m_settings);
    if (!settings)
        return;
    m_units.setWeightUnitCode(settings->value(QStringLiteral("weightUnit")).toString());
}

std::optional<QString> FrameReads::businessName() const
{
    const std::optional<QJsonObject> settings = answer(m_settings);
    if (!settings)
        return std::nullopt;
    return settings->value(QStringLiteral("businessName")).toString();
}

int FrameReads::idleLockMinutes() const
{
    return static_cast<int>(
        integerField(m_settings, QStringLiteral("idleLockMinutes")).value_or(0));
}

std::optional<UnsettledCounts> FrameReads::unsettledCounts() const
{
    if (!answer(m_unsettled))
        return std::nullopt;
    return countUnsettled(m_unsettled->data());
}

std::optional<qint64> FrameReads::myHoldingPesewas() const
{
    return integerField(m_holding, QStringLiteral("holdingPesewas"));
}

std::optional<bool> FrameReads::dayClosed() const
{
    const std::optional<QJsonObject> day = answer(m_day);
    if (!day)
        return std::nullopt;
    const QJsonValue close = day->value(QStringLiteral("close"));
    return !close.isUndefined() && !close.isNull();
}

std::optional<qint64> FrameReads::stockWeightMg() const
{
    return integerField(m_overview, QStringLiteral("stockWeightMg"));
}

} // namespace tamrik
