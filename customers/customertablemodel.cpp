/*
 * A flat table model over a list of customers. setCustomers replaces the whole list under a model
 * reset. data() answers per role: display text for every column, a link in the number column, a
 * tone colour in the account column, and an alignment that headerData repeats so headings line up
 * with their cells.
 */
#include "customers/customertablemodel.h"

#include "core/formats.h"
#include "core/lists/tablecells.h"
#include "core/ui/theme.h"
#include "customers/customerregister.h"
#include "trade/valuation.h"

namespace tamrik {

CustomerTableModel::CustomerTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{}

void CustomerTableModel::setCustomers(QList<Customer> customers)
{
    // Bracketing the move with a reset makes attached views drop their old rows and indexes before
    // the list changes.
    beginResetModel();
    m_customers = std::move(customers);
    endResetModel();
}

int CustomerTableModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a child level, which this flat table never has.
    return parent.isValid() ? 0 : int(m_customers.size());
}

int CustomerTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CustomerTableModel::display(const Customer &customer, int column) const
{
    switch (column) {
    case Number:
        return formatReference(customer.code);
    case Name:
        return customer.name;
    case Phone:
        return valueOrDash(customer.phone);
    case Location:
        return valueOrDash(customer.location);
    case Email:
        return valueOrDash(customer.email);
    case Account:
        // Only the text is used here; the tone is worked out again from the same balance under
        // Qt::ForegroundRole.
        return accountCell(customer.balancePesewas).text;
    case Since:
        return formatDate(customer.createdAt);
    default:
        return {};
    }
}

QVariant CustomerTableModel::data(const QModelIndex &index, int role) const
{
    // Guards against an index that outlived a reset which shrank the list.
    if (!index.isValid() || index.row() >= m_customers.size())
        return {};
    const Customer &customer = m_customers[index.row()];
    switch (role) {
    case Qt::DisplayRole:
        return display(customer, index.column());
    case TableLinkRole:
        // Only the number cell carries a link. Its target is the customer's page and its text is
        // the same reference the cell displays.
        if (index.column() != Number)
            return {};
        return QVariant::fromValue(
            TableLink{customerPath(customer.id), formatReference(customer.code)});
    case Qt::ForegroundRole:
        if (index.column() != Account)
            return {};
        // Plain returns an empty QVariant so the view keeps its default text colour.
        switch (accountCell(customer.balancePesewas).tone) {
        case AccountTone::Muted:
            return Theme::mutedText();
        case AccountTone::Warning:
            return Theme::tone(Tone::Warning).foreground;
        case AccountTone::Plain:
            return {};
        }
        // Reached only for a tone value outside the enum.
        return {};
    case Qt::TextAlignmentRole:
        // The account column is right-aligned and the others left, all vertically centred.
        return QVariant::fromValue(Qt::Alignment(
            (index.column() == Account ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    default:
        return {};
    }
}

QVariant CustomerTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount)
        return {};
    if (role == Qt::DisplayRole)
        return customerColumnHeaders().value(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(
            (section == Account ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter));
    return {};
}

} // namespace tamrik
