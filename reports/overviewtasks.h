#pragma once

#include <QList>
#include <QWidget>

namespace tamrik {

struct AppContext;
class TaskButton;

// The overview's four task buttons: Buy gold (the main one), Customer money (the pay-customer
// dialog, opened on this screen), Money received and New customer.
class OverviewTasks final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OverviewTasks)

public:
    explicit OverviewTasks(AppContext &context, QWidget *parent = nullptr);

    const QList<TaskButton *> &buttons() const { return m_buttons; }

private:
    TaskButton *addTask(const QString &title, const QString &subtitle);

    AppContext &m_context;
    QList<TaskButton *> m_buttons;
};

} // namespace tamrik
