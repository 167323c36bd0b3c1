/*
 * Converts each administration message to and from Qt JSON objects, one fromJson and toJson pair
 * per struct. Reading goes through jsonText, jsonInteger and jsonOptionalInteger, except
 * StaffUser's two flags, which use QJsonValue::toBool. Writing leaves out an empty email or error
 * and an unset optional number, while BackupStatus writes an empty moment as JSON null instead.
 * BackupStatus nests BackupCopy in both directions through its "history" array.
 */
#include "admin/types.h"

#include "core/jsonfields.h"

#include <QJsonArray>

using namespace Qt::StringLiterals;

namespace tamrik {

SettingsUpdate SettingsUpdate::fromJson(const QJsonObject &json)
{
    // The braces fill fields in the struct's declaration order, so reordering SettingsUpdate's
    // members would put these values in the wrong fields; the cast narrows jsonInteger's result to
    // the int field.
    return {jsonText(json, "businessName"_L1),
            static_cast<int>(jsonInteger(json, "idleLockMinutes"_L1)),
            jsonText(json, "weightUnit"_L1),
            jsonOptionalInteger(json, "goldBoardPricePesewas"_L1)};
}

QJsonObject SettingsUpdate::toJson() const
{
    QJsonObject body{{"businessName"_L1, businessName},
                     {"idleLockMinutes"_L1, idleLockMinutes},
                     {"weightUnit"_L1, weightUnit}};
    // Only a set price is written; std::nullopt omits the key rather than sending null.
    if (goldBoardPricePesewas)
        body.insert("goldBoardPricePesewas"_L1, *goldBoardPricePesewas);
    return body;
}

StaffUser StaffUser::fromJson(const QJsonObject &json)
{
    // Order must match StaffUser's members: id, fullName, username, role, active, archived, email.
    return {jsonInteger(json, "id"_L1),
            jsonText(json, "fullName"_L1),
            jsonText(json, "username"_L1),
            jsonText(json, "role"_L1),
            json.value("active"_L1).toBool(),
            json.value("archived"_L1).toBool(),
            jsonText(json, "email"_L1)};
}

QJsonObject StaffUser::toJson() const
{
    QJsonObject json{{"id"_L1, id},
                     {"fullName"_L1, fullName},
                     {"username"_L1, username},
                     {"role"_L1, role},
                     {"active"_L1, active},
                     {"archived"_L1, archived}};
    // An empty email is left out rather than sent as "".
    if (!email.isEmpty())
        json.insert("email"_L1, email);
    return json;
}

NewStaffRequest NewStaffRequest::fromJson(const QJsonObject &json)
{
    return {jsonText(json, "fullName"_L1),
            jsonText(json, "password"_L1),
            jsonText(json, "role"_L1),
            jsonText(json, "email"_L1)};
}

QJsonObject NewStaffRequest::toJson() const
{
    QJsonObject json{{"fullName"_L1, fullName}, {"password"_L1, password}, {"role"_L1, role}};
    // The address is optional on the server side, so an empty one is not sent at all.
    if (!email.isEmpty())
        json.insert("email"_L1, email);
    return json;
}

NewStaffAnswer NewStaffAnswer::fromJson(const QJsonObject &json)
{
    return {jsonText(json, "fullName"_L1), jsonText(json, "username"_L1)};
}

QJsonObject NewStaffAnswer::toJson() const
{
    return {{"fullName"_L1, fullName}, {"username"_L1, username}};
}

PasswordResetRequest PasswordResetRequest::fromJson(const QJsonObject &json)
{
    return {jsonText(json, "newPassword"_L1), jsonText(json, "currentPassword"_L1)};
}

QJsonObject PasswordResetRequest::toJson() const
{
    return {{"newPassword"_L1, newPassword}, {"currentPassword"_L1, currentPassword}};
}

RemovalAnswer RemovalAnswer::fromJson(const QJsonObject &json)
{
    return {jsonText(json, "outcome"_L1)};
}

QJsonObject RemovalAnswer::toJson() const
{
    return {{"outcome"_L1, outcome}};
}

BackupCopy BackupCopy::fromJson(const QJsonObject &json)
{
    return {jsonInteger(json, "id"_L1),
            jsonText(json, "startedAt"_L1),
            jsonText(json, "kind"_L1),
            jsonText(json, "status"_L1),
            jsonOptionalInteger(json, "sizeBytes"_L1),
            jsonText(json, "error"_L1)};
}

QJsonObject BackupCopy::toJson() const
{
    QJsonObject json{
        {"id"_L1, id}, {"startedAt"_L1, startedAt}, {"kind"_L1, kind}, {"status"_L1, status}};
    // A size of 0 is still written; only an unset size is omitted.
    if (sizeBytes)
        json.insert("sizeBytes"_L1, *sizeBytes);
    if (!error.isEmpty())
        json.insert("error"_L1, error);
    return json;
}

BackupStatus BackupStatus::fromJson(const QJsonObject &json)
{
    // History starts empty and is filled below; a missing or non-array "history" gives an empty
    // array from toArray, leaving it empty.
    BackupStatus status{
        jsonText(json, "serverBackupAt"_L1), jsonText(json, "lastSuccessAt"_L1), {}};
    // Copies are appended in the order received, keeping the server's newest-first order.
    for (const QJsonValue &copy : json.value("history"_L1).toArray())
        status.history.append(BackupCopy::fromJson(copy.toObject()));
    return status;
}

QJsonObject BackupStatus::toJson() const
{
    QJsonArray copies;
    for (const BackupCopy &copy : history)
        copies.append(copy.toJson());
    // A default QJsonValue is JSON null, so an empty moment still writes its key, as null, unlike
    // the omitted email fields.
    const auto momentOrNull = [](const QString &moment) {
        return moment.isEmpty() ? QJsonValue() : QJsonValue(moment);
    };
    return {{"serverBackupAt"_L1, momentOrNull(serverBackupAt)},
            {"lastSuccessAt"_L1, momentOrNull(lastSuccessAt)},
            {"history"_L1, copies}};
}

BackupExport BackupExport::fromJson(const QJsonObject &json)
{
    return {jsonText(json, "filename"_L1), jsonText(json, "content"_L1)};
}

QJsonObject BackupExport::toJson() const
{
    return {{"filename"_L1, filename}, {"content"_L1, content}};
}

RestoreAnswer RestoreAnswer::fromJson(const QJsonObject &json)
{
    return {jsonText(json, "restoredFrom"_L1)};
}

QJsonObject RestoreAnswer::toJson() const
{
    return {{"restoredFrom"_L1, restoredFrom}};
}

} // namespace tamrik
