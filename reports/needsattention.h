#pragma once

#include "core/saving/read.h"
#include "customers/types.h"

#include <QList>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace tamrik {

struct AppContext;

// "Needs attention": the customers the company owes for gold, counted at the right, the four
// largest listed, each opening the customer's account.
class NeedsAttention final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NeedsAttention)

public:
    explicit NeedsAttention(AppContext &context, QWidget *parent = nullptr);

    QString countText() const;
    // The customers listed, in order, with their buttons.
    const QList<QPushButton *> &items() const { return m_items; }
    // The text shown when nobody is owed, visible then.
    QLabel *settledText() const { return m_settled; }

private:
    void refresh();

    AppContext &m_context;
    Read<CustomerPage> m_customers;
    QLabel *m_count;
    QLabel *m_settled;
    QVBoxLayout *m_list;
    QList<QPushButton *> m_items;
};

} // namespace tamrik
