/*
 * A dialog that lives inside its owner's window rather than as a separate window. It is the child
 * of a Backdrop that dims the whole window and swallows pointer presses; open shows and raises the
 * backdrop, centres the dialog and moves the focus into it, and finish hides the backdrop, gives
 * the focus back and emits accepted or rejected, then closed. Tab is kept inside the dialog,
 * Escape and outside presses close it when closable, and window resizes or layout changes
 * re-centre it. The backdrop is deleted with the owner or with the dialog, whichever goes first.
 */
#include "core/ui/modaldialog.h"

#include "core/ui/noticestack.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace tamrik {

namespace {

// Dims the window behind a dialog and takes every pointer press outside it.
class Backdrop final : public QWidget
{
public:
    explicit Backdrop(QWidget *window)
        : QWidget(window)
    {
        // Without a system background only the translucent fill is painted, so the window stays
        // visible behind it.
        setAttribute(Qt::WA_NoSystemBackground);
    }
    ~Backdrop() override
    {
        if (onDying)
            onDying();
    }

    std::function<void()> onPressOutside;
    // Told before the backdrop deletes its children, the dialog among them.
    std::function<void()> onDying;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        QColor dim = Theme::text();
        dim.setAlphaF(0.4);
        painter.fillRect(rect(), dim);
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Accepting keeps the press from reaching the window below.
        event->accept();
        // Presses inside the dialog that no control took arrive here too.
        if (!childAt(event->position().toPoint()) && onPressOutside)
            onPressOutside();
    }
};

} // namespace

// The backdrop is made first and becomes the dialog's parent; m_backdrop is then read back from
// parentWidget.
ModalDialog::ModalDialog(QWidget *owner)
    : QFrame(new Backdrop(owner->window()))
    , m_backdrop(parentWidget())
    , m_titleIcon(new QLabel(this))
    , m_title(new QLabel(this))
    , m_body(new QVBoxLayout)
    , m_buttons(new QHBoxLayout)
{
    auto *backdrop = static_cast<Backdrop *>(m_backdrop);
    backdrop->onPressOutside = [this] {
        closeByUser();
    };
    backdrop->onDying = [this] {
        m_backdropDying = true;
    };
    m_backdrop->hide();
    // Watched so a window resize can re-place an open dialog.
    m_backdrop->window()->installEventFilter(this);
    // The backdrop belongs to the window; it goes when the owner goes.
    connect(owner, &QObject::destroyed, m_backdrop, &QObject::deleteLater);

    setObjectName(QStringLiteral("modalDialog"));
    setAutoFillBackground(true);
    sizes::setMinimumWidth(this, Extent::Dialog);
    sizes::setMaximumWidth(this, Extent::DialogMax);

    m_title->setProperty("weight", QStringLiteral("semibold"));
    m_title->setWordWrap(true);
    auto *close = m_close = new QToolButton(this);
    close->setText(QStringLiteral("×"));
    close->setAccessibleName(QStringLiteral("Close"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    connect(close, &QToolButton::clicked, this, &ModalDialog::closeByUser);

    m_titleIcon->hide();
    auto *head = new QHBoxLayout;
    head->addWidget(m_titleIcon, 0, Qt::AlignVCenter);
    head->addWidget(m_title, 1);
    head->addWidget(close, 0, Qt::AlignTop);

    sizes::setSpacing(m_body, Space::Medium);
    sizes::setSpacing(m_buttons, Space::Small);
    m_buttons->addStretch(1);

    auto *layout = new QVBoxLayout(this);
    sizes::setMargins(layout, Space::Page, Space::Card, Space::Page, Space::Card);
    sizes::setSpacing(layout, Space::Large);
    layout->addLayout(head);
    layout->addLayout(m_body);
    layout->addLayout(m_buttons);
}

ModalDialog::~ModalDialog()
{
    // When the backdrop is deleting its children, it is already going; touching it here would act
    // on an object mid-destruction.
    if (m_backdropDying)
        return;
    // Deleted on its own: take the backdrop along, and give the focus back if it was open. The
    // backdrop goes later, so it must not call back into this dialog.
    auto *backdrop = static_cast<Backdrop *>(m_backdrop);
    backdrop->onPressOutside = nullptr;
    backdrop->onDying = nullptr;
    const bool wasOpen = isOpen();
    m_backdrop->hide();
    m_backdrop->deleteLater();
    if (wasOpen && m_returnFocus)
        m_returnFocus->setFocus(Qt::OtherFocusReason);
}

void ModalDialog::setTitle(const QString &title)
{
    m_title->setText(title);
    setAccessibleName(title);
}

QString ModalDialog::title() const
{
    return m_title->text();
}

void ModalDialog::setTitleIcon(const QString &iconName, const QColor &color)
{
    m_titleIcon->setVisible(!iconName.isEmpty());
    if (!iconName.isEmpty())
        sizes::showIcon(m_titleIcon, iconName, Extent::IconMedium, color);
}

void ModalDialog::setClosable(bool closable)
{
    m_closable = closable;
    m_close->setVisible(closable);
}

void ModalDialog::closeByUser()
{
    if (m_closable)
        reject();
}

QPushButton *ModalDialog::addButton(const QString &text, ButtonRole role)
{
    auto *button = new QPushButton(text, this);
    // Off, so a focused button does not become the default; only a Primary button answers Enter.
    button->setAutoDefault(false);
    switch (role) {
    case ButtonRole::Cancel:
        // After the stretch and before every other button.
        m_buttons->insertWidget(1, button);
        // Cancel buttons are always wired to reject; Primary and Destructive buttons are left for
        // the caller to connect.
        connect(button, &QPushButton::clicked, this, &ModalDialog::reject);
        break;
    case ButtonRole::Primary:
        button->setDefault(true);
        m_buttons->addWidget(button);
        break;
    case ButtonRole::Destructive: {
        button->setProperty("variant", QStringLiteral("destructive"));
        m_buttons->addWidget(button);
        break;
    }
    }
    return button;
}

bool ModalDialog::isOpen() const
{
    return m_backdrop->isVisible();
}

void ModalDialog::open()
{
    if (isOpen())
        return;
    // Remembered so finish or the destructor can hand the focus back.
    m_returnFocus = QApplication::focusWidget();
    place();
    m_backdrop->show();
    m_backdrop->raise();
    // A notice stack directly under the window is raised above the backdrop so notices stay
    // visible and undimmed while the dialog is open.
    if (auto *notices = m_backdrop->parentWidget()->findChild<NoticeStack *>(
            QString(), Qt::FindDirectChildrenOnly))
        notices->raise();
    QList<QWidget *> chain = focusChain();
    // The first control of the content rather than the "Close" button.
    if (chain.size() > 1)
        chain.removeOne(m_close);
    if (!chain.isEmpty())
        chain.first()->setFocus(Qt::PopupFocusReason);
}

void ModalDialog::reject()
{
    finish(false);
}

void ModalDialog::accept()
{
    finish(true);
}

void ModalDialog::finish(bool accepted)
{
    if (!isOpen())
        return;
    // Hidden before emitting, so isOpen is false in handlers and a second call during them returns
    // early.
    m_backdrop->hide();
    if (m_returnFocus)
        m_returnFocus->setFocus(Qt::OtherFocusReason);
    if (accepted)
        emit this->accepted();
    else
        emit rejected();
    emit closed();
}

void ModalDialog::place()
{
    m_backdrop->setGeometry(m_backdrop->parentWidget()->rect());
    adjustSize();
    // Sized to its hint but never beyond the window, then centred: a 400 × 300 dialog in an 800 ×
    // 600 window sits at (200, 150).
    const QSize size = this->size().boundedTo(m_backdrop->size());
    resize(size);
    move((m_backdrop->width() - size.width()) / 2, (m_backdrop->height() - size.height()) / 2);
}

QList<QWidget *> ModalDialog::focusChain() const
{
    QList<QWidget *> chain;
    for (QWidget *widget = nextInFocusChain(); widget && widget != this;
         widget = widget->nextInFocusChain()) {
        // Only descendants that are visible within the dialog, enabled and reachable by Tab take
        // part.
        if (isAncestorOf(widget) && widget->isVisibleTo(this) && widget->isEnabled()
            && (widget->focusPolicy() & Qt::TabFocus))
            chain.append(widget);
    }
    return chain;
}

bool ModalDialog::focusNextPrevChild(bool next)
{
    const QList<QWidget *> chain = focusChain();
    if (chain.isEmpty())
        return true;
    const qsizetype at = chain.indexOf(QApplication::focusWidget());
    const qsizetype count = chain.size();
    // Wraps around the dialog's own controls: with 3 controls and the focus on the first,
    // Shift+Tab goes to (0 + 2) % 3 = 2; focus outside the chain starts at the first.
    const qsizetype target = at < 0 ? 0 : (at + (next ? 1 : count - 1)) % count;
    chain.at(target)->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Returning true keeps Qt from moving the focus out of the dialog.
    return true;
}

void ModalDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape obeys setClosable like the Close button and outside presses.
    if (event->key() == Qt::Key_Escape) {
        closeByUser();
        return;
    }
    QFrame::keyPressEvent(event);
}

bool ModalDialog::event(QEvent *event)
{
    // The base handles the event first, so the layout has been updated before place measures the
    // size.
    const bool handled = QFrame::event(event);
    // Content that grows once shown (styled fonts, an alert, a field's message) sizes it again.
    if (event->type() == QEvent::LayoutRequest && isOpen())
        place();
    return handled;
}

bool ModalDialog::eventFilter(QObject *watched, QEvent *event)
{
    // The watched window is the backdrop's parent, so its resize re-covers and re-centres an open
    // dialog.
    if (watched == m_backdrop->parentWidget() && event->type() == QEvent::Resize && isOpen())
        place();
    return QFrame::eventFilter(watched, event);
}

} // namespace tamrik

#include "moc_modaldialog.cpp"
