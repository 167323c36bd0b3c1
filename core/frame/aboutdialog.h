#pragma once

#include "core/ui/modaldialog.h"

namespace tamrik {

// "About TAMRIK": the brand, the program's version and, when the host can update, the way to
// check for updates.
class AboutDialog final : public ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(AboutDialog)

public:
    AboutDialog(bool updateChecks, QWidget *owner);

Q_SIGNALS:
    void updateCheckRequested();
};

} // namespace tamrik
