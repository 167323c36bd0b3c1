#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tamrik {

// A titled card of a report screen: the title with an optional description under it, widgets at
// the right of the title (a link, a count, a legend), then the body.
class ReportSection final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ReportSection)

public:
    explicit ReportSection(const QString &title,
                           const QString &description = {},
                           QWidget *parent = nullptr);

    QString title() const;
    void addAside(QWidget *aside);
    // A link at the right of the title.
    QPushButton *addLink(const QString &text);
    QVBoxLayout *body() const { return m_body; }

private:
    QLabel *m_title;
    QHBoxLayout *m_asides;
    QVBoxLayout *m_body;
};

} // namespace tamrik
