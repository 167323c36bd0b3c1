#pragma once

#include <QJsonValue>
#include <QObject>

#include <exception>

namespace tamrik {

// The view of one cached read that list pieces need: its answer, its error, whether the first
// answer is still pending, and a way to read it again. A ReadCache Query is adapted with readOf().
class ReadSource : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReadSource)

public:
    explicit ReadSource(QObject *parent = nullptr)
        : QObject(parent)
    {}

    // Undefined while there is no answer.
    virtual QJsonValue data() const = 0;
    virtual std::exception_ptr error() const = 0;
    virtual bool isLoading() const = 0;
    virtual void refetch() = 0;

Q_SIGNALS:
    void changed();
};

// Adapts any query object with data(), error(), isLoading(), refetch() and a changed() signal.
// The adapter is a child of the query, so it lives exactly as long as the query does.
template<class Query>
class ReadOf final : public ReadSource
{
public:
    explicit ReadOf(Query *query)
        : ReadSource(query)
        , m_query(query)
    {
        connect(query, &Query::changed, this, &ReadSource::changed);
    }

    QJsonValue data() const override { return QJsonValue(m_query->data()); }
    std::exception_ptr error() const override { return m_query->error(); }
    bool isLoading() const override { return m_query->isLoading(); }
    void refetch() override { m_query->refetch(); }

private:
    Query *m_query;
};

template<class Query>
ReadSource *readOf(Query *query)
{
    return new ReadOf<Query>(query);
}

} // namespace tamrik
