#pragma once

#include <QWidget>

class QLabel;

namespace tamrik {

// A failed read in place of what it would show: its message in the danger colour and "Try again".
class ReadErrorView final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReadErrorView)

public:
    explicit ReadErrorView(QWidget *parent = nullptr);

    void setMessage(const QString &message);
    QString message() const;

Q_SIGNALS:
    void retryRequested();

private:
    QLabel *m_message;
};

} // namespace tamrik
