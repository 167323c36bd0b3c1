#include "core/ui/appearance.h"

#include "core/ui/sizes.h"
#include "core/ui/theme.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace tamrik {

namespace {

// A client without widgets (a test of its network side) has nothing to style.
QApplication *widgetApplication()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance());
}

} // namespace

Appearance::Appearance(QObject *parent)
    : QObject(parent)
{
    if (QApplication *app = widgetApplication())
        app->installEventFilter(this);
    restyle();
}

Appearance::~Appearance()
{
    if (QApplication *app = widgetApplication())
        app->removeEventFilter(this);
}

void Appearance::setZoom(double zoom)
{
    zoom = std::clamp(zoom, Theme::kMinZoom, Theme::kMaxZoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    restyle();
    Q_EMIT zoomChanged(zoom);
}

bool Appearance::eventFilter(QObject *watched, QEvent *event)
{
    // A widget is polished once, before it first shows: the moment to size it for the zoom.
    if (event->type() == QEvent::Polish && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        sizes::setWindowZoom(widget->window(), m_zoom);
        sizes::applySizes(widget, m_zoom);
    }
    return QObject::eventFilter(watched, event);
}

void Appearance::restyle()
{
    QApplication *app = widgetApplication();
    if (!app)
        return;
    // Windows first: widgets restyled by the new sheet read their window's zoom.
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        sizes::setWindowZoom(window, m_zoom);
    app->setStyleSheet(Theme::styleSheet(m_zoom));
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        sizes::applySizes(widget, m_zoom);
        // Painted widgets and size hints read the zoom again.
        widget->updateGeometry();
        widget->update();
    }
}

} // namespace tamrik

#include "moc_appearance.cpp"
