#pragma once

#include "core/saving/read.h"
#include "core/types.h"

#include <QFrame>

class QFileDialog;
class QPushButton;

namespace tamrik {

class LogoEditor;
class LogoPreview;
struct AppContext;

// The "Company logo" section: the preview with the stored logo, "Upload logo" or "Change logo"
// opening the file chooser, " Remove logo" while one is stored, and the note on formats.
class LogoPanel final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LogoPanel)

public:
    LogoPanel(AppContext &context,
              const Settings &settings,
              LogoEditor &editor,
              QWidget *parent = nullptr);

    LogoPreview *preview() const { return m_preview; }
    QPushButton *chooseButton() const { return m_choose; }
    QPushButton *removeButton() const { return m_remove; }

private:
    void choose();
    void refresh();

    LogoEditor &m_editor;
    bool m_hasLogo;
    Read<CompanyLogo> m_logo;
    LogoPreview *m_preview;
    QPushButton *m_choose;
    QPushButton *m_remove;
};

} // namespace tamrik
