#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

#include "core/recordpage.h"

// The records several areas read from the company server: the company settings, its logo, the
// customer choices and the customers with an open account. Money is integer pesewas; a field the
// answer leaves out or sends as null reads as empty (none, 0 or an empty text).
namespace tamrik {

// GET /settings.
struct Settings
{
    QString businessName;
    std::optional<qint64> goldBoardPricePesewas; // none or 0: no price set
    QString goldBoardPriceSource;                // "goldbod", "manual" or another source
    QString goldBoardPriceAt;                    // the session of a published price, if any
    int idleLockMinutes = 0;                     // 0 turns the idle sign-out off
    QString weightUnit;                          // "g" or "oz"
    QString logoUpdatedAt;                       // set while a logo is stored

    static Settings fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const Settings &, const Settings &) = default;
};

// GET /settings/logo, and the body of PUT /settings/logo.
struct CompanyLogo
{
    QString dataUrl; // "data:image/…", at most 250000 characters

    static CompanyLogo fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const CompanyLogo &, const CompanyLogo &) = default;
};

// One element of GET /parties/options: a customer to choose.
struct PartyOption
{
    qint64 id = 0;
    QString name;
    QString phone;

    static PartyOption fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const PartyOption &, const PartyOption &) = default;
};

// A customer of GET /parties?withBalanceOnly=true. Above 0 the business owes the customer (a
// creditor), below 0 the customer owes the business (a debtor).
struct UnsettledParty
{
    qint64 id = 0;
    QString code;
    QString name;
    QString phone;
    qint64 balancePesewas = 0;
    qint64 goldValuePesewas = 0; // value of all gold supplied
    qint64 paidPesewas = 0;      // paid to the customer, net of anything settled back
    QString createdAt;

    static UnsettledParty fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const UnsettledParty &, const UnsettledParty &) = default;
};

using UnsettledPage = RecordPage<UnsettledParty>;

} // namespace tamrik
