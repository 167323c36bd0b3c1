/*
 * Small factory functions that give the sign-in screens a common look. Each builds a widget
 * parented to the given widget, sets an object name or dynamic properties that the stylesheet
 * selects on, and returns the widget for the caller's layout. bindSubmit ties a button to an
 * ApiMutation, so the button's label and enabled state follow the request's pending state and a
 * readiness test.
 */
#include "signin/signinwidgets.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "core/saving/apimutation.h"
#include "core/ui/formfield.h"
#include "core/ui/passwordinput.h"
#include "core/ui/sizes.h"
#include "core/ui/theme.h"

namespace tamrik {

QVBoxLayout *stepLayout(QWidget *step)
{
    auto *layout = new QVBoxLayout(step);
    // Zero margins mean a step placed inside a card takes only the card's own margins.
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Roomy);
    return layout;
}

QLabel *passwordChangedBox(QWidget *parent)
{
    return toneBox(Tone::Success,
                   QStringLiteral("Your password has been changed and you have been signed out "
                                  "everywhere."),
                   parent);
}

QPushButton *primaryButton(const QString &name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    // name becomes the object name, so callers and tests can find each primary button under a name
    // of their own.
    button->setObjectName(name);
    button->setProperty("variant", QStringLiteral("primary"));
    sizes::setMinimumHeight(button, Extent::Button);
    return button;
}

QPushButton *linkButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setProperty("variant", QStringLiteral("link"));
    return button;
}

QLabel *dangerText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setProperty("textTone", QStringLiteral("danger"));
    return label;
}

QLabel *mutedText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setProperty("textRole", QStringLiteral("muted"));
    return label;
}

QLabel *toneBox(Tone tone, const QString &text, QWidget *parent)
{
    auto *box = new QLabel(text, parent);
    box->setWordWrap(true);
    box->setProperty("toneBox", Theme::toneName(tone));
    return box;
}

QWidget *mutedBox(QWidget *parent)
{
    auto *box = new QFrame(parent);
    // Selected by a property, so that the box keeps its look under any object name.
    box->setProperty("mutedBox", true);
    return box;
}

QWidget *rule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setProperty("divider", true);
    // The hairline height makes the frame a thin line, drawn by the stylesheet through the divider
    // property.
    sizes::setFixedHeight(line, Extent::Hairline);
    return line;
}

QWidget *dividerWith(const QString &word, QWidget *parent)
{
    auto *divider = new QWidget(parent);
    auto *layout = new QHBoxLayout(divider);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Cosy);
    // Both rules stretch equally and the word keeps its own width, so the word sits centred
    // between two lines.
    layout->addWidget(rule(divider), 1, Qt::AlignVCenter);
    auto *label = new QLabel(word, divider);
    label->setProperty("textRole", QStringLiteral("muted"));
    layout->addWidget(label);
    layout->addWidget(rule(divider), 1, Qt::AlignVCenter);
    return divider;
}

QWidget *centredRow(std::initializer_list<QWidget *> widgets, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    sizes::setSpacing(layout, Space::Tight);
    layout->addStretch();
    for (QWidget *widget : widgets) {
        // Reparenting moves each widget into the row, so a widget created under another parent
        // ends up owned by the row.
        widget->setParent(row);
        layout->addWidget(widget);
    }
    layout->addStretch();
    return row;
}

QLineEdit *codeEdit(const QString &name, const QString &placeholder, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setPlaceholderText(placeholder);
    QFont mono(QStringLiteral("DejaVu Sans Mono"));
    mono.setStyleHint(QFont::Monospace);
    // AllUppercase changes only how the text is drawn; text() still returns what was typed, so any
    // case folding is left to the code that reads the field.
    mono.setCapitalization(QFont::AllUppercase);
    edit->setFont(mono);
    edit->setProperty("code", true);
    return edit;
}

// The input is returned through the reference so the caller can read the password from it, while
// the return value is the labelled field to place in a layout.
FormField *newPasswordField(PasswordInput *&input, QWidget *parent)
{
    input = new PasswordInput(parent);
    input->setObjectName(QStringLiteral("newPassword"));
    auto *field = new FormField(QStringLiteral("New password"), input, parent);
    field->setHint(QStringLiteral("At least 10 characters."));
    return field;
}

std::function<void()> bindSubmit(ApiMutation &mutation,
                                 QPushButton *button,
                                 const QString &busyText,
                                 std::function<bool()> ready)
{
    // idleText is read from the button now, so the button must already show its idle label when
    // bound. The button is enabled only when nothing is pending and ready() returns true. ready is
    // not watched, so the caller must run the returned refresh when what it tests changes. For
    // example, pending false with ready true enables the button, and pending true shows busyText
    // with the button disabled.
    auto refresh = [&mutation, button, busyText, idleText = button->text(), ready] {
        button->setText(mutation.pending() ? busyText : idleText);
        button->setEnabled(!mutation.pending() && ready());
    };
    // With the button as context, the updates stop once the button is destroyed; the captured
    // reference requires the mutation to outlive the button.
    QObject::connect(&mutation, &ApiMutation::pendingChanged, button, refresh);
    // Running refresh once puts the button in the right state before the first pending change.
    refresh();
    return refresh;
}

} // namespace tamrik
