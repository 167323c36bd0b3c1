/*
 * Builds the shared cached reads. Each call registers a query with ReadCache under a JSON-array
 * key, with a fetch lambda on ApiClient, and most pair it with recordOf or recordsOf to get typed
 * values. api is captured by reference, so it must outlive the query.
 */
#include "core/corereads.h"

#include "core/api/apiclient.h"
#include "core/saving/readcache.h"

using namespace Qt::StringLiterals;

namespace tamrik::corereads {

namespace {

constexpr std::chrono::milliseconds kSettingsFreshFor{60'000};

} // namespace

Read<Settings> settings(ReadCache &cache, ApiClient &api, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"settings"_s},
                [&api] { return api.settings().get(); },
                ReadOptions{.freshFor = kSettingsFreshFor},
                owner),
            &recordOf<Settings>};
}

Read<CompanyLogo>
logo(ReadCache &cache, ApiClient &api, const QString &logoUpdatedAt, QObject *owner)
{
    // A new logo changes the key, so one answer serves for ever.
    const ReadOptions options{.freshFor = ReadCache::kForever, .enabled = !logoUpdatedAt.isEmpty()};
    return {cache.watch(
                QJsonArray{u"settings"_s, u"logo"_s, logoUpdatedAt},
                [&api] { return api.settings().logo(); },
                options,
                owner),
            &recordOf<CompanyLogo>};
}

Read<QList<PartyOption>> partyOptions(ReadCache &cache, ApiClient &api, QObject *owner)
{
    return {cache.watch(
                QJsonArray{u"parties"_s, u"options"_s},
                [&api] { return api.parties().options(); },
                {},
                owner),
            &recordsOf<PartyOption>};
}

Read<UnsettledPage> unsettledParties(ReadCache &cache, ApiClient &api, Role role, QObject *owner)
{
    // Users who cannot see everything get "mine" in the key and dealtWithByMe in the query, so
    // their list is cached apart from the full one.
    QJsonArray key{u"parties"_s, u"unsettled"_s};
    // Up to 500 customers, only those with a balance, in one page.
    QueryParams params{{u"withBalanceOnly"_s, true}, {u"pageSize"_s, 500}};
    if (!can(role, Capability::SeeAll)) {
        key.append(u"mine"_s);
        params.set(u"dealtWithByMe"_s, true);
    }
    ReadOptions options;
    options.enabled = can(role, Capability::Reports) || can(role, Capability::Record);
    // params is captured by value, so the fetch keeps the choice made here.
    return {cache.watch(
                key, [&api, params] { return api.parties().list(params); }, options, owner),
            &recordOf<UnsettledPage>};
}

Query *users(ReadCache &cache, ApiClient &api, QObject *owner)
{
    // Handed back as the bare Query, with no typed record conversion.
    return cache.watch(
        QJsonArray{u"users"_s}, [&api] { return api.users().list(); }, {}, owner);
}

} // namespace tamrik::corereads
