#pragma once

#include <QPushButton>

class QLabel;

namespace tamrik {

// A large button for one of the counter's common tasks: its title with a short subtitle under it.
// Its accessible name is the title.
class TaskButton final : public QPushButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TaskButton)

public:
    TaskButton(const QString &title, const QString &subtitle, QWidget *parent = nullptr);

    QString title() const;
    QString subtitle() const;

private:
    QLabel *m_title;
    QLabel *m_subtitle;
};

} // namespace tamrik
