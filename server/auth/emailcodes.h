#pragma once

#include <QString>

#include <optional>

namespace tamrik::server {

class Clock;
class Database;
struct UserRecord;

// One-time secrets sent by e-mail (confirmation links, password codes), stored as digests.
namespace EmailCodes {

inline const QString kVerify = QStringLiteral("verify");
inline const QString kReset = QStringLiteral("reset");

void issue(Database &db,
           const Clock &clock,
           const UserRecord &user,
           const QString &purpose,
           const QString &secret,
           qint64 lifetimeMs);
// Uses up a live secret of the purpose (for that user, when given); gives its user's id.
std::optional<qint64> consume(Database &db,
                              const Clock &clock,
                              const QString &purpose,
                              const QString &secret,
                              std::optional<qint64> userId = std::nullopt);

} // namespace EmailCodes

} // namespace tamrik::server
