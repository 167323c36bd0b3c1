#pragma once

#include <QFrame>
#include <QTimer>

#include "core/roles.h"
#include "core/router/location.h"

class QLineEdit;
class QMenu;
class QToolButton;

namespace tamrik {

class UpdateButton;
class UpdateController;

// The row above the screen: the transactions search, the quick actions, the update button and
// the account button with its menu.
class HeaderBar final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(HeaderBar)

public:
    struct User
    {
        QString fullName;
        QString username;
        Role role = Role::Viewer;
    };

    explicit HeaderBar(const User &user, QWidget *parent = nullptr);

    QLineEdit *searchField() const { return m_search; }
    QWidget *quickActions() const { return m_quickActions; }
    QToolButton *accountButton() const { return m_account; }
    QMenu *accountMenu() const { return m_accountMenu; }
    QToolButton *sidebarButton() const { return m_sidebarButton; }
    // Null until showUpdates.
    UpdateButton *updateButton() const { return m_update; }

    // Adds the update button before the account button, following the known update.
    void showUpdates(UpdateController &updates);

    void setQuickActionsVisible(bool visible);
    // The refresh icon turns while reads are in flight.
    void setRefreshing(bool refreshing);
    bool isRefreshing() const { return m_spin.isActive(); }
    // Shown while the sidebar is a panel over the content.
    void setSidebarButtonVisible(bool visible);

    // "/transactions?q=" and the trimmed text, or "/transactions" for none.
    static Location searchLocation(const QString &text);

Q_SIGNALS:
    void navigateRequested(const tamrik::Location &location);
    void refreshRequested();
    void printRequested();
    void changePasswordRequested();
    void shortcutsRequested();
    void signOutRequested();
    void sidebarToggleRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *actionButton(const QString &iconName, const QString &tip, QWidget *parent);
    void turnRefreshIcon();
    void applySizes();

    QLineEdit *m_search = nullptr;
    QWidget *m_quickActions = nullptr;
    QToolButton *m_refresh = nullptr;
    QToolButton *m_account = nullptr;
    QToolButton *m_sidebarButton = nullptr;
    UpdateButton *m_update = nullptr;
    QMenu *m_accountMenu = nullptr;
    QTimer m_spin;
    int m_angle = 0;
};

} // namespace tamrik
