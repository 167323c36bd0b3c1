/*
 * Turns the settings' weight unit code into the shown unit; unknown codes change nothing.
 */
#include "core/session/companyunits.h"

namespace tamrik {

void CompanyUnits::setWeightUnitCode(const QString &code)
{
    if (code == QStringLiteral("g"))
        m_weightUnit = WeightUnit::Grams;
    else if (code == QStringLiteral("oz"))
        m_weightUnit = WeightUnit::TroyOunces;
}

} // namespace tamrik
