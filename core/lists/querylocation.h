#pragma once

#include <QObject>
#include <QString>

namespace tamrik {

// What openFromQuery needs of the router: the current location's query and a way to drop one key
// from it, replacing the history entry. The router implements it for the screen on show.
class QueryLocation : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QueryLocation)

public:
    explicit QueryLocation(QObject *parent = nullptr)
        : QObject(parent)
    {}

    // The value of the key in the current location's query, empty when absent.
    virtual QString queryValue(const QString &key) const = 0;
    // Replaces the current history entry by the same location without the key.
    virtual void removeQueryKey(const QString &key) = 0;

Q_SIGNALS:
    void locationChanged();
};

} // namespace tamrik
