#pragma once

#include <QLabel>

namespace tamrik {

// One line of text that fits the width it is given by leaving out its middle ("https://gold…
// .com.gh"); the whole text is then its tooltip. It asks for the room of the whole text but
// never holds a layout wider than it is.
class ElidedLabel final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ElidedLabel)

public:
    explicit ElidedLabel(QWidget *parent = nullptr);

    void setFullText(const QString &text);
    const QString &fullText() const { return m_fullText; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void elide();
    int widthAround(int textWidth) const;

    QString m_fullText;
};

} // namespace tamrik
