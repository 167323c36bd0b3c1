#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

class QSqlQuery;

namespace tamrik::server {

class Database;

// A row of users as the account code needs it.
struct UserRecord
{
    qint64 id = 0;
    qint64 companyId = 0;
    QString fullName;
    QString username;
    QString email;
    QString role;
    QString passwordHash;
    QString recoveryCodeHash;
    bool emailVerified = false;
    bool active = true;
    bool archived = false;
};

std::optional<UserRecord> findUser(Database &db, qint64 companyId, qint64 userId);
// Any account, archived ones too, by id alone.
std::optional<UserRecord> findUserById(Database &db, qint64 userId);
// An account that is not archived, by its e-mail address or its sign-in name (any letter case).
std::optional<UserRecord> findUserByIdentifier(Database &db, const QString &identifier);
std::optional<UserRecord> findUserByEmail(Database &db, const QString &email);

// The company's people who are not archived, oldest first.
QList<UserRecord> companyUsers(Database &db, qint64 companyId);

// Adds a person the administrator typed in; an address they type counts as confirmed. Gives
// the new id.
qint64 insertStaffUser(Database &db,
                       const UserRecord &user,
                       const QString &passwordHash,
                       qint64 createdAt);
void setUserRole(Database &db, const UserRecord &user, const QString &role);
void setUserActive(Database &db, const UserRecord &user, bool active);
void setUserPasswordHash(Database &db, const UserRecord &user, const QString &passwordHash);
void markEmailVerified(Database &db, const UserRecord &user);
// Sets the password and the next recovery code, but only while the code used is still the one
// stored.
void setRecoveredPassword(Database &db,
                          const UserRecord &user,
                          const QString &passwordHash,
                          const QString &usedCodeHash,
                          const QString &nextCodeHash);
// Keeps the person's name on their records but takes them off every list and sign-in.
void archiveUser(Database &db, const UserRecord &user);
// Removes a person who left nothing behind, with their sessions.
void deleteUser(Database &db, const UserRecord &user);
qint64 activeAdminCount(Database &db, qint64 companyId);
// Whether the person logged anything beyond signing in.
bool hasRecordedActivity(Database &db, const UserRecord &user);

// The user record of the answers: id, role, fullName, username, active, archived, email.
QJsonObject userJson(const UserRecord &user);

} // namespace tamrik::server
