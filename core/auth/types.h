#pragma once

#include <QJsonObject>
#include <QString>

// The messages of the sign-in, sign-up and password calls (POST /auth/…).
namespace tamrik {

// The body of POST /auth/login.
struct SignInRequest
{
    QString identifier;
    QString password;

    static SignInRequest fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const SignInRequest &, const SignInRequest &) = default;
};

// The body of POST /auth/register.
struct RegisterRequest
{
    QString companyName;
    QString fullName;
    QString email;
    QString password;

    static RegisterRequest fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const RegisterRequest &, const RegisterRequest &) = default;
};

// The answer of POST /auth/register: the company's recovery code, shown once.
struct RegisterAnswer
{
    QString recoveryCode;
    QString email;

    static RegisterAnswer fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const RegisterAnswer &, const RegisterAnswer &) = default;
};

// The body of POST /auth/reset-password (an e-mailed code) and of POST /auth/recovery-code (the
// company's recovery code).
struct PasswordCodeRequest
{
    QString identifier;
    QString code;
    QString password;

    static PasswordCodeRequest fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const PasswordCodeRequest &, const PasswordCodeRequest &) = default;
};

// The answer of POST /auth/recovery-code: the new recovery code that replaces the used one.
struct RecoveryCodeAnswer
{
    QString recoveryCode;

    static RecoveryCodeAnswer fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const RecoveryCodeAnswer &, const RecoveryCodeAnswer &) = default;
};

// The body of POST /auth/change-password.
struct ChangePasswordRequest
{
    QString current;
    QString next;

    static ChangePasswordRequest fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const ChangePasswordRequest &, const ChangePasswordRequest &) = default;
};

} // namespace tamrik
