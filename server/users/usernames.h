#pragma once

#include <QString>

namespace tamrik::server {

class Database;

// The sign-in name stem of a person: their first name in lower-case ASCII letters and digits
// (accents dropped), or "user" when nothing is left.
QString usernameStem(const QString &fullName);
// The stem, or the stem followed by 2, 3, … when taken by any account of any company.
QString freeUsername(Database &db, const QString &fullName);

} // namespace tamrik::server
