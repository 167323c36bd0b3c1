#pragma once

#include <QLineEdit>

namespace tamrik {

// A line edit that takes only what is typed: no paste by keys, menu, middle click or drop, so
// a confirmation field is really typed a second time.
class NoPasteLineEdit final : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoPasteLineEdit)

public:
    explicit NoPasteLineEdit(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
};

} // namespace tamrik
