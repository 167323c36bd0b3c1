#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

namespace tamrik::server {

class Database;

// What GET /register is asked for.
struct RegisterQuery
{
    QString kind; // one of the six register kinds, or empty for all
    std::optional<qint64> karat;
    std::optional<qint64> createdBy;
    bool includeUndone = true;
    QString search;
    QString from; // business dates, inclusive; empty for open-ended
    QString to;
    bool byAmount = false;
    bool ascending = false;
    qint64 limit = 25;
    qint64 offset = 0;
};

// The company register: every movement of gold and money between the company and anyone else,
// one row per record (purchases, customer payments, staff money, deliveries, aggregator money,
// expenses). Totals leave voided records and undo rows out, so an undone movement and its undo
// count for nothing.
QJsonObject readRegister(Database &db, qint64 companyId, const RegisterQuery &query);

} // namespace tamrik::server
