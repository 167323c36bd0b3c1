#pragma once

#include <QJsonValue>
#include <QWidget>

#include <functional>

class QStackedLayout;

namespace tamrik {

class ReadErrorView;
class ReadSource;

// The loading and error block of one read: two placeholder blocks while its first answer is
// pending; its error message in the danger colour with "Try again" when it failed or has no data;
// otherwise the content, built from the data again whenever the data changes. The content is
// built inside the given parent, the block itself, so that it never moves once built. A build may
// hand back the content it built before, brought up to date in place: that content stays.
class QueryState final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QueryState)

public:
    using Build = std::function<QWidget *(const QJsonValue &data, QWidget *parent)>;

    QueryState(ReadSource *read, Build build, QWidget *parent = nullptr);

    enum class Shown { Loading, Error, Content };
    Shown shown() const { return m_shown; }
    QString errorText() const;
    QWidget *content() const { return m_content; }

private:
    void refresh();
    void showOnly(QWidget *shown);
    // Built on first need: a screen whose data is at hand never shows either.
    QWidget *loadingView();
    ReadErrorView *errorView();

    ReadSource *m_read;
    Build m_build;
    QStackedLayout *m_stack;
    QWidget *m_loading = nullptr;
    ReadErrorView *m_error = nullptr;
    QWidget *m_content = nullptr;
    QJsonValue m_builtFrom;
    Shown m_shown = Shown::Loading;
};

} // namespace tamrik
