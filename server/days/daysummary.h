#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace tamrik::server {

class Database;
struct Caller;

// The four figures a sign-off keeps.
struct DayFigures
{
    qint64 goldInMg = 0;
    qint64 goldOutMg = 0;
    qint64 moneyOutPesewas = 0; // paid to customers and expenses
    qint64 moneyInPesewas = 0;  // settled back by customers and received from aggregators
};

// What one business day holds, from the records dated on it and the ledger entries made on it.
// Voided records and undone movements are left out of every figure and counted in voidedCount.
class DaySummary
{
public:
    // recordedBy limits the figures to one person's records (the own day).
    DaySummary(Database &db, qint64 companyId, QString date, std::optional<qint64> recordedBy = {});

    // The company's day as GET /days/{date} answers it.
    QJsonObject companyJson();
    // The person's own day as GET /days/{date}/mine answers it; holding only for holdsMoney.
    QJsonObject ownJson(const Caller &caller);
    DayFigures figures();
    // What must be put right before the day can be closed, each a sentence: a money location or
    // a holder below zero at the end of the day. Other days, closed or not, never block.
    QStringList blockers();

private:
    qint64 sum(const QString &sql, QVariantList values);
    QString scope(const QString &column) const;
    QVariantList scoped(QVariantList values) const;
    QJsonObject goldIn();
    QJsonObject money(const QString &direction);
    QJsonObject expenses();
    qint64 unpaidGold();
    qint64 voidedCount();
    QJsonValue close();
    // What each money location holds at the end of the day, read once.
    const QMap<QString, qint64> &endBalances();

    Database &m_db;
    qint64 m_companyId;
    QString m_date;
    std::optional<qint64> m_recordedBy;
    qint64 m_startMs = 0;
    qint64 m_endMs = 0;
    std::optional<QMap<QString, qint64>> m_endBalances;
};

} // namespace tamrik::server
