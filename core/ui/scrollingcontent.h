#pragma once

class QVBoxLayout;
class QWidget;

namespace tamrik {

// Fills `page` with a frameless scroll area and gives the layout of the scrolled content; the
// content widget is the layout's parentWidget().
QVBoxLayout *scrollingContent(QWidget *page);

} // namespace tamrik
