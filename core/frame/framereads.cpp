/*
 * Watches the reads the frame's chrome needs: the settings, the unsettled parties, and, depending
 * on the role, the user's money holding, today's day summary or the reports overview. Any change
 * in them is passed on through changed. Each accessor returns nullopt until its read has answered
 * without error, so callers can tell unknown from zero. A settings change also puts the weight
 * unit into CompanyUnits before changed is heard.
 */
#include "core/frame/framereads.h"

#include <QJsonArray>
#include <QJsonObject>

#include "core/api/apiclient.h"
#include "core/corereads.h"
#include "core/formats.h"
#include "core/saving/query.h"
#include "core/saving/readcache.h"
#include "core/session/companyunits.h"

namespace tamrik {

namespace {

// The object a read answered, when it has answered without failing.
std::optional<QJsonObject> answer(const Query *query)
{
    // A null, disabled, failed or not yet answered query all give nullopt.
    if (query == nullptr || !query->isEnabled() || query->error() || !query->hasData())
        return std::nullopt;
    return query->data().toObject();
}

// The record a read answered, when it has answered without failing.
template<class T>
std::optional<T> answered(const Read<T> &read)
{
    if (!read || !read->isEnabled() || read->error())
        return std::nullopt;
    return read.value();
}

std::optional<qint64> integerField(const Query *query, const QString &name)
{
    const std::optional<QJsonObject> object = answer(query);
    // A field that is missing or is not a number gives nullopt; JSON numbers come as doubles and
    // are converted with toInteger.
    if (!object || !object->value(name).isDouble())
        return std::nullopt;
    return object->value(name).toInteger();
}

} // namespace

UnsettledCounts countUnsettled(const QList<UnsettledParty> &parties)
{
    UnsettledCounts counts;
    for (const UnsettledParty &party : parties) {
        // Positive balances count as creditors and negative ones as debtors; a zero balance counts
        // as neither. Balances 500, -200 and 0 give one creditor and one debtor.
        if (party.balancePesewas > 0)
            ++counts.creditors;
        else if (party.balancePesewas < 0)
            ++counts.debtors;
    }
    return counts;
}

FrameReads::FrameReads(
    ReadCache &cache, ApiClient &api, CompanyUnits &units, Role role, QObject *parent)
    : QObject(parent)
    , m_units(units)
{
    // Each watched query reports through this object's changed. A query watched with enabled false
    // still exists, but answer treats it as having no answer.
    const auto watch = [this, &cache](const QJsonArray &key, ReadFetch fetch, bool enabled) {
        Query *query = cache.watch(key, std::move(fetch), ReadOptions{{}, enabled}, this);
        connect(query, &Query::changed, this, &FrameReads::changed);
        return query;
    };

    // The unit is taken before anyone hears of the change, so figures redrawn then use it.
    m_settings = corereads::settings(cache, api, this);
    connect(m_settings.query(), &Query::changed, this, &FrameReads::applyWeightUnit);
    connect(m_settings.query(), &Query::changed, this, &FrameReads::changed);

    const bool seeAll = can(role, Capability::SeeAll);
    m_unsettled = corereads::unsettledParties(cache, api, role, this);
    connect(m_unsettled.query(), &Query::changed, this, &FrameReads::changed);

    const bool holds = holdsMoney(role);
    // Money holders get only their holding. Others with SeeAll get today's summary, and the
    // overview also needs Reports.
    m_holding = watch(
        {QStringLiteral("treasury"), QStringLiteral("my-holding")},
        [&api] { return api.treasury().myHolding(); },
        holds);
    // The date is fixed when the reads are built, so the summary key stays on that day.
    const QString date = today();
    m_day = watch(
        {QStringLiteral("days"), QStringLiteral("summary"), date},
        [&api, date] { return api.days().summary(date); },
        !holds && seeAll);
    m_overview = watch(
        {QStringLiteral("reports"), QStringLiteral("overview")},
        [&api] { return api.reports().overview(); },
        !holds && seeAll && can(role, Capability::Reports));
    // A unit already in the cache is applied now, since no change may come for it.
    applyWeightUnit();
}

FrameReads::~FrameReads() = default;

void FrameReads::applyWeightUnit()
{
    const std::optional<Settings> settings = answered(m_settings);
    if (!settings)
        return;
    m_units.setWeightUnitCode(settings->weightUnit);
}

std::optional<QString> FrameReads::businessName() const
{
    const std::optional<Settings> settings = answered(m_settings);
    if (!settings)
        return std::nullopt;
    return settings->businessName;
}

int FrameReads::idleLockMinutes() const
{
    const std::optional<Settings> settings = answered(m_settings);
    // With no settings yet, the idle limit is 0.
    return settings ? settings->idleLockMinutes : 0;
}

std::optional<UnsettledCounts> FrameReads::unsettledCounts() const
{
    const std::optional<UnsettledPage> unsettled = answered(m_unsettled);
    if (!unsettled)
        return std::nullopt;
    return countUnsettled(unsettled->items);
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
    // The day counts as closed when the summary has a close field that is present and not null.
    return !close.isUndefined() && !close.isNull();
}

std::optional<qint64> FrameReads::stockWeightMg() const
{
    return integerField(m_overview, QStringLiteral("stockWeightMg"));
}

} // namespace tamrik

#include "moc_framereads.cpp"
