#pragma once

#include "core/fielderrors.h"

#include <QString>
#include <QStringView>

// The rules of a customer's details: the dialog shows their messages under its fields and the
// server applies them again to what it receives.
namespace tamrik {

// The customer's fields as typed, keyed in FieldErrors by these member names.
struct CustomerDraft
{
    QString name;
    QString phone;
    QString email;
    QString location;
    QString idNumber;
    QString notes;

    friend bool operator==(const CustomerDraft &, const CustomerDraft &) = default;
};

// Every rule of a customer's details; the values are trimmed first.
FieldErrors validate(const CustomerDraft &draft);

inline constexpr QStringView kEnterName = u"Enter a name";
inline constexpr QStringView kEnterPhone = u"Enter a phone number";
inline constexpr QStringView kInvalidPhone = u"Enter a valid phone number";
inline constexpr QStringView kInvalidEmail = u"Enter a valid email";

} // namespace tamrik
