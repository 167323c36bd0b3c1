/*
 * Keeps the frame's zoom, view flags, single-key switch and open dialog, reading the first three
 * from LocalPreferences once in the constructor. A setter returns early when the new value equals
 * the current one, so it neither stores nor emits. Otherwise it updates the member, stores the
 * preference and then emits, so a listener that reads back sees the new value. The open dialog is
 * never stored.
 */
#include "core/shell/shell.h"

#include "core/shell/zoom.h"

namespace tamrik {

// m_preferences is declared before the values it seeds, so it is built before zoom(), view() and
// singleKeys() are read from it.
Shell::Shell(QSettings &settings, QObject *parent)
    : QObject(parent)
    , m_preferences(settings)
    , m_zoom(m_preferences.zoom())
    , m_view(m_preferences.view())
    , m_singleKeys(m_preferences.singleKeys())
{}

void Shell::openDialog(FrameDialog dialog)
{
    if (dialog == m_dialog)
        return;
    m_dialog = dialog;
    Q_EMIT dialogChanged(dialog);
}

void Shell::closeDialog()
{
    openDialog(FrameDialog::None);
}

void Shell::zoomIn()
{
    // At the top level zoomedIn gives 1.5 again, so setZoom sees an equal value and nothing is
    // stored or emitted.
    setZoom(zoomedIn(m_zoom));
}

void Shell::zoomOut()
{
    setZoom(zoomedOut(m_zoom));
}

void Shell::zoomToActualSize()
{
    setZoom(kActualSize);
}

void Shell::setZoom(double zoom)
{
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    m_preferences.storeZoom(zoom);
    Q_EMIT zoomChanged(zoom);
}

void Shell::setToolbarVisible(bool visible)
{
    // Changing one flag on a copy lets setView compare the whole pair, so hiding a toolbar that is
    // already hidden does nothing.
    ViewFlags view = m_view;
    view.toolbar = visible;
    setView(view);
}

void Shell::setStatusBarVisible(bool visible)
{
    ViewFlags view = m_view;
    view.statusBar = visible;
    setView(view);
}

void Shell::setView(const ViewFlags &view)
{
    if (view == m_view)
        return;
    m_view = view;
    m_preferences.storeView(view);
    Q_EMIT viewChanged();
}

void Shell::setSingleKeys(bool on)
{
    if (on == m_singleKeys)
        return;
    m_singleKeys = on;
    m_preferences.storeSingleKeys(on);
    Q_EMIT singleKeysChanged(on);
}

} // namespace tamrik

#include "moc_shell.cpp"
