#pragma once

#include "core/router/page.h"
#include "signin/googlehandoff.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tamrik {

class ElidedLabel;
class FormField;
class PasswordInput;
class ServerAddressDialog;

// /login: password sign-in, the notice for a sign-in error code, the way to have the
// confirmation e-mail sent again, and the company server it talks to, which the user may change.
class SignInPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignInPage)

public:
    SignInPage(AppContext &context,
               RouteMatch match,
               HandoffHost handoffHost,
               QWidget *parent = nullptr);

    // The notice for a code of the error parameter; empty for any other code.
    static QString noticeFor(const QString &code);

private:
    void showNotice();
    void send();
    void failed(const std::exception_ptr &error);
    void resend();
    void showServer();

    QLabel *m_notice = nullptr;
    FormField *m_identifierField = nullptr;
    FormField *m_passwordField = nullptr;
    QLineEdit *m_identifier = nullptr;
    PasswordInput *m_password = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_resend = nullptr;
    QLabel *m_resent = nullptr;
    QPushButton *m_signIn = nullptr;
    ElidedLabel *m_server = nullptr;
    ServerAddressDialog *m_serverDialog = nullptr;
};

} // namespace tamrik
