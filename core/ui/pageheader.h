#pragma once

#include <QWidget>

class QBoxLayout;
class QLabel;

namespace tamrik {

// A screen's title (large) with its description under it and its actions at the right; the
// actions wrap under the title on narrow screens.
class PageHeader final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PageHeader)

public:
    explicit PageHeader(const QString &title,
                        const QString &description = {},
                        QWidget *parent = nullptr);

    void setTitle(const QString &title);
    void setDescription(const QString &description);
    void addAction(QWidget *action);
    QString title() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QBoxLayout *m_layout;
    QBoxLayout *m_actions;
    QLabel *m_title;
    QLabel *m_description;
};

} // namespace tamrik
