/*
 * A "Recorded by" combo box that lists "Everyone" and then the users from a read. fill() rebuilds
 * the items from the read's current data on each change of the read and on setUserId(), then
 * selects the stored user id. A user's choice stores the chosen id and emits userChanged. Without
 * seeAll, the widget hides at once and makes neither a combo box nor a read.
 */
#include "core/lists/recordedbyfilter.h"

#include "core/lists/filterfield.h"
#include "core/lists/readsource.h"

#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tamrik {

RecordedByFilter::RecordedByFilter(bool seeAll,
                                   std::function<ReadSource *()> users,
                                   QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!seeAll) {
        // Returning before the combo box exists leaves m_choice null, which fill() checks for.
        hide();
        return;
    }
    layout->addWidget(new FilterField(
        tr("Recorded by"),
        [this](QWidget *field) { return m_choice = new QComboBox(field); },
        this));
    m_users = users();
    if (m_users)
        connect(m_users, &ReadSource::changed, this, &RecordedByFilter::fill);
    fill();
    connect(m_choice, &QComboBox::activated, this, [this](int index) {
        const QVariant id = m_choice->itemData(index);
        // "Everyone" has no item data, so choosing it gives no user id.
        m_userId = id.isValid() ? std::optional<qint64>(id.toLongLong()) : std::nullopt;
        Q_EMIT userChanged(m_userId);
    });
}

void RecordedByFilter::setUserId(std::optional<qint64> userId)
{
    m_userId = userId;
    fill();
}

std::optional<qint64> RecordedByFilter::userId() const
{
    return m_userId;
}

void RecordedByFilter::fill()
{
    if (!m_choice)
        return;
    // Blocks the combo box's signals while it is cleared and refilled.
    const QSignalBlocker blocker(m_choice);
    m_choice->clear();
    m_choice->addItem(tr("Everyone"));
    const QJsonArray users = m_users ? m_users->data().toArray() : QJsonArray();
    for (const QJsonValue &user : users) {
        const QJsonObject record = user.toObject();
        // JSON numbers are doubles, so each id is read as a double and cast to qint64.
        m_choice->addItem(record.value(QLatin1String("fullName")).toString(),
                          qint64(record.value(QLatin1String("id")).toDouble()));
    }
    // No id selects "Everyone". An id missing from the list finds -1, which also selects
    // "Everyone".
    const int current = m_userId ? m_choice->findData(*m_userId) : 0;
    m_choice->setCurrentIndex(std::max(0, current));
}

} // namespace tamrik

#include "moc_recordedbyfilter.cpp"
