#pragma once

#include <QObject>

namespace tamrik {

// The zoom of the client's windows (Theme::kMinZoom to kMaxZoom). It keeps the application style
// sheet built at the zoom and sizes every widget as it is first polished; a zoom change restyles
// the open windows at once, without building their screens again.
class Appearance final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Appearance)

public:
    explicit Appearance(QObject *parent = nullptr);
    ~Appearance() override;

    double zoom() const { return m_zoom; }
    // Clamped to the theme's range.
    void setZoom(double zoom);

Q_SIGNALS:
    void zoomChanged(double zoom);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restyle();

    double m_zoom = 1.0;
};

} // namespace tamrik
