/*
 * Keeps a list of entries and an index to the current one; push cuts off everything after the
 * index before appending, while back and forward only move the index.
 */
#include "core/router/history.h"

namespace tamrik {

History::History(HistoryEntry first)
    : m_entries{std::move(first)}
{}

void History::push(HistoryEntry entry)
{
    // With four entries and index 1, resize(2) drops the last two, so the new entry lands at index
    // 2 and forward is lost.
    m_entries.resize(m_index + 1);
    m_entries.append(std::move(entry));
    ++m_index;
}

void History::replace(HistoryEntry entry)
{
    m_entries[m_index] = std::move(entry);
}

bool History::back()
{
    if (!canGoBack())
        return false;
    --m_index;
    return true;
}

bool History::forward()
{
    if (!canGoForward())
        return false;
    ++m_index;
    return true;
}

} // namespace tamrik
