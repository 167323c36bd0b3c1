#pragma once

#include <QStringView>

namespace tamrik {

// What a save button says while its save is under way.
inline constexpr QStringView kSavingLabel = u"Saving\u2026";

} // namespace tamrik
