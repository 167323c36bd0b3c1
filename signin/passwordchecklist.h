#pragma once

#include <QWidget>

class QLabel;

namespace tamrik {

// The live checklist under a new password: a green tick for each item met, a grey cross for each
// not yet met. It guides only; the form's rules decide what is sent.
class PasswordChecklist final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PasswordChecklist)

public:
    explicit PasswordChecklist(QWidget *parent = nullptr);

    void setPassword(const QString &password);
    // Each item's text and whether it is met, in order.
    QList<std::pair<QString, bool>> items() const;

private:
    struct Row
    {
        QLabel *mark;
        QLabel *text;
        bool met;
    };
    QList<Row> m_rows;
};

} // namespace tamrik
