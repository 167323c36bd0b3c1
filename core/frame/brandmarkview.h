#pragma once

#include <QWidget>

namespace tamrik {

// The brand mark drawn at a given design width, keeping its proportions.
class BrandMarkView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BrandMarkView)

public:
    explicit BrandMarkView(double designWidth, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace tamrik
