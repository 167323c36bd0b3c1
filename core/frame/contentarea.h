#pragma once

#include <QPointer>
#include <QScrollArea>
#include <QTimer>

#include <chrono>

#include "core/frame/overscroll.h"

class QVariantAnimation;
class QVBoxLayout;

namespace tamrik {

class FadeCover;

// The current screen, at most 1400 px wide and centred, scrolling under the header row. It goes
// back to the top and fades the screen in when the path changes, and gives a little at its edges
// when the wheel pushes past them.
class ContentArea final : public QScrollArea
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ContentArea)

public:
    static constexpr int kMaxWidth = 1400;
    static constexpr std::chrono::milliseconds kSettleDelay{90};
    static constexpr std::chrono::milliseconds kSpringBack{220};
    static constexpr std::chrono::milliseconds kFadeIn{160};

    explicit ContentArea(bool reducedMotion, QWidget *parent = nullptr);

    void setPage(QWidget *page);
    QWidget *page() const { return m_page; }
    // Where pages are built, so they need not move when shown.
    QWidget *pageHost() const { return m_column; }
    // Back to the top, and the screen fades in.
    void pathChanged();
    // 16 px of padding, 24 px on a window at least 768 zoomed px wide.
    void setWide(bool wide);
    double overscrollOffset() const { return m_overscroll.offset(); }
    // The area takes the room the frame leaves it, whatever the screen's own size; asking the
    // screen would lay it all out once more on every switch.
    QSize sizeHint() const override;

protected:
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void placeCanvas();
    void springBack();
    void applySizes();

    bool m_reducedMotion;
    bool m_wide = true;
    QWidget *m_canvas = nullptr;
    QWidget *m_column = nullptr;
    QVBoxLayout *m_columnLayout = nullptr;
    QPointer<QWidget> m_page;
    QPointer<FadeCover> m_fade;
    Overscroll m_overscroll;
    QTimer m_settle;
    QVariantAnimation *m_spring = nullptr;
};

} // namespace tamrik
