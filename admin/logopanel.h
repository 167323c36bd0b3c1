#pragma once

#include "admin/types.h"

#include <QFrame>

class QFileDialog;
class QPushButton;

namespace tamrik {

class LogoEditor;
class LogoPreview;
class Query;
struct AppContext;

// The "Company logo" section: the preview with the stored logo, "Upload logo" or "Change logo"
// opening the file chooser, " Remove logo" while one is stored, and the note on formats.
class LogoPanel final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LogoPanel)

public:
    LogoPanel(AppContext &context,
              const CompanySettings &settings,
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
    Query *m_logo = nullptr;
    LogoPreview *m_preview;
    QPushButton *m_choose;
    QPushButton *m_remove;
};

} // namespace tamrik
