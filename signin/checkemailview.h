#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace tamrik {

struct AppContext;

// After a company was created: where the confirmation link went, the recovery code when the
// server issued one, and "Send it again" (which never reports a failure).
class CheckEmailView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CheckEmailView)

public:
    // printedView is what the recovery-code panel prints.
    CheckEmailView(AppContext &context,
                   const QString &email,
                   const QString &recoveryCode,
                   QWidget *printedView,
                   QWidget *parent = nullptr);

private:
    void resend();

    AppContext &m_context;
    QString m_email;
    QWidget *m_nothingYet = nullptr;
    QLabel *m_sentAgain = nullptr;
};

} // namespace tamrik
