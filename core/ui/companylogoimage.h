#pragma once

#include "core/types.h"

#include <QImage>

namespace tamrik {

// The image of a logo's data URL; null when it does not decode.
QImage logoImageOf(const CompanyLogo &logo);

} // namespace tamrik
