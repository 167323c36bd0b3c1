/*
 * A plain widget holding one centred "Loading…" label in a vertical layout, with no other state.
 */
#include "core/router/loadingpage.h"

#include <QLabel>
#include <QVBoxLayout>

namespace tamrik {

LoadingPage::LoadingPage(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(QStringLiteral("Loading…"), this);
    label->setAlignment(Qt::AlignCenter);
    layout->addWidget(label);
}

} // namespace tamrik

#include "moc_loadingpage.cpp"
