/*
 * Maps roles and capabilities to their wire codes and decides from one fixed grant matrix what
 * each role may do; holdsMoney and Access::allows are built on can. The rest are fixed lookup
 * tables, each built once as a function-local static. They turn codes into display labels, the
 * money locations of movement kinds and status tones. Where a lookup has a fallback, an unknown
 * code shows as its humanised form or as itself.
 */
#include "core/roles.h"

#include <algorithm>

namespace tamrik {

namespace {

// Needs one pair for every role in kRoles, because codeOf dereferences its search result without
// checking for the end.
constexpr std::array<std::pair<Role, const char *>, kRoles.size()> kRoleCodes{{
    {Role::Admin, "admin"},
    {Role::Manager, "manager"},
    {Role::Supervisor, "supervisor"},
    {Role::Staff, "staff"},
    {Role::Viewer, "viewer"},
}};

// The codes here are the strings capabilityFromCode accepts, and they must cover every capability
// for the same reason.
constexpr std::array<std::pair<Capability, const char *>, kCapabilities.size()> kCapabilityCodes{{
    {Capability::Record, "record"},
    {Capability::SeeAll, "see_all"},
    {Capability::Reports, "reports"},
    {Capability::Money, "money"},
    {Capability::CloseDay, "close_day"},
    {Capability::Trade, "trade"},
    {Capability::Settings, "settings"},
    {Capability::Audit, "audit"},
    {Capability::Company, "company"},
}};

// Rows in capability order, columns in role order (admin, manager, supervisor, staff, viewer).
constexpr bool kGranted[kCapabilities.size()][kRoles.size()] = {
    {true, true, true, true, false},    // record
    {true, true, true, false, true},    // see_all
    {true, true, false, false, true},   // reports
    {true, true, false, false, false},  // money
    {true, true, true, false, false},   // close_day
    {true, true, false, false, false},  // trade
    {true, true, false, false, false},  // settings
    {true, true, false, false, true},   // audit
    {true, false, false, false, false}, // company
};

// Linear search by enum value. The value must be listed in codes, since the found iterator is
// dereferenced without a check against the end.
template<typename Enum, std::size_t N>
QString codeOf(const std::array<std::pair<Enum, const char *>, N> &codes, Enum value)
{
    const auto it = std::ranges::find(codes, value, &std::pair<Enum, const char *>::first);
    return QString::fromLatin1(it->second);
}

// Exact, case-sensitive comparison with each code. For example, "Admin" and " admin" both give
// nullopt.
template<typename Enum, std::size_t N>
std::optional<Enum> fromCode(const std::array<std::pair<Enum, const char *>, N> &codes,
                             const QString &code)
{
    for (const auto &[value, text] : codes) {
        if (code == QLatin1StringView(text))
            return value;
    }
    return std::nullopt;
}

} // namespace

QString roleCode(Role role)
{
    return codeOf(kRoleCodes, role);
}

std::optional<Role> roleFromCode(const QString &code)
{
    return fromCode(kRoleCodes, code);
}

QString capabilityCode(Capability capability)
{
    return codeOf(kCapabilityCodes, capability);
}

std::optional<Capability> capabilityFromCode(const QString &code)
{
    return fromCode(kCapabilityCodes, code);
}

bool can(Role role, Capability capability)
{
    // Indexes by enumerator position, so kGranted's rows and columns must follow the order of the
    // enum declarations. For example, can(Supervisor, CloseDay) reads row 4, column 2, which is
    // true.
    return kGranted[static_cast<std::size_t>(capability)][static_cast<std::size_t>(role)];
}

bool holdsMoney(Role role)
{
    // With the current matrix this is true for supervisor and staff only: admin and manager hold
    // money rights, and viewer does not record.
    return can(role, Capability::Record) && !can(role, Capability::Money);
}

bool Access::allows(Role role) const
{
    // A holds-money access carries no capability bits, so it defers wholly to holdsMoney.
    if (m_holdsMoney)
        return tamrik::holdsMoney(role);
    // Allows the role if it holds any one capability whose bit is set. For example, {Reports,
    // Record} lets staff in through Record, even though staff lacks reports.
    return std::ranges::any_of(kCapabilities, [&](Capability capability) {
        return (m_anyOf & bit(capability)) != 0 && can(role, capability);
    });
}

// Returns the first label whose key equals the code exactly, or nullopt when no key does.
std::optional<QString> labelOf(const LabelTable &table, const QString &code)
{
    for (const auto &[key, label] : table) {
        if (key == code)
            return label;
    }
    return std::nullopt;
}

const LabelTable &roleLabels()
{
    // Keyed by the same codes as kRoleCodes, which roleLabel depends on.
    static const LabelTable table{
        {QStringLiteral("admin"), QStringLiteral("Administrator")},
        {QStringLiteral("manager"), QStringLiteral("Manager")},
        {QStringLiteral("supervisor"), QStringLiteral("Supervisor")},
        {QStringLiteral("staff"), QStringLiteral("Staff")},
        {QStringLiteral("viewer"), QStringLiteral("Viewer")},
    };
    return table;
}

const LabelTable &roleDescriptions()
{
    // Looked up with labelOf by role code, the same way as roleLabels.
    static const LabelTable table{
        {QStringLiteral("admin"),
         QStringLiteral("Can do everything, people and backups included.")},
        {QStringLiteral("manager"),
         QStringLiteral(
             "Runs the business: money, reports, aggregators, settings. Not people or backups.")},
        {QStringLiteral("supervisor"),
         QStringLiteral("Buys at the counter, sees the day's books and closes the day. No reports, "
                        "moves no company money.")},
        {QStringLiteral("staff"),
         QStringLiteral("Buys gold and pays customers from the money they hold. Sees only their "
                        "own records.")},
        {QStringLiteral("viewer"),
         QStringLiteral("Reads everything, reports included. Cannot record or change anything.")},
    };
    return table;
}

QString roleLabel(Role role)
{
    // Dereferences without a check, relying on roleLabels holding every code that roleCode can
    // return.
    return *labelOf(roleLabels(), roleCode(role));
}

const LabelTable &paymentMethodLabels()
{
    static const LabelTable table{
        {QStringLiteral("cash"), QStringLiteral("Cash")},
        {QStringLiteral("mobile_money"), QStringLiteral("Mobile money")},
        {QStringLiteral("bank"), QStringLiteral("Bank")},
    };
    return table;
}

// The vault, bank, mobile_money and staff keys are also the locations used in movementKinds. For
// example, "staff" shows as "With staff".
const LabelTable &moneyLocationLabels()
{
    static const LabelTable table{
        {QStringLiteral("vault"), QStringLiteral("Vault")},
        {QStringLiteral("till"), QStringLiteral("In a till")},
        {QStringLiteral("bank"), QStringLiteral("Bank")},
        {QStringLiteral("mobile_money"), QStringLiteral("Mobile money")},
        {QStringLiteral("staff"), QStringLiteral("With staff")},
    };
    return table;
}

const LabelTable &expenseCategoryLabels()
{
    static const LabelTable table{
        {QStringLiteral("rent"), QStringLiteral("Rent")},
        {QStringLiteral("salaries"), QStringLiteral("Salaries and wages")},
        {QStringLiteral("transport"), QStringLiteral("Transport")},
        {QStringLiteral("fuel"), QStringLiteral("Fuel")},
        {QStringLiteral("utilities"), QStringLiteral("Utilities")},
        {QStringLiteral("security"), QStringLiteral("Security")},
        {QStringLiteral("assay"), QStringLiteral("Assay and testing")},
        {QStringLiteral("licences"), QStringLiteral("Licences and permits")},
        {QStringLiteral("supplies"), QStringLiteral("Supplies")},
        {QStringLiteral("repairs"), QStringLiteral("Repairs")},
        {QStringLiteral("other"), QStringLiteral("Other")},
    };
    return table;
}

const LabelTable &activityAreaLabels()
{
    static const LabelTable table{
        {QStringLiteral("deal"), QStringLiteral("Deal")},
        {QStringLiteral("payment"), QStringLiteral("Payment")},
        {QStringLiteral("party"), QStringLiteral("Customer")},
        {QStringLiteral("aggregator"), QStringLiteral("Aggregator")},
        {QStringLiteral("shift"), QStringLiteral("Shift")},
        {QStringLiteral("ledger"), QStringLiteral("Money")},
        {QStringLiteral("stock"), QStringLiteral("Stock")},
        {QStringLiteral("user"), QStringLiteral("Staff")},
        {QStringLiteral("settings"), QStringLiteral("Settings")},
        {QStringLiteral("backup"), QStringLiteral("Backup")},
        {QStringLiteral("session"), QStringLiteral("Sign in")},
        {QStringLiteral("day"), QStringLiteral("Day end")},
        {QStringLiteral("device"), QStringLiteral("Computer")},
        {QStringLiteral("expense"), QStringLiteral("Expense")},
    };
    return table;
}

QString methodLabel(const QString &methodCode)
{
    // The humanised fallback is computed even when the table has a label, because value_or's
    // argument is evaluated before the call. For example, "bank" gives "Bank".
    return labelOf(paymentMethodLabels(), methodCode).value_or(humanize(methodCode));
}

QString activityActionLabel(const QString &actionCode)
{
    // The only action with its own wording; every other code is humanised.
    if (actionCode == QLatin1StringView("gold_bought"))
        return QStringLiteral("Gold purchased");
    return humanize(actionCode);
}

const QList<MovementKind> &movementKinds()
{
    // Built once by a lambda that is invoked immediately, on the first call.
    static const QList<MovementKind> kinds = [] {
        // Wraps a location code as a present optional. The empty optional outside means money
        // coming from, or going to, outside the company.
        const auto at = [](const char *location) {
            return std::optional<QString>(QString::fromLatin1(location));
        };
        const std::optional<QString> outside;
        return QList<MovementKind>{
            {QStringLiteral("aggregator_funding"), outside, at("vault")},
            {QStringLiteral("bank_deposit"), at("vault"), at("bank")},
            {QStringLiteral("bank_withdrawal"), at("bank"), at("vault")},
            {QStringLiteral("owner_injection"), outside, at("vault")},
            {QStringLiteral("owner_drawing"), at("vault"), outside},
            {QStringLiteral("mobile_deposit"), outside, at("mobile_money")},
            {QStringLiteral("mobile_withdrawal"), at("mobile_money"), outside},
            {QStringLiteral("cash_to_mobile"), at("vault"), at("mobile_money")},
            {QStringLiteral("mobile_to_cash"), at("mobile_money"), at("vault")},
            {QStringLiteral("mobile_opening"), outside, at("mobile_money")},
            {QStringLiteral("staff_assignment"), at("vault"), at("staff")},
            {QStringLiteral("staff_return"), at("staff"), at("vault")},
        };
    }();
    return kinds;
}

std::optional<MovementKind> movementKind(const QString &code)
{
    const QList<MovementKind> &kinds = movementKinds();
    // Matches on the code field. For example, "staff_return" gives a route from "staff" to
    // "vault", and an unknown code gives nullopt.
    const auto it = std::ranges::find(kinds, code, &MovementKind::code);
    if (it == kinds.end())
        return std::nullopt;
    return *it;
}

const QList<StatusLabel> &statusLabels()
{
    // Each status code has one label and one tone. Several codes share a tone, such as paid, open
    // and success, which are all Success.
    static const QList<StatusLabel> table{
        {QStringLiteral("paid"), QStringLiteral("Complete"), Tone::Success},
        {QStringLiteral("part_paid"), QStringLiteral("Part paid"), Tone::Warning},
        {QStringLiteral("unpaid"), QStringLiteral("Unpaid"), Tone::Danger},
        {QStringLiteral("void"), QStringLiteral("Void"), Tone::Neutral},
        {QStringLiteral("open"), QStringLiteral("Open"), Tone::Success},
        {QStringLiteral("awaiting_confirmation"), QStringLiteral("Awaiting count"), Tone::Warning},
        {QStringLiteral("closed"), QStringLiteral("Closed"), Tone::Neutral},
        {QStringLiteral("success"), QStringLiteral("Success"), Tone::Success},
        {QStringLiteral("failed"), QStringLiteral("Failed"), Tone::Danger},
        {QStringLiteral("sale"), QStringLiteral("Sale"), Tone::Neutral},
        {QStringLiteral("overdue"), QStringLiteral("Overdue"), Tone::Warning},
        {QStringLiteral("not_due"), QStringLiteral("Not yet due"), Tone::Neutral},
        {QStringLiteral("inflow"), QStringLiteral("Inflow"), Tone::Neutral},
        {QStringLiteral("outflow"), QStringLiteral("Outflow"), Tone::Neutral},
    };
    return table;
}

StatusLabel statusLabel(const QString &code)
{
    const QList<StatusLabel> &table = statusLabels();
    const auto it = std::ranges::find(table, code, &StatusLabel::code);
    if (it == table.end())
        return {code, code, Tone::Neutral};
    return *it;
}

} // namespace tamrik
