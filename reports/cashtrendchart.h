#pragma once

#include "reports/types.h"

#include <QList>
#include <QRect>
#include <QWidget>

#include <optional>

namespace tamrik {

// The daily cash received drawn as one smooth line ("Inflows"), left to right in list order, with
// horizontal grid lines and their GH₵ labels in a column at the left, the short dates under the
// line where they fit, and the day under the pointer in a tooltip. As wide as it is given and
// 224 px tall.
class CashTrendChart final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CashTrendChart)

public:
    explicit CashTrendChart(QWidget *parent = nullptr);

    void setPoints(const QList<TrendPoint> &points);
    const QList<TrendPoint> &points() const { return m_points; }

    // A label as drawn at the current size.
    struct Label
    {
        QString text;
        QRect rect;
    };
    QList<Label> valueLabels() const;
    QList<Label> dateLabels() const;
    // Where the point of a day sits, and the tooltip text of the day nearest to a position.
    QPointF pointPosition(qsizetype index) const;
    std::optional<QString> toolTipAt(QPoint position) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF plotArea() const;
    QList<QPointF> pointPositions() const;
    std::optional<qsizetype> nearestPoint(QPoint position) const;

    QList<TrendPoint> m_points;
};

} // namespace tamrik
