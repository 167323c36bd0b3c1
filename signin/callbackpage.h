#pragma once

#include "core/router/page.h"

class QLabel;
class QWidget;

namespace tamrik {

// /auth/callback: takes the two tokens of its address as the session, asks who they belong to
// and goes to that user's landing screen; anything missing or refused shows the failure view.
class CallbackPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CallbackPage)

public:
    CallbackPage(AppContext &context, RouteMatch match, QWidget *parent = nullptr);

private:
    void run();
    void showFailure();

    QLabel *m_working = nullptr;
    QWidget *m_failure = nullptr;
    bool m_ran = false;
};

} // namespace tamrik
