/*
 * Builds what is shown in place of a failed screen or window from an exception: a warning icon, a
 * heading, one line of text, and Back to start and Reload buttons that only re-emit as signals.
 * Whether the exception is an API error decides the path. An API error shows its message. Anything
 * else counts as a crash: it shows a fixed line, a collapsed details label with the described
 * message and a Copy details button, and it is reported to the ClientErrorReporter at the end of
 * construction. Placement changes only the outer margins and whether the column is centred
 * vertically.
 */
#include "core/ui/errorscreen.h"

#include "core/api/apierror.h"
#include "core/errors/clienterrorreporter.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace tamrik {

namespace {

constexpr int kColumnWidth = 480;

QLabel *wrappedLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}

} // namespace

ErrorScreen::ErrorScreen(const std::exception_ptr &error,
                         Placement placement,
                         ClientErrorReporter &reporter,
                         QWidget *parent)
    : QWidget(parent)
    , m_reporter(reporter)
    , m_error(describeError(error))
    , m_crash(!isApiError(error))
{
    auto *column = new QWidget(this);
    sizes::setMaximumWidth(column, kColumnWidth);
    auto *content = new QVBoxLayout(column);
    sizes::setSpacing(content, Space::Medium);

    auto *icon = new QLabel(column);
    icon->setObjectName(QStringLiteral("errorIcon"));
    const int iconSize = sizes::px(this, Extent::Disc);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(iconSize, iconSize));
    icon->setAlignment(Qt::AlignHCenter);
    content->addWidget(icon);

    auto *heading = wrappedLabel(QStringLiteral("Something went wrong"), column);
    heading->setObjectName(QStringLiteral("errorHeading"));
    heading->setProperty("weight", QStringLiteral("semibold"));
    content->addWidget(heading);

    auto *line = wrappedLabel(m_crash ? QStringLiteral("This screen hit a problem and could not "
                                                       "open. It has been reported.")
                                      : messageOf(error),
                              column);
    line->setObjectName(QStringLiteral("errorText"));
    content->addWidget(line);

    if (m_crash) {
        auto *detailsToggle = new QToolButton(column);
        detailsToggle->setObjectName(QStringLiteral("errorDetailsToggle"));
        detailsToggle->setText(QStringLiteral("Details"));
        detailsToggle->setCheckable(true);
        detailsToggle->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        detailsToggle->setArrowType(Qt::RightArrow);
        auto *details = new QLabel(m_error.message, column);
        details->setObjectName(QStringLiteral("errorDetails"));
        details->setWordWrap(true);
        details->setTextInteractionFlags(Qt::TextSelectableByMouse);
        details->setVisible(false);
        // The details start hidden with the toggle unchecked; the arrow points down only while
        // they show.
        connect(detailsToggle, &QToolButton::toggled, this, [detailsToggle, details](bool open) {
            detailsToggle->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
            details->setVisible(open);
        });
        content->addWidget(detailsToggle, 0, Qt::AlignHCenter);
        content->addWidget(details);
    }

    auto *buttons = new QHBoxLayout;
    sizes::setSpacing(buttons, Space::Small);
    buttons->addStretch();
    auto *backButton = new QPushButton(QStringLiteral("Back to start"), column);
    backButton->setObjectName(QStringLiteral("backToStart"));
    connect(backButton, &QPushButton::clicked, this, &ErrorScreen::backToStartRequested);
    buttons->addWidget(backButton);
    auto *reloadButton = new QPushButton(QStringLiteral(" Reload"), column);
    reloadButton->setObjectName(QStringLiteral("reload"));
    reloadButton->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    connect(reloadButton, &QPushButton::clicked, this, &ErrorScreen::reloadRequested);
    buttons->addWidget(reloadButton);
    if (m_crash) {
        m_copyButton = new QPushButton(QStringLiteral("Copy details"), column);
        m_copyButton->setObjectName(QStringLiteral("copyDetails"));
        connect(m_copyButton, &QPushButton::clicked, this, &ErrorScreen::copyDetails);
        buttons->addWidget(m_copyButton);
    }
    buttons->addStretch();
    content->addLayout(buttons);

    auto *outer = new QVBoxLayout(this);
    // The frame placement uses the Vast margin, while the whole-window placement uses the Page
    // margin.
    sizes::setMargins(outer, placement == Placement::InFrame ? Space::Vast : Space::Page);
    // In the frame the message sits near the top of the content area; over the whole window it
    // is centred.
    if (placement == Placement::WholeWindow)
        outer->addStretch();
    outer->addWidget(column, 0, Qt::AlignHCenter);
    outer->addStretch();

    // The report comes after the widgets are built, so each crash screen constructed sends one
    // report.
    if (m_crash)
        m_reporter.report(m_error, ErrorKind::Render);
}

QString ErrorScreen::detailsText(const QString &version,
                                 const QDateTime &moment,
                                 const QString &route,
                                 const ClientError &error)
{
    // For example, version v, route "/orders" and message "boom" give "TAMRIK v — " plus the UTC
    // time in ISO form with milliseconds, then "Where: /orders", then "Error: boom". A non-empty
    // stack adds a blank line and the stack.
    QStringList lines{QStringLiteral("TAMRIK ") + version + QStringLiteral(" — ")
                          + moment.toUTC().toString(Qt::ISODateWithMs),
                      QStringLiteral("Where: ") + route,
                      QStringLiteral("Error: ") + error.message};
    if (!error.stack.isEmpty())
        lines << QString() << error.stack;
    return lines.join(u'\n');
}

void ErrorScreen::copyDetails()
{
    // The moment is the time of copying, not the time of the error.
    const QString text = detailsText(m_reporter.appVersion(),
                                     QDateTime::currentDateTimeUtc(),
                                     m_reporter.currentRoute(),
                                     m_error);
    QClipboard *clipboard = QApplication::clipboard();
    clipboard->setText(text);
    // The clipboard is read back, and "Copied" shows only when the text actually landed.
    // m_copyButton exists here because this slot is connected only for crashes.
    if (clipboard->text() == text)
        m_copyButton->setText(QStringLiteral("Copied"));
}

} // namespace tamrik

#include "moc_errorscreen.cpp"
