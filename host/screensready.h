#pragma once

#include <QObject>

namespace tamrik {

// Raised once by the first screen that is ready to be seen (the sign-in screens, or the frame
// once it has settled); the hand-over waits for it. Raising it again has no effect.
class ScreensReady final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreensReady)

public:
    explicit ScreensReady(QObject *parent = nullptr);

    bool isRaised() const { return m_raised; }

public slots:
    void raise();

signals:
    void raised();

private:
    bool m_raised = false;
};

} // namespace tamrik
