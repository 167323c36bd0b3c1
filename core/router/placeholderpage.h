#pragma once

#include "core/router/page.h"

namespace tamrik {

// Stands in for a screen that is not built yet, naming it so a person can tell where they are.
class PlaceholderPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PlaceholderPage)

public:
    PlaceholderPage(AppContext &context,
                    RouteMatch match,
                    const QString &screenName,
                    QWidget *parent = nullptr);

    const QString &screenName() const { return m_screenName; }

private:
    QString m_screenName;
};

} // namespace tamrik
