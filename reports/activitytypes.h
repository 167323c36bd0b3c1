#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

namespace tamrik {

// One entry of the activity log (GET /audit), as the server wrote it.
struct ActivityEntry
{
    qint64 id = 0;
    QString timestamp;
    QString userName;
    QString action; // a key such as "gold_bought"
    QString summary;

    static ActivityEntry fromJson(const QJsonObject &json);
    QJsonObject toJson() const;

    friend bool operator==(const ActivityEntry &, const ActivityEntry &) = default;
};

struct ActivityPage
{
    QList<ActivityEntry> items;
    qint64 total = 0;
    int page = 1;
    int pageSize = 0;

    static ActivityPage fromJson(const QJsonObject &json);
    QJsonObject toJson() const;
};

} // namespace tamrik
