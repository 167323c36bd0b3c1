/*
 * Declares the sign-up page. The constructor builds both steps, and the private methods switch
 * steps, validate and send. m_companyFields and m_emailFields keep each step's FormFields under
 * the field keys that the rules and the server use. The raw widget pointers are filled in while
 * the steps are built, so they are non-null once construction is over. m_register is parented to
 * the page, and its pending state is what send() checks to refuse a second submit.
 */
#pragma once

#include "core/auth/signupform.h"
#include "core/router/page.h"
#include "core/saving/mutation.h"
#include "core/ui/formfields.h"
#include "signin/googlehandoff.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tamrik {

class PasswordChecklist;
class PasswordInput;
class SignInLayout;

// /signup: creating a company with its first administrator, in two steps ("company": the names,
// with Google as the quick way; "email": address and password), then the check-your-email view.
class SignUpPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SignUpPage)

public:
    SignUpPage(AppContext &context,
               RouteMatch match,
               HandoffHost handoffHost,
               QWidget *parent = nullptr);

private:
    SignUpDraft draft() const;
    QWidget *makeCompanyStep(QWidget *card, HandoffHost handoffHost);
    QWidget *makeEmailStep(QWidget *card);
    QString googleStartAddress();
    void continueWithEmail();
    void showCompanyStep();
    void changed();
    void send();
    void failed(const std::exception_ptr &error);
    void showCheckEmail(const QString &email, const QString &recoveryCode);

    SignInLayout *m_layout = nullptr;
    QWidget *m_companyStep = nullptr;
    QWidget *m_emailStep = nullptr;
    QWidget *m_below = nullptr;
    QLineEdit *m_companyName = nullptr;
    QLineEdit *m_fullName = nullptr;
    QLabel *m_companySummary = nullptr;
    QLabel *m_nameSummary = nullptr;
    QLineEdit *m_email = nullptr;
    QLineEdit *m_confirmEmail = nullptr;
    PasswordInput *m_password = nullptr;
    PasswordChecklist *m_checklist = nullptr;
    PasswordInput *m_confirmPassword = nullptr;
    QLabel *m_error = nullptr;
    QPushButton *m_create = nullptr;
    // Created in makeEmailStep with the page as parent. Its success opens the check-your-email
    // view and its failure calls failed().
    Mutation<RegisterRequest, RegisterAnswer> *m_register = nullptr;
    // The company step's fields: "companyName" and "fullName".
    FormFields m_companyFields;
    FormFields m_emailFields;
};

} // namespace tamrik
