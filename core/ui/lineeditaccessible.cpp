/*
 * Gives assistive tools text, selection, caret and edit access to a QLineEdit. Reads go straight
 * to the line edit; text of a hidden echo mode is withheld. Every edit, including setting the
 * whole value, goes through replaceText, which selects the range or places the caret and then
 * inserts or deletes as typing would. Character boxes are found by probing caret positions across
 * the widget, since the line edit's layout is not exposed.
 */
#include "core/ui/lineeditaccessible.h"

#include <QFontMetrics>
#include <QLineEdit>

namespace tamrik {

LineEditAccessible::LineEditAccessible(QLineEdit *edit, QAccessible::Role role)
    : QAccessibleWidget(edit, role)
{
    // Tools are told that typing and Return affect this field.
    addControllingSignal(QStringLiteral("textChanged(QString)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit *LineEditAccessible::lineEdit() const
{
    return static_cast<QLineEdit *>(widget());
}

QString LineEditAccessible::text(QAccessible::Text t) const
{
    // In any echo mode other than Normal the value falls to the base class, so a password's text
    // is not handed out.
    if (t == QAccessible::Value && lineEdit()->echoMode() == QLineEdit::Normal)
        return lineEdit()->text();
    return QAccessibleWidget::text(t);
}

void LineEditAccessible::setText(QAccessible::Text t, const QString &text)
{
    // Setting the value replaces the whole range through replaceText, so it passes the same typing
    // path as other edits.
    if (t == QAccessible::Value)
        replaceText(0, characterCount(), text);
    else
        QAccessibleWidget::setText(t, text);
}

QAccessible::State LineEditAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = lineEdit()->isReadOnly();
    state.editable = !lineEdit()->isReadOnly();
    state.passwordEdit = lineEdit()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

void *LineEditAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface *>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

void LineEditAccessible::selection(int selectionIndex, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = 0;
    // A line edit has at most one selection; any other index, or no selection, reports the empty
    // range 0–0.
    if (selectionIndex != 0 || !lineEdit()->hasSelectedText())
        return;
    *startOffset = lineEdit()->selectionStart();
    *endOffset = lineEdit()->selectionEnd();
}

int LineEditAccessible::selectionCount() const
{
    return lineEdit()->hasSelectedText() ? 1 : 0;
}

void LineEditAccessible::addSelection(int startOffset, int endOffset)
{
    // There is only one selection, so adding one replaces it.
    setSelection(0, startOffset, endOffset);
}

void LineEditAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        lineEdit()->deselect();
}

void LineEditAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // QLineEdit takes a start and a length: offsets 2 to 5 become setSelection(2, 3).
    if (selectionIndex == 0)
        lineEdit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditAccessible::cursorPosition() const
{
    return lineEdit()->cursorPosition();
}

void LineEditAccessible::setCursorPosition(int position)
{
    lineEdit()->setCursorPosition(position);
}

QString LineEditAccessible::text(int startOffset, int endOffset) const
{
    // Reversed ranges and hidden text give an empty string; mid clips ranges past the end.
    if (startOffset > endOffset || lineEdit()->echoMode() != QLineEdit::Normal)
        return {};
    return lineEdit()->text().mid(startOffset, endOffset - startOffset);
}

int LineEditAccessible::characterCount() const
{
    return static_cast<int>(lineEdit()->text().size());
}

int LineEditAccessible::middleOf(int offset) const
{
    // Where the nearest caret position turns from offset to offset + 1 is the middle of that
    // character; QLineEdit keeps its text layout to itself.
    QLineEdit *edit = lineEdit();
    const int y = edit->height() / 2;
    int low = 0;
    int high = edit->width();
    // Binary search over x at the vertical middle for the first x whose caret position is past
    // offset: with 10 px characters from x 0, character 2 spans 20–30 and the caret flips to 3 at
    // 25, which is returned.
    while (low < high) {
        const int mid = (low + high) / 2;
        if (edit->cursorPositionAt(QPoint(mid, y)) > offset)
            high = mid;
        else
            low = mid + 1;
    }
    return low;
}

QRect LineEditAccessible::characterRect(int offset) const
{
    const QString character = text(offset, offset + 1);
    if (character.isEmpty())
        return {};
    const QFontMetrics metrics(lineEdit()->font());
    const int width = metrics.horizontalAdvance(character);
    // The box is centred on that middle with the character's advance as width and the font height,
    // centred vertically, then moved into screen coordinates.
    const QRect local(middleOf(offset) - width / 2,
                      (lineEdit()->height() - metrics.height()) / 2,
                      width,
                      metrics.height());
    return local.translated(lineEdit()->mapToGlobal(QPoint(0, 0)));
}

int LineEditAccessible::offsetAtPoint(const QPoint &point) const
{
    return lineEdit()->cursorPositionAt(lineEdit()->mapFromGlobal(point));
}

void LineEditAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // Moving the caret to the end first scrolls the field toward it; moving it back leaves the
    // caret, and the visible start, at startIndex.
    lineEdit()->setCursorPosition(endIndex);
    lineEdit()->setCursorPosition(startIndex);
}

QString LineEditAccessible::attributes(int offset, int *startOffset, int *endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}

void LineEditAccessible::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, {});
}

void LineEditAccessible::insertText(int offset, const QString &text)
{
    replaceText(offset, offset, text);
}

void LineEditAccessible::replaceText(int startOffset, int endOffset, const QString &text)
{
    QLineEdit *edit = lineEdit();
    // Read-only, disabled fields and reversed ranges take no edit.
    if (edit->isReadOnly() || !edit->isEnabled() || startOffset > endOffset)
        return;
    if (startOffset == endOffset)
        edit->setCursorPosition(startOffset);
    else
        edit->setSelection(startOffset, endOffset - startOffset);
    // insert replaces any selection with the new text; empty text deletes only a selection, so an
    // empty range with no text changes nothing.
    if (!text.isEmpty())
        edit->insert(text);
    else if (edit->hasSelectedText())
        edit->del();
}

} // namespace tamrik
