#pragma once

#include <QList>
#include <QString>

#include <optional>

#include "core/auth/types.h"
#include "core/fielderrors.h"

namespace tamrik {

// Both steps of creating a company: "company" (the names) and "email" (address and password).
struct SignUpDraft
{
    QString companyName;
    QString fullName;
    QString email;
    QString confirmEmail;
    QString password;
    QString confirmPassword;
};

struct ChecklistItem
{
    QString text;
    bool met = false;

    friend bool operator==(const ChecklistItem &, const ChecklistItem &) = default;
};

// A well-formed address: dot-joined words of letters, digits and _ ' + - (not ending in an
// apostrophe), "@", labels each ending in a dot, then at least two letters; ASCII only.
bool isValidEmail(const QString &email);

// The company name's message, or none; the Google button checks this field alone.
std::optional<QString> companyNameError(const QString &companyName);
// Step "company": companyName and fullName.
FieldErrors validateCompanyStep(const SignUpDraft &draft);
// The whole form, as checked when "Create company" is pressed and on every change after that.
FieldErrors validate(const SignUpDraft &draft);

// Guidance under the password field; only the length is enforced by validate().
QList<ChecklistItem> passwordChecklist(const QString &password);

// What POST /auth/register sends: names trimmed, address and password as typed.
RegisterRequest registerRequest(const SignUpDraft &draft);

} // namespace tamrik
