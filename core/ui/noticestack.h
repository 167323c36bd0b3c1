#pragma once

#include <QWidget>

namespace tamrik {

class Notices;

// Shows the notices stacked at the top right of the window it is placed in, above everything else
// there, each in its tone with a close button.
class NoticeStack final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoticeStack)

public:
    NoticeStack(Notices &notices, QWidget *window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void place();

    Notices &m_notices;
};

} // namespace tamrik
