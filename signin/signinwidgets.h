#pragma once

#include <QString>

#include <functional>
#include <initializer_list>

#include "core/tone.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;
class QPushButton;
class QWidget;

namespace tamrik {

class ApiMutation;
class FormField;
class PasswordInput;

// Small pieces shared by the screens outside the frame.

// The layout of a step of a card: its parts stacked 14 px apart, flush with the card.
QVBoxLayout *stepLayout(QWidget *step);
// The good-tone box that says a new password is in place.
QLabel *passwordChangedBox(QWidget *parent);
// A full-height primary button named `name`, for the action that ends a step.
QPushButton *primaryButton(const QString &name, const QString &text, QWidget *parent);
// A text-only button in the accent colour, for links between the screens.
QPushButton *linkButton(const QString &text, QWidget *parent);
// Text in the danger colour, wrapped.
QLabel *dangerText(const QString &text, QWidget *parent);
// Muted, wrapped text.
QLabel *mutedText(const QString &text, QWidget *parent);
// A notice box in a tone (the danger notice of a sign-in error, the good-tone notices).
QLabel *toneBox(Tone tone, const QString &text, QWidget *parent);
// A muted box with a rounded border, for the hand-off wait and the names on step "email".
QWidget *mutedBox(QWidget *parent);
// A rule across the card with a word in its middle ("or").
QWidget *dividerWith(const QString &word, QWidget *parent);
// A plain rule across the card.
QWidget *rule(QWidget *parent);
// Widgets side by side, centred, for the lines under a card.
QWidget *centredRow(std::initializer_list<QWidget *> widgets, QWidget *parent);

// A field for a code: monospaced, shown in capitals, with the code's shape as its placeholder.
QLineEdit *codeEdit(const QString &name, const QString &placeholder, QWidget *parent);
// The "New password" field the password-reset screens share; input becomes its entry.
FormField *newPasswordField(PasswordInput *&input, QWidget *parent);
// Keeps a form's button in step with its write: the busy text and disabled while it is pending,
// else its own text, enabled when ready() holds. Gives the check to run when a field changes.
std::function<void()> bindSubmit(ApiMutation &mutation,
                                 QPushButton *button,
                                 const QString &busyText,
                                 std::function<bool()> ready);

} // namespace tamrik
