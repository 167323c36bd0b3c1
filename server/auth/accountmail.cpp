/*
 * Builds the three account e-mails (confirmation link, password code and administrator reset
 * notice) as MailMessage values of recipient, subject and body. Nothing here sends them, and the
 * lifetimes quoted in the bodies are fixed wording rather than values passed in.
 */
#include "server/auth/accountmail.h"

namespace tamrik::server {

MailMessage confirmationMail(const QString &to,
                             const QString &fullName,
                             const QString &companyName,
                             const QString &link)
{
    // The multi-argument arg() fills %1 to %3 in a single pass, so a percent sign inside a
    // person's or company's name is not replaced again by a later argument.
    return MailMessage{
        to,
        QStringLiteral("Confirm your email for TAMRIK"),
        QStringLiteral("Hello %1,\n\n"
                       "Open this link to confirm your email address and finish setting up %2 "
                       "on TAMRIK:\n\n%3\n\n"
                       "The link works for 10 minutes. If you did not ask for this, you can "
                       "ignore this email.\n")
            .arg(fullName, companyName, link)};
}

MailMessage passwordCodeMail(const QString &to, const QString &fullName, const QString &code)
{
    return MailMessage{to,
                       QStringLiteral("Your TAMRIK password code"),
                       QStringLiteral("Hello %1,\n\n"
                                      "Your code for setting a new password is:\n\n%2\n\n"
                                      "It is good for 15 minutes. If you did not ask for it, "
                                      "you can ignore this email; your password stays as it is.\n")
                           .arg(fullName, code)};
}

MailMessage
passwordResetNoticeMail(const QString &to, const QString &fullName, const QString &username)
{
    // Names only the person and their sign-in name; the new password is never part of this mail.
    return MailMessage{to,
                       QStringLiteral("Your TAMRIK password was reset"),
                       QStringLiteral("Hello %1,\n\n"
                                      "An administrator of your company has set a new password "
                                      "for your account (sign-in name %2) and you have been "
                                      "signed out everywhere. Ask them for the new password.\n")
                           .arg(fullName, username)};
}

} // namespace tamrik::server
