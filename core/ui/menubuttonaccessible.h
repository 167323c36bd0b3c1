#pragma once

#include <QAccessibleWidget>

namespace tamrik {

class MenuButton;

// What an assistive tool sees of a MenuButton: a menu button whose "Show menu" and "Press" open
// the menu, as a click does (Qt's own interface offers "Show menu" and does nothing on it).
class MenuButtonAccessible final : public QAccessibleWidget
{
public:
    explicit MenuButtonAccessible(MenuButton *button);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;

private:
    MenuButton *button() const;
};

} // namespace tamrik
