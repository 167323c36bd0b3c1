#include "core/frame/pageprint.h"

#include <QPainter>
#include <QPrinter>

#include "core/router/page.h"

namespace tamrik {

void printPage(QWidget *page, QPrinter &printer)
{
    auto *screen = qobject_cast<Page *>(page);
    if (screen != nullptr && screen->printDocument(printer))
        return;
    // Nothing on the page is printable: an empty page, as the print dialog promised one.
    QPainter painter;
    if (painter.begin(&printer))
        painter.end();
}

} // namespace tamrik
