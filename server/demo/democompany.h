#pragma once

#include <QList>
#include <QString>

namespace tamrik::server {

class Router;
struct ServerContext;

// One person of the demo company with the password made for them.
struct DemoSignIn
{
    QString fullName;
    QString role;
    QString username;
    QString password;
};

struct DemoCompany
{
    QString name;
    QList<DemoSignIn> people; // the administrator first, then the staff member
};

// Creates a demo company with a week of trade: the Gold Board price, five customers (one the
// company owes, one who owes the company), purchases and payments, money in the vault and with
// a staff member, two aggregators and a delivery. Everything after the company itself is sent
// through the router as requests, so the books hold exactly what the counter would have made.
// The passwords are random and exist only in the answer. Throws std::runtime_error.
DemoCompany seedDemoCompany(const Router &router, ServerContext &context);

// The sign-in lines to print: company, then per person role, name, sign-in name and password.
QString describeDemoCompany(const DemoCompany &company);

} // namespace tamrik::server
