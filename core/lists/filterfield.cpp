/*
 * Stacks a caption label above a filter control, with the label as the control's buddy and its
 * text as the control's accessible name. One constructor takes a ready control; the other has
 * makeControl build it with the field as its parent. choice uses the second to build a combo box
 * whose first item carries an empty code. Both constructors end in layOut, which needs m_control
 * already set.
 */
#include "core/lists/filterfield.h"

#include "core/ui/sizes.h"
#include "core/ui/theme.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

namespace tamrik {

FilterField::FilterField(const QString &label, QWidget *control, QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(label, this))
    , m_control(control)
{
    layOut(label);
}

FilterField::FilterField(const QString &label,
                         const std::function<QWidget *(QWidget *field)> &makeControl,
                         QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(label, this))
    , m_control(makeControl(this))
{
    layOut(label);
}

FilterField *FilterField::choice(const QString &label,
                                 const QString &objectName,
                                 const QString &everything,
                                 const LabelTable &labels,
                                 QComboBox *&box,
                                 QWidget *parent)
{
    // The lambda captures by reference, which holds because the constructor calls it before choice
    // returns.
    return new FilterField(
        label,
        [&](QWidget *field) {
            box = new QComboBox(field);
            box->setObjectName(objectName);
            // The empty string is the data that means no filter.
            box->addItem(everything, QString());
            // One item per table entry, in table order, with the code as item data.
            for (const auto &[code, text] : labels)
                box->addItem(text, code);
            return box;
        },
        parent);
}

void FilterField::layOut(const QString &label)
{
    m_label->setProperty("textRole", "caption");
    // With the label as buddy, the label's mnemonic moves focus to the control.
    m_label->setBuddy(m_control);
    m_control->setAccessibleName(label);
    sizes::setMinimumWidth(this, Extent::Filter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Tight);
    layout->addWidget(m_label);
    layout->addWidget(m_control);
}

QString FilterField::label() const
{
    return m_label->text();
}

} // namespace tamrik

#include "moc_filterfield.cpp"
