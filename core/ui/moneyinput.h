#pragma once

#include "core/formats.h"
#include "core/ui/unitinput.h"

#include <optional>

namespace tamrik {

// Amounts in cedis, typed as "1,234.56".
class MoneyInput final : public UnitInput
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MoneyInput)

public:
    explicit MoneyInput(QWidget *parent = nullptr);

    // The typed amount in pesewas, or none.
    std::optional<qint64> pesewas() const { return parseMoney(text()); }
};

} // namespace tamrik
