#pragma once

#include <QMainWindow>

namespace tamrik {

// The program's window: created hidden and maximized; the hand-over shows it once the first
// screen is ready. The screens go in as its central widget.
class MainWindow final : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindow)

public:
    explicit MainWindow(QWidget *parent = nullptr);
};

} // namespace tamrik
