/*
 * Declares the builders for the confirmation, password-code and password-reset e-mails; each only
 * fills a MailMessage for its caller to send.
 */
#pragma once

#include "server/mail/mailsender.h"

namespace tamrik::server {

MailMessage confirmationMail(const QString &to,
                             const QString &fullName,
                             const QString &companyName,
                             const QString &link);
MailMessage passwordCodeMail(const QString &to, const QString &fullName, const QString &code);
MailMessage
passwordResetNoticeMail(const QString &to, const QString &fullName, const QString &username);

} // namespace tamrik::server
