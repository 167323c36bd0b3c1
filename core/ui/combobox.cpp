/*
 * Turns a line edit into a searchable chooser. While closed, the field shows the chosen option's
 * label. Focus, a click, typing or an arrow key empties the field, shows the chosen label as the
 * placeholder and opens a popup list, which is moved into the window. Typing filters the options,
 * by label and hint without regard to case, into m_listed; fillList mirrors m_listed into the list
 * widget, and m_highlight indexes its rows. A click or Return stores the value, closes the list,
 * gives the focus back and emits chosen. While the list is open, an application-wide event filter
 * closes it on a press elsewhere and places it again when the window resizes.
 */
#include "core/ui/combobox.h"

#include "core/ui/accessiblecontrols.h"
#include "core/ui/formfield.h"
#include "core/ui/modaldialog.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace tamrik {

namespace {

// kHintRole and kChosenRole carry each item's hint and chosen mark from fillList to
// OptionDelegate.
constexpr int kHintRole = Qt::UserRole + 1;
// Rows of the list, and its height before it scrolls (about 14 rem).
constexpr int kPopupRowHeight = 32;
constexpr int kListMaxHeight = 224;
constexpr int kChosenRole = Qt::UserRole + 2;

// One option: a check mark when chosen, the label, and the hint at the right in muted text.
class OptionDelegate final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter,
               const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        painter->save();
        // The painter carries the list's own font, which the style sheet sets.
        const QFontMetrics metrics = painter->fontMetrics();
        // The highlighted row, whether moved to by the keys or by the pointer, is filled with the
        // gold tone's background.
        if (option.state & QStyle::State_Selected)
            painter->fillRect(option.rect, Theme::tone(Tone::Gold).background);
        const int pad = sizes::px(option.widget, Space::Cosy);
        const int mark = sizes::px(option.widget, Extent::IconNav);
        QRect area = option.rect.adjusted(pad, 0, -pad, 0);
        painter->setPen(Theme::text());
        if (index.data(kChosenRole).toBool())
            painter->drawText(QRect(area.left(), area.top(), mark, area.height()),
                              Qt::AlignVCenter | Qt::AlignLeft,
                              QStringLiteral("✓"));
        // The label starts after the mark's column even on rows that are not chosen, so all labels
        // line up.
        area.setLeft(area.left() + mark);
        const QString hint = index.data(kHintRole).toString();
        int hintWidth = 0;
        if (!hint.isEmpty()) {
            // A hint takes at most half the row; only a longer one is cut.
            const int half = area.width() / 2;
            const int advance = metrics.horizontalAdvance(hint);
            // With a 300-pixel area, half is 150: an 80-pixel hint is drawn whole and takes 80,
            // while a 200-pixel hint is elided to 150.
            hintWidth = std::min(advance, half);
            painter->setPen(Theme::mutedText());
            painter->drawText(area,
                              Qt::AlignVCenter | Qt::AlignRight,
                              advance <= half ? hint
                                              : metrics.elidedText(hint, Qt::ElideRight, half));
        }
        painter->setPen(Theme::text());
        // The label gives up the hint's width plus one pad as a gap; for example an area of 300, a
        // hint of 80 and a pad of 12 leave 208. Without a hint the label has the whole area.
        const QRect labelArea = area.adjusted(0, 0, -(hintWidth + (hintWidth ? pad : 0)), 0);
        painter->drawText(labelArea,
                          Qt::AlignVCenter | Qt::AlignLeft,
                          metrics.elidedText(index.data(Qt::DisplayRole).toString(),
                                             Qt::ElideRight,
                                             labelArea.width()));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The row height is the same kPopupRowHeight that placeList multiplies by the row count,
        // so the computed list height matches the drawn rows.
        return {QStyledItemDelegate::sizeHint(option, index).width(),
                sizes::px(option.widget, kPopupRowHeight)};
    }
};

} // namespace

Combobox::Combobox(QWidget *parent)
    : QLineEdit(parent)
    , m_placeholder(QStringLiteral("Search…"))
    , m_emptyText(QStringLiteral("Nothing to choose from yet"))
    , m_popup(new QFrame(this))
    , m_list(new QListWidget(m_popup))
    , m_message(new QLabel(m_popup))
{
    // Every Combobox asks for the accessible factory, and the factory is installed only by the
    // first call.
    installAccessibleControls();
    // The list lives in the window, above dialogs, and never takes the focus from the field.
    m_popup->setObjectName(QStringLiteral("comboList"));
    m_popup->setFocusPolicy(Qt::NoFocus);
    auto *layout = new QVBoxLayout(m_popup);
    sizes::setMargins(layout, Space::Tight);
    layout->addWidget(m_list);
    layout->addWidget(m_message);
    // Neither the list nor the popup takes the focus, so a click on an option leaves the field
    // focused and focusOutEvent does not close the list before itemClicked arrives.
    m_list->setFocusPolicy(Qt::NoFocus);
    // Mouse tracking on the viewport makes itemEntered fire on hover with no button held, so the
    // highlight follows the pointer.
    m_list->setMouseTracking(true);
    m_list->viewport()->setMouseTracking(true);
    m_list->setItemDelegate(new OptionDelegate(m_list));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_message->setObjectName(QStringLiteral("comboMessage"));
    // isOpen() reads this visibility, so the list counts as closed until open() shows it.
    m_popup->hide();

    connect(m_list, &QListWidget::itemEntered, this, [this](QListWidgetItem *item) {
        setHighlight(m_list->row(item));
    });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        chooseListed(m_list->row(item));
    });
    // textEdited fires only for the user's edits, not for setText, so the code's own setText calls
    // do not filter the list again.
    connect(this, &QLineEdit::textEdited, this, &Combobox::filter);
    setInputMethodHints(Qt::ImhNoPredictiveText);
    showClosed();
}

Combobox::~Combobox()
{
    // Gone already when the window went first.
    delete m_popup.data();
}

void Combobox::setOptions(const QList<ComboOption> &options)
{
    m_options = options;
    // While open, the new options are filtered by the text typed so far. While closed, the field
    // shows the chosen label, which is empty when the value is not among the new options.
    if (isOpen())
        filter(text());
    else
        showClosed();
}

void Combobox::setValue(const QString &value)
{
    m_value = value;
    if (isOpen()) {
        // While open, the field holds the search text, so the choice shows in the placeholder and
        // the check marks instead.
        setPlaceholderText(chosenOption() ? chosenOption()->label : m_placeholder);
        fillList();
    } else {
        showClosed();
    }
}

void Combobox::setPlaceholder(const QString &placeholder)
{
    m_placeholder = placeholder;
    // While open with a choice, the placeholder shows the chosen label; the new placeholder then
    // waits for showClosed.
    if (!chosenOption() || !isOpen())
        setPlaceholderText(m_placeholder);
}

void Combobox::setEmptyText(const QString &emptyText)
{
    m_emptyText = emptyText;
    if (isOpen())
        fillList();
}

void Combobox::setInvalid(bool invalid)
{
    markInvalid(this, invalid);
}

bool Combobox::isOpen() const
{
    // The popup may already be gone with the window it was moved into, so it is checked before
    // use.
    return m_popup && m_popup->isVisible();
}

QString Combobox::listMessage() const
{
    // No options at all shows the empty text, and options with no match show "No match". Otherwise
    // the text is empty, and fillList then hides the message.
    if (m_options.isEmpty())
        return m_emptyText;
    if (m_listed.isEmpty())
        return QStringLiteral("No match");
    return {};
}

const ComboOption *Combobox::chosenOption() const
{
    // An empty value means nothing is chosen, even if some option has an empty value.
    if (m_value.isEmpty())
        return nullptr;
    for (const ComboOption &option : m_options) {
        if (option.value == m_value)
            return &option;
    }
    return nullptr;
}

void Combobox::showClosed()
{
    setText(chosenLabel());
    setPlaceholderText(m_placeholder);
    // The cursor at 0 shows the start of a long label.
    setCursorPosition(0);
}

void Combobox::open()
{
    if (isOpen() || !isEnabled())
        return;
    // The field is emptied so that typing starts a new search, with the chosen label visible as
    // the placeholder.
    clear();
    setPlaceholderText(chosenOption() ? chosenOption()->label : m_placeholder);
    // Moved into the window, the popup can extend past the field and its scroll areas, and raise()
    // puts it above the window's other children.
    m_popup->setParent(window());
    filter(QString());
    // filter highlighted the first row; opening clears the highlight, so Return chooses nothing
    // until the user types or moves with the arrows.
    setHighlight(-1);
    placeList();
    m_popup->show();
    m_popup->raise();
    // The filter is installed only while the list is open and is removed in close(), so presses
    // and resizes are watched only then.
    qApp->installEventFilter(this);
    announceExpanded();
}

void Combobox::close()
{
    if (!isOpen())
        return;
    qApp->removeEventFilter(this);
    m_popup->hide();
    showClosed();
    announceExpanded();
}

void Combobox::announceExpanded()
{
    // Both states are flagged as changed, and assistive tools read the current state back from the
    // interface.
    QAccessible::State changed;
    changed.expanded = true;
    changed.collapsed = true;
    QAccessibleStateChangeEvent announce(this, changed);
    QAccessible::updateAccessibility(&announce);
}

void Combobox::filter(const QString &text)
{
    // Text typed into a closed but focused field, for example after Escape, opens the list. open()
    // empties the field, so the typed text is put back before filtering.
    if (!isOpen() && hasFocus() && !text.isEmpty()) {
        open();
        setText(text);
    }
    const QString needle = text.trimmed().toLower();
    m_listed.clear();
    for (const ComboOption &option : std::as_const(m_options)) {
        // The space joins label and hint into one haystack, so the needle "gold 22" matches the
        // label "Gold" with the hint "22k".
        const QString haystack = (option.label + QLatin1Char(' ') + option.hint).toLower();
        if (needle.isEmpty() || haystack.contains(needle))
            m_listed.append(option);
    }
    fillList();
    // The first match is highlighted so that Return after typing picks it; with no match the
    // highlight is cleared.
    setHighlight(m_listed.isEmpty() ? -1 : 0);
    // Placing needs the popup's host window, so it is done only while the list is open.
    if (isOpen())
        placeList();
}

void Combobox::fillList()
{
    m_list->clear();
    for (const ComboOption &option : std::as_const(m_listed)) {
        auto *item = new QListWidgetItem(option.label, m_list);
        item->setData(kHintRole, option.hint);
        // Only a non-empty value marks an option, in the same way as chosenOption.
        item->setData(kChosenRole, !m_value.isEmpty() && option.value == m_value);
        item->setToolTip(option.hint.isEmpty()
                             ? option.label
                             : option.label + QStringLiteral(" · ") + option.hint);
    }
    m_message->setText(listMessage());
    m_message->setVisible(!listMessage().isEmpty());
    // With nothing listed, only the message label shows.
    m_list->setVisible(!m_listed.isEmpty());
}

void Combobox::setHighlight(int row)
{
    m_highlight = row;
    if (row < 0) {
        // m_highlight keeps -1, so Return chooses nothing while no row is selected.
        m_list->clearSelection();
        return;
    }
    m_list->setCurrentRow(row);
    m_list->scrollToItem(m_list->item(row));
}

void Combobox::chooseListed(int row)
{
    // A row outside m_listed, including -1, is ignored, so Return with no highlight or no match
    // does nothing.
    if (row < 0 || row >= m_listed.size())
        return;
    // The value is stored before close(), so showClosed writes the new label into the field.
    m_value = m_listed.at(row).value;
    close();
    // OtherFocusReason tells focusInEvent not to open the list again.
    setFocus(Qt::OtherFocusReason);
    QAccessibleValueChangeEvent announce(this, chosenLabel());
    QAccessible::updateAccessibility(&announce);
    // chosen is emitted even when the user picks the option that was already chosen.
    emit chosen(m_value);
}

void Combobox::setOpen(bool open)
{
    if (!open) {
        close();
        return;
    }
    // The focus first, as a click gives it; given this way it does not open the list itself.
    if (!hasFocus())
        setFocus(Qt::OtherFocusReason);
    this->open();
}

QString Combobox::chosenLabel() const
{
    const ComboOption *option = chosenOption();
    return option ? option->label : QString();
}

QRect Combobox::optionRect(int row) const
{
    const QListWidgetItem *item = m_list->item(row);
    if (!item)
        return {};
    const QRect local = m_list->visualItemRect(item);
    // Item rects are relative to the viewport, so they are moved to screen coordinates through it.
    return local.translated(m_list->viewport()->mapToGlobal(QPoint(0, 0)));
}

void Combobox::placeList()
{
    QWidget *host = m_popup->parentWidget();
    // At least one row of height is kept, so the message has room when nothing is listed.
    const int rows = std::max<int>(1, m_listed.size());
    // At zoom 1, 10 rows give 320 plus one Tight space, which is over 224, so the list is 224 high
    // and scrolls; 3 rows give 96 plus one Tight space.
    const int listHeight
        = std::min(sizes::px(this, kListMaxHeight),
                   rows * sizes::px(this, kPopupRowHeight) + sizes::px(this, Space::Tight));
    // The Cosy space added here makes the popup taller than the list it holds.
    const int height = listHeight + sizes::px(this, Space::Cosy);
    const QPoint below = mapTo(host, QPoint(0, this->height() + sizes::px(this, Space::Tight)));
    const QPoint above = mapTo(host, QPoint(0, -height - sizes::px(this, Space::Tight)));
    // The list goes below the field when it fits in the window, or when placing it above would run
    // past the top; otherwise it opens upward.
    const bool fitsBelow = below.y() + height <= host->height() || above.y() < 0;
    m_list->setFixedHeight(listHeight);
    m_popup->setGeometry(QRect(fitsBelow ? below : above, QSize(width(), height)));
}

bool Combobox::insideDialog() const
{
    for (QWidget *widget = parentWidget(); widget; widget = widget->parentWidget()) {
        // Any ModalDialog ancestor counts, however deep it is.
        if (qobject_cast<ModalDialog *>(widget))
            return true;
    }
    return false;
}

void Combobox::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Choosing gives the focus back to the field without opening the list again.
    if (event->reason() != Qt::OtherFocusReason)
        open();
}

void Combobox::focusOutEvent(QFocusEvent *event)
{
    // Leaving the field always closes the list, and showClosed replaces any half-typed search with
    // the chosen label.
    close();
    QLineEdit::focusOutEvent(event);
}

void Combobox::mousePressEvent(QMouseEvent *event)
{
    QLineEdit::mousePressEvent(event);
    // The base class places the cursor first; a click on a field whose list is already open does
    // nothing more.
    open();
}

void Combobox::keyPressEvent(QKeyEvent *event)
{
    const int count = static_cast<int>(m_listed.size());
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        // The first arrow press on a closed field only opens the list.
        if (!isOpen()) {
            open();
        } else if (count > 0) {
            const bool down = event->key() == Qt::Key_Down;
            // With no highlight, Down starts from -1 to reach row 0 and Up starts from 0 to wrap
            // to the last row. Adding count keeps the remainder non-negative: with 3 rows, Up from
            // row 0 gives (0 - 1 + 3) % 3 = 2.
            const int from = m_highlight < 0 ? (down ? -1 : 0) : m_highlight;
            setHighlight((from + (down ? 1 : -1) + count) % count);
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (isOpen()) {
            // Return while the list is open chooses and stops there, without reaching the line
            // edit; when the list is closed it goes to the base class.
            chooseListed(m_highlight);
            return;
        }
        break;
    case Qt::Key_Escape:
        if (isOpen()) {
            close();
            // Inside a dialog the same Escape also closes the dialog.
            if (!insideDialog())
                return;
        }
        // Ignoring the event passes it on to the parent, which can close on Escape.
        event->ignore();
        return;
    default:
        // A printable key opens the list first; the base class then types the character into the
        // emptied field, and textEdited filters on it.
        if (!isOpen() && !event->text().isEmpty() && event->text().at(0).isPrint())
            open();
        break;
    }
    QLineEdit::keyPressEvent(event);
}

bool Combobox::eventFilter(QObject *watched, QEvent *event)
{
    // When the window that holds the popup resizes, the list is placed again so it still fits.
    if (event->type() == QEvent::Resize && watched == m_popup->parentWidget())
        placeList();
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType()) {
        auto *target = static_cast<QWidget *>(watched);
        // A press on the field, the popup or anything inside the popup keeps the list open. A
        // press on any other widget closes it, and that press still goes on to its target.
        if (target != this && target != m_popup && !m_popup->isAncestorOf(target))
            close();
    }
    return QLineEdit::eventFilter(watched, event);
}

} // namespace tamrik

#include "moc_combobox.cpp"
