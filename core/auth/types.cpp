/*
 * Maps each auth message to and from a flat JSON object whose keys match its member names. Reads
 * go through jsonText, and writes put each QString in as a JSON string.
 */
#include "core/auth/types.h"

#include "core/jsonfields.h"

using namespace Qt::StringLiterals;

namespace tamrik {

SignInRequest SignInRequest::fromJson(const QJsonObject &json)
{
    return {jsonText(json, "identifier"_L1), jsonText(json, "password"_L1)};
}

QJsonObject SignInRequest::toJson() const
{
    // For example, {"ama", "pw"} becomes {"identifier":"ama","password":"pw"}.
    return {{"identifier"_L1, identifier}, {"password"_L1, password}};
}

RegisterRequest RegisterRequest::fromJson(const QJsonObject &json)
{
    return {jsonText(json, "companyName"_L1),
            jsonText(json, "fullName"_L1),
            jsonText(json, "email"_L1),
            jsonText(json, "password"_L1)};
}

QJsonObject RegisterRequest::toJson() const
{
    return {{"companyName"_L1, companyName},
            {"fullName"_L1, fullName},
            {"email"_L1, email},
            {"password"_L1, password}};
}

RegisterAnswer RegisterAnswer::fromJson(const QJsonObject &json)
{
    return {jsonText(json, "recoveryCode"_L1), jsonText(json, "email"_L1)};
}

QJsonObject RegisterAnswer::toJson() const
{
    return {{"recoveryCode"_L1, recoveryCode}, {"email"_L1, email}};
}

PasswordCodeRequest PasswordCodeRequest::fromJson(const QJsonObject &json)
{
    // One shape serves both the e-mailed code and the recovery code, and either one is read under
    // "code".
    return {
        jsonText(json, "identifier"_L1), jsonText(json, "code"_L1), jsonText(json, "password"_L1)};
}

QJsonObject PasswordCodeRequest::toJson() const
{
    return {{"identifier"_L1, identifier}, {"code"_L1, code}, {"password"_L1, password}};
}

RecoveryCodeAnswer RecoveryCodeAnswer::fromJson(const QJsonObject &json)
{
    return {jsonText(json, "recoveryCode"_L1)};
}

QJsonObject RecoveryCodeAnswer::toJson() const
{
    return {{"recoveryCode"_L1, recoveryCode}};
}

ChangePasswordRequest ChangePasswordRequest::fromJson(const QJsonObject &json)
{
    // The keys are "current" and "next", not "password".
    return {jsonText(json, "current"_L1), jsonText(json, "next"_L1)};
}

QJsonObject ChangePasswordRequest::toJson() const
{
    return {{"current"_L1, current}, {"next"_L1, next}};
}

} // namespace tamrik
