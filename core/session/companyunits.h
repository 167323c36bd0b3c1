#pragma once

#include <QString>

#include <optional>

#include "core/formats.h"

namespace tamrik {

// The units the signed-in company shows its figures in, as its settings last said; grams until
// the settings have been read. Pages and models format weights through it.
class CompanyUnits final
{
    Q_DISABLE_COPY_MOVE(CompanyUnits)

public:
    CompanyUnits() = default;

    WeightUnit weightUnit() const { return m_weightUnit; }
    // From the settings' "weightUnit" code ("g" or "oz"); any other code keeps the current unit.
    void setWeightUnitCode(const QString &code);

    QString formatWeight(std::optional<qint64> milligrams) const
    {
        return tamrik::formatWeight(milligrams, m_weightUnit);
    }

private:
    WeightUnit m_weightUnit = WeightUnit::Grams;
};

} // namespace tamrik
