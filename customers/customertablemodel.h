#pragma once

#include "customers/types.h"

#include <QAbstractTableModel>
#include <QList>

namespace tamrik {

// The rows of the customer register: the number as a link to the customer's page, the contact
// values (a dash when empty), the account in its tone and the date on record since.
class CustomerTableModel final : public QAbstractTableModel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CustomerTableModel)

public:
    enum Column { Number, Name, Phone, Location, Email, Account, Since, ColumnCount };

    explicit CustomerTableModel(QObject *parent = nullptr);

    void setCustomers(QList<Customer> customers);
    const QList<Customer> &customers() const { return m_customers; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QVariant display(const Customer &customer, int column) const;

    QList<Customer> m_customers;
};

} // namespace tamrik
