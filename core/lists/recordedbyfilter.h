#pragma once

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;

namespace tamrik {

class ReadSource;

// "Recorded by": "Everyone" followed by every user's full name, from the users read. For roles
// without see_all it shows nothing and never asks for the read.
class RecordedByFilter final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordedByFilter)

public:
    // users is called once, and only when seeAll holds; the read's answer is the list of users.
    RecordedByFilter(bool seeAll, std::function<ReadSource *()> users, QWidget *parent = nullptr);

    void setUserId(std::optional<qint64> userId);
    std::optional<qint64> userId() const;
    QComboBox *choice() const { return m_choice; }

Q_SIGNALS:
    void userChanged(std::optional<qint64> userId);

private:
    void fill();

    QComboBox *m_choice = nullptr;
    ReadSource *m_users = nullptr;
    std::optional<qint64> m_userId;
};

} // namespace tamrik
