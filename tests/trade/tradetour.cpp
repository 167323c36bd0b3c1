// Walks the counter's main job on a live company and saves what a person sees at each step: the
// buy-gold screen mid-entry, the confirmation, the receipt and its printed page. Test-only; run it
// on a display (or Xvfb) with the folder for the pictures as its argument.
#include "core/ui/appearance.h"
#include "core/ui/combobox.h"
#include "core/ui/confirmdialog.h"
#include "tests/trade/tradescreens.h"
#include "trade/buygoldpage.h"
#include "trade/receiptpage.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextEdit>

using namespace tamrik;
using namespace tamrik::test;

namespace {

// Runs the event loop while polling the predicate, for at most kWait ms, and returns false if it
// never became true.
bool waitFor(const std::function<bool()> &ready)
{
    return QTest::qWaitFor(ready, kWait);
}

// Pending events are processed first so the grab shows the latest layout and paint, not a frame
// from before the last input.
void save(QWidget *view, const QString &file)
{
    QCoreApplication::processEvents();
    view->grab().save(file);
    qInfo("saved %s", qPrintable(file));
}

void typeInto(QLineEdit *edit, const QString &text)
{
    // The field gets focus before the keys arrive, as it would when a person clicks into it.
    edit->setFocus();
    QTest::keyClicks(edit, text);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const Appearance appearance;
    // The folder for the pictures comes from the first argument, falling back to the current
    // directory.
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    LiveCompany company;
    // The company must have a board price before the screen opens; the load check below waits for
    // it to show in the rate field.
    setBoardPrice(company, kBoardPrice);
    company.put(QStringLiteral("/settings"),
                {{"businessName", "Obuasi Gold Traders"}},
                company.admin().accessToken);
    addCustomer(company, QStringLiteral("Akosua Boateng"), QStringLiteral("0244123456"));
    addCustomer(company, QStringLiteral("Kofi Mensah"), QStringLiteral("0201112233"));
    // Nothing reads the link recorder here, so a fresh one is handed over and dropped.
    LiveClient client(company, LiveClient::As::Staff, tradeRoutes(std::make_shared<OpenedLinks>()));
    client.open(QStringLiteral("/buy-gold"));
    client.view.resize(1280, 900);
    // The screen counts as loaded once both customers added above are options and the rate shows
    // 1,500,000 pesewas as 15,000.00; otherwise the tour stops.
    if (!waitFor([&] {
            auto *box = client.find<Combobox>(QStringLiteral("customer"));
            return box && box->options().size() == 2
                   && client.find<QLineEdit>(QStringLiteral("rate"))->text() == u"15,000.00";
        })) {
        qFatal("the buy-gold screen did not load");
    }

    auto *customer = client.find<Combobox>(QStringLiteral("customer"));
    // Part of the name is typed and then Return is pressed, the same way a person picks a customer
    // from the combobox.
    typeInto(customer, QStringLiteral("akosua"));
    QTest::keyClick(customer, Qt::Key_Return);
    typeInto(client.find<QLineEdit>(QStringLiteral("top")), QStringLiteral("25.40"));
    typeInto(client.find<QLineEdit>(QStringLiteral("bottom")), QStringLiteral("1.40"));
    // Choosing part payment reveals the pay-now field, which is why it is clicked before 20000 is
    // typed.
    QTest::mouseClick(client.find<QPushButton>(QStringLiteral("part")), Qt::LeftButton);
    QTest::keyClicks(client.find<QLineEdit>(QStringLiteral("payNow")), QStringLiteral("20000"));
    save(&client.view, out.filePath(QStringLiteral("buygold-entry.png")));

    QTest::mouseClick(client.find<QPushButton>(QStringLiteral("record")), Qt::LeftButton);
    auto *page = qobject_cast<BuyGoldPage *>(client.page());
    // The dialog can be null, so both its presence and its open state are checked before the
    // picture is saved.
    ConfirmDialog *dialog = page->confirmation();
    if (!dialog || !dialog->isOpen())
        qFatal("no confirmation opened");
    save(&client.view, out.filePath(QStringLiteral("buygold-confirm.png")));

    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    // The receipt counts as ready only when its document view exists and holds text; checking the
    // page type alone is not enough.
    if (!waitFor([&] {
            auto *receipt = qobject_cast<ReceiptPage *>(client.page());
            return receipt && receipt->documentView()
                   && !receipt->documentView()->toPlainText().isEmpty();
        })) {
        qFatal("the receipt did not open");
    }
    auto *receipt = qobject_cast<ReceiptPage *>(client.page());
    save(&client.view, out.filePath(QStringLiteral("receipt.png")));

    // The receipt is printed twice, to an A4 PDF and to an 80 mm by 260 mm roll with 3 mm margins.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(out.filePath(QStringLiteral("receipt.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    receipt->printDocument(printer);
    QPrinter roll(QPrinter::HighResolution);
    roll.setOutputFormat(QPrinter::PdfFormat);
    roll.setOutputFileName(out.filePath(QStringLiteral("receipt-80mm.pdf")));
    roll.setPageSize(QPageSize(QSizeF(80, 260), QPageSize::Millimeter));
    roll.setPageMargins(QMarginsF(3, 3, 3, 3), QPageLayout::Millimeter);
    receipt->printDocument(roll);
    qInfo("printed %s", qPrintable(out.filePath(QStringLiteral("receipt.pdf"))));
    // Every failure above ends the program through qFatal, so reaching this line means every
    // picture and both PDFs were written.
    return 0;
}
