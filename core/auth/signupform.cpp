/*
 * Checks the two sign-up steps and builds the register request. Each name, email and password rule
 * adds at most one message, stored under its field's name. validate() starts from the company
 * step's errors and then adds the email step's checks.
 */
#include "core/auth/signupform.h"

#include <QRegularExpression>

namespace tamrik {

namespace {

constexpr qsizetype kMinNameLength = 2;
constexpr qsizetype kMaxNameLength = 120;
constexpr qsizetype kMinPasswordLength = 10;
constexpr qsizetype kMaxPasswordLength = 200;

// Counts the trimmed length, so "  A  " counts as 1 and gets tooShort, while 121 characters get
// the at-most message.
std::optional<QString> nameError(const QString &name, const QString &tooShort)
{
    const qsizetype length = name.trimmed().size();
    if (length < kMinNameLength)
        return tooShort;
    if (length > kMaxNameLength)
        return QStringLiteral("Use at most %1 characters").arg(kMaxNameLength);
    return std::nullopt;
}

void insertError(FieldErrors &errors, const QString &field, const std::optional<QString> &error)
{
    if (error)
        errors.insert(field, *error);
}

} // namespace

bool isValidEmail(const QString &email)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QStringLiteral("[A-Za-z0-9_'+-]+(?:\\.[A-Za-z0-9_'+-]+)*(?<!')@"
                       "(?:[A-Za-z0-9][A-Za-z0-9-]*\\.)+[A-Za-z]{2,}")));
    return pattern.match(email).hasMatch();
}

std::optional<QString> companyNameError(const QString &companyName)
{
    return nameError(companyName, QStringLiteral("Enter the company name"));
}

FieldErrors validateCompanyStep(const SignUpDraft &draft)
{
    FieldErrors errors;
    insertError(errors, QStringLiteral("companyName"), companyNameError(draft.companyName));
    insertError(errors,
                QStringLiteral("fullName"),
                nameError(draft.fullName, QStringLiteral("Enter your name")));
    return errors;
}

FieldErrors validate(const SignUpDraft &draft)
{
    FieldErrors errors = validateCompanyStep(draft);
    if (!isValidEmail(draft.email))
        errors.insert(QStringLiteral("email"), QStringLiteral("Enter a valid email address"));

    if (draft.confirmEmail.isEmpty())
        errors.insert(QStringLiteral("confirmEmail"), QStringLiteral("Type the address again"));
    else if (draft.confirmEmail.trimmed().compare(draft.email.trimmed(), Qt::CaseInsensitive) != 0)
        errors.insert(QStringLiteral("confirmEmail"),
                      QStringLiteral("The two addresses do not match"));

    // Lengths count the UTF-16 code units of the untrimmed password.
    if (draft.password.size() < kMinPasswordLength)
        errors.insert(QStringLiteral("password"),
                      QStringLiteral("Use at least %1 characters").arg(kMinPasswordLength));
    else if (draft.password.size() > kMaxPasswordLength)
        errors.insert(QStringLiteral("password"),
                      QStringLiteral("Use at most %1 characters").arg(kMaxPasswordLength));

    if (draft.confirmPassword.isEmpty())
        errors.insert(QStringLiteral("confirmPassword"), QStringLiteral("Type the password again"));
    else if (draft.confirmPassword != draft.password)
        errors.insert(QStringLiteral("confirmPassword"),
                      QStringLiteral("The two passwords do not match"));
    return errors;
}

QList<ChecklistItem> passwordChecklist(const QString &password)
{
    // Both items are guidance only: validate() rejects a short password but not surrounding
    // spaces.
    return {{QStringLiteral("At least 10 characters"), password.size() >= kMinPasswordLength},
            {QStringLiteral("No spaces at the start or end"), password == password.trimmed()}};
}

RegisterRequest registerRequest(const SignUpDraft &draft)
{
    // The address and password go out as typed, the same text that isValidEmail and the length
    // rules checked.
    return {draft.companyName.trimmed(), draft.fullName.trimmed(), draft.email, draft.password};
}

} // namespace tamrik
