#pragma once

#include <QAbstractButton>

namespace tamrik {

// A link-styled button whose text wraps to the width it is given, for sentences that say where
// they lead. It is as tall as its wrapped text; only the text itself takes a click.
class LinkButton final : public QAbstractButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkButton)

public:
    explicit LinkButton(const QString &text, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &position) const override;

private:
    QRect textRect(int width) const;
};

} // namespace tamrik
