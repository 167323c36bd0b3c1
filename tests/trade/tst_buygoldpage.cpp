/*
 * Drives the buy-gold screen end to end against a live server through a staff client. It checks
 * the on-screen working, the payment modes, validation, confirmation, the receipt the screen lands
 * on and what the server stored. Counter sets up a company with a board price and one customer,
 * then opens the screen and types or clicks into controls found by object name. LossyGateway sits
 * between client and server and can lose, delay or refuse the next purchase; GatedCounter wires a
 * Counter through it with a lot already entered. Amounts are checked as text in cedis on screen,
 * and in pesewas and milligrams on the server.
 */
#include "trade/buygoldpage.h"

#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/ui/appearance.h"
#include "core/ui/combobox.h"
#include "core/ui/formfield.h"
#include "tests/support/accessiblenames.h"
#include "tests/support/scriptedserver.h"
#include "tests/trade/tradescreens.h"
#include "trade/receiptpage.h"

#include <QAccessible>
#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QUrl>
#include <QUuid>

#include <httplib.h>

#include <mutex>
#include <optional>
#include <utility>

using namespace tamrik;
using namespace tamrik::test;

namespace {

// The name is typed in lowercase as "akosua" to pick this customer, and is expected back verbatim
// in hints, dialog text and receipts.
const QString kCustomer = QStringLiteral("Akosua Boateng");

// A live company with the board price set and one customer, and the staff member's client on
// the buy-gold screen; the client sends its calls to clientUrl when given, else to the server.
struct Counter
{
    explicit Counter(const QString &clientUrl = {})
    {
        // Price and customer are set on the server before the client exists, so the screen's first
        // fetch of settings and customer options already sees them.
        setBoardPrice(company, kBoardPrice);
        customerId = addCustomer(company, kCustomer, QStringLiteral("0244123456"));
        // An empty clientUrl leaves the choice of target to LiveClient; GatedCounter passes the
        // gateway's address here.
        client = std::make_unique<LiveClient>(
            company, LiveClient::As::Staff, tradeRoutes(links), clientUrl);
    }

    // Opens the screen and waits for the settings price and the customers to arrive.
    void open(const QString &location = QStringLiteral("/buy-gold"))
    {
        // The waits below let later steps rely on loaded data: the rate shows the board price as
        // "15,000.00", and the customer box has options for chooseCustomer to match. With no board
        // price the rate wait would time out, so noBoardPriceWarns opens the client directly
        // instead.
        client->open(location);
        QTRY_VERIFY_WITH_TIMEOUT(page() != nullptr, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(edit("rate")->text(), QStringLiteral("15,000.00"), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(
            !client->find<Combobox>(QStringLiteral("customer"))->options().isEmpty(), kWait);
    }

    BuyGoldPage *page() const { return qobject_cast<BuyGoldPage *>(client->page()); }
    QLineEdit *edit(const char *name) const
    {
        return client->find<QLineEdit>(QString::fromLatin1(name));
    }
    QPushButton *button(const char *name) const
    {
        return client->find<QPushButton>(QString::fromLatin1(name));
    }
    QString label(const char *name) const
    {
        auto *shown = client->find<QLabel>(QString::fromLatin1(name));
        // A missing or hidden label reads as an empty string, so tests compare with an empty
        // QString to assert that a message is not shown.
        return shown && !shown->isHidden() ? shown->text() : QString();
    }
    FormField *fieldOf(const char *control) const
    {
        // Relies on each named control sitting directly inside its FormField; the field, not the
        // control, carries the message and error texts.
        return qobject_cast<FormField *>(
            client->find<QWidget>(QString::fromLatin1(control))->parentWidget());
    }

    void chooseCustomer()
    {
        auto *box = client->find<Combobox>(QStringLiteral("customer"));
        box->setFocus();
        // Typing part of the name in lowercase and pressing Return picks the match. The box's
        // value is then the customer's id as a string.
        QTest::keyClicks(box, QStringLiteral("akosua"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(box->value(), QString::number(customerId));
    }

    void type(const char *name, const QString &text)
    {
        QLineEdit *target = edit(name);
        target->setFocus();
        // Selecting first makes the typed text replace the current content; in partyQuery, "16000"
        // replaces the rate "15,000.00".
        target->selectAll();
        QTest::keyClicks(target, text);
    }

    void press(const char *name)
    {
        QPushButton *target = button(name);
        // Existence and enabled state are asserted first, so a press on a missing or disabled
        // button fails here instead of the click doing nothing. noCustomerOpensNoDialog depends on
        // this to show that recording stays enabled without a customer.
        QVERIFY(target != nullptr);
        QVERIFY(target->isEnabled());
        QTest::mouseClick(target, Qt::LeftButton);
    }

    void enterReadings(const QString &top, const QString &bottom)
    {
        type("top", top);
        type("bottom", bottom);
    }

    // Confirms the open dialog and waits for the receipt.
    ReceiptPage *confirm()
    {
        // Returns null when no dialog is open, or when no receipt page replaces the buy-gold page
        // within kWait; callers assert a non-null result.
        ConfirmDialog *dialog = page()->confirmation();
        if (!dialog || !dialog->isOpen())
            return nullptr;
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        if (!QTest::qWaitFor(
                [this] { return qobject_cast<ReceiptPage *>(client->page()) != nullptr; }, kWait)) {
            return nullptr;
        }
        return qobject_cast<ReceiptPage *>(client->page());
    }

    QString receiptText() const
    {
        auto *receipt = qobject_cast<ReceiptPage *>(client->page());
        // Empty until the receipt page and its document view exist, so tests poll it with QTRY
        // until the expected text arrives.
        return receipt && receipt->documentView() ? receipt->documentView()->toPlainText()
                                                  : QString();
    }

    LiveCompany company;
    // Shared with the trade routes the client is built with.
    std::shared_ptr<OpenedLinks> links = std::make_shared<OpenedLinks>();
    // Set in the constructor to the id the server gave the customer; compared as a string against
    // combobox values and the draft's partyId.
    qint64 customerId = 0;
    // Declared last, so it is built after company and links and destroyed before them.
    std::unique_ptr<LiveClient> client;
};

// Forwards the client's calls to the live server and can lose the answer of the next purchase
// after the server has recorded it, as a dropped connection or a failing gateway would.
class LossyGateway
{
public:
    explicit LossyGateway(const QString &target)
        : m_port(QUrl(target).port())
    {
        const auto forward = [this](const CapturedRequest &request) {
            return pass(request);
        };
        // GET forwarding is registered for these four paths only.
        for (const QByteArray path : {"/auth/me", "/settings", "/parties/options", "/purchases"}) {
            m_server.on("GET", path, forward);
        }
        m_server.on("POST", "/purchases", [this](const CapturedRequest &request) {
            // The lock is held across the forward to the server. Purchases therefore go through
            // one at a time, and the test's setters wait while a purchase is in flight.
            std::lock_guard lock(m_mutex);
            // The request id is logged before any refusal or forwarding, so refused and lost sends
            // are listed too. failedSaveResentRecordsOnce expects two entries with the same id.
            m_requestIds.append(QJsonDocument::fromJson(request.body)
                                    .object()
                                    .value(QStringLiteral("requestId"))
                                    .toString());
            // A refusal is used once and cleared by std::exchange. The request never reaches the
            // server, so nothing is stored.
            if (m_refusal)
                return *std::exchange(m_refusal, std::nullopt);
            // By now the server has answered and stored the purchase. The delay only holds back
            // the answer, and std::exchange resets it to zero so that only one purchase is
            // delayed.
            CannedAnswer answer = pass(request);
            answer.delayMs = std::exchange(m_delayNext, 0);
            // Losing swaps the server's answer for an HTML 502 after the purchase was stored, so
            // the client sees a failure for a purchase that exists. The flag is one-shot like the
            // others.
            if (std::exchange(m_loseNext, false)) {
                answer = CannedAnswer(502, "<html><body>Bad gateway</body></html>");
                answer.contentType = "text/html";
            }
            return answer;
        });
    }

    QString baseUrl() const { return m_server.baseUrl(); }
    void loseNextPurchase()
    {
        std::lock_guard lock(m_mutex);
        m_loseNext = true;
    }
    // The server's answer to the next purchase reaches the client this much later.
    void delayNextPurchase(int ms)
    {
        std::lock_guard lock(m_mutex);
        m_delayNext = ms;
    }
    // The next purchase is not passed on: the gateway answers this refusal in the server's place.
    void refuseNextPurchase(const QByteArray &body)
    {
        std::lock_guard lock(m_mutex);
        m_refusal = CannedAnswer(400, body);
    }
    QStringList requestIds() const
    {
        std::lock_guard lock(m_mutex);
        return m_requestIds;
    }

private:
    CannedAnswer pass(const CapturedRequest &request)
    {
        // A fresh client is made per request, and URL encoding is off so the captured target is
        // passed on as received.
        httplib::Client client("127.0.0.1", m_port);
        client.set_url_encode(false);
        httplib::Headers headers;
        for (auto it = request.headers.cbegin(); it != request.headers.cend(); ++it) {
            // host and content-length describe the incoming request to the gateway, so they are
            // not copied onto the new request.
            if (it.key() != "host" && it.key() != "content-length")
                headers.emplace(it.key().toStdString(), it.value().toStdString());
        }
        const std::string target = request.target.toStdString();
        httplib::Result result
            = request.method == "POST"
                  ? client.Post(target, headers, request.body.toStdString(), "application/json")
                  : client.Get(target, headers);
        // A failed connection gives no result; the client then gets a 502 with an empty JSON
        // object.
        if (!result)
            return CannedAnswer(502, "{}");
        // Only the server's status and body are passed on.
        return CannedAnswer(result->status, QByteArray::fromStdString(result->body));
    }

    int m_port;
    ScriptedServer m_server;
    // Mutable so the const requestIds can lock it.
    mutable std::mutex m_mutex;
    // The three one-shot settings below are read and reset by the POST handler.
    bool m_loseNext = false;
    int m_delayNext = 0;
    std::optional<CannedAnswer> m_refusal;
    // Every requestId seen on POST /purchases, in arrival order, including refused and lost ones.
    QStringList m_requestIds;
};

// A counter whose calls pass through a gateway the test can make lose, delay or refuse a
// purchase; the screen is open with a customer chosen and a lot of 25.40 g and 1.40 g entered.
struct GatedCounter
{
    // Members are initialized in declaration order, so gateway must stay declared before counter,
    // whose client is pointed at gateway.baseUrl().
    GatedCounter()
        : gateway(LiveServer::shared().baseUrl())
        , counter(gateway.baseUrl())
    {
        counter.open();
        counter.chooseCustomer();
        // At the board price of 15,000.00, these readings are worth GH₵ 47,045.00, the value the
        // gated tests expect.
        counter.enterReadings(QStringLiteral("25.40"), QStringLiteral("1.40"));
    }

    LossyGateway gateway;
    Counter counter;
};

} // namespace

// Each slot is one Qt test. A slot ending in _data supplies rows to the slot of the same name
// without that suffix.
class TestBuyGoldPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void partPaymentShowsWorkingAndLandsOnReceipt();
    void paymentModes_data();
    void paymentModes();
    void readingsWithAProblem_data();
    void readingsWithAProblem();
    void overPaymentIsRefused();
    void noCustomerOpensNoDialog();
    void failedSaveResentRecordsOnce();
    void confirmationHoldsWhileSending();
    void serverFieldErrorsGoBesideFields();
    void unrefinedSendsOnlyTheWeight();
    void noBoardPriceWarns();
    void recentPurchasesOpenTheirReceipts();
    void partyQuery();
    void partNowThroughAccessibleActions_data();
    void partNowThroughAccessibleActions();
    void customerChosenThroughAccessibleActions();
    void purchaseConfirmedThroughPressAction();
    void everyControlIsNamedByItsLabel();
    void zoomRestylesTheOpenScreen();
};

void TestBuyGoldPage::partPaymentShowsWorkingAndLandsOnReceipt()
{
    Counter counter;
    counter.open();
    // Before any edit, the rate field's hint says the price came from settings.
    QCOMPARE(counter.fieldOf("rate")->message(), QStringLiteral("From settings"));
    QCOMPARE(counter.label("workingEmpty"),
             QStringLiteral("Enter both readings and the price to see the working."));
    counter.chooseCustomer();
    counter.enterReadings(QStringLiteral("25.40"), QStringLiteral("1.40"));

    // The factors as displayed multiply to 47,088.00, not the 47,045.00 value, so the formula is
    // compared as text and not recomputed.
    QCOMPARE(counter.label("workingValue"), QStringLiteral("GH₵ 47,045.00"));
    QCOMPARE(counter.label("workingFormula"), QStringLiteral("15,000.00 × 0.96 × 3.27"));
    QCOMPARE(counter.button("record")->text(), QStringLiteral("Pay GH₵ 47,045.00"));

    // Switching to part payment empties and focuses the pay-now field, and disables recording
    // until an amount is typed.
    counter.press("part");
    QVERIFY(counter.edit("payNow")->hasFocus());
    QCOMPARE(counter.edit("payNow")->text(), QString());
    QVERIFY(!counter.button("record")->isEnabled());
    QCOMPARE(counter.fieldOf("payNow")->message(),
             QStringLiteral("Enter what you can pay now, out of GH₵ 47,045.00"));
    // 47,045.00 − 20,000.00 = 27,045.00, which the hint reports as credit owed and the working
    // shows as credit.
    QTest::keyClicks(counter.edit("payNow"), QStringLiteral("20000"));
    QCOMPARE(counter.fieldOf("payNow")->message(),
             QStringLiteral("GH₵ 27,045.00 will be recorded as credit owed to Akosua Boateng"));
    QCOMPARE(counter.label("workingPayingNow"), QStringLiteral("GH₵ 20,000.00"));
    QCOMPARE(counter.label("workingCredit"), QStringLiteral("GH₵ 27,045.00"));
    QCOMPARE(counter.button("record")->text(), QStringLiteral("Pay GH₵ 20,000.00 now"));

    counter.press("record");
    ConfirmDialog *dialog = counter.page()->confirmation();
    QVERIFY(dialog && dialog->isOpen());
    QCOMPARE(dialog->title(), QStringLiteral("Pay GH₵ 20,000.00 now?"));
    QCOMPARE(dialog->confirmButton()->text(), QStringLiteral("Pay GH₵ 20,000.00"));
    // The request id is read before confirming, to check later that the purchase carried one.
    const QString requestId = counter.page()->draft().requestId;

    ReceiptPage *receipt = counter.confirm();
    QVERIFY(receipt != nullptr);
    QVERIFY(counter.client->router.location().path().endsWith(QStringLiteral("/receipt")));
    QCOMPARE(counter.client->notices.visible().constLast().text, QStringLiteral("Gold purchased"));
    // The receipt document fills in after navigation, so its text is polled.
    QTRY_VERIFY_WITH_TIMEOUT(counter.receiptText().contains(QStringLiteral("Left on account")),
                             kWait);
    const QString text = counter.receiptText();
    QVERIFY(text.contains(QStringLiteral("Left on account from this lot")));
    QVERIFY(text.contains(QStringLiteral("GH₵ 27,045.00")));
    QVERIFY(text.contains(QStringLiteral("Paid today")));
    QVERIFY(text.contains(kCustomer));

    const QJsonArray purchases = purchasesOf(counter.company);
    QCOMPARE(purchases.size(), 1);
    // The purchase is read back with the admin's token to check the stored amounts.
    const QJsonObject recorded
        = counter.company
              .get(QStringLiteral("/purchases/%1")
                       .arg(purchases.first().toObject().value(QStringLiteral("id")).toInteger()),
                   counter.company.admin().accessToken)
              .object();
    // Stored in milligrams and pesewas: 25.40 g is 25400 mg, 1.40 g is 1400 mg, GH₵ 47,045.00 is
    // 4704500 and GH₵ 20,000.00 is 2000000.
    QCOMPARE(recorded.value(QStringLiteral("topMg")).toInteger(), 25400);
    QCOMPARE(recorded.value(QStringLiteral("bottomMg")).toInteger(), 1400);
    QCOMPARE(recorded.value(QStringLiteral("amountPesewas")).toInteger(), 4704500);
    QCOMPARE(recorded.value(QStringLiteral("paidPesewas")).toInteger(), 2000000);
    QVERIFY(!requestId.isEmpty());
}

void TestBuyGoldPage::paymentModes_data()
{
    // mode is the object name of the payment-mode button to press: "full" or "later".
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("buttonText");
    QTest::addColumn<QString>("dialogTitle");
    QTest::addColumn<QString>("dialogText");
    QTest::addColumn<QString>("paidLine");
    QTest::addColumn<bool>("leftOnAccount");
    QTest::addRow("in full") << "full"
                             << "Pay GH₵ 47,045.00"
                             << "Pay GH₵ 47,045.00?"
                             << "Akosua Boateng · 25.40 g · worth GH₵ 47,045.00 · paying GH₵ "
                                "47,045.00 by mobile money"
                             << "Paid today" << false;
    // With nothing paid now, the whole value is owed as credit, so the receipt must carry the
    // left-on-account line.
    QTest::addRow("pay later") << "later"
                               << "Record — pay later"
                               << "Record and pay later?"
                               << "Akosua Boateng · 25.40 g · worth GH₵ 47,045.00 · nothing paid "
                                  "now · GH₵ 47,045.00 recorded as credit owed to them"
                               << "Taken on account" << true;
}

void TestBuyGoldPage::paymentModes()
{
    QFETCH(QString, mode);
    QFETCH(QString, buttonText);
    QFETCH(QString, dialogTitle);
    QFETCH(QString, dialogText);
    QFETCH(QString, paidLine);
    QFETCH(bool, leftOnAccount);
    Counter counter;
    counter.open();
    counter.chooseCustomer();
    counter.enterReadings(QStringLiteral("25.40"), QStringLiteral("1.40"));
    auto *method = counter.client->find<QComboBox>(QStringLiteral("method"));
    // Mobile money is chosen so the full-payment dialog names it. For pay later, the method box is
    // expected to be disabled.
    method->setCurrentIndex(method->findData(QStringLiteral("mobile_money")));
    counter.press(mode.toLatin1().constData());
    QCOMPARE(counter.button("record")->text(), buttonText);
    QCOMPARE(method->isEnabled(), mode != QStringLiteral("later"));

    counter.press("record");
    ConfirmDialog *dialog = counter.page()->confirmation();
    QVERIFY(dialog && dialog->isOpen());
    QCOMPARE(dialog->title(), dialogTitle);
    // Every label's text in the dialog is gathered because the expected sentence may be on any of
    // them; on failure they are printed joined by '|'.
    QVERIFY(dialog->findChildren<QLabel *>().size() > 0);
    QStringList texts;
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        texts.append(label->text());
    QVERIFY2(texts.contains(dialogText), qPrintable(texts.join(u'|')));

    QVERIFY(counter.confirm() != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(counter.receiptText().contains(paidLine), kWait);
    QCOMPARE(counter.receiptText().contains(QStringLiteral("Left on account from this lot")),
             leftOnAccount);
}

void TestBuyGoldPage::readingsWithAProblem_data()
{
    QTest::addColumn<QString>("top");
    QTest::addColumn<QString>("bottom");
    QTest::addColumn<QString>("message");
    // The density in each message matches top divided by bottom: 10.00 / 0.50 = 20.00 and 10.00 /
    // 1.00 = 10.00.
    QTest::addRow("above pure") << "10.00"
                                << "0.50"
                                << "A density of 20.00 is above pure gold — check the bottom "
                                   "reading.";
    QTest::addRow("below silver") << "10.00"
                                  << "1.00"
                                  << "A density of 10.00 is below silver — check the readings.";
}

void TestBuyGoldPage::readingsWithAProblem()
{
    QFETCH(QString, top);
    QFETCH(QString, bottom);
    QFETCH(QString, message);
    Counter counter;
    counter.open();
    counter.chooseCustomer();
    counter.enterReadings(top, bottom);
    // A rejected reading hides the formula, disables recording and puts the button back to its
    // plain "Record purchase" text.
    QCOMPARE(counter.label("workingMessage"), message);
    QCOMPARE(counter.label("workingFormula"), QString());
    QVERIFY(!counter.button("record")->isEnabled());
    QCOMPARE(counter.button("record")->text(), QStringLiteral("Record purchase"));
    // Return in the last reading is the keyboard route to recording, and it must not open the
    // dialog either.
    QTest::keyClick(counter.edit("bottom"), Qt::Key_Return);
    QVERIFY(!counter.page()->confirmation());
}

void TestBuyGoldPage::overPaymentIsRefused()
{
    Counter counter;
    counter.open();
    counter.chooseCustomer();
    counter.enterReadings(QStringLiteral("25.40"), QStringLiteral("1.40"));
    counter.press("part");
    // 50,000.00 is more than the 47,045.00 the lot is worth.
    QTest::keyClicks(counter.edit("payNow"), QStringLiteral("50000"));
    FormField *payNow = counter.fieldOf("payNow");
    QCOMPARE(
        payNow->error(),
        QStringLiteral("More than the gold is worth. Pay the rest as an advance on the customer's "
                       "record."));
    QVERIFY(!counter.button("record")->isEnabled());
    // Neither the keyboard route nor anything before it may send a purchase.
    QTest::keyClick(counter.edit("payNow"), Qt::Key_Return);
    QVERIFY(!counter.page()->confirmation());
    QCOMPARE(purchasesOf(counter.company).size(), 0);
}

void TestBuyGoldPage::noCustomerOpensNoDialog()
{
    Counter counter;
    counter.open();
    counter.enterReadings(QStringLiteral("25.40"), QStringLiteral("1.40"));
    // Recording stays enabled without a customer; the missing customer is reported beside the
    // field only when the button is pressed.
    counter.press("record");
    QCOMPARE(counter.fieldOf("customer")->error(), QStringLiteral("Choose the customer"));
    QVERIFY(!counter.page()->confirmation());
}

// The server records the purchase but its answer is lost; the user tries again from the same form
// and the purchase is recorded once.
void TestBuyGoldPage::failedSaveResentRecordsOnce()
{
    GatedCounter gated;
    Counter &counter = gated.counter;
    LossyGateway &gateway = gated.gateway;
    const QString requestId = counter.page()->draft().requestId;

    // The server stores this purchase, but the client receives a 502.
    gateway.loseNextPurchase();
    counter.press("record");
    QTest::mouseClick(counter.page()->confirmation()->confirmButton(), Qt::LeftButton);
    // The failed send closes the dialog and leaves the user on the form with the same draft,
    // request id and readings.
    QTRY_VERIFY_WITH_TIMEOUT(!counter.page()->confirmation()->isOpen(), kWait);
    QCOMPARE(counter.client->router.location().path(), QStringLiteral("/buy-gold"));
    QCOMPARE(counter.page()->draft().requestId, requestId);
    QCOMPARE(counter.edit("top")->text(), QStringLiteral("25.40"));
    // One purchase already exists, though the client saw a failure.
    QCOMPARE(purchasesOf(counter.company).size(), 1);

    counter.press("record");
    QVERIFY(counter.confirm() != nullptr);
    // Both sends carried the same request id and the server still holds one purchase, so the
    // resend is matched to the stored one.
    QCOMPARE(gateway.requestIds(), QStringList({requestId, requestId}));
    QCOMPARE(purchasesOf(counter.company).size(), 1);
}

void TestBuyGoldPage::confirmationHoldsWhileSending()
{
    GatedCounter gated;
    Counter &counter = gated.counter;
    LossyGateway &gateway = gated.gateway;
    // The 3000 ms delay keeps the send in flight long enough to inspect the screen. kWait has to
    // outlast it for the final wait to pass.
    gateway.delayNextPurchase(3000);

    counter.press("record");
    ConfirmDialog *dialog = counter.page()->confirmation();
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QVERIFY(!dialog->confirmButton()->isEnabled());
    QCOMPARE(counter.button("record")->text(), QStringLiteral("Recording…"));
    QVERIFY(!counter.button("record")->isEnabled());
    // While sending, Escape must not close the dialog, and Cancel must be disabled.
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(dialog->isOpen());
    QPushButton *cancel = nullptr;
    // Cancel is looked up by its text among the dialog's buttons.
    for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Cancel"))
            cancel = button;
    }
    QVERIFY(cancel && !cancel->isEnabled());

    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ReceiptPage *>(counter.client->page()) != nullptr, kWait);
    QCOMPARE(purchasesOf(counter.company).size(), 1);
}

void TestBuyGoldPage::serverFieldErrorsGoBesideFields()
{
    GatedCounter gated;
    Counter &counter = gated.counter;
    LossyGateway &gateway = gated.gateway;
    // The refusal names three fields. The bottomMg and goldBoardPricePesewas errors are expected
    // beside the bottom and rate fields; the method field is expected to show none.
    gateway.refuseNextPurchase(
        R"({"code":"invalid","message":"Check the purchase","fields":{"bottomMg":"Too light to)"
        R"( weigh","goldBoardPricePesewas":"Enter the Gold Board price","method":"Unknown"}})");

    counter.press("record");
    QTest::mouseClick(counter.page()->confirmation()->confirmButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!counter.page()->confirmation()->isOpen(), kWait);
    // The top-level message of the refusal goes to a notice.
    QCOMPARE(counter.client->notices.visible().constLast().text,
             QStringLiteral("Check the purchase"));
    QCOMPARE(counter.fieldOf("bottom")->error(), QStringLiteral("Too light to weigh"));
    QCOMPARE(counter.fieldOf("rate")->error(), QStringLiteral("Enter the Gold Board price"));
    QCOMPARE(counter.fieldOf("top")->error(), QString());
    QCOMPARE(counter.fieldOf("method")->error(), QString());
    // The form keeps its values, and the refused purchase never reached the server.
    QCOMPARE(counter.edit("bottom")->text(), QStringLiteral("1.40"));
    QCOMPARE(purchasesOf(counter.company).size(), 0);
}

// Readings typed before switching stay on screen, but only the weight goes to the server.
void TestBuyGoldPage::unrefinedSendsOnlyTheWeight()
{
    Counter counter;
    counter.open();
    counter.chooseCustomer();
    counter.enterReadings(QStringLiteral("25.40"), QStringLiteral("1.40"));
    // Switching to unrefined changes the empty-working hint to ask for a weight.
    counter.press("unrefined");
    QCOMPARE(counter.label("workingEmpty"),
             QStringLiteral("Enter the weight and the price to see the working."));
    counter.type("weight", QStringLiteral("12.35"));
    QCOMPARE(counter.label("workingValue"), QStringLiteral("GH₵ 23,156.00"));
    // As with refined lots, the formula is compared as text: 15,000.00 × 1.54 is 23,100.00, not
    // the 23,156.00 value.
    QCOMPARE(counter.label("workingFormula"), QStringLiteral("15,000.00 × 1.54"));
    // Switching back shows the readings typed earlier, then the test switches to unrefined again
    // before recording.
    counter.press("refined");
    QCOMPARE(counter.edit("top")->text(), QStringLiteral("25.40"));
    counter.press("unrefined");

    counter.press("record");
    QVERIFY(counter.confirm() != nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(counter.receiptText().contains(QStringLiteral("Gram division")),
                             kWait);
    const QJsonObject recorded = purchasesOf(counter.company).first().toObject();
    const QJsonObject purchase
        = counter.company
              .get(QStringLiteral("/purchases/%1")
                       .arg(recorded.value(QStringLiteral("id")).toInteger()),
                   counter.company.admin().accessToken)
              .object();
    QCOMPARE(purchase.value(QStringLiteral("form")).toString(), QStringLiteral("unrefined"));
    // 12.35 g is stored as 12350 mg, and top must be null or absent.
    QCOMPARE(purchase.value(QStringLiteral("weightMg")).toInteger(), 12350);
    QVERIFY(purchase.value(QStringLiteral("topMg")).isNull()
            || purchase.value(QStringLiteral("topMg")).isUndefined());
}

void TestBuyGoldPage::noBoardPriceWarns()
{
    Counter counter;
    // The price is cleared after the constructor set it and before the screen opens. open() would
    // time out waiting for "15,000.00", so the page is awaited here directly.
    setBoardPrice(counter.company, 0);
    counter.client->open(QStringLiteral("/buy-gold"));
    QTRY_VERIFY_WITH_TIMEOUT(counter.page() != nullptr, kWait);
    QTRY_COMPARE_WITH_TIMEOUT(counter.label("missingPrice"),
                              QStringLiteral("No Gold Board price is set, so gold cannot be bought "
                                             "yet. Ask your administrator to set the rate of the "
                                             "day."),
                              kWait);
    QCOMPARE(counter.edit("rate")->text(), QString());
    counter.enterReadings(QStringLiteral("25.40"), QStringLiteral("1.40"));
    QCOMPARE(counter.label("workingEmpty"),
             QStringLiteral("Enter both readings and the price to see the working."));
    // A price typed by hand gives the same working the board price gave.
    counter.type("rate", QStringLiteral("15000"));
    QCOMPARE(counter.label("workingValue"), QStringLiteral("GH₵ 47,045.00"));
}

void TestBuyGoldPage::recentPurchasesOpenTheirReceipts()
{
    Counter counter;
    // The purchase is created straight through the API with the staff token before the screen
    // opens, so the recent list has exactly one row.
    const LiveReply created
        = counter.company.post(QStringLiteral("/purchases"),
                               {{"partyId", counter.customerId},
                                {"date", QDate::currentDate().toString(Qt::ISODate)},
                                {"form", "unrefined"},
                                {"weightMg", 8000},
                                {"method", "cash"},
                                {"payNowPesewas", 1500000},
                                {"requestId", QUuid::createUuid().toString(QUuid::WithoutBraces)}},
                               counter.company.staff().accessToken);
    const qint64 id = created.object().value(QStringLiteral("id")).toInteger();
    QVERIFY(id > 0);
    counter.open();
    auto *panel = counter.page()->findChild<ListPanel *>(QStringLiteral("recentPurchases"));
    QVERIFY(panel != nullptr);
    DataTable *table = panel->table();
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 1, kWait);
    const QAbstractItemModel *rows = table->model();
    QCOMPARE(rows->index(0, 2).data().toString(), kCustomer);
    // weightMg 8000 shows as "8.00 g".
    QCOMPARE(rows->index(0, 3).data().toString(), QStringLiteral("8.00 g"));
    QCOMPARE(rows->index(0, 4).data().toString(), QStringLiteral("15,000.00"));
    QCOMPARE(rows->index(0, 5).data().toString(), QStringLiteral("Receipt"));

    // The click lands in the middle of the first row's Receipt cell.
    const QRect link = table->visualRect(rows->index(0, 5));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, link.center());
    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ReceiptPage *>(counter.client->page()) != nullptr, kWait);
    // The receipt route carries the purchase id under /buy-gold.
    QCOMPARE(counter.client->router.location().path(),
             QStringLiteral("/buy-gold/%1/receipt").arg(id));
}

void TestBuyGoldPage::partyQuery()
{
    Counter counter;
    const qint64 other
        = addCustomer(counter.company, QStringLiteral("Kofi Mensah"), QStringLiteral("0201112233"));
    // A party that is not a number leaves the draft without a customer; open() still passes
    // because the price and options load anyway.
    counter.open(QStringLiteral("/buy-gold?party=abc"));
    QCOMPARE(counter.page()->draft().partyId, QString());

    // Opening the screen again with a numeric id selects that customer.
    counter.client->open(QStringLiteral("/buy-gold?party=%1").arg(counter.customerId));
    QTRY_COMPARE_WITH_TIMEOUT(
        counter.page()->draft().partyId, QString::number(counter.customerId), kWait);
    counter.type("rate", QStringLiteral("16000"));
    counter.enterReadings(QStringLiteral("25.40"), QStringLiteral("1.40"));
    const QString requestId = counter.page()->draft().requestId;

    // Changing the party clears the readings and starts a new request id. The hand-set rate of
    // 16,000.00 stays, with a hint that it differs from settings.
    counter.client->open(QStringLiteral("/buy-gold?party=%1").arg(other));
    QTRY_COMPARE_WITH_TIMEOUT(counter.page()->draft().partyId, QString::number(other), kWait);
    QCOMPARE(counter.client->find<Combobox>(QStringLiteral("customer"))->text(),
             QStringLiteral("Kofi Mensah"));
    QCOMPARE(counter.edit("top")->text(), QString());
    QCOMPARE(counter.edit("rate")->text(), QStringLiteral("16,000.00"));
    QCOMPARE(counter.fieldOf("rate")->message(),
             QStringLiteral("Changed for this purchase only. Your administrator will see it"));
    QVERIFY(counter.page()->draft().requestId != requestId);
}

// A person who cannot use a pointer chooses how a purchase is paid through the toggle's
// accessible actions; the form follows as it does for a click.
void TestBuyGoldPage::partNowThroughAccessibleActions_data()
{
    // Both toggle and press are tried on the part-now button, and each must select part payment.
    QTest::addColumn<QString>("action");
    QTest::addRow("toggle") << QAccessibleActionInterface::toggleAction();
    QTest::addRow("press") << QAccessibleActionInterface::pressAction();
}

void TestBuyGoldPage::partNowThroughAccessibleActions()
{
    QFETCH(QString, action);
    Counter counter;
    counter.open();
    counter.chooseCustomer();
    counter.enterReadings(QStringLiteral("25.40"), QStringLiteral("1.40"));
    QCOMPARE(counter.fieldOf("paymentMode")->message(),
             QStringLiteral("The whole value is paid now"));
    // part reports the radio-button role and its visible label as its name; full starts checked.
    QAccessibleInterface *part = QAccessible::queryAccessibleInterface(counter.button("part"));
    QAccessibleInterface *full = QAccessible::queryAccessibleInterface(counter.button("full"));
    QCOMPARE(part->role(), QAccessible::RadioButton);
    QCOMPARE(part->text(QAccessible::Name), QStringLiteral("Part now"));
    QVERIFY(full->state().checked);
    QVERIFY(!part->state().checked);

    part->actionInterface()->doAction(action);

    // QTRY is used because the state and focus may change after the action returns.
    QTRY_VERIFY(part->state().checked);
    QVERIFY(!full->state().checked);
    // The hint is compared with paymentModeHint rather than a literal, so the expected text
    // follows that function.
    QCOMPARE(counter.fieldOf("paymentMode")->message(),
             paymentModeHint(PaymentMode::Part, kCustomer));
    QVERIFY(counter.fieldOf("payNow")->isVisible());
    QTRY_VERIFY(counter.edit("payNow")->hasFocus());
    QCOMPARE(counter.fieldOf("payNow")->message(),
             QStringLiteral("Enter what you can pay now, out of GH₵ 47,045.00"));
    QVERIFY(!counter.button("record")->isEnabled());
}

void TestBuyGoldPage::customerChosenThroughAccessibleActions()
{
    Counter counter;
    counter.open();
    auto *box = counter.client->find<Combobox>(QStringLiteral("customer"));
    QAccessibleInterface *customer = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(customer->role(), QAccessible::ComboBox);
    QCOMPARE(customer->text(QAccessible::Name), QStringLiteral("Customer"));

    // Opening the menu through the action exposes the options as children; the customer's option
    // is found by its name.
    customer->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    QVERIFY(customer->state().expanded);
    QAccessibleInterface *option = nullptr;
    for (int i = 0; i < customer->childCount(); ++i) {
        if (customer->child(i)->text(QAccessible::Name) == kCustomer)
            option = customer->child(i);
    }
    QVERIFY(option != nullptr);
    QCOMPARE(option->role(), QAccessible::ListItem);
    // Pressing the option must select the customer, collapse the list and leave focus on the box.
    option->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

    QCOMPARE(box->value(), QString::number(counter.customerId));
    QCOMPARE(counter.page()->draft().partyId, QString::number(counter.customerId));
    QCOMPARE(customer->text(QAccessible::Value), kCustomer);
    QVERIFY(customer->state().collapsed);
    QVERIFY(box->hasFocus());
}

void TestBuyGoldPage::purchaseConfirmedThroughPressAction()
{
    Counter counter;
    counter.open();
    counter.chooseCustomer();
    counter.enterReadings(QStringLiteral("25.40"), QStringLiteral("1.40"));
    // The accessible name of both buttons is their visible text with the full amount.
    QAccessibleInterface *record = QAccessible::queryAccessibleInterface(counter.button("record"));
    QCOMPARE(record->text(QAccessible::Name), QStringLiteral("Pay GH₵ 47,045.00"));
    record->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The whole flow from record to receipt runs through press actions only.
    QTRY_VERIFY(counter.page()->confirmation() && counter.page()->confirmation()->isOpen());

    QAccessibleInterface *confirm
        = QAccessible::queryAccessibleInterface(counter.page()->confirmation()->confirmButton());
    QCOMPARE(confirm->text(QAccessible::Name), QStringLiteral("Pay GH₵ 47,045.00"));
    confirm->actionInterface()->doAction(QAccessibleActionInterface::pressAction());

    QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ReceiptPage *>(counter.client->page()) != nullptr, kWait);
    QCOMPARE(purchasesOf(counter.company).size(), 1);
}

void TestBuyGoldPage::everyControlIsNamedByItsLabel()
{
    Counter counter;
    counter.open();
    // Part payment is switched on so the pay-now field is shown and checked too. The recent list
    // is awaited so its contents are in place before the check.
    counter.press("part");
    auto *panel = counter.page()->findChild<ListPanel *>(QStringLiteral("recentPurchases"));
    QTRY_VERIFY_WITH_TIMEOUT(!panel->table()->isLoading(), kWait);

    // wrong must be empty, and names must contain each label below; both lists are printed on
    // failure.
    const NameCheck check = checkNames(counter.page());
    QVERIFY2(check.wrong.isEmpty(), qPrintable(check.wrong.join(u'\n')));
    for (const QString &name : {QStringLiteral("Customer"),
                                QStringLiteral("Date"),
                                QStringLiteral("Refined"),
                                QStringLiteral("Top"),
                                QStringLiteral("Gold Board price"),
                                QStringLiteral("Part now"),
                                QStringLiteral("Paying now"),
                                QStringLiteral("Paid by"),
                                QStringLiteral("Notes"),
                                QStringLiteral("Record purchase")}) {
        QVERIFY2(check.names.contains(name), qPrintable(check.names.join(u'|')));
    }
}

// A zoom change restyles the open screen at once, without building it again: the sizes set in
// code, the page's margins and the sheet's type follow the zoom, and what was typed stays.
void TestBuyGoldPage::zoomRestylesTheOpenScreen()
{
    Counter counter;
    counter.open();
    counter.type("notes", QStringLiteral("Brought by her son"));
    BuyGoldPage *page = counter.page();
    QPushButton *record = counter.button("record");
    QLineEdit *notes = counter.edit("notes");
    // The layout of the scroll area's inner widget holds the page's sections.
    const QLayout *sections = page->findChild<QScrollArea *>()->widget()->layout();
    // Sizes at zoom 1.0.
    QCOMPARE(record->minimumHeight(), 42);
    QCOMPARE(sections->contentsMargins().left(), 28);
    QCOMPARE(sections->spacing(), 18);
    QCOMPARE(notes->font().pixelSize(), 14);

    counter.client->appearance.setZoom(1.5);
    // The same page object remains, so the screen was restyled, not rebuilt.
    QCOMPARE(counter.page(), page);
    // Each size is scaled by 1.5: 42 → 63, 28 → 42, 18 → 27 and 14 → 21.
    QCOMPARE(record->minimumHeight(), 63);
    QCOMPARE(sections->contentsMargins().left(), 42);
    QCOMPARE(sections->spacing(), 27);
    QCOMPARE(notes->font().pixelSize(), 21);
    QCOMPARE(notes->text(), QStringLiteral("Brought by her son"));
    QCOMPARE(page->draft().notes, QStringLiteral("Brought by her son"));

    // Returning to 1.0 restores the original sizes.
    counter.client->appearance.setZoom(1.0);
    QCOMPARE(record->minimumHeight(), 42);
    QCOMPARE(sections->contentsMargins().left(), 28);
    QCOMPARE(notes->font().pixelSize(), 14);
}

// QTEST_MAIN builds the application and runs each slot of TestBuyGoldPage in turn.
QTEST_MAIN(TestBuyGoldPage)
#include "tst_buygoldpage.moc"
