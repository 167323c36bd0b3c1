#pragma once

#include <QWidget>

namespace tamrik {

// A rounded bar filled to a share of its width.
class ProgressLine final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProgressLine)

public:
    static constexpr int kHeight = 8;

    explicit ProgressLine(QWidget *parent = nullptr);

    // 0 to 100.
    void setFilledPercent(int percent);
    int filledPercent() const { return m_percent; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_percent = 0;
};

} // namespace tamrik
