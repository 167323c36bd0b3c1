#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QWidget>

#include <optional>

#include "core/frame/frame.h"
#include "core/router/router.h"

class QStackedLayout;

namespace tamrik {

struct AppContext;

// The main window's content: the router's page on show, over the whole window while loading and
// for the sign-in screens, inside the frame for everything else. Built with the router alone it
// has no frame and shows every page over the whole window.
class AppView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AppView)

public:
    explicit AppView(Router &router, QWidget *parent = nullptr);
    // Applies the stored zoom once, as the client starts.
    AppView(AppContext &context, FrameHost host, QWidget *parent = nullptr);

    // The frame while a signed-in screen shows, else null.
    Frame *frame() const { return m_frame; }

private:
    void hostPagesOf(Router &router);
    QWidget *pageHost(Router::View view);
    void showPage(QWidget *page, Router::View view);
    void showInFrame(QWidget *page);
    void showWhole(QWidget *widget);
    void closeFrame();

    AppContext *m_context = nullptr;
    FrameHost m_host;
    QStackedLayout *m_stack = nullptr;
    QPointer<QWidget> m_page;
    QPointer<Frame> m_frame;
    QPointer<QWidget> m_frameError;
    // Who the frame was built for; another user gets a new frame.
    std::optional<QJsonObject> m_frameUser;
};

} // namespace tamrik
