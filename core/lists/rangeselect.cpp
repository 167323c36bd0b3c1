/*
 * A labelled combo box of the periods from periods(), holding each code as item data and showing
 * its label. Only a user's choice emits periodChanged; setPeriod() moves the selection without it.
 */
#include "core/lists/rangeselect.h"

#include "core/lists/filterfield.h"
#include "core/lists/periodrange.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace tamrik {

RangeSelect::RangeSelect(const QString &label, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The factory stores the combo box it makes in m_choice, which the loop below needs to fill.
    layout->addWidget(new FilterField(
        label.isEmpty() ? tr("Date range") : label,
        [this](QWidget *field) { return m_choice = new QComboBox(field); },
        this));
    for (const Period &period : periods())
        m_choice->addItem(period.label, period.code);
    connect(m_choice, &QComboBox::activated, this, [this] { Q_EMIT periodChanged(period()); });
}

void RangeSelect::setPeriod(const QString &code)
{
    // An unknown code finds -1 and falls back to the first item.
    m_choice->setCurrentIndex(std::max(0, m_choice->findData(code)));
}

QString RangeSelect::period() const
{
    return m_choice->currentData().toString();
}

} // namespace tamrik

#include "moc_rangeselect.cpp"
