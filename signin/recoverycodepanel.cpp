/*
 * Builds a framed panel that shows a recovery code under a bold heading and a wrapped note, with
 * the code in a selectable monospace label and a row holding a print button and a copy button. The
 * code label is the only place the code is kept: code() reads it back and copy() puts that text on
 * the clipboard. Printing does not use the panel itself. It opens a print dialog parented to the
 * window, then renders the view given at construction onto one page, scaled to fit.
 */
#include "signin/recoverycodepanel.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

#include "core/ui/icon.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"

namespace tamrik {

RecoveryCodePanel::RecoveryCodePanel(const QString &code, QWidget *printedView, QWidget *parent)
    : QFrame(parent)
    , m_printedView(printedView)
{
    setObjectName(QStringLiteral("recoveryCodePanel"));
    auto *layout = new QVBoxLayout(this);
    sizes::setMargins(layout, Space::Roomy);
    sizes::setSpacing(layout, Space::Small);

    auto *heading = new QLabel(QStringLiteral("Write this down and keep it safe"), this);
    heading->setProperty("weight", QStringLiteral("bold"));
    layout->addWidget(heading);
    auto *why = new QLabel(QStringLiteral("It is the only way back in if you forget your password "
                                          "and cannot reach your email. We cannot show it to you "
                                          "again, and nobody — including us — can issue another."),
                           this);
    why->setWordWrap(true);
    why->setProperty("textRole", QStringLiteral("note"));
    layout->addWidget(why);

    m_code = new QLabel(code, this);
    m_code->setObjectName(QStringLiteral("recoveryCode"));
    m_code->setAlignment(Qt::AlignCenter);
    m_code->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_code->setCursor(Qt::IBeamCursor);
    // The named family may not be installed, so the Monospace style hint lets Qt fall back to some
    // fixed-pitch font where every character takes the same width.
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    m_code->setFont(mono);
    layout->addWidget(m_code);

    auto *buttons = new QHBoxLayout;
    sizes::setSpacing(buttons, Space::Small);
    auto *print = new QPushButton(QStringLiteral(" Print it"), this);
    print->setObjectName(QStringLiteral("printCode"));
    print->setIcon(icon(QStringLiteral("printer"), Theme::text()));
    connect(print, &QPushButton::clicked, this, &RecoveryCodePanel::print);
    buttons->addWidget(print);
    m_copy = new QPushButton(QStringLiteral("Copy"), this);
    m_copy->setObjectName(QStringLiteral("copyCode"));
    connect(m_copy, &QPushButton::clicked, this, &RecoveryCodePanel::copy);
    buttons->addWidget(m_copy);
    buttons->addStretch();
    layout->addLayout(buttons);
}

QString RecoveryCodePanel::code() const
{
    return m_code->text();
}

void RecoveryCodePanel::copy()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(code());
    // The clipboard can refuse the text or be held by another owner, so it is read back and
    // "Copied" is shown only when the text really landed; otherwise the button stays unchanged.
    if (clipboard->text() != code())
        return;
    m_copy->setText(QStringLiteral("Copied"));
    m_copy->setIcon(icon(QStringLiteral("check"), Theme::tone(Tone::Success).foreground));
    // The button is the timer's context, so the reset is dropped if the button is destroyed first;
    // the reset clears the icon because the idle button is built without one.
    QTimer::singleShot(kCopiedForMs, m_copy, [button = m_copy] {
        button->setText(QStringLiteral("Copy"));
        button->setIcon(QIcon());
    });
}

void RecoveryCodePanel::print()
{
    QPrinter printer(QPrinter::HighResolution);
    // The dialog belongs to the window, not to this panel and its warning colours.
    QPrintDialog dialog(&printer, window());
    // Only an accepted dialog prints; cancelling leaves the printer unused.
    if (dialog.exec() == QDialog::Accepted)
        printView(m_printedView, printer);
}

bool RecoveryCodePanel::printView(QWidget *view, QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // The scale is the smaller of the two page-to-view ratios, so the whole view fits and keeps
    // its proportions: a 4800×6600 px page and a 600×400 view give min(8, 16.5) = 8, so the view
    // is drawn 4800×3200 from the top left.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const double scale
        = std::min(double(page.width()) / view->width(), double(page.height()) / view->height());
    painter.scale(scale, scale);
    // The empty region means the whole view; with only DrawChildren set, the children are drawn
    // but the view's own window background is not filled.
    view->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
    return painter.end();
}

} // namespace tamrik

#include "moc_recoverycodepanel.cpp"
