#pragma once

#include <QObject>

#include "core/shell/keyboarddispatcher.h"

class QKeyEvent;
class QWidget;

namespace tamrik {

struct AppContext;

// The window's keyboard: installed as an event filter on the application, it hands each key press
// to the dispatcher once, at its first receiver, and carries out what it decides. Navigation, the
// shortcuts dialog and zoom are done here; the rest belongs to frame parts that listen to the
// signals.
class KeyboardShortcuts final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(KeyboardShortcuts)

public:
    explicit KeyboardShortcuts(AppContext &context,
                               MonotonicClock clock = steadyClock(),
                               QObject *parent = nullptr);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // Text fields, text areas, choice lists and editable text keep plain letters for typing.
    static bool takesTyping(const QWidget *widget);

Q_SIGNALS:
    void refreshRequested();
    void printRequested();
    void fullScreenRequested();
    void searchFocusRequested();
    void sidebarToggleRequested();
    void menuRequested(QChar menu);

private:
    bool handle(const QKeyEvent &event);

    AppContext &m_context;
    KeyboardDispatcher m_dispatcher;
};

} // namespace tamrik
