#pragma once

#include <algorithm>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTableView>
#include <QWidget>

// Checks that what an assistive tool reads as a control's name is what a person reads beside it.
namespace tamrik::test {

inline bool isInteractive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::Button:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::SpinBox:
    case QAccessible::Link:
    case QAccessible::ColumnHeader:
        return true;
    default:
        return false;
    }
}

// The text of the column whose header cell this is.
inline QString columnHeaderText(QAccessibleInterface *header)
{
    QAccessibleInterface *table = header->parent();
    auto *view = table ? qobject_cast<QTableView *>(table->object()) : nullptr;
    if (!view || !view->model())
        return {};
    const QHeaderView *columns = view->horizontalHeader();
    const int column = columns->logicalIndexAt(columns->mapFromGlobal(header->rect().center()));
    return view->model()->headerData(column, Qt::Horizontal).toString();
}

// The name of the label that names the control through the label relation.
inline QString labelledBy(QAccessibleInterface *control)
{
    const auto labels = control->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

// A text with a letter or a digit; a sign alone ("×") is drawn like an icon.
inline bool hasWords(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetterOrNumber(); });
}

// What a person reads as the control's name: a button's text, else the label set beside it
// (its buddy), else the placeholder of an unlabelled field, else the tooltip of a control drawn
// as an icon or a sign; a column header's own text.
inline QString visibleLabelOf(QAccessibleInterface *control)
{
    if (control->role() == QAccessible::ColumnHeader)
        return columnHeaderText(control);
    auto *widget = qobject_cast<QWidget *>(control->object());
    if (!widget)
        return {};
    if (auto *button = qobject_cast<QAbstractButton *>(widget); button && hasWords(button->text()))
        return QString(button->text()).remove(u'&');
    for (const QLabel *label : widget->window()->findChildren<QLabel *>()) {
        if (label->buddy() == widget && label->isVisible())
            return label->text();
    }
    if (auto *edit = qobject_cast<QLineEdit *>(widget); edit && !edit->placeholderText().isEmpty())
        return edit->placeholderText();
    return widget->toolTip();
}

// The names of the shown controls under root, and those of them whose name is empty or differs
// from their visible label.
struct NameCheck
{
    QStringList names;
    QStringList wrong;
};

inline void checkNames(QAccessibleInterface *root, NameCheck &check)
{
    if (!root || root->state().invisible)
        return;
    if (isInteractive(root->role())) {
        const QString label = visibleLabelOf(root);
        // On Linux Qt names a QComboBox by its value and gives its label through the relation.
        const bool valueNamed = qobject_cast<QComboBox *>(root->object()) != nullptr;
        const QString name = valueNamed ? labelledBy(root) : root->text(QAccessible::Name);
        check.names.append(name);
        // A column without a heading reads as none; every control has a name.
        const bool mayBeBlank = root->role() == QAccessible::ColumnHeader && label.isEmpty();
        if ((name.isEmpty() && !mayBeBlank) || name != label) {
            const QObject *object = root->object();
            check.wrong.append(QStringLiteral("%1 (role %2) is named '%3' but reads '%4'")
                                   .arg(object ? object->objectName() : QStringLiteral("a part"))
                                   .arg(int(root->role()))
                                   .arg(name, label));
        }
    }
    for (int i = 0; i < root->childCount(); ++i)
        checkNames(root->child(i), check);
}

inline NameCheck checkNames(QWidget *root)
{
    NameCheck check;
    checkNames(QAccessible::queryAccessibleInterface(root), check);
    return check;
}

} // namespace tamrik::test
