#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>

#include "core/router/router.h"

namespace tamrik {

class ReadCache;

// Tells once when the first screen is ready to be seen: a sign-in screen as soon as it shows, the
// frame once its screen has shown and no read has been in flight for kQuiet.
class ScreensSettle final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScreensSettle)

public:
    static constexpr std::chrono::milliseconds kQuiet{300};

    ScreensSettle(Router &router, ReadCache &cache, QObject *parent = nullptr);

    bool isSettled() const { return m_settled; }

Q_SIGNALS:
    void settled();

private:
    void pageShown(Router::View view);
    void readsChanged(int count);
    void settle();

    ReadCache &m_cache;
    QTimer m_quiet;
    bool m_inFrame = false;
    bool m_settled = false;
};

} // namespace tamrik
