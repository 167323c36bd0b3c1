#pragma once

#include <QToolButton>

namespace tamrik {

// A button that opens its own menu at once, whether pressed with the pointer, the keyboard or an
// assistive tool, and announces the menu opening and closing. A menu entry chosen through an
// assistive tool closes the menu, as a click on it does.
class MenuButton final : public QToolButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MenuButton)

public:
    explicit MenuButton(QWidget *parent = nullptr);
};

} // namespace tamrik
