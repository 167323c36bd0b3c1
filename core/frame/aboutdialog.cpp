/*
 * Builds the About dialog as one centred column: the brand mark, the product name, a muted
 * description line and the version, then an update button only when asked for. Close is the only
 * dialog button. The update button ends the dialog before it emits updateCheckRequested, so
 * whatever handles the signal runs with the dialog already dismissed.
 */
#include "core/frame/aboutdialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/frame/brandmarkview.h"
#include "core/frame/navigationicons.h"
#include "core/ui/theme.h"
#include "host/appidentity.h"

namespace tamrik {

AboutDialog::AboutDialog(bool updateChecks, QWidget *owner)
    : ModalDialog(owner)
{
    setTitle(QStringLiteral("About TAMRIK"));
    body()->addWidget(new BrandMarkView(72, this), 0, Qt::AlignHCenter);
    auto *name = new QLabel(kProductName, this);
    name->setProperty("weight", QStringLiteral("bold"));
    auto *line = new QLabel(QStringLiteral("Gold Management System"), this);
    line->setProperty("textRole", QStringLiteral("muted"));
    auto *version = new QLabel(QStringLiteral("Version ") + kAppVersion, this);
    version->setObjectName(QStringLiteral("aboutVersion"));
    for (QLabel *label : {name, line, version})
        body()->addWidget(label, 0, Qt::AlignHCenter);
    if (updateChecks) {
        auto *check = new QPushButton(
            frameIcon(QStringLiteral("refresh")), QStringLiteral("Check for updates"), this);
        check->setObjectName(QStringLiteral("aboutCheckForUpdates"));
        connect(check, &QPushButton::clicked, this, [this] {
            // Ends the dialog first, so the signal goes out with it already closed.
            reject();
            Q_EMIT updateCheckRequested();
        });
        body()->addWidget(check, 0, Qt::AlignHCenter);
    }
    addButton(QStringLiteral("Close"), ButtonRole::Cancel);
}

} // namespace tamrik

#include "moc_aboutdialog.cpp"
