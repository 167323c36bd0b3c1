#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <chrono>

namespace tamrik {

enum class NoticeTone { Success, Error, Information };

struct Notice
{
    int id = 0;
    NoticeTone tone = NoticeTone::Information;
    QString text;
};

// The short messages stacked at the top right of the window. Each closes by itself after
// kLifetime; when a fourth arrives the oldest goes, so at most kMaxVisible show at once.
class Notices final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Notices)

public:
    static constexpr std::chrono::milliseconds kLifetime{4'000};
    static constexpr int kMaxVisible = 3;

    explicit Notices(QObject *parent = nullptr);

    void show(NoticeTone tone, const QString &text);
    void success(const QString &text) { show(NoticeTone::Success, text); }
    void error(const QString &text) { show(NoticeTone::Error, text); }
    void information(const QString &text) { show(NoticeTone::Information, text); }
    void dismiss(int id);

    // Oldest first.
    const QList<Notice> &visible() const { return m_visible; }

signals:
    void changed();
    // Every notice shown, in order (the error notice of a refused write, the success notice, …).
    void shown(const tamrik::Notice &notice);

private:
    QList<Notice> m_visible;
    int m_nextId = 1;
};

} // namespace tamrik
