/*
 * Builds the logo card of the settings screen from one settings record and the LogoEditor that
 * performs the writes. Whether a logo is stored is decided once, from a non-empty logoUpdatedAt,
 * and only in that case is the stored logo read. refresh ties the choose button's label and
 * enabled state to the editor's busy state, and it feeds the read logo into the preview once the
 * read has a value. Choosing a file passes its path straight to the editor.
 */
#include "admin/logopanel.h"

#include "admin/logoeditor.h"
#include "admin/logoimage.h"
#include "admin/logopreview.h"
#include "admin/logosection.h"
#include "core/appcontext.h"
#include "core/corereads.h"
#include "core/saving/query.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tamrik {

LogoPanel::LogoPanel(AppContext &context,
                     const Settings &settings,
                     LogoEditor &editor,
                     QWidget *parent)
    : QFrame(parent)
    , m_editor(editor)
    , m_hasLogo(!settings.logoUpdatedAt.isEmpty())
{
    setObjectName(QStringLiteral("logoPanel"));
    setProperty("card", true);
    auto *layout = new QVBoxLayout(this);
    sizes::setMargins(layout, Space::Card);
    sizes::setSpacing(layout, Space::Medium);
    auto *title = new QLabel(kLogoSectionTitle.toString(), this);
    title->setProperty("textRole", "section");
    layout->addWidget(title);
    auto *text = new QLabel(kLogoSectionText.toString(), this);
    text->setProperty("textRole", "muted");
    text->setWordWrap(true);
    layout->addWidget(text);

    m_preview = new LogoPreview(settings.businessName, this);
    layout->addWidget(m_preview);

    auto *buttons = new QHBoxLayout;
    sizes::setSpacing(buttons, Space::Small);
    m_choose = new QPushButton(this);
    m_choose->setObjectName(QStringLiteral("chooseLogo"));
    m_choose->setProperty("variant", "primary");
    connect(m_choose, &QPushButton::clicked, this, &LogoPanel::choose);
    buttons->addWidget(m_choose);
    m_remove = new QPushButton(kRemoveLogoButton.toString(), this);
    m_remove->setObjectName(QStringLiteral("removeLogo"));
    m_remove->setVisible(m_hasLogo);
    connect(m_remove, &QPushButton::clicked, this, [this] { m_editor.askRemove(this); });
    buttons->addWidget(m_remove);
    buttons->addStretch();
    layout->addLayout(buttons);
    auto *note = new QLabel(kLogoNote.toString(), this);
    note->setProperty("textRole", "muted");
    note->setWordWrap(true);
    layout->addWidget(note);

    if (m_hasLogo) {
        // Without a stored logo, m_logo stays empty and the preview keeps the product mark.
        m_logo = corereads::logo(context.cache, context.api, settings.logoUpdatedAt, this);
        connect(m_logo.query(), &Query::changed, this, &LogoPanel::refresh);
    }
    // The editor is not owned by this panel, so a panel built while a save is running picks up its
    // busy state.
    connect(&m_editor, &LogoEditor::busyChanged, this, &LogoPanel::refresh);
    // Sets the initial label and enabled state before any signal arrives.
    refresh();
}

void LogoPanel::refresh()
{
    const bool busy = m_editor.isBusy();
    m_choose->setText(logoButtonLabel(m_hasLogo, busy));
    m_choose->setEnabled(!busy);
    // Nothing changes while the read has no value; a data URL that fails to decode yields a null
    // image, which shows the product mark.
    if (const std::optional<CompanyLogo> logo = m_logo.value())
        m_preview->setLogo(imageOfDataUrl(logo->dataUrl));
}

void LogoPanel::choose()
{
    // A new chooser for every choice, so choosing the same file again prepares it again.
    auto *chooser = new QFileDialog(window(), kLogoSectionTitle.toString());
    chooser->setObjectName(QStringLiteral("logoChooser"));
    chooser->setFileMode(QFileDialog::ExistingFile);
    chooser->setNameFilter(kLogoFileFilter.toString());
    // The chooser deletes itself when closed, so no pointer to it is kept.
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    // fileSelected fires only when a file is accepted, and the editor ignores it while busy.
    connect(chooser, &QFileDialog::fileSelected, &m_editor, &LogoEditor::prepareAndSave);
    chooser->open();
}

} // namespace tamrik

#include "moc_logopanel.cpp"
