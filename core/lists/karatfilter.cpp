/*
 * Limits typed text to two digits and reports it as an optional integer. textEdited fires only on
 * user edits, so the setText calls here and in setKarat never emit karatChanged.
 */
#include "core/lists/karatfilter.h"

#include "core/lists/filterfield.h"
#include "core/ui/sizes.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace tamrik {

// Keeps the first two digits in order and drops everything else.
QString karatFilterText(const QString &typed)
{
    QString digits;
    for (const QChar c : typed) {
        if (c >= u'0' && c <= u'9' && digits.size() < 2)
            digits += c;
    }
    return digits;
}

KaratFilter::KaratFilter(QWidget *parent)
    : QWidget(parent)
    , m_field(new QLineEdit)
{
    m_field->setPlaceholderText(tr("Any"));
    m_field->setInputMethodHints(Qt::ImhDigitsOnly);
    sizes::setMaximumWidth(m_field, Extent::Filter);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new FilterField(tr("Karat"), m_field));
    connect(m_field, &QLineEdit::textEdited, this, [this](const QString &typed) {
        const QString kept = karatFilterText(typed);
        // Rewritten only when something was dropped.
        if (kept != typed)
            m_field->setText(kept);
        Q_EMIT karatChanged(karat());
    });
}

void KaratFilter::setKarat(std::optional<int> karat)
{
    // Passes the number through the same filter: 123 shows "12", and -5 shows "5".
    m_field->setText(karat ? karatFilterText(QString::number(*karat)) : QString());
}

std::optional<int> KaratFilter::karat() const
{
    if (m_field->text().isEmpty())
        return std::nullopt;
    return m_field->text().toInt();
}

} // namespace tamrik

#include "moc_karatfilter.cpp"
