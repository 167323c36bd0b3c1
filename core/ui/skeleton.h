#pragma once

#include <QWidget>

namespace tamrik {

// A soft grey block that stands in for content still loading.
class Skeleton final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Skeleton)

public:
    // height in design pixels.
    explicit Skeleton(int designHeight, QWidget *parent = nullptr);

    static void paint(QPainter &painter, const QRectF &rect, double zoom);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tamrik
