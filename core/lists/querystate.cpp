/*
 * Switches a stacked layout between a loading block, an error block and built content as one read
 * changes. Each changed signal runs refresh(), which uses the read's error, data and loading flag
 * to choose what to show. The loading and error blocks are made on first need and then kept. The
 * content comes from the Build function and is rebuilt only when the data differs from the data it
 * was built from. showOnly() brings one block forward and keeps the hidden ones from claiming
 * space.
 */
#include "core/lists/querystate.h"

#include "core/api/apierror.h"
#include "core/lists/readerrorview.h"
#include "core/lists/readsource.h"
#include "core/ui/sizes.h"
#include "core/ui/skeleton.h"
#include "core/ui/theme.h"

#include <QStackedLayout>
#include <QVBoxLayout>

namespace tamrik {

QueryState::QueryState(ReadSource *read, Build build, QWidget *parent)
    : QWidget(parent)
    , m_read(read)
    , m_build(std::move(build))
    , m_stack(new QStackedLayout(this))
{
    connect(m_read, &ReadSource::changed, this, &QueryState::refresh);
    // Runs at once, so a read that already has data shows its content without waiting for a
    // change.
    refresh();
}

QString QueryState::errorText() const
{
    return m_error != nullptr ? m_error->message() : QString();
}

QWidget *QueryState::loadingView()
{
    if (m_loading == nullptr) {
        m_loading = new QWidget(this);
        auto *loading = new QVBoxLayout(m_loading);
        loading->setContentsMargins(0, 0, 0, 0);
        sizes::setSpacing(loading, Space::Medium);
        loading->addWidget(new Skeleton(32));
        loading->addWidget(new Skeleton(160));
        loading->addStretch(1);
        m_stack->addWidget(m_loading);
    }
    return m_loading;
}

ReadErrorView *QueryState::errorView()
{
    if (m_error == nullptr) {
        m_error = new ReadErrorView(this);
        // Try again asks the read for a fresh answer; the changed signal that follows brings
        // refresh() back.
        connect(m_error, &ReadErrorView::retryRequested, this, [this] { m_read->refetch(); });
        m_stack->addWidget(m_error);
    }
    return m_error;
}

void QueryState::refresh()
{
    const QJsonValue data = m_read->data();
    const bool hasData = !data.isUndefined();
    // An error wins even over data. A read that is idle with no data is shown as a failure too,
    // and messageOf() then gets its error pointer, which may be null.
    if (m_read->error() || (!hasData && !m_read->isLoading())) {
        m_shown = Shown::Error;
        errorView()->setMessage(messageOf(m_read->error()));
        showOnly(m_error);
        return;
    }
    if (!hasData) {
        m_shown = Shown::Loading;
        showOnly(loadingView());
        return;
    }
    m_shown = Shown::Content;
    // Equal data keeps the existing content, so a repeated answer does not rebuild it.
    if (!m_content || data != m_builtFrom) {
        QWidget *content = m_build(data, this);
        // A build that returns the same widget has updated it in place, so that widget is neither
        // added again nor deleted.
        if (content != m_content) {
            m_stack->addWidget(content);
            if (m_content)
                m_content->deleteLater();
            m_content = content;
        }
        m_builtFrom = data;
    }
    showOnly(m_content);
}

void QueryState::showOnly(QWidget *shown)
{
    // Only the block on show claims room: the loading placeholders never make the content taller.
    for (int i = 0; i < m_stack->count(); ++i) {
        QWidget *block = m_stack->widget(i);
        const auto policy = block == shown ? QSizePolicy::Preferred : QSizePolicy::Ignored;
        block->setSizePolicy(policy, policy);
    }
    m_stack->setCurrentWidget(shown);
}

} // namespace tamrik

#include "moc_querystate.cpp"
