#pragma once

#include <QWidget>

namespace tamrik {

// The cash trend's legend: a short line in the series colour and the word "Inflows".
class TrendLegend final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TrendLegend)

public:
    explicit TrendLegend(QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tamrik
