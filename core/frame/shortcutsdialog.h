#pragma once

#include "core/ui/modaldialog.h"

namespace tamrik {

// "Keyboard shortcuts": every key the frame answers to, in three sections.
class ShortcutsDialog final : public ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShortcutsDialog)

public:
    explicit ShortcutsDialog(QWidget *owner);
};

} // namespace tamrik
