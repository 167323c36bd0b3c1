/*
 * Shows one row per item of passwordChecklist, each a mark icon beside a text label, and restyles
 * only the rows whose met state changes.
 */
#include "signin/passwordchecklist.h"

#include <QGridLayout>
#include <QLabel>

#include "core/auth/signupform.h"
#include "core/ui/sizes.h"
#include "core/ui/styleproperty.h"
#include "core/ui/theme.h"

namespace tamrik {

PasswordChecklist::PasswordChecklist(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("passwordChecklist"));
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Snug, Space::Hairline);
    layout->setColumnStretch(1, 1);
    // The rows and their texts come from the empty password's list; later lists are matched to
    // them by index.
    for (const ChecklistItem &item : passwordChecklist(QString())) {
        auto *mark = new QLabel(this);
        auto *text = new QLabel(item.text, this);
        text->setProperty("textRole", QStringLiteral("small"));
        layout->addWidget(mark, int(m_rows.size()), 0);
        layout->addWidget(text, int(m_rows.size()), 1);
        // Stored as the opposite of the item's state, so the setPassword call below finds every
        // row changed and draws every mark once.
        m_rows.append({mark, text, !item.met});
    }
    setPassword(QString());
}

void PasswordChecklist::setPassword(const QString &password)
{
    const QList<ChecklistItem> items = passwordChecklist(password);
    // Matched by index; extra items or extra rows are skipped.
    for (qsizetype i = 0; i < items.size() && i < m_rows.size(); ++i) {
        Row &row = m_rows[i];
        if (row.met == items[i].met)
            continue;
        row.met = items[i].met;
        // Met rows get the success colour and a check, unmet rows the muted colour and an x.
        const QColor colour = row.met ? Theme::tone(Tone::Success).foreground : Theme::mutedText();
        sizes::showIcon(row.mark,
                        row.met ? QStringLiteral("check") : QStringLiteral("x"),
                        Extent::IconSmall,
                        colour);
        row.mark->setAccessibleName(row.met ? QStringLiteral("Met") : QStringLiteral("Not met"));
        setStyleProperty(
            row.text, "textTone", row.met ? QStringLiteral("text") : QStringLiteral("muted"));
    }
}

QList<std::pair<QString, bool>> PasswordChecklist::items() const
{
    QList<std::pair<QString, bool>> items;
    for (const Row &row : m_rows)
        items.append({row.text->text(), row.met});
    return items;
}

} // namespace tamrik

#include "moc_passwordchecklist.cpp"
