#include "core/frame/appview.h"

#include <QStackedLayout>

namespace tamrik {

AppView::AppView(Router &router, QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("appView"));
    connect(&router, &Router::pageChanged, this, [this](QWidget *page, Router::View) {
        showPage(page);
    });
    if (router.page() != nullptr)
        showPage(router.page());
}

void AppView::showPage(QWidget *page)
{
    if (m_page == page)
        return;
    if (m_page)
        m_stack->removeWidget(m_page);
    m_page = page;
    if (page != nullptr) {
        m_stack->addWidget(page);
        m_stack->setCurrentWidget(page);
    }
}

} // namespace tamrik
