/*
 * Declares the forgotten-password page, whose three views are built once in the constructor and
 * swapped by the show methods.
 */
#pragma once

#include <functional>

#include "core/auth/types.h"
#include "core/router/page.h"
#include "core/saving/mutation.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tamrik {

class FormField;
class PasswordInput;
class SignInLayout;

// /forgot-password: asks for a code by e-mail, then sets a new password with it; ends on the
// done view.
class ForgotPasswordPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ForgotPasswordPage)

public:
    ForgotPasswordPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

private:
    QWidget *makeRequestStep(QWidget *card);
    QWidget *makeResetStep(QWidget *card);
    QWidget *makeDoneView(QWidget *card);
    void requestCode();
    void showRequestStep();
    void showResetStep();
    void setPassword();
    void showDone();

    SignInLayout *m_layout = nullptr;
    QWidget *m_requestStep = nullptr;
    QWidget *m_resetStep = nullptr;
    QWidget *m_doneView = nullptr;
    // Both link lines under the card, hidden together on the done view.
    QWidget *m_below = nullptr;
    // Used by both steps: typed in the first, then read again for the reset.
    QLineEdit *m_identifier = nullptr;
    QLineEdit *m_code = nullptr;
    FormField *m_codeField = nullptr;
    PasswordInput *m_password = nullptr;
    Mutation<QString> *m_request = nullptr;
    Mutation<PasswordCodeRequest> *m_reset = nullptr;
    // Returned by bindSubmit and called after each edit of the fields its predicate reads.
    std::function<void()> m_refreshRequest;
    std::function<void()> m_refreshReset;
};

} // namespace tamrik
