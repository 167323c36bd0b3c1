#pragma once

#include "core/ui/modaldialog.h"

class QLineEdit;
class QPushButton;

namespace tamrik {

class FormField;
struct AppContext;

// "Change server": the company server's address, kept only once a TAMRIK server has answered
// there; the field says why an address was not taken.
class ServerAddressDialog final : public ModalDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ServerAddressDialog)

public:
    ServerAddressDialog(AppContext &context, QWidget *owner);

    // Opens with the address in use.
    void openWithCurrent();

private:
    void check();
    void setChecking(bool checking);

    AppContext &m_context;
    QLineEdit *m_address;
    FormField *m_addressField;
    QPushButton *m_use = nullptr;
};

} // namespace tamrik
