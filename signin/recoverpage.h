#pragma once

#include <functional>

#include "core/auth/types.h"
#include "core/router/page.h"
#include "core/saving/mutation.h"

class QLineEdit;

namespace tamrik {

class FormField;
class PasswordInput;
class SignInLayout;

// /recover: sets a new password with the company's recovery code, then shows the new code the
// server issued in its place.
class RecoverPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecoverPage)

public:
    RecoverPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

private:
    void setPassword();
    void showDone(const QString &newCode);

    SignInLayout *m_layout = nullptr;
    QWidget *m_form = nullptr;
    QWidget *m_below = nullptr;
    QLineEdit *m_identifier = nullptr;
    QLineEdit *m_code = nullptr;
    FormField *m_codeField = nullptr;
    PasswordInput *m_password = nullptr;
    Mutation<PasswordCodeRequest, RecoveryCodeAnswer> *m_reset = nullptr;
    std::function<void()> m_refresh;
};

} // namespace tamrik
