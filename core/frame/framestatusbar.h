#pragma once

#include <QFrame>
#include <QTimer>

#include "core/roles.h"

class QLabel;

namespace tamrik {

class CompanyUnits;
class FrameReads;

// The line along the bottom: who is signed in, their money or the day's state and the gold in
// stock, the zoom when it is not 100 % and a clock redrawn every 15 seconds.
class FrameStatusBar final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrameStatusBar)

public:
    static constexpr std::chrono::seconds kClockInterval{15};

    FrameStatusBar(const QString &fullName,
                   Role role,
                   FrameReads &reads,
                   const CompanyUnits &units,
                   QWidget *parent = nullptr);

    void setZoom(double zoom);

    // The texts shown, left to right, for tests and people alike.
    QString userText() const;
    QString figuresText() const;
    QString zoomText() const;
    QString clockText() const;

private:
    void refreshFigures();
    void refreshClock();
    void setDot(QLabel *dot, const char *tone);
    void applySizes();

    Role m_role;
    FrameReads &m_reads;
    const CompanyUnits &m_units;
    QLabel *m_user = nullptr;
    QLabel *m_firstDot = nullptr;
    QLabel *m_first = nullptr;
    QLabel *m_stock = nullptr;
    QLabel *m_zoom = nullptr;
    QLabel *m_clock = nullptr;
    QTimer m_clockTimer;
};

} // namespace tamrik
