#pragma once

#include <QString>

#include "core/roles.h"

namespace tamrik {

// The account button's initials: the first character of each of the first two words, in capitals.
QString initialsOf(const QString &fullName);
// The status bar's user: the full name, then " · " and the role's label unless the name is that
// label.
QString statusBarUserText(const QString &fullName, Role role);

} // namespace tamrik
