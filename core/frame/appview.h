#pragma once

#include <QPointer>
#include <QWidget>

#include "core/router/router.h"

class QStackedLayout;

namespace tamrik {

// The main window's content: the router's page on show, over the whole window while loading and
// for the sign-in screens, inside the frame for everything else.
class AppView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppView)

public:
    explicit AppView(Router &router, QWidget *parent = nullptr);

private:
    void showPage(QWidget *page);

    QStackedLayout *m_stack = nullptr;
    QPointer<QWidget> m_page;
};

} // namespace tamrik
