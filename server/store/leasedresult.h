#pragma once

#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>

#include <functional>

namespace tamrik::server {

// The rows of a statement the connection keeps prepared, handed to a caller as a QSqlQuery of
// its own. Reading goes through to the kept statement; when the caller's last copy goes (or it
// calls finish()), the statement is reset and given back for the next use.
class LeasedResult final : public QSqlResult
{
public:
    LeasedResult(QSqlQuery &statement, std::function<void()> giveBack);
    ~LeasedResult() override;
    Q_DISABLE_COPY_MOVE(LeasedResult)

protected:
    QVariant data(int i) override;
    bool isNull(int i) override;
    bool reset(const QString &sql) override;
    bool fetch(int i) override;
    bool fetchNext() override;
    bool fetchPrevious() override;
    bool fetchFirst() override;
    bool fetchLast() override;
    int size() override;
    int numRowsAffected() override;
    QSqlRecord record() const override;
    QVariant lastInsertId() const override;
    void detachFromResultSet() override;

private:
    bool moved(bool found);
    void giveBack();

    QSqlQuery *m_statement;
    std::function<void()> m_giveBack;
    mutable QSqlRecord m_columns;
    mutable bool m_columnsRead = false;
};

} // namespace tamrik::server
