/*
 * Builds the frame's menus from frameMenus for the role and the single-key setting. Each MenuItem
 * becomes a QAction that emits the item again through triggered. Each action's data holds its
 * MenuAction, so refreshChecks can find the checkable toolbar, status bar and single-key entries
 * and match them to the shell. A change of the single-key setting rebuilds every menu; a view
 * change only refreshes the check marks.
 */
#include "core/frame/framemenubar.h"

#include <QEvent>

#include "core/frame/navigationicons.h"
#include "core/shell/shell.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"

namespace tamrik {

FrameMenuBar::FrameMenuBar(Role role, Shell &shell, bool updateChecks, QWidget *parent)
    : QMenuBar(parent)
    , m_role(role)
    , m_shell(shell)
    , m_updateChecks(updateChecks)
{
    setObjectName(QStringLiteral("frameMenuBar"));
    // The bar is drawn inside the frame rather than handed to the platform's global menu bar.
    setNativeMenuBar(false);
    sizes::setFixedHeight(this, Extent::IconHuge);
    rebuild();
    // Queued: the switch may have been flipped from one of the menus being replaced.
    connect(&shell, &Shell::singleKeysChanged, this, &FrameMenuBar::rebuild, Qt::QueuedConnection);
    connect(&shell, &Shell::viewChanged, this, &FrameMenuBar::refreshChecks);
}

void FrameMenuBar::changeEvent(QEvent *event)
{
    // The fixed height is applied again on a style change, since the size it resolves to can
    // differ under the new style.
    if (event->type() == QEvent::StyleChange)
        sizes::setFixedHeight(this, Extent::IconHuge);
    QMenuBar::changeEvent(event);
}

void FrameMenuBar::rebuild()
{
    clear();
    // deleteLater rather than delete, because rebuild may run while one of these menus is still
    // handling the action that flipped the switch.
    for (const auto &[mnemonic, menu] : std::as_const(m_menus))
        menu->deleteLater();
    m_menus.clear();
    for (const FrameMenu &frameMenu : frameMenus(m_role, m_shell.singleKeys())) {
        QMenu *menu = addMenu(u'&' + frameMenu.title);
        menu->setObjectName(QStringLiteral("menu") + frameMenu.title);
        const bool goMenu = frameMenu.mnemonic == u'g';
        for (const MenuItem &item : frameMenu.items) {
            if (item.action == MenuAction::CheckForUpdates && !m_updateChecks)
                continue;
            if (item.separator) {
                menu->addSeparator();
                continue;
            }
            // The text after a tab shows at the menu's right edge as the key hint; the keys
            // themselves are the keyboard dispatcher's.
            QString text = item.text;
            // A literal ampersand is doubled so Qt shows it instead of taking it as a mnemonic:
            // "Buy & sell" becomes "Buy && sell".
            text.replace(u'&', QStringLiteral("&&"));
            if (!item.hint.isEmpty())
                text += u'\t' + item.hint;
            QAction *action = menu->addAction(text);
            action->setData(static_cast<int>(item.action));
            // Only the Go menu, whose mnemonic is g, carries icons, each chosen by its target's
            // path.
            if (goMenu)
                action->setIcon(frameIcon(navigationIconName(item.target.path())));
            if (item.checkable)
                action->setCheckable(true);
            connect(action, &QAction::triggered, this, [this, item] { Q_EMIT triggered(item); });
        }
        m_menus.append({frameMenu.mnemonic, menu});
    }
    refreshChecks();
}

void FrameMenuBar::refreshChecks()
{
    for (const auto &[mnemonic, menu] : std::as_const(m_menus)) {
        for (QAction *action : menu->actions()) {
            if (!action->isCheckable())
                continue;
            switch (static_cast<MenuAction>(action->data().toInt())) {
            case MenuAction::ToggleToolbar:
                action->setChecked(m_shell.view().toolbar);
                break;
            case MenuAction::ToggleStatusBar:
                action->setChecked(m_shell.view().statusBar);
                break;
            case MenuAction::ToggleSingleKeys:
                action->setChecked(m_shell.singleKeys());
                break;
            default:
                break;
            }
        }
    }
}

QMenu *FrameMenuBar::menu(QChar mnemonic) const
{
    for (const auto &[letter, menu] : m_menus) {
        if (letter == mnemonic)
            return menu;
    }
    return nullptr;
}

void FrameMenuBar::openMenu(QChar mnemonic)
{
    if (QMenu *target = menu(mnemonic))
        setActiveAction(target->menuAction());
}

} // namespace tamrik

#include "moc_framemenubar.cpp"
