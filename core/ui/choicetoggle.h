#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <utility>

class QButtonGroup;
class QPushButton;

namespace tamrik {

// A two- or three-way toggle: one pressed button among joined buttons, each standing for a value.
class ChoiceToggle final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChoiceToggle)

public:
    // (value, label) in the order shown.
    explicit ChoiceToggle(const QList<std::pair<QString, QString>> &choices,
                          QWidget *parent = nullptr);

    QString value() const;
    // Presses the button of value without announcing a choice.
    void setValue(const QString &value);
    QPushButton *button(const QString &value) const;

Q_SIGNALS:
    // The user checked another button.
    void chosen(const QString &value);

private:
    QList<std::pair<QString, QPushButton *>> m_buttons;
    QButtonGroup *m_group;
    bool m_settingValue = false;
};

} // namespace tamrik
