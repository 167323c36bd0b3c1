#pragma once

class QPrinter;
class QWidget;

namespace tamrik {

// Prints the marked document of the screen on show, or a blank page when it marks none.
void printPage(QWidget *page, QPrinter &printer);

} // namespace tamrik
