/*
 * Shows the router's current page in a stacked layout, either alone over the whole window or
 * inside a Frame built for the signed-in user. Both constructors hook into the router. pageChanged
 * drives showPage, and a page-host callback tells the router which widget should parent new pages.
 * The frame and the user it was built for are kept together. When the user changes, the frame is
 * retired and deleted later, and if building it fails, an error screen takes the whole window.
 */
#include "core/frame/appview.h"

#include <QStackedLayout>

#include "core/appcontext.h"
#include "core/auth/authprovider.h"
#include "core/frame/updateprompt.h"
#include "core/shell/shell.h"
#include "core/ui/appearance.h"
#include "core/ui/errorscreen.h"

namespace tamrik {

AppView::AppView(Router &router, QWidget *parent)
    : QWidget(parent)
    , m_stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("appView"));
    hostPagesOf(router);
    if (router.page() != nullptr)
        showPage(router.page(), router.view());
}

AppView::AppView(AppContext &context, FrameHost host, QWidget *parent)
    : QWidget(parent)
    , m_context(&context)
    , m_host(std::move(host))
    , m_stack(new QStackedLayout(this))
{
    setObjectName(QStringLiteral("appView"));
    context.appearance.setZoom(context.shell.zoom());
    if (m_host.updates != nullptr)
        new UpdatePrompt(*m_host.updates, *this);
    hostPagesOf(context.router);
    if (context.router.page() != nullptr)
        showPage(context.router.page(), context.router.view());
}

void AppView::hostPagesOf(Router &router)
{
    connect(&router, &Router::pageChanged, this, &AppView::showPage);
    // The callback holds a QPointer, so if the router outlives this view it gets null rather than
    // a dangling widget.
    router.setPageHost([view = QPointer<AppView>(this)](Router::View pageView) -> QWidget * {
        return view ? view->pageHost(pageView) : nullptr;
    });
}

QWidget *AppView::pageHost(Router::View view)
{
    // A frame about to be replaced for another user would take the new page down with it.
    if (view == Router::View::Frame && m_frame && m_context != nullptr
        && m_context->authProvider.user() == m_frameUser)
        return m_frame->pageHost();
    // Otherwise pages are parented to this view: whole-window pages, and frame pages before a
    // frame exists or after its user has changed.
    return this;
}

void AppView::showPage(QWidget *page, Router::View view)
{
    // The router-only constructor leaves no context, so there is no frame and frame pages also
    // show over the whole window.
    if (view == Router::View::Frame && m_context != nullptr)
        showInFrame(page);
    else
        showWhole(page);
}

void AppView::showWhole(QWidget *widget)
{
    closeFrame();
    if (m_page == widget && m_stack->currentWidget() == widget)
        return;
    if (m_page && m_page != widget && m_page->parent() == this)
        m_stack->removeWidget(m_page);
    m_page = widget;
    if (widget != nullptr) {
        m_stack->addWidget(widget);
        m_stack->setCurrentWidget(widget);
    }
}

void AppView::showInFrame(QWidget *page)
{
    const std::optional<QJsonObject> user = m_context->authProvider.user();
    // Another user, or none, gets a fresh frame rather than the old one.
    if (m_frame && user != m_frameUser)
        closeFrame();
    if (!m_frame) {
        try {
            m_frame = new Frame(*m_context, m_host, this);
        } catch (...) {
            // The frame itself failed: the error screen takes the whole window.
            auto *error = new ErrorScreen(std::current_exception(),
                                          ErrorScreen::Placement::WholeWindow,
                                          m_context->reporter,
                                          this);
            connect(error, &ErrorScreen::reloadRequested, this, [this] {
                if (m_context->reload)
                    m_context->reload();
            });
            // showWhole runs closeFrame, which deletes the stored error screen, so the new one is
            // stored only after that call.
            showWhole(error);
            m_frameError = error;
            return;
        }
        m_frameUser = user;
        m_stack->addWidget(m_frame);
    }
    if (m_page && m_page->parent() == this)
        m_stack->removeWidget(m_page);
    m_page = page;
    m_frame->setPage(page);
    m_stack->setCurrentWidget(m_frame);
}

void AppView::closeFrame()
{
    if (m_frameError) {
        m_stack->removeWidget(m_frameError);
        m_frameError->deleteLater();
    }
    if (!m_frame)
        return;
    m_stack->removeWidget(m_frame);
    m_frame->hide();
    m_frame->retire();
    Frame *frame = m_frame;
    // m_frame is cleared at once, so pageHost and showInFrame stop using it, while the widget
    // itself goes only when control returns to the event loop.
    m_frame = nullptr;
    m_frameUser.reset();
    frame->deleteLater();
}

} // namespace tamrik

#include "moc_appview.cpp"
