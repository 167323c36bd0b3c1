#pragma once

#include <QList>
#include <QString>

#include <array>
#include <initializer_list>
#include <optional>
#include <utility>

#include "core/formats.h"
#include "core/tone.h"

namespace tamrik {

// Listed in the order used wherever roles are offered for choosing.
enum class Role { Admin, Manager, Supervisor, Staff, Viewer };

enum class Capability { Record, SeeAll, Reports, Money, CloseDay, Trade, Settings, Audit, Company };

inline constexpr std::array kRoles{
    Role::Admin, Role::Manager, Role::Supervisor, Role::Staff, Role::Viewer};

inline constexpr std::array kCapabilities{Capability::Record,
                                          Capability::SeeAll,
                                          Capability::Reports,
                                          Capability::Money,
                                          Capability::CloseDay,
                                          Capability::Trade,
                                          Capability::Settings,
                                          Capability::Audit,
                                          Capability::Company};

// Wire codes: "admin" … "viewer", "record" … "company".
QString roleCode(Role role);
std::optional<Role> roleFromCode(const QString &code);
QString capabilityCode(Capability capability);
std::optional<Capability> capabilityFromCode(const QString &code);

bool can(Role role, Capability capability);
// Records at the counter but moves no company money, so works from money handed to them.
bool holdsMoney(Role role);

// What a screen or navigation entry asks of a role: one capability, any one of several, or
// holding money.
class Access
{
public:
    constexpr Access(Capability capability)
        : m_anyOf(bit(capability))
    {}
    constexpr Access(std::initializer_list<Capability> anyOf)
    {
        for (Capability capability : anyOf)
            m_anyOf |= bit(capability);
    }
    static constexpr Access holdsMoney() { return Access(); }

    bool allows(Role role) const;

    friend bool operator==(const Access &, const Access &) = default;

private:
    // Only through holdsMoney(), so an access value never starts out empty.
    constexpr Access()
        : m_holdsMoney(true)
    {}
    static constexpr unsigned bit(Capability capability)
    {
        return 1U << static_cast<unsigned>(capability);
    }

    unsigned m_anyOf = 0;
    bool m_holdsMoney = false;
};

std::optional<QString> labelOf(const LabelTable &table, const QString &code);

const LabelTable &roleLabels();
const LabelTable &roleDescriptions();
QString roleLabel(Role role);

const LabelTable &paymentMethodLabels();
const LabelTable &moneyLocationLabels();
const LabelTable &expenseCategoryLabels();
const LabelTable &activityAreaLabels();

// The payment method's label, or the humanised code for a method the table does not know.
QString methodLabel(const QString &methodCode);
// "gold_bought" reads "Gold purchased"; every other action is its humanised code.
QString activityActionLabel(const QString &actionCode);

// A kind of company money movement with the money locations it takes from and gives to; none means
// money from or to outside the company.
struct MovementKind
{
    QString code;
    std::optional<QString> from;
    std::optional<QString> to;

    friend bool operator==(const MovementKind &, const MovementKind &) = default;
};

const QList<MovementKind> &movementKinds();
std::optional<MovementKind> movementKind(const QString &code);

struct StatusLabel
{
    QString code;
    QString label;
    Tone tone;

    friend bool operator==(const StatusLabel &, const StatusLabel &) = default;
};

const QList<StatusLabel> &statusLabels();
// A code the table does not know shows as itself in the neutral tone.
StatusLabel statusLabel(const QString &code);

} // namespace tamrik
