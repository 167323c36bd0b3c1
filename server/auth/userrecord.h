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
// An account that is not archived, by its e-mail address or its sign-in name (any letter case).
std::optional<UserRecord> findUserByIdentifier(Database &db, const QString &identifier);
std::optional<UserRecord> findUserByEmail(Database &db, const QString &email);

// The company's people who are not archived, oldest first.
QList<UserRecord> companyUsers(Database &db, qint64 companyId);

// The user record of the answers: id, role, fullName, username, active, archived, email.
QJsonObject userJson(const UserRecord &user);

} // namespace tamrik::server
