#pragma once

#include "core/saving/mutation.h"
#include "core/types.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace tamrik {

class ConfirmDialog;
struct AppContext;

// The writes of the "Company logo" section, kept by the settings screen so that a section built
// again from a newer settings record finds them still running: preparing a chosen image and
// saving it, and removing the logo after its confirmation.
class LogoEditor final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LogoEditor)

public:
    LogoEditor(AppContext &context, QObject *parent);

    // An image is being prepared or saved.
    bool isBusy() const;
    // Prepares the image file off the interface thread, then saves it; a failure of either shows
    // its message as an error notice and leaves the stored logo as it was.
    void prepareAndSave(const QString &path);
    // Opens the destructive confirmation; confirming removes the logo.
    void askRemove(QWidget *owner);
    ConfirmDialog *removeDialog() const;

signals:
    void busyChanged(bool busy);

private:
    void setPreparing(bool preparing);

    AppContext &m_context;
    Mutation<CompanyLogo> *m_save;
    Mutation<Nothing> *m_remove;
    QPointer<ConfirmDialog> m_confirm;
    bool m_preparing = false;
};

} // namespace tamrik
