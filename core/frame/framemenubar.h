#pragma once

#include <QMenuBar>

#include "core/roles.h"
#include "core/shell/framemenus.h"

namespace tamrik {

class Shell;

// The five menus of the frame with their key hints and check marks, built again when the
// single-key switch changes (the plain-letter hints come and go with it).
class FrameMenuBar final : public QMenuBar
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FrameMenuBar)

public:
    // Entries whose host part is absent (the update check) are left out.
    FrameMenuBar(Role role, Shell &shell, bool updateChecks, QWidget *parent = nullptr);

    // Opens the menu of an Alt letter: f, v, g, t or h.
    void openMenu(QChar mnemonic);
    QMenu *menu(QChar mnemonic) const;

Q_SIGNALS:
    void triggered(const tamrik::MenuItem &item);

protected:
    void changeEvent(QEvent *event) override;

private:
    void rebuild();
    void refreshChecks();

    Role m_role;
    Shell &m_shell;
    bool m_updateChecks;
    QList<std::pair<QChar, QMenu *>> m_menus;
};

} // namespace tamrik
