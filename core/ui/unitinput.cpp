#include "core/ui/unitinput.h"

#include "core/ui/accessiblecontrols.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

namespace tamrik {

UnitInput::UnitInput(const QString &unit, QWidget *parent)
    : QLineEdit(parent)
    , m_unit(unit)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    installAccessibleControls();
    setInputMethodHints(Qt::ImhFormattedNumbersOnly | Qt::ImhNoPredictiveText);
    fitUnit();
}

UnitInput::UnitInput(const QString &unit, Rules rules, QWidget *parent)
    : UnitInput(unit, parent)
{
    m_rules = std::move(rules);
    setPlaceholderText(QStringLiteral("0.00"));
    // Tidied once the edit's own signals are out, so that the last textChanged carries the tidy
    // text: right after the key for typing, on the next turn of the event loop for a paste from
    // the context menu or a drop.
    connect(this, &QLineEdit::textEdited, this, [this] {
        m_tidyPending = true;
        QTimer::singleShot(0, this, &UnitInput::tidy);
    });
}

void UnitInput::fitUnit()
{
    const int gap = sizes::px(this, Space::Small);
    setTextMargins(0, 0, fontMetrics().horizontalAdvance(m_unit) + gap, 0);
}

void UnitInput::changeEvent(QEvent *event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fitUnit();
}

void UnitInput::paintEvent(QPaintEvent *event)
{
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    painter.setPen(Theme::mutedText());
    const QRect area = contentsRect().adjusted(0, 0, -sizes::px(this, Space::Cosy), 0);
    painter.drawText(area, Qt::AlignRight | Qt::AlignVCenter, m_unit);
}

void UnitInput::apply(const FieldText &field)
{
    if (field.text != text())
        setText(field.text);
    setCursorPosition(field.caret);
}

void UnitInput::tidy()
{
    if (std::exchange(m_tidyPending, false))
        apply(m_rules->type({text(), cursorPosition()}));
}

void UnitInput::keyPressEvent(QKeyEvent *event)
{
    if (m_rules && !hasSelectedText() && event->modifiers() == Qt::NoModifier) {
        std::optional<FieldText> edited;
        if (event->key() == Qt::Key_Backspace)
            edited = m_rules->backspace ? m_rules->backspace({text(), cursorPosition()})
                                        : std::nullopt;
        else if (event->key() == Qt::Key_Delete)
            edited = m_rules->forwardDelete ? m_rules->forwardDelete({text(), cursorPosition()})
                                            : std::nullopt;
        if (edited) {
            apply(*edited);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
    if (m_rules)
        tidy();
}

void UnitInput::inputMethodEvent(QInputMethodEvent *event)
{
    QLineEdit::inputMethodEvent(event);
    if (m_rules)
        tidy();
}

void UnitInput::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (!m_rules)
        return;
    // A zero is selected so that the next key replaces it; empty text is not.
    if (!text().isEmpty() && m_rules->selectsAllOnFocus(text())) {
        selectAll();
        m_selectAfterPress = event->reason() == Qt::MouseFocusReason;
    }
}

void UnitInput::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    if (std::exchange(m_selectAfterPress, false))
        selectAll();
}

void UnitInput::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    m_selectAfterPress = false;
    // A context menu borrows the focus without leaving the field.
    if (!m_rules || event->reason() == Qt::PopupFocusReason)
        return;
    const QString finished = m_rules->finish(text());
    if (finished != text())
        setText(finished);
}

} // namespace tamrik

#include "moc_unitinput.cpp"
