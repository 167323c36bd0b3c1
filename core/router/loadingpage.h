#pragma once

#include <QWidget>

namespace tamrik {

// The whole window while the start-up question "who is signed in" is still running.
class LoadingPage final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoadingPage)

public:
    explicit LoadingPage(QWidget *parent = nullptr);
};

} // namespace tamrik
