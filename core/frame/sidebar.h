#pragma once

#include <QFrame>
#include <QHash>
#include <QList>

#include <optional>

#include "core/frame/framereads.h"
#include "core/roles.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace tamrik {

class Badge;

// The frame's left column: the brand, the company's name, the role's navigation grouped and
// highlighted by the current path, the creditor and debtor counts, and the collapse button.
class Sidebar final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Sidebar)

public:
    static constexpr int kExpandedWidth = 224;
    static constexpr int kCollapsedWidth = 64;

    explicit Sidebar(Role role, QWidget *parent = nullptr);

    bool isExpanded() const { return m_expanded; }
    void setExpanded(bool expanded);
    // The entry whose path is the path, or a start of it followed by "/", is highlighted.
    void setCurrentPath(const QString &path);
    // None shows "…".
    void setBusinessName(const std::optional<QString> &name);
    // None hides both badges; a count of 0 hides its badge.
    void setUnsettledCounts(const std::optional<UnsettledCounts> &counts);

    // The entry of a path, for tests and the highlight; null when the role has none.
    QPushButton *entry(const QString &path) const { return m_entries.value(path); }
    QList<QString> entryPaths() const { return m_paths; }
    // The path of the highlighted entry, empty when none.
    QString highlightedPath() const;
    Badge *countBadge(const QString &path) const { return m_badges.value(path); }

Q_SIGNALS:
    void navigateRequested(const QString &path);
    void toggleRequested();

private:
    void buildNavigation(Role role, QVBoxLayout *layout);
    void applySizes();
    void refreshBadges();

    bool m_expanded = true;
    QWidget *m_brandText = nullptr;
    QWidget *m_workspace = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_workspaceName = nullptr;
    QList<QLabel *> m_groupLabels;
    QList<QString> m_paths;
    QHash<QString, QPushButton *> m_entries;
    QHash<QString, QString> m_labels;
    QHash<QString, Badge *> m_badges;
    std::optional<UnsettledCounts> m_counts;
    QPushButton *m_toggle = nullptr;
    QString m_highlighted;
};

} // namespace tamrik
