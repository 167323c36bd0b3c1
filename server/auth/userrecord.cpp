/*
 * Reads and writes rows of the users table as UserRecord values. Each lookup selects the same
 * column list and turns the first row into a record, or nothing when no row matches. Each update
 * and delete names both the user id and the company id, so a record cannot change a row of another
 * company. The identifier and e-mail lookups skip archived accounts, while findUser and
 * findUserById return archived rows too.
 */
#include "server/auth/userrecord.h"

#include "server/store/database.h"
#include "server/store/sqlrow.h"
#include "server/validation/fieldrules.h"

#include <QSqlQuery>

namespace tamrik::server {

namespace {

// The one column list every SELECT here uses; readRow reads each of these by name, so a field
// added to UserRecord needs a column here and a line there.
const QString kUserColumns = QStringLiteral(
    "id, company_id, full_name, username, email, role, password_hash, recovery_code_hash, "
    "email_verified, active, archived");

UserRecord readRow(const SqlRow &row)
{
    UserRecord user;
    user.id = row.value("id").toLongLong();
    user.companyId = row.value("company_id").toLongLong();
    user.fullName = row.value("full_name").toString();
    user.username = row.value("username").toString();
    user.email = row.value("email").toString();
    user.role = row.value("role").toString();
    user.passwordHash = row.value("password_hash").toString();
    user.recoveryCodeHash = row.value("recovery_code_hash").toString();
    // The flags are stored as integers; any nonzero value counts as true.
    user.emailVerified = row.value("email_verified").toInt() != 0;
    user.active = row.value("active").toInt() != 0;
    user.archived = row.value("archived").toInt() != 0;
    return user;
}

// Only the first row is read; nothing when the query matched none.
std::optional<UserRecord> readOne(QSqlQuery query)
{
    if (!query.next())
        return std::nullopt;
    return readRow(SqlRow(query));
}

} // namespace

std::optional<UserRecord> findUser(Database &db, qint64 companyId, qint64 userId)
{
    return readOne(db.exec(
        QStringLiteral("SELECT %1 FROM users WHERE id = ? AND company_id = ?").arg(kUserColumns),
        {userId, companyId}));
}

std::optional<UserRecord> findUserById(Database &db, qint64 userId)
{
    return readOne(
        db.exec(QStringLiteral("SELECT %1 FROM users WHERE id = ?").arg(kUserColumns), {userId}));
}

std::optional<UserRecord> findUserByIdentifier(Database &db, const QString &identifier)
{
    // Trimmed and lowercased the same way as the throttle key, so an identifier is counted and
    // looked up in the same form.
    const QString key = identifier.trimmed().toLower();
    if (key.isEmpty())
        return std::nullopt;
    // Any identifier containing @ is treated as an e-mail address; "ana@shop" goes to email_key
    // and is never tried as a username.
    if (key.contains(QLatin1Char('@')))
        return findUserByEmail(db, key);
    return readOne(
        db.exec(QStringLiteral("SELECT %1 FROM users WHERE username = ? AND archived = 0")
                    .arg(kUserColumns),
                {key}));
}

std::optional<UserRecord> findUserByEmail(Database &db, const QString &email)
{
    // The address is reduced by emailKey, the same function insertStaffUser uses to fill
    // email_key, so lookups and stored keys agree.
    return readOne(
        db.exec(QStringLiteral("SELECT %1 FROM users WHERE email_key = ? AND archived = 0")
                    .arg(kUserColumns),
                {emailKey(email)}));
}

QList<UserRecord> companyUsers(Database &db, qint64 companyId)
{
    QSqlQuery query = db.exec(
        QStringLiteral("SELECT %1 FROM users WHERE company_id = ? AND archived = 0 ORDER BY id")
            .arg(kUserColumns),
        {companyId});
    // Built once before the loop and read again after each next() moves the query on.
    const SqlRow row(query);
    QList<UserRecord> users;
    while (query.next())
        users.append(readRow(row));
    return users;
}

qint64
insertStaffUser(Database &db, const UserRecord &user, const QString &passwordHash, qint64 createdAt)
{
    // An empty address is stored as NULL in both email and email_key, not as an empty string.
    const bool noEmail = user.email.isEmpty();
    // email_verified is written as 1 in the SQL itself, so a person added this way passes the
    // login check on emailVerified at once.
    return db
        .scalar(QStringLiteral("INSERT INTO users (company_id, full_name, username, email, "
                               "email_key, email_verified, password_hash, role, created_at) "
                               "VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?) RETURNING id"),
                {user.companyId,
                 user.fullName,
                 user.username,
                 noEmail ? QVariant() : QVariant(user.email),
                 noEmail ? QVariant() : QVariant(emailKey(user.email)),
                 passwordHash,
                 user.role,
                 createdAt})
        .toLongLong();
}

void setUserRole(Database &db, const UserRecord &user, const QString &role)
{
    db.exec(QStringLiteral("UPDATE users SET role = ? WHERE id = ? AND company_id = ?"),
            {role, user.id, user.companyId});
}

void setUserActive(Database &db, const UserRecord &user, bool active)
{
    db.exec(QStringLiteral("UPDATE users SET active = ? WHERE id = ? AND company_id = ?"),
            {active ? 1 : 0, user.id, user.companyId});
}

void setUserPasswordHash(Database &db, const UserRecord &user, const QString &passwordHash)
{
    db.exec(QStringLiteral("UPDATE users SET password_hash = ? WHERE id = ? AND company_id = ?"),
            {passwordHash, user.id, user.companyId});
}

void markEmailVerified(Database &db, const UserRecord &user)
{
    db.exec(QStringLiteral("UPDATE users SET email_verified = 1 WHERE id = ? AND company_id = ?"),
            {user.id, user.companyId});
}

void setRecoveredPassword(Database &db,
                          const UserRecord &user,
                          const QString &passwordHash,
                          const QString &usedCodeHash,
                          const QString &nextCodeHash)
{
    // The recovery_code_hash condition makes a code work once: if another request already replaced
    // it, no row matches and both the password and the code stay as they were.
    db.exec(QStringLiteral("UPDATE users SET password_hash = ?, recovery_code_hash = ? "
                           "WHERE id = ? AND company_id = ? AND recovery_code_hash = ?"),
            {passwordHash, nextCodeHash, user.id, user.companyId, usedCodeHash});
}

void archiveUser(Database &db, const UserRecord &user)
{
    // Archiving also clears active, so an archived row read by findUser or findUserById shows as
    // inactive as well.
    db.exec(
        QStringLiteral("UPDATE users SET archived = 1, active = 0 WHERE id = ? AND company_id = ?"),
        {user.id, user.companyId});
}

void deleteUser(Database &db, const UserRecord &user)
{
    // Sessions are removed first so none is left pointing at the deleted user.
    db.exec(QStringLiteral("DELETE FROM sessions WHERE user_id = ? AND company_id = ?"),
            {user.id, user.companyId});
    db.exec(QStringLiteral("DELETE FROM users WHERE id = ? AND company_id = ?"),
            {user.id, user.companyId});
}

qint64 activeAdminCount(Database &db, qint64 companyId)
{
    // Counts only admins who are both active and not archived; the role must be exactly "admin".
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM users WHERE company_id = ? AND role = "
                               "'admin' AND active = 1 AND archived = 0"),
                {companyId})
        .toLongLong();
}

bool hasRecordedActivity(Database &db, const UserRecord &user)
{
    // Entries of entity type session or device are left out, so signing in alone does not count as
    // activity.
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM audit_log WHERE company_id = ? AND "
                                    "user_id = ? AND entity_type NOT IN ('session', 'device')"),
                     {user.companyId, user.id})
               .toLongLong()
           > 0;
}

QJsonObject userJson(const UserRecord &user)
{
    QJsonObject json{{QStringLiteral("id"), user.id},
                     {QStringLiteral("fullName"), user.fullName},
                     {QStringLiteral("username"), user.username},
                     {QStringLiteral("role"), user.role},
                     {QStringLiteral("active"), user.active},
                     {QStringLiteral("archived"), user.archived}};
    // No hash is put in the answer, and email is left out entirely when empty rather than sent as
    // an empty string.
    if (!user.email.isEmpty())
        json.insert(QStringLiteral("email"), user.email);
    return json;
}

} // namespace tamrik::server
