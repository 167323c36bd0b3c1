#pragma once

#include "core/lists/tablecells.h"
#include "core/ui/badge.h"

namespace tamrik {

// A Badge with the label and tone of a record status; an unknown code shows itself, neutral.
class StatusBadge final : public Badge
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatusBadge)

public:
    explicit StatusBadge(const QString &status = {}, QWidget *parent = nullptr);

    void setStatus(const QString &status);

    // The same badge for a DataTable cell.
    static CellBadge cell(const QString &status);
};

} // namespace tamrik
