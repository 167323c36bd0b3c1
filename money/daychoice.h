#pragma once

#include <QWidget>

class QDateEdit;
class QPushButton;

namespace tamrik {

// "Day" with "Previous day" and "Next day": never later than today, and "Next day" disabled on
// today.
class DayChoice final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(DayChoice)

public:
    DayChoice(const QString &today, QWidget *parent = nullptr);

    QString day() const { return m_day; }
    void setDay(const QString &day);

    QDateEdit *dateField() const { return m_date; }
    QPushButton *previousButton() const { return m_previous; }
    QPushButton *nextButton() const { return m_next; }

Q_SIGNALS:
    void dayChanged(const QString &day);

private:
    QString m_today;
    QString m_day;
    QDateEdit *m_date;
    QPushButton *m_previous;
    QPushButton *m_next;
};

} // namespace tamrik
