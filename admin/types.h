#pragma once

#include "money/types.h"

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// The messages the administration screens exchange with the company server; the settings and the
// logo they read are core's (core/types.h). Money is integer pesewas, sizes integer bytes.
namespace tamrik {

// The body of PUT /settings; a price left out keeps the one on record.
struct SettingsUpdate
{
    QString businessName;
    int idleLockMinutes = 0;
    QString weightUnit; // "g" or "oz"
    std::optional<qint64> goldBoardPricePesewas;

    static SettingsUpdate fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const SettingsUpdate &, const SettingsUpdate &) = default;
};

// A person with an account, as GET /users lists them.
struct StaffUser
{
    qint64 id = 0;
    QString fullName;
    QString username; // the sign-in name, made by the server and fixed
    QString role;     // a role code
    bool active = false;
    bool archived = false; // removed, kept only for the name on their records
    QString email;         // empty when none

    static StaffUser fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const StaffUser &, const StaffUser &) = default;
};

// The body of POST /users; an empty email is left out.
struct NewStaffRequest
{
    QString fullName;
    QString password;
    QString role;
    QString email;

    static NewStaffRequest fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const NewStaffRequest &, const NewStaffRequest &) = default;
};

// What the add dialog confirms of the answer to POST /users.
struct NewStaffAnswer
{
    QString fullName;
    QString username;

    static NewStaffAnswer fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const NewStaffAnswer &, const NewStaffAnswer &) = default;
};

// The body of PUT /users/:id/password: the new password and the administrator's own.
struct PasswordResetRequest
{
    QString newPassword;
    QString currentPassword;

    static PasswordResetRequest fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const PasswordResetRequest &, const PasswordResetRequest &) = default;
};

// The answer to DELETE /users/:id: "deleted", or another word when the account was archived.
struct RemovalAnswer
{
    QString outcome;

    static RemovalAnswer fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const RemovalAnswer &, const RemovalAnswer &) = default;
};

// One copy of the company's books in the backup history.
struct BackupCopy
{
    qint64 id = 0;
    QString startedAt;
    QString kind; // "cloud" when kept on the server, otherwise downloaded
    QString status;
    std::optional<qint64> sizeBytes;
    QString error; // empty unless the copy failed

    static BackupCopy fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const BackupCopy &, const BackupCopy &) = default;
};

// GET /backups/status; a moment the server has none of is empty.
struct BackupStatus
{
    QString serverBackupAt;
    QString lastSuccessAt;
    QList<BackupCopy> history; // newest first

    static BackupStatus fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const BackupStatus &, const BackupStatus &) = default;
};

// GET /backups/export: the file to offer the user.
struct BackupExport
{
    QString filename;
    QString content;

    static BackupExport fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const BackupExport &, const BackupExport &) = default;
};

// The answer to POST /backups/restore: when the restored books were exported.
struct RestoreAnswer
{
    QString restoredFrom;

    static RestoreAnswer fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const RestoreAnswer &, const RestoreAnswer &) = default;
};

} // namespace tamrik
