/*
 * Exposes an open Combobox's listed options to assistive tools as child interfaces, one per row,
 * which ComboboxAccessible::child creates on first request, registers with QAccessible and caches
 * by row in m_options until the field's interface is destroyed. Each option interface reads the
 * combobox live through a QPointer. Its name, hint, rectangle and state therefore follow whatever
 * option row m_row lists now. It turns invalid once the list closes, the row falls off the list or
 * the field is deleted. The field interface reports the chosen label as its value while closed,
 * adds expand state, and maps the show-menu and press actions onto setOpen.
 */
#include "core/ui/comboboxaccessible.h"

#include "core/ui/combobox.h"

#include <QPointer>

namespace tamrik {

namespace {

// One listed option of an open Combobox, by its row in the list.
class ComboOptionAccessible final : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    ComboOptionAccessible(Combobox *combobox, int row)
        : m_combobox(combobox)
        , m_row(row)
    {}

    bool isValid() const override
    {
        // A row is never negative because child() rejects negative indices. The size check makes a
        // cached interface invalid when a narrower filter lists fewer rows than it did when the
        // interface was made.
        return m_combobox && m_combobox->isOpen() && m_row < m_combobox->listed().size();
    }
    // The option has no QObject of its own; it exists only as a row of the combobox's list.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override
    {
        return m_combobox ? m_combobox->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_combobox.data());
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        const ComboOption &option = m_combobox->listed().at(m_row);
        if (t == QAccessible::Name)
            return option.label;
        if (t == QAccessible::Description)
            return option.hint;
        return {};
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override { return isValid() ? m_combobox->optionRect(m_row) : QRect(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        // Invalid options report themselves invisible, so a tool holding a cached interface does
        // not read a row that is no longer listed.
        if (!isValid()) {
            state.invisible = true;
            return state;
        }
        state.selectable = true;
        // Selected and active are independent. For example, with "b" chosen and the highlight on
        // row 0 listing "a", row 0 is active but not selected.
        state.selected = m_combobox->listed().at(m_row).value == m_combobox->value();
        state.active = m_row == m_combobox->highlighted();
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        return isValid() ? QStringList{pressAction()} : QStringList();
    }
    void doAction(const QString &actionName) override
    {
        // Validity is checked again at press time, because the list may have closed or shrunk
        // since the tool read the action names.
        if (actionName == pressAction() && isValid())
            m_combobox->chooseListed(m_row);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    QPointer<Combobox> m_combobox;
    int m_row;
};

} // namespace

ComboboxAccessible::ComboboxAccessible(Combobox *combobox)
    : LineEditAccessible(combobox, QAccessible::ComboBox)
{}

// Every row interface ever handed out is unregistered here. Until then they stay cached even while
// the list is closed.
ComboboxAccessible::~ComboboxAccessible()
{
    for (const QAccessible::Id id : std::as_const(m_options))
        QAccessible::deleteAccessibleInterface(id);
}

Combobox *ComboboxAccessible::combobox() const
{
    return static_cast<Combobox *>(lineEdit());
}

QString ComboboxAccessible::text(QAccessible::Text t) const
{
    // Closed, the field shows the chosen option; open, what is typed to search.
    if (t == QAccessible::Value && !combobox()->isOpen())
        return combobox()->chosenLabel();
    return LineEditAccessible::text(t);
}

QAccessible::State ComboboxAccessible::state() const
{
    QAccessible::State state = LineEditAccessible::state();
    state.hasPopup = true;
    state.expandable = true;
    state.expanded = combobox()->isOpen();
    state.collapsed = !combobox()->isOpen();
    return state;
}

int ComboboxAccessible::childCount() const
{
    // A closed list has no children, even when interfaces for its rows are still cached.
    return combobox()->isOpen() ? static_cast<int>(combobox()->listed().size()) : 0;
}

QAccessibleInterface *ComboboxAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Reusing the cached id gives a tool the same interface for a row across calls. After a new
    // filter, the same interface describes whatever option now sits at that row.
    auto found = m_options.constFind(index);
    if (found == m_options.cend()) {
        found = m_options.insert(
            index,
            QAccessible::registerAccessibleInterface(new ComboOptionAccessible(combobox(), index)));
    }
    return QAccessible::accessibleInterface(*found);
}

int ComboboxAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    for (auto it = m_options.cbegin(); it != m_options.cend(); ++it) {
        if (QAccessible::accessibleInterface(it.value()) == child)
            return it.key() < childCount() ? it.key() : -1;
    }
    return -1;
}

QStringList ComboboxAccessible::actionNames() const
{
    QStringList names = LineEditAccessible::actionNames();
    // A disabled field offers only the line edit's own actions; otherwise show-menu and press come
    // first.
    if (combobox()->isEnabled())
        names = QStringList{showMenuAction(), pressAction()} + names;
    return names;
}

void ComboboxAccessible::doAction(const QString &actionName)
{
    if (actionName == showMenuAction()) {
        combobox()->setOpen(true);
        return;
    }
    if (actionName == pressAction()) {
        // Press toggles the list, as a click on the field does, while show-menu only opens it.
        combobox()->setOpen(!combobox()->isOpen());
        return;
    }
    LineEditAccessible::doAction(actionName);
}

} // namespace tamrik
