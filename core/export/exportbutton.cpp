/*
 * A push button that opens a menu of two export targets. Choosing one runs the loader, waits on
 * its future, and passes the rows to saveCsv or printTable. m_busy guards the whole path: openMenu
 * and run return early while it is set, and setBusy disables the button and changes its text until
 * the load ends. Failures from the loader, from the future or from an unavailable printer all go
 * through fail, which shows the error notice when notices are set and always emits failed.
 */
#include "core/export/exportbutton.h"

#include "core/api/apierror.h"
#include "core/export/exporttitle.h"
#include "core/export/printtable.h"
#include "core/export/savefile.h"
#include "core/saving/notices.h"
#include "core/ui/icon.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"

#include <QMenu>
#include <QPainter>
#include <QStyle>

namespace tamrik {

ExportButton::ExportButton(const QString &fileName,
                           Load load,
                           const QString &title,
                           QWidget *parent)
    : QPushButton(parent)
    , m_fileName(fileName)
    , m_title(title)
    , m_load(std::move(load))
    , m_menu(new QMenu(this))
{
    setIcon(tamrik::icon(QStringLiteral("download"), Theme::text()));
    setText(tr("Export"));
    // A dynamic property for style rules to select on, as setSmall's "size" is. The menu itself is
    // opened by openMenu on click, not attached to the button.
    setProperty("menuButton", true);
    m_print = m_menu->addAction(tamrik::icon(QStringLiteral("printer"), Theme::text()),
                                tr(" Save as PDF / Print"));
    m_csv = m_menu->addAction(tamrik::icon(QStringLiteral("sheet"), Theme::text()),
                              tr(" Excel (CSV)"));
    connect(this, &QPushButton::clicked, this, &ExportButton::openMenu);
    // An entry chosen through an assistive tool closes the menu, as a click on it does.
    connect(m_menu, &QMenu::triggered, m_menu, &QMenu::close);
    connect(m_print, &QAction::triggered, this, [this] { run(Target::Print); });
    connect(m_csv, &QAction::triggered, this, [this] { run(Target::Csv); });
}

void ExportButton::setFileName(const QString &fileName)
{
    m_fileName = fileName;
}

void ExportButton::setBusinessName(std::function<QString()> businessName)
{
    m_businessName = std::move(businessName);
}

void ExportButton::setNotices(Notices *notices)
{
    m_notices = notices;
}

void ExportButton::fail(const QString &message)
{
    if (m_notices)
        m_notices->error(message);
    Q_EMIT failed(message);
}

void ExportButton::setSmall(bool small)
{
    setProperty("size", small ? QStringLiteral("small") : QString());
    // Changing a dynamic property does not restyle the widget by itself; unpolish then polish
    // makes the style read "size" again.
    style()->unpolish(this);
    style()->polish(this);
}

QString ExportButton::printTitle() const
{
    return m_title.isEmpty() ? titleFromFileName(m_fileName) : m_title;
}

void ExportButton::openMenu()
{
    if (m_busy)
        return;
    // The menu is at least as wide as the button and is right-aligned under it. Its left edge is
    // placed width() - menuWidth from the button's left, which is negative when the menu is wider,
    // and a tight gap below the button.
    const int menuWidth = std::max(m_menu->sizeHint().width(), width());
    m_menu->setMinimumWidth(menuWidth);
    m_menu->popup(
        mapToGlobal(QPoint(width() - menuWidth, height() + sizes::px(this, Space::Tight))));
}

void ExportButton::setBusy(bool busy)
{
    m_busy = busy;
    setText(busy ? tr("Preparing…") : tr("Export"));
    setEnabled(!busy);
}

void ExportButton::run(Target target)
{
    if (m_busy)
        return;
    setBusy(true);
    QFuture<ExportRows> loading;
    // The loader may throw before it returns a future. The button must be released in that case,
    // or it would stay disabled and keep reading "Preparing…".
    try {
        loading = m_load();
    } catch (...) {
        setBusy(false);
        fail(messageOf(std::current_exception()));
        return;
    }
    // With this as context, the continuation runs in this object's thread and can touch the
    // widget. result() rethrows any exception stored in the future, which the catch below turns
    // into a failure.
    loading.then(this, [this, target](QFuture<ExportRows> done) {
        // Released first, so a failed load, a cancelled dialog and a finished save or print all
        // leave the button ready again.
        setBusy(false);
        ExportRows rows;
        try {
            rows = done.result();
        } catch (...) {
            fail(messageOf(std::current_exception()));
            return;
        }
        finish(target, rows);
    });
}

void ExportButton::finish(Target target, const ExportRows &rows)
{
    // saveCsv's result is not used, so a cancelled save dialog produces no notice.
    if (target == Target::Csv) {
        saveCsv(m_fileName, rows, window());
        return;
    }
    const QString businessName = m_businessName ? m_businessName() : QString();
    // Only Unavailable counts as a failure; a print dialog that was cancelled stays silent.
    if (printTable(printTitle(), businessName, rows, window()) == PrintOutcome::Unavailable)
        fail(printingUnavailableText());
}

void ExportButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    // The chevron is drawn over the base button at the right edge, inset by the medium spacing and
    // centred vertically. It turns muted when the button is disabled, as it is while busy.
    const int size = sizes::px(this, Extent::Icon);
    const QColor color = isEnabled() ? Theme::text() : Theme::mutedText();
    painter.drawPixmap(
        width() - sizes::px(this, Space::Medium) - size,
        (height() - size) / 2,
        iconPixmap(QStringLiteral("chevron-down"), size, color, devicePixelRatioF()));
}

} // namespace tamrik

#include "moc_exportbutton.cpp"
