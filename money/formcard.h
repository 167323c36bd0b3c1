#pragma once

#include <QFrame>

class QVBoxLayout;

namespace tamrik {

// A titled card holding a form: the title, its description in muted text, then the fields.
class FormCard final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FormCard)

public:
    FormCard(const QString &title, const QString &description, QWidget *parent = nullptr);

    // Where the fields go, under the description.
    QVBoxLayout *body() const { return m_body; }

private:
    QVBoxLayout *m_body;
};

} // namespace tamrik
