#pragma once

#include <QObject>

class QWidget;

namespace tamrik {

// Installed on the application: right-click menus open only on text inputs (line edits, spin
// boxes and editable text areas); everywhere else a right-click shows nothing.
class ContextMenuFilter final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ContextMenuFilter)

public:
    explicit ContextMenuFilter(QObject *parent = nullptr);

    static bool allowsContextMenu(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

} // namespace tamrik
