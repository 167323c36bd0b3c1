#pragma once

#include <QImage>
#include <QWidget>

namespace tamrik {

// How a receipt heading shows the company logo, on white: the logo (or the product mark on its
// dark tile) beside the business name and "Receipt for gold purchased", a grey bar standing for
// the receipt's body, and at the foot the product mark with "Powered by TAMRIK".
class LogoPreview final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LogoPreview)

public:
    explicit LogoPreview(const QString &businessName, QWidget *parent = nullptr);

    // A null image shows the product mark.
    void setLogo(const QImage &logo);
    const QImage &logo() const { return m_logo; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_businessName;
    QImage m_logo;
};

} // namespace tamrik
