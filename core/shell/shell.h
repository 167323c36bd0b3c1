#pragma once

#include <QObject>

#include "core/shell/localpreferences.h"

class QSettings;

namespace tamrik {

enum class FrameDialog { None, Shortcuts, ChangePassword, About };

// The frame-wide state every part of the frame reads: zoom, view flags, the single-key switch and
// the open frame dialog. Preferences are read once, here, and stored on every change; the frame
// applies them (the zoom through Theme).
class Shell final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Shell)

public:
    explicit Shell(QSettings &settings, QObject *parent = nullptr);

    double zoom() const { return m_zoom; }
    ViewFlags view() const { return m_view; }
    bool singleKeys() const { return m_singleKeys; }
    FrameDialog dialog() const { return m_dialog; }

    void openDialog(FrameDialog dialog);
    void closeDialog();

    void zoomIn();
    void zoomOut();
    void zoomToActualSize();

    void setToolbarVisible(bool visible);
    void setStatusBarVisible(bool visible);
    void setSingleKeys(bool on);

Q_SIGNALS:
    void zoomChanged(double zoom);
    void viewChanged();
    void singleKeysChanged(bool on);
    void dialogChanged(tamrik::FrameDialog dialog);

private:
    void setZoom(double zoom);
    void setView(const ViewFlags &view);

    LocalPreferences m_preferences;
    double m_zoom;
    ViewFlags m_view;
    bool m_singleKeys;
    FrameDialog m_dialog = FrameDialog::None;
};

} // namespace tamrik
