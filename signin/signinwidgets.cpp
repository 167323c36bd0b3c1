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
#include "core/ui/theme.h"

namespace tamrik {

QVBoxLayout *stepLayout(QWidget *step)
{
    auto *layout = new QVBoxLayout(step);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Theme::px(14));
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
    button->setObjectName(name);
    button->setProperty("variant", QStringLiteral("primary"));
    button->setMinimumHeight(Theme::px(36));
    return button;
}

QPushButton *linkButton(const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: none; padding: 0; color: %1; "
                       "text-align: left; background: transparent; }"
                       "QPushButton:hover { text-decoration: underline; }"
                       "QPushButton:focus { text-decoration: underline; outline: none; }")
            .arg(Theme::accent().name()));
    return button;
}

QLabel *dangerText(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setStyleSheet(
        QStringLiteral("color: %1;").arg(Theme::tone(Tone::Danger).foreground.name()));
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
    const ToneColors colors = Theme::tone(tone);
    auto *box = new QLabel(text, parent);
    box->setWordWrap(true);
    box->setStyleSheet(
        QStringLiteral("color: %1; background: %2; border: 1px solid %3; "
                       "border-radius: %4px; padding: %5px;")
            .arg(colors.foreground.name(), colors.background.name(), colors.border.name())
            .arg(Theme::px(6))
            .arg(Theme::px(10)));
    return box;
}

QWidget *mutedBox(QWidget *parent)
{
    auto *box = new QFrame(parent);
    // Selected by a property, so that the box keeps its look under any object name.
    box->setProperty("mutedBox", true);
    box->setStyleSheet(
        QStringLiteral("QFrame[mutedBox=\"true\"] { background: %1; border: 1px solid "
                       "%2; border-radius: %3px; }")
            .arg(Theme::canvas().name(), Theme::line().name())
            .arg(Theme::px(6)));
    return box;
}

QWidget *rule(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFixedHeight(std::max(1, Theme::px(1)));
    line->setStyleSheet(QStringLiteral("background: %1;").arg(Theme::line().name()));
    return line;
}

QWidget *dividerWith(const QString &word, QWidget *parent)
{
    auto *divider = new QWidget(parent);
    auto *layout = new QHBoxLayout(divider);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(Theme::px(10));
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
    layout->setSpacing(Theme::px(4));
    layout->addStretch();
    for (QWidget *widget : widgets) {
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
    mono.setCapitalization(QFont::AllUppercase);
    mono.setLetterSpacing(QFont::AbsoluteSpacing, Theme::px(1));
    edit->setFont(mono);
    return edit;
}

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
    auto refresh = [&mutation, button, busyText, idleText = button->text(), ready] {
        button->setText(mutation.pending() ? busyText : idleText);
        button->setEnabled(!mutation.pending() && ready());
    };
    QObject::connect(&mutation, &ApiMutation::pendingChanged, button, refresh);
    refresh();
    return refresh;
}

} // namespace tamrik
