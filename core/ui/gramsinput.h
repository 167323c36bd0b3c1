#pragma once

#include "core/formats.h"
#include "core/ui/unitinput.h"

#include <optional>

namespace tamrik {

// Weights in grams, typed to 0.01 g.
class GramsInput final : public UnitInput
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GramsInput)

public:
    explicit GramsInput(QWidget *parent = nullptr);

    // The typed weight in milligrams, or none.
    std::optional<qint64> milligrams() const { return parseGrams(text()); }
};

} // namespace tamrik
