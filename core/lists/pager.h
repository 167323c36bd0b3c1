#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace tamrik {

// "Previous", "Page 1 of 2", "Next"; hidden when the total is not above the page size.
class Pager final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Pager)

public:
    explicit Pager(QWidget *parent = nullptr);

    void setState(int page, int pageSize, qint64 total);
    int page() const { return m_page; }
    int pageCount() const;
    QString pageText() const;
    // Whether the pager has anything to show: the total is above the page size.
    bool isNeeded() const;

Q_SIGNALS:
    void pageChanged(int page);

private:
    void refresh();

    QPushButton *m_previous;
    QLabel *m_label;
    QPushButton *m_next;
    int m_page = 1;
    int m_pageSize = 25;
    qint64 m_total = 0;
};

} // namespace tamrik
