/*
 * Drives the gold purchase register screen end to end against a live company. Each test seeds
 * customers and purchases through the server with buy, then opens the screen through Register. It
 * then waits for the list and checks cells, totals, CSV export, voiding, role-dependent controls
 * and accessible names. Register wraps a LiveClient opened on /sales and reaches into the page's
 * panel, table and model, so its accessors only work while a SalesPage is current. Loading is
 * asynchronous, so checks poll with the QTRY macros up to kWait.
 */
#include "trade/salespage.h"

#include "core/export/csv.h"
#include "core/export/exportbutton.h"
#include "core/lists/columnmodel.h"
#include "core/lists/datatable.h"
#include "core/lists/listpanel.h"
#include "core/lists/pager.h"
#include "core/lists/querystate.h"
#include "core/router/router.h"
#include "core/saving/notices.h"
#include "core/ui/badge.h"
#include "core/ui/confirmdialog.h"
#include "core/ui/statcard.h"
#include "core/ui/theme.h"
#include "tests/support/accessiblenames.h"
#include "tests/support/savedialog.h"
#include "tests/trade/tradescreens.h"
#include "trade/purchasecolumns.h"
#include "trade/purchasetotalsbar.h"
#include "trade/valuation.h"
#include "trade/voidpurchase.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUuid>

using namespace tamrik;
using namespace tamrik::test;

namespace {

// Column indexes into the register's source model, in its on-screen order; cell() uses them
// directly, so they must track the page's column layout, while the per-row buttons sit in
// kPurchaseActionsColumn instead.
enum PurchaseColumn { Date, Reference, Customer, Gold, Readings, Assay, KaratUsed, Rate };

// Records a lot for the customer as the given person, paid for later; gives the purchase as the
// server answered it.
QJsonObject buy(LiveCompany &company, qint64 customer, QJsonObject lot, const QString &token)
{
    // Fills what every recorded purchase needs: the customer, today's date, and cash with nothing
    // paid now, so the whole amount stays owed. It also sets a fresh requestId on every call, so
    // two calls with the same lot never share one.
    lot.insert(QStringLiteral("partyId"), customer);
    lot.insert(QStringLiteral("date"), QDate::currentDate().toString(Qt::ISODate));
    lot.insert(QStringLiteral("method"), QStringLiteral("cash"));
    lot.insert(QStringLiteral("payNowPesewas"), 0);
    lot.insert(QStringLiteral("requestId"), QUuid::createUuid().toString(QUuid::WithoutBraces));
    const LiveReply reply = company.post(QStringLiteral("/purchases"), lot, token);
    // Either success status is accepted; anything else aborts the whole test binary through qFatal
    // rather than failing just the current test.
    if (reply.status != 200 && reply.status != 201)
        qFatal("recording the purchase failed: %d", reply.status);
    return reply.object();
}

// Lot bodies handed to buy: the refined lot is given by top and bottom readings of 25400 and 1400
// mg, shown as 25.40 g and 1.40 g, and the unrefined one by a 12000 mg weight only.
const QJsonObject kRefinedLot{{"form", "refined"}, {"topMg", 25400}, {"bottomMg", 1400}};
const QJsonObject kUnrefinedLot{{"form", "unrefined"}, {"weightMg", 12000}};

// The register on screen for the administrator or the staff member.
struct Register
{
    // Opening /sales only starts the page's asynchronous load; callers must wait on rows() or
    // another QTRY check before reading cells.
    Register(LiveCompany &company, LiveClient::As who)
        : client(company, who, tradeRoutes(links))
    {
        client.open(QStringLiteral("/sales"));
    }

    // qobject_cast yields null whenever the client shows some other page, for instance after
    // moving to /creditors, which is why loaded() checks it first; the other accessors dereference
    // it unchecked.
    SalesPage *page() const { return qobject_cast<SalesPage *>(client.page()); }
    DataTable *table() const { return page()->panel()->table(); }
    QAbstractItemModel *model() const { return table()->sourceModel(); }
    bool loaded() const { return page() && !table()->showsPlaceholders(); }
    // Gives -1 while the page is missing or the table still shows placeholder rows, so a
    // QTRY_COMPARE against 0 passes only once an empty result has really arrived.
    int rows() const { return loaded() ? model()->rowCount() : -1; }
    QVariant cell(int row, int column, int role = Qt::DisplayRole) const
    {
        return model()->index(row, column).data(role);
    }
    QWidget *actions(int row) const
    {
        // The per-row buttons live in an index widget on the actions column; this is null until
        // the table has set that widget.
        return table()->indexWidget(model()->index(row, kPurchaseActionsColumn));
    }
    QPushButton *voidButton(int row) const
    {
        QWidget *cell = actions(row);
        // Null when the actions cell isn't there yet or holds no Void button, as for staff and for
        // lots already voided; the tests rely on both cases.
        return cell ? cell->findChild<QPushButton *>(QStringLiteral("voidPurchase")) : nullptr;
    }
    Badge *voidedBadge(int row) const
    {
        QWidget *cell = actions(row);
        // Takes the first Badge found anywhere in the actions cell, which the tests expect only on
        // voided rows.
        return cell ? cell->findChild<Badge *>() : nullptr;
    }
    bool totalsShown() const { return page()->totalsBar()->isVisible(); }
    QString totals() const { return page()->totalsBar()->text(); }

    // Must stay declared before client: members initialise in declaration order and client's
    // initialiser passes links to tradeRoutes, so moving this below would hand it an unconstructed
    // pointer.
    std::shared_ptr<OpenedLinks> links = std::make_shared<OpenedLinks>();
    LiveClient client;
};

QStringList csvLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Drops the first three bytes before decoding and splits on CRLF; a file that won't open
    // yields an empty list, which then fails the caller's line-count check.
    return QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
}

} // namespace

class TestSalesPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typedRateIsMarkedChanged_data();
    void typedRateIsMarkedChanged();
    void unrefinedLotShowsDashesAndExportsEmptyCells();
    void totalsFollowTheSearch();
    void emptyCompanySaysNothingWasBought();
    void goldFilterNarrowsTheList();
    void voidRoundTrip();
    void refusedVoidKeepsTheDialog();
    void reportsRoleSeesCardsAndLinks();
    void staffSeesNoCardsLinksOrVoid();
    void controlsAreNamedByTheirLabels();
};

void TestSalesPage::typedRateIsMarkedChanged_data()
{
    QTest::addColumn<qint64>("settingsRate"); // 0: none set
    QTest::addColumn<qint64>("typedRate");    // 0: the settings rate was used
    QTest::addColumn<bool>("changed");
    // With no settings rate there is nothing to compare against, so even a typed rate isn't
    // marked; typing the same value as the settings rate isn't a change either.
    QTest::addRow("typed over the settings rate") << kBoardPrice << qint64(1'600'000) << true;
    QTest::addRow("at the settings rate") << kBoardPrice << qint64(0) << false;
    QTest::addRow("typed the settings rate again") << kBoardPrice << kBoardPrice << false;
    QTest::addRow("typed with no settings rate") << qint64(0) << qint64(1'600'000) << false;
}

void TestSalesPage::typedRateIsMarkedChanged()
{
    QFETCH(qint64, settingsRate);
    QFETCH(qint64, typedRate);
    QFETCH(bool, changed);

    LiveCompany company;
    // A settingsRate of 0 leaves the board price unset, and a typedRate of 0 leaves
    // goldBoardPricePesewas out of the lot so the server applies the settings price.
    if (settingsRate > 0)
        setBoardPrice(company, settingsRate);
    const qint64 customer = addCustomer(company, QStringLiteral("Ama Owusu"), "0244000001");
    QJsonObject lot = kRefinedLot;
    if (typedRate > 0)
        lot.insert(QStringLiteral("goldBoardPricePesewas"), typedRate);
    const QJsonObject bought = buy(company, customer, lot, company.admin().accessToken);
    // The rate the row should show: the typed one when there is one, otherwise the settings one.
    const qint64 rate = typedRate > 0 ? typedRate : settingsRate;

    Register screen(company, LiveClient::As::Admin);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 1, kWait);
    const QString rateText = formatAmount(rate);
    // The display text joins the amount and the badge text, e.g. formatAmount(1'600'000) followed
    // by " Changed"; unchanged rows show the bare amount.
    QCOMPARE(screen.cell(0, Rate).toString(),
             changed ? rateText + QStringLiteral(" Changed") : rateText);
    // CellPartsRole is present only when there is a badge to draw.
    QCOMPARE(screen.cell(0, Rate, CellPartsRole).isValid(), changed);
    if (changed) {
        const auto cell = screen.cell(0, Rate, CellPartsRole).value<CellParts>();
        QCOMPARE(cell.badges.size(), 1);
        QCOMPARE(cell.badges.first().text, QStringLiteral("Changed"));
        QCOMPARE(cell.badges.first().tone, Tone::Warning);
        QCOMPARE(screen.cell(0, Rate, Qt::ForegroundRole).value<QColor>(),
                 Theme::tone(Tone::Warning).foreground);
        // The tooltip names whoever recorded the lot, read from the server's createdByName, next
        // to a fixed settings price, so this expects kBoardPrice to format as GH₵ 15,000.00.
        QCOMPARE(screen.cell(0, Rate, Qt::ToolTipRole).toString(),
                 QStringLiteral("Changed by %1. Settings price was GH₵ 15,000.00")
                     .arg(bought.value(QStringLiteral("createdByName")).toString()));
    } else {
        // An unmarked rate keeps the default colouring and carries no tooltip.
        QVERIFY(!screen.cell(0, Rate, Qt::ForegroundRole).isValid());
        QVERIFY(!screen.cell(0, Rate, Qt::ToolTipRole).isValid());
    }
}

void TestSalesPage::unrefinedLotShowsDashesAndExportsEmptyCells()
{
    LiveCompany company;
    setBoardPrice(company, kBoardPrice);
    const qint64 customer = addCustomer(company, QStringLiteral("Kwame Nkansah"), "0244000002");
    const QJsonObject unrefined
        = buy(company, customer, kUnrefinedLot, company.admin().accessToken);
    const QJsonObject refined = buy(company, customer, kRefinedLot, company.admin().accessToken);

    Register screen(company, LiveClient::As::Admin);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 2, kWait);
    // The newest first: the refined lot, then the unrefined one.
    QCOMPARE(screen.cell(0, Gold).toString(), QStringLiteral("25.40 g · 22K"));
    QCOMPARE(screen.cell(0, Readings).toString(), QStringLiteral("25.40 / 1.40"));
    QCOMPARE(screen.cell(0, Assay).toString(), QStringLiteral("22.22"));
    QCOMPARE(screen.cell(0, KaratUsed).toString(), QStringLiteral("22.06"));
    QCOMPARE(screen.cell(1, Gold).toString(), QStringLiteral("12.00 g · Unrefined"));
    // An unrefined lot has no readings, assay or karat used, so those cells show a dash rather
    // than staying blank.
    for (int column : {Readings, Assay, KaratUsed})
        QCOMPARE(screen.cell(1, column).toString(), QStringLiteral("—"));
    // The customer cell appends the formatted party code from the server's reply to the customer's
    // name.
    const QString customerCode
        = formatReference(unrefined.value(QStringLiteral("partyCode")).toString());
    QCOMPARE(screen.cell(1, Customer).toString(),
             QStringLiteral("Kwame Nkansah · ") + customerCode);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("gold-purchases.csv"));
    QString proposed;
    // Arms an answer for the next save dialog and captures the file name the page proposes, so the
    // export runs without a real dialog; it must be set up before the CSV action fires.
    answerSaveDialog(path, &proposed);
    screen.page()->exportButton()->csvAction()->trigger();
    // The export finishing is observed by polling for the file to appear.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path), kWait);
    QCOMPARE(QFileInfo(proposed).fileName(), QStringLiteral("gold-purchases.csv"));
    const QStringList lines = csvLines(path);
    // A header plus one line per lot; because the text is split on CRLF, a trailing line break
    // would add an empty fourth element and fail this count.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(0),
             QStringLiteral("Date,Reference,Customer,Gold,Top (g),Bottom (g),Weight (g),Assay,"
                            "Gold Board price (GHS),Settings price (GHS),Value (GHS),Voided"));
    const QString date = QDate::currentDate().toString(Qt::ISODate);
    const auto reference = [](const QJsonObject &purchase) {
        return formatReference(purchase.value(QStringLiteral("reference")).toString());
    };
    // The refined row fills Top, Bottom, Weight and Assay, its weight equal to the 25.40 g top
    // reading, and leaves the final Voided column empty.
    QCOMPARE(lines.at(1),
             QStringLiteral("%1,%2,Kwame Nkansah,Refined,25.40,1.40,25.40,22.22,15000.00,15000.00,"
                            "47045.00,")
                 .arg(date, reference(refined)));
    // The unrefined row leaves Top, Bottom and Assay empty instead of writing a dash, and its
    // Value is derived from the server's amountPesewas through csvMoney rather than fixed.
    QCOMPARE(lines.at(2),
             QStringLiteral("%1,%2,Kwame Nkansah,Unrefined,,,12.00,,15000.00,15000.00,%3,")
                 .arg(date,
                      reference(unrefined),
                      csvMoney(unrefined.value(QStringLiteral("amountPesewas")).toInteger())));
}

void TestSalesPage::totalsFollowTheSearch()
{
    LiveCompany company;
    setBoardPrice(company, kBoardPrice);
    const qint64 ama = addCustomer(company, QStringLiteral("Ama Owusu"), "0244000003");
    const qint64 kofi = addCustomer(company, QStringLiteral("Kofi Mensah"), "0244000004");
    buy(company, ama, kRefinedLot, company.admin().accessToken);
    buy(company, kofi, kRefinedLot, company.admin().accessToken);
    buy(company, kofi, kUnrefinedLot, company.admin().accessToken);

    Register screen(company, LiveClient::As::Admin);
    // Three lots across two customers, so the first search below keeps exactly one.
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 3, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(screen.totalsShown(), kWait);
    QString totals = screen.totals();
    // Totals over all three lots: top 2 × 25.40 = 50.80 g and bottom 2 × 1.40 = 2.80 g come from
    // the two refined lots only, while weight 25.40 + 25.40 + 12.00 = 62.80 g counts all three.
    QVERIFY2(totals.startsWith(QStringLiteral("Totals · 3 lots")), qPrintable(totals));
    QVERIFY2(totals.contains(QStringLiteral("Top 50.80 g · Bottom 2.80 g (2 refined lots)")),
             qPrintable(totals));
    QVERIFY2(totals.contains(QStringLiteral("Weight 62.80 g")), qPrintable(totals));
    QVERIFY2(totals.endsWith(QStringLiteral("Voided lots left out")), qPrintable(totals));

    // Typing narrows the list, and the totals bar is recomputed for what still matches.
    QTest::keyClicks(screen.page()->panel()->searchField(), QStringLiteral("Ama"));
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 1, kWait);
    totals = screen.totals();
    // The trailing space keeps a plural "1 lots" from passing.
    QVERIFY2(totals.startsWith(QStringLiteral("Totals · 1 lot ")), qPrintable(totals));
    QVERIFY2(totals.contains(QStringLiteral("Value GH₵ 47,045.00")), qPrintable(totals));

    // keyClicks appends, so the field now holds the earlier search followed by zzz, which matches
    // no customer.
    QTest::keyClicks(screen.page()->panel()->searchField(), QStringLiteral("zzz"));
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 0, kWait);
    QVERIFY(screen.table()->showsEmptyState());
    QCOMPARE(screen.table()->emptyText(), QStringLiteral("No purchases match your search."));
    // With no rows the totals bar is hidden and the search-specific empty text is shown.
    QVERIFY(!screen.totalsShown());
}

void TestSalesPage::emptyCompanySaysNothingWasBought()
{
    LiveCompany company;
    Register screen(company, LiveClient::As::Admin);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 0, kWait);
    QVERIFY(screen.table()->showsEmptyState());
    // Without any search the empty state uses the nothing-bought text instead.
    QCOMPARE(screen.table()->emptyText(), QStringLiteral("No gold purchased yet."));
    QVERIFY(!screen.totalsShown());
}

void TestSalesPage::goldFilterNarrowsTheList()
{
    LiveCompany company;
    setBoardPrice(company, kBoardPrice);
    const qint64 customer = addCustomer(company, QStringLiteral("Efua Asante"), "0244000005");
    // 27 purchases fill the 25-row first page and leave 2 for the second.
    for (int lot = 0; lot < 26; ++lot)
        buy(company, customer, kRefinedLot, company.admin().accessToken);
    buy(company, customer, kUnrefinedLot, company.admin().accessToken);

    Register screen(company, LiveClient::As::Admin);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 25, kWait);
    ListPanel *panel = screen.page()->panel();
    QCOMPARE(panel->countText(), QStringLiteral("27 records"));
    QPushButton *next = nullptr;
    // Finds the pager's Next button by its label.
    for (auto *button : panel->pager()->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Next"))
            next = button;
    }
    QVERIFY(next);
    QTest::mouseClick(next, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 2, kWait);

    // A change of filter goes back to the first page.
    QComboBox *gold = screen.page()->goldFilter();
    gold->setFocus();
    // Two Down presses move from the initial entry to "Unrefined"; the check below confirms the
    // combo's order still puts it there.
    QTest::keyClick(gold, Qt::Key_Down);
    QTest::keyClick(gold, Qt::Key_Down);
    QCOMPARE(gold->currentText(), QStringLiteral("Unrefined"));
    // One record and one row together confirm the move back to page one, since page two of a
    // one-record result would show no rows.
    QTRY_COMPARE_WITH_TIMEOUT(panel->countText(), QStringLiteral("1 record"), kWait);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 1, kWait);
    QCOMPARE(screen.cell(0, Gold).toString(), QStringLiteral("12.00 g · Unrefined"));
    QVERIFY(screen.totals().startsWith(QStringLiteral("Totals · 1 lot ")));
}

void TestSalesPage::voidRoundTrip()
{
    LiveCompany company;
    setBoardPrice(company, kBoardPrice);
    const qint64 customer = addCustomer(company, QStringLiteral("Yaw Boakye"), "0244000006");
    buy(company, customer, kRefinedLot, company.admin().accessToken);
    buy(company, customer, kUnrefinedLot, company.admin().accessToken);

    Register screen(company, LiveClient::As::Admin);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 2, kWait);
    // The actions widget can arrive after the rows, so it is waited for separately.
    QTRY_VERIFY_WITH_TIMEOUT(screen.voidButton(0) != nullptr, kWait);
    // Row 0 is the unrefined lot, bought last and listed first.
    QVERIFY(screen.totals().startsWith(QStringLiteral("Totals · 2 lots")));
    QCOMPARE(screen.voidButton(0)->text(), QStringLiteral("Void"));
    QVERIFY(screen.voidedBadge(0) == nullptr);

    QTest::mouseClick(screen.voidButton(0), Qt::LeftButton);
    // Closing may delete the dialog; the pointer then reads null.
    const QPointer<ConfirmDialog> dialog = screen.page()->voiding()->dialog();
    QVERIFY(dialog && dialog->isOpen());
    QCOMPARE(dialog->title(), QStringLiteral("Void this purchase?"));
    QCOMPARE(dialog->confirmButton()->text(), QStringLiteral("Void purchase"));
    // A reason under three characters cannot be confirmed.
    QTest::keyClicks(dialog->reasonEdit(), QStringLiteral("no"));
    QVERIFY(!dialog->confirmButton()->isEnabled());
    // Appending to the earlier two letters gives "not his", seven characters, which enables
    // confirming and is the reason checked on the server below.
    QTest::keyClicks(dialog->reasonEdit(), QStringLiteral("t his"));
    QVERIFY(dialog->confirmButton()->isEnabled());
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);

    // If the badge never appears, the notice texts are printed, which would show a server refusal.
    QTRY_VERIFY2_WITH_TIMEOUT(screen.voidedBadge(0) != nullptr,
                              qPrintable(screen.client.noticeTexts().join(u'|')),
                              kWait);
    QCOMPARE(screen.voidedBadge(0)->text(), QStringLiteral("Voided"));
    QVERIFY(screen.voidButton(0) == nullptr);
    // Only the voided row loses its Void button; the other lot keeps its own.
    QVERIFY(screen.voidButton(1) != nullptr);
    QVERIFY(screen.client.noticeTexts().contains(QStringLiteral("Purchase voided")));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog || !dialog->isOpen(), kWait);
    // The voided lot keeps its row and leaves the totals.
    QCOMPARE(screen.rows(), 2);
    QVERIFY2(screen.totals().startsWith(QStringLiteral("Totals · 1 lot ")),
             qPrintable(screen.totals()));
    // The server's copy carries the void time and the reason typed in the dialog.
    const QJsonObject voided = purchasesOf(company).at(0).toObject();
    QVERIFY(!voided.value(QStringLiteral("voidedAt")).toString().isEmpty());
    QCOMPARE(voided.value(QStringLiteral("voidReason")).toString(), QStringLiteral("not his"));
}

void TestSalesPage::refusedVoidKeepsTheDialog()
{
    LiveCompany company;
    setBoardPrice(company, kBoardPrice);
    const qint64 customer = addCustomer(company, QStringLiteral("Abena Darko"), "0244000007");
    const qint64 id = buy(company, customer, kRefinedLot, company.admin().accessToken)
                          .value(QStringLiteral("id"))
                          .toInteger();

    Register screen(company, LiveClient::As::Admin);
    // The Void button comes from the list as first loaded, so the page still offers it after the
    // void below.
    QTRY_VERIFY_WITH_TIMEOUT(screen.voidButton(0) != nullptr, kWait);
    // Someone else voids it first, so the server refuses this one.
    QCOMPARE(company
                 .post(QStringLiteral("/purchases/%1/void").arg(id),
                       {{"reason", "Recorded twice"}},
                       company.admin().accessToken)
                 .status,
             200);
    QTest::mouseClick(screen.voidButton(0), Qt::LeftButton);
    ConfirmDialog *dialog = screen.page()->voiding()->dialog();
    QVERIFY(dialog && dialog->isOpen());
    QTest::keyClicks(dialog->reasonEdit(), QStringLiteral("Wrong customer"));
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        screen.client.noticeTexts().contains(QStringLiteral("This purchase is already voided.")),
        kWait);
    // A refusal shows the server's message as a notice and leaves the dialog open, with no success
    // notice.
    QVERIFY(dialog->isOpen());
    QVERIFY(!screen.client.noticeTexts().contains(QStringLiteral("Purchase voided")));
    // The first void's reason still stands, so the refused request changed nothing.
    QCOMPARE(purchasesOf(company).at(0).toObject().value(QStringLiteral("voidReason")).toString(),
             QStringLiteral("Recorded twice"));
}

void TestSalesPage::reportsRoleSeesCardsAndLinks()
{
    LiveCompany company;
    setBoardPrice(company, kBoardPrice);
    const qint64 customer = addCustomer(company, QStringLiteral("Ama Owusu"), "0244000008");
    buy(company, customer, kRefinedLot, company.admin().accessToken);

    Register screen(company, LiveClient::As::Admin);
    // The holdings cards sit in a QueryState that exists only for roles allowed to see them; it is
    // null otherwise, as the staff test checks.
    QueryState *state = screen.page()->holdingsState();
    QVERIFY(state != nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(state->shown(), QueryState::Shown::Content, kWait);
    QStringList cards;
    // Each card reads as label, value and note; the list follows findChildren order, so the
    // comparison also pins the cards' order.
    for (const StatCard *card : state->content()->findChildren<StatCard *>())
        cards << card->label() + QStringLiteral(": ") + card->value() + QStringLiteral(" / ")
                     + card->note();
    // One refined lot with nothing paid now: stock and cost are that lot's 25.40 g and GH₵
    // 47,045.00, and the full cost is owed to the one customer.
    QCOMPARE(cards,
             (QStringList{
                 QStringLiteral("Gold in stock: 25.40 g / Cost GH₵ 47,045.00"),
                 QStringLiteral("Owed to customers: GH₵ 47,045.00 / 1 waiting to be paid for "
                                "gold supplied"),
                 QStringLiteral("Owed by customers: GH₵ 0.00 / 0 holding money against gold "
                                "still to come"),
             }));

    screen.client.press(QStringLiteral("creditors"));
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.client.router.location().path(), QStringLiteral("/creditors"), kWait);
    // Going back rebuilds the sales page, so the test waits for a SalesPage and for the debtors
    // link before pressing it.
    screen.client.router.back();
    QTRY_VERIFY_WITH_TIMEOUT(screen.page() != nullptr, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(screen.client.shows(QStringLiteral("debtors")), kWait);
    screen.client.press(QStringLiteral("debtors"));
    QTRY_COMPARE_WITH_TIMEOUT(
        screen.client.router.location().path(), QStringLiteral("/debtors"), kWait);
}

void TestSalesPage::staffSeesNoCardsLinksOrVoid()
{
    LiveCompany company;
    setBoardPrice(company, kBoardPrice);
    const qint64 customer = addCustomer(company, QStringLiteral("Ama Owusu"), "0244000009");
    buy(company, customer, kRefinedLot, company.staff().accessToken);

    Register screen(company, LiveClient::As::Staff);
    QTRY_COMPARE_WITH_TIMEOUT(screen.rows(), 1, kWait);
    QTRY_VERIFY_WITH_TIMEOUT(screen.actions(0) != nullptr, kWait);
    // Staff get no holdings state at all, not merely hidden cards.
    QVERIFY(screen.page()->holdingsState() == nullptr);
    QVERIFY(screen.client.find<StatCard>(QString()) == nullptr);
    QVERIFY(screen.client.find<QPushButton>(QStringLiteral("creditors")) == nullptr);
    QVERIFY(screen.client.find<QPushButton>(QStringLiteral("debtors")) == nullptr);
    QVERIFY(screen.voidButton(0) == nullptr);
    // The receipt is still at hand.
    auto *receipt = screen.actions(0)->findChild<QPushButton *>(QStringLiteral("openReceipt"));
    QVERIFY(receipt != nullptr);
    QTest::mouseClick(receipt, Qt::LeftButton);
    // Only the tail of the route is checked.
    QTRY_VERIFY_WITH_TIMEOUT(
        screen.client.router.location().path().endsWith(QStringLiteral("/receipt")), kWait);
}

void TestSalesPage::controlsAreNamedByTheirLabels()
{
    LiveCompany company;
    setBoardPrice(company, kBoardPrice);
    const qint64 customer = addCustomer(company, QStringLiteral("Ama Owusu"), "0244000010");
    buy(company, customer, kRefinedLot, company.admin().accessToken);

    Register screen(company, LiveClient::As::Admin);
    QTRY_VERIFY_WITH_TIMEOUT(screen.voidButton(0) != nullptr, kWait);
    // Every control must pass checkNames, and each label below must be among the collected
    // accessible names.
    const NameCheck page = checkNames(screen.page());
    QVERIFY2(page.wrong.isEmpty(), qPrintable(page.wrong.join(u'\n')));
    for (const QString &name : {QStringLiteral("Creditors"),
                                QStringLiteral("Debtors"),
                                QStringLiteral("Search purchases"),
                                QStringLiteral("Gold"),
                                QStringLiteral("Rate (GH₵)")}) {
        QVERIFY2(page.names.contains(name), qPrintable(page.names.join(u'|')));
    }

    // The confirm dialog only exists after Void is pressed, so it is checked the same way once
    // open.
    QTest::mouseClick(screen.voidButton(0), Qt::LeftButton);
    ConfirmDialog *dialog = screen.page()->voiding()->dialog();
    QVERIFY(dialog && dialog->isOpen());
    const NameCheck asked = checkNames(dialog);
    QVERIFY2(asked.wrong.isEmpty(), qPrintable(asked.wrong.join(u'\n')));
    QVERIFY2(asked.names.contains(QStringLiteral("Void purchase")),
             qPrintable(asked.names.join(u'|')));
}

QTEST_MAIN(TestSalesPage)
#include "tst_salespage.moc"
