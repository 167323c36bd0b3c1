#pragma once

#include <QWidget>

#include <functional>

#include "signin/googlehandoff.h"

class QPushButton;

namespace tamrik {

struct AppContext;

// The Google button of the sign-in and sign-up screens. Pressed, it runs a hand-off and shows a
// muted box with "Cancel" in its place until the hand-off ends; then the button comes back.
// A handed-over session leads to the user's landing screen, an error code to the sign-in screen
// with that code, a failure to the error notice; a cancelled attempt shows nothing.
class GoogleButton final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GoogleButton)

public:
    // The server's Google start address, or an empty text when none can be built (then nothing
    // happens).
    using StartAddress = std::function<QString()>;

    GoogleButton(AppContext &context,
                 HandoffHost host,
                 const QString &text,
                 StartAddress startAddress,
                 QWidget *parent = nullptr);

    bool isWaiting() const;

private:
    void begin();
    void end();
    void signedIn();

    AppContext &m_context;
    HandoffHost m_host;
    StartAddress m_startAddress;
    QPushButton *m_button = nullptr;
    QWidget *m_waiting = nullptr;
    GoogleHandoff *m_handoff = nullptr;
};

} // namespace tamrik
