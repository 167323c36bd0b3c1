#include "server/auth/userrecord.h"

#include "server/store/database.h"
#include "server/validation/fieldrules.h"

#include <QSqlQuery>

namespace tamrik::server {

namespace {

const QString kColumns = QStringLiteral(
    "id, company_id, full_name, username, email, role, password_hash, recovery_code_hash, "
    "email_verified, active, archived");

UserRecord readRow(const QSqlQuery &query)
{
    UserRecord user;
    user.id = query.value(0).toLongLong();
    user.companyId = query.value(1).toLongLong();
    user.fullName = query.value(2).toString();
    user.username = query.value(3).toString();
    user.email = query.value(4).toString();
    user.role = query.value(5).toString();
    user.passwordHash = query.value(6).toString();
    user.recoveryCodeHash = query.value(7).toString();
    user.emailVerified = query.value(8).toInt() != 0;
    user.active = query.value(9).toInt() != 0;
    user.archived = query.value(10).toInt() != 0;
    return user;
}

std::optional<UserRecord> readOne(QSqlQuery query)
{
    if (!query.next())
        return std::nullopt;
    return readRow(query);
}

} // namespace

std::optional<UserRecord> findUser(Database &db, qint64 companyId, qint64 userId)
{
    return readOne(db.exec(
        QStringLiteral("SELECT %1 FROM users WHERE id = ? AND company_id = ?").arg(kColumns),
        {userId, companyId}));
}

std::optional<UserRecord> findUserByIdentifier(Database &db, const QString &identifier)
{
    const QString key = identifier.trimmed().toLower();
    if (key.isEmpty())
        return std::nullopt;
    if (key.contains(QLatin1Char('@')))
        return findUserByEmail(db, key);
    return readOne(db.exec(
        QStringLiteral("SELECT %1 FROM users WHERE username = ? AND archived = 0").arg(kColumns),
        {key}));
}

std::optional<UserRecord> findUserByEmail(Database &db, const QString &email)
{
    return readOne(db.exec(
        QStringLiteral("SELECT %1 FROM users WHERE email_key = ? AND archived = 0").arg(kColumns),
        {emailKey(email)}));
}

QList<UserRecord> companyUsers(Database &db, qint64 companyId)
{
    QSqlQuery query = db.exec(
        QStringLiteral("SELECT %1 FROM users WHERE company_id = ? AND archived = 0 ORDER BY id")
            .arg(kColumns),
        {companyId});
    QList<UserRecord> users;
    while (query.next())
        users.append(readRow(query));
    return users;
}

QJsonObject userJson(const UserRecord &user)
{
    QJsonObject json{{QStringLiteral("id"), user.id},
                     {QStringLiteral("fullName"), user.fullName},
                     {QStringLiteral("username"), user.username},
                     {QStringLiteral("role"), user.role},
                     {QStringLiteral("active"), user.active},
                     {QStringLiteral("archived"), user.archived}};
    if (!user.email.isEmpty())
        json.insert(QStringLiteral("email"), user.email);
    return json;
}

} // namespace tamrik::server
