/*
 * Builds the shortcuts dialog from a fixed table: an intro line, then for each section a caption
 * over a two-column grid with the action on the left and its keys on the right. The table is a
 * function-local static, so it is built once on first use and every dialog after that reads the
 * same list.
 */
#include "core/frame/shortcutsdialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/ui/sizes.h"
#include "core/ui/theme.h"

namespace tamrik {

namespace {

// Both fields point at u"…" literals, which last for the whole program, so a Row never owns its
// text.
struct Row
{
    const char16_t *action;
    const char16_t *keys;
};

struct Section
{
    const char16_t *title;
    QList<Row> rows;
};

// Returning a reference avoids copying the sections for each dialog.
const QList<Section> &sections()
{
    static const QList<Section> kSections{
        {u"Do something",
         {{u"Buy gold", u"N  or  Ctrl + N"}, {u"New customer", u"C"}, {u"Search", u"/"}}},
        {u"Go to",
         {{u"Overview (admin)", u"G then O"},
          {u"Sales and Payments", u"G then S"},
          {u"Debtors (admin)", u"G then D"},
          {u"Customers", u"G then C"},
          {u"Gold inventory (admin)", u"G then I"},
          {u"Transactions", u"G then T"}}},
        {u"Everywhere",
         {{u"Save the open form", u"Ctrl + Enter"},
          {u"Close a dialog", u"Esc"},
          {u"Refresh data", u"F5"},
          {u"Full screen", u"F11"},
          {u"Open a menu", u"Alt + F / V / G / T / H"},
          {u"This list", u"F1  or  ?"}}},
    };
    return kSections;
}

} // namespace

ShortcutsDialog::ShortcutsDialog(QWidget *owner)
    : ModalDialog(owner)
{
    setTitle(QStringLiteral("Keyboard shortcuts"));
    auto *intro = new QLabel(QStringLiteral("Plain-letter shortcuts work when you aren't typing in "
                                            "a field. You can turn them off under Tools."),
                             this);
    intro->setWordWrap(true);
    intro->setProperty("textRole", QStringLiteral("muted"));
    body()->addWidget(intro);

    for (const Section &section : sections()) {
        auto *title = new QLabel(QString::fromUtf16(section.title), this);
        title->setProperty("textRole", QStringLiteral("caption"));
        // The gap comes before every caption, the first one included, so it also separates the
        // intro from the first section.
        sizes::addGap(body(), Space::Snug);
        body()->addWidget(title);
        auto *grid = new QGridLayout;
        sizes::setSpacing(grid, Space::Large, Space::Snug);
        // Only column 0 stretches, so the action column takes the spare width and the keys are
        // pushed to the right edge.
        grid->setColumnStretch(0, 1);
        int line = 0;
        for (const Row &row : section.rows) {
            grid->addWidget(new QLabel(QString::fromUtf16(row.action), this), line, 0);
            // Plain text keeps the two spaces around "or".
            auto *keys = new QLabel(QString::fromUtf16(row.keys), this);
            keys->setTextFormat(Qt::PlainText);
            // Style sheet selectors can match on dynamic properties like these to draw the keys
            // apart from the action text.
            keys->setProperty("keyCap", true);
            keys->setProperty("shortcut", true);
            grid->addWidget(keys, line, 1, Qt::AlignRight);
            ++line;
        }
        body()->addLayout(grid);
    }
    addButton(QStringLiteral("Close"), ButtonRole::Cancel);
}

} // namespace tamrik

#include "moc_shortcutsdialog.cpp"
