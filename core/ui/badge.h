#pragma once

#include "core/ui/theme.h"

#include <QWidget>

namespace tamrik {

// A small rounded label in a tone's colours; it never wraps.
class Badge : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Badge)

public:
    explicit Badge(Tone tone = Tone::Neutral, const QString &text = {}, QWidget *parent = nullptr);

    Tone tone() const { return m_tone; }
    QString text() const { return m_text; }
    void setTone(Tone tone);
    void setText(const QString &text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Paints a badge into rect; used by table cells too.
    static void
    paint(QPainter &painter, const QRect &rect, Tone tone, const QString &text, double zoom);
    static QSize sizeFor(const QString &text, double zoom);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Tone m_tone;
    QString m_text;
};

} // namespace tamrik
