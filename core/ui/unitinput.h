#pragma once

#include "core/formats.h"

#include <QLineEdit>

#include <functional>
#include <optional>

namespace tamrik {

// A single-line number field with a fixed unit ("GH₵", "g", "min") drawn inside its right edge,
// right-aligned digits, a decimal keypad hint and no autocomplete.
class UnitInput : public QLineEdit
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UnitInput)

public:
    explicit UnitInput(const QString &unit, QWidget *parent = nullptr);

    const QString &unit() const { return m_unit; }

protected:
    // How a money or grams field tidies its text as it is typed and when it is left.
    struct Rules
    {
        std::function<FieldText(const FieldText &)> type;
        std::function<QString(const QString &)> finish;
        std::function<bool(const QString &)> selectsAllOnFocus;
        std::function<std::optional<FieldText>(const FieldText &)> backspace;
        std::function<std::optional<FieldText>(const FieldText &)> forwardDelete;
    };

    UnitInput(const QString &unit, Rules rules, QWidget *parent);

    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    void apply(const FieldText &field);
    void tidy();
    void fitUnit();

    QString m_unit;
    std::optional<Rules> m_rules;
    // Focus came with a pointer press, whose caret placement would undo the selection.
    bool m_selectAfterPress = false;
    bool m_tidyPending = false;
};

} // namespace tamrik
