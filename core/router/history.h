#pragma once

#include <QList>

#include <optional>

#include "core/router/location.h"

namespace tamrik {

struct HistoryEntry
{
    Location location;
    // Where the user was going when the sign-in guard sent them here; sign-in returns there.
    std::optional<Location> returnTo;

    friend bool operator==(const HistoryEntry &, const HistoryEntry &) = default;
};

// The back-and-forward list of locations; there is always a current entry.
class History
{
public:
    explicit History(HistoryEntry first = {});

    const HistoryEntry &current() const { return m_entries.at(m_index); }
    const QList<HistoryEntry> &entries() const { return m_entries; }
    qsizetype index() const { return m_index; }

    // Drops every entry after the current one, then appends.
    void push(HistoryEntry entry);
    void replace(HistoryEntry entry);
    bool canGoBack() const { return m_index > 0; }
    bool canGoForward() const { return m_index + 1 < m_entries.size(); }
    // False, and nothing changes, at either end.
    bool back();
    bool forward();

private:
    QList<HistoryEntry> m_entries;
    qsizetype m_index = 0;
};

} // namespace tamrik
