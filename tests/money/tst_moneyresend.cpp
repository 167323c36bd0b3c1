/*
 * Checks that each of four money forms, when the answer to its save is lost, can be saved again
 * without the server recording the movement twice. LostAnswerGateway sits between the client and
 * the live server and forwards every call. For POSTs to the form's path it also keeps the JSON
 * body and swaps the first answer for a 502. The data-driven test seeds what the form needs,
 * counts ledger entries, opens the vault through the gateway, fills the form in and clicks save
 * twice. It then compares the two bodies and the server's count. pathOf, seed and fillIn all
 * branch on the row names set in the _data function, and any other name is treated as an undo.
 */
#include "core/ui/combobox.h"
#include "core/ui/confirmdialog.h"
#include "core/ui/moneyinput.h"
#include "money/cashvaultpage.h"
#include "money/correctentrydialog.h"
#include "money/recordmoneypanel.h"
#include "money/staffmoneypanel.h"
#include "tests/money/moneyscreens.h"
#include "tests/support/forwardinggateway.h"

#include <QComboBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <mutex>

using namespace tamrik;
using namespace tamrik::test;
using namespace Qt::StringLiterals;

namespace {

// Passes the cash vault's calls to the live server. The first write to the watched path reaches
// the server and is recorded, but its answer is lost on the way back (the client sees 502);
// later writes pass as they are. Every body sent to the path is kept.
class LostAnswerGateway
{
public:
    LostAnswerGateway(const QString &target, const QByteArray &path)
        : m_gateway(target)
    {
        m_gateway.forwardTheRest();
        m_gateway.on("POST", path, [this](const CapturedRequest &request) {
            // The request is forwarded first, so the server records the write even when the client
            // is then given a 502.
            const CannedAnswer answer = m_gateway.pass(request);
            // The handler appends and bodies() copies under the same mutex, so the test never
            // reads the list while a body is being added.
            std::lock_guard lock(m_mutex);
            m_bodies.append(QJsonDocument::fromJson(request.body).object());
            // The body has just been appended, so a size of 1 marks the first request, the only
            // one whose real answer is dropped.
            return m_bodies.size() == 1 ? CannedAnswer(502, R"({"message":"Bad gateway"})")
                                        : answer;
        });
    }

    QString baseUrl() const { return m_gateway.baseUrl(); }
    QList<QJsonObject> bodies() const
    {
        std::lock_guard lock(m_mutex);
        return m_bodies;
    }

private:
    ForwardingGateway m_gateway;
    // Mutable so the const bodies() can lock it.
    mutable std::mutex m_mutex;
    QList<QJsonObject> m_bodies;
};

struct Vault
{
    // The client is pointed at the gateway's address, not the server's, so every call passes
    // through the gateway.
    Vault(LiveCompany &company, const QString &baseUrl)
        : client(company, LiveClient::As::Admin, moneyRoutes(), baseUrl)
    {
        client.open(u"/cash-vault"_s);
    }

    CashVaultPage *page() const { return qobject_cast<CashVaultPage *>(client.page()); }
    MoneyRegister *ledger() const { return page() ? page()->moneyRegister() : nullptr; }

    LiveClient client;
};

// Selecting all first makes the typing replace any text already in the field, as with an amount
// that was filled in on open.
void type(QLineEdit *edit, const QString &text)
{
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

QByteArray pathOf(const QString &form)
{
    if (form == u"money received"_s)
        return "/treasury/transfers";
    if (form == u"staff money"_s)
        return "/treasury/staff-money";
    if (form == u"correct an entry"_s)
        return "/treasury/amend";
    // The undo row's name matches none of the branches above and falls through to the reverse
    // path.
    return "/treasury/reverse";
}

// What the form needs on the server before the screen opens.
void seed(const QString &form, LiveCompany &company)
{
    // Money received needs an aggregator to choose. 201 confirms it was created, and no transfer
    // is recorded.
    if (form == u"money received"_s) {
        const LiveReply added = company.post(
            u"/aggregators"_s, {{"name", "Tarkwa Gold Ltd"}}, company.admin().accessToken);
        QCOMPARE(added.status, 201);
        return;
    }
    // Staff money also calls company.staff(). Then, like correct and undo, it falls through to
    // record an owner injection of 500,000 pesewas.
    if (form == u"staff money"_s)
        company.staff();
    recordTransfer(company, {{"kind", "owner_injection"}, {"amountPesewas", 500'000}});
}

// Fills the form in as a person would and gives the button that saves it.
void fillIn(const QString &form, Vault &vault, QPushButton *&save)
{
    if (form == u"money received"_s) {
        RecordMoneyPanel *panel = vault.page()->recordPanel();
        // Waits until the one seeded aggregator is offered before choosing it.
        QTRY_COMPARE_WITH_TIMEOUT(panel->aggregatorChoice()->options().size(), 1, kWait);
        panel->aggregatorChoice()->setValue(panel->aggregatorChoice()->options().first().value);
        type(panel->amountField(), u"1,000"_s);
        save = panel->recordButton();
        return;
    }
    if (form == u"staff money"_s) {
        StaffMoneyPanel *panel = vault.page()->staffPanel();
        // Index 1 is picked, so at least two entries are needed. activated is emitted by hand
        // because setCurrentIndex does not emit it.
        QTRY_VERIFY_WITH_TIMEOUT(panel->staffChoice()->count() > 1, kWait);
        panel->staffChoice()->setCurrentIndex(1);
        Q_EMIT panel->staffChoice()->activated(1);
        type(panel->amountField(), u"100"_s);
        save = panel->recordButton();
        return;
    }
    MoneyRegister *ledger = vault.ledger();
    // Both buttons on row 0, the seeded injection, must be in place before either path clicks one.
    QTRY_VERIFY_WITH_TIMEOUT(ledger->undoButton(0) && ledger->correctButton(0), kWait);
    if (form == u"correct an entry"_s) {
        QTest::mouseClick(ledger->correctButton(0), Qt::LeftButton);
        CorrectEntryDialog *dialog = ledger->correctDialog();
        QVERIFY(dialog);
        type(dialog->amountField(), u"500"_s);
        QTest::keyClicks(dialog->reasonField(), u"Typed 5,000; it was 500"_s);
        save = dialog->recordButton();
        return;
    }
    QTest::mouseClick(ledger->undoButton(0), Qt::LeftButton);
    ConfirmDialog *confirm = ledger->undoDialog();
    QVERIFY(confirm);
    QTest::keyClicks(confirm->reasonEdit(), u"Never arrived"_s);
    save = confirm->confirmButton();
}

} // namespace

// A save whose answer is lost is retried with the same requestId, so the server records the
// movement once and answers the retry with what it recorded.
class TestMoneyResend : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void retryAfterALostAnswerRecordsOnce_data();
    void retryAfterALostAnswerRecordsOnce();
};

// Each row names the form and the notice it shows once a save succeeds.
void TestMoneyResend::retryAfterALostAnswerRecordsOnce_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("success");
    QTest::addRow("money received") << u"money received"_s << u"Money recorded"_s;
    QTest::addRow("staff money") << u"staff money"_s << u"Recorded"_s;
    QTest::addRow("correct an entry") << u"correct an entry"_s << u"Entry corrected"_s;
    QTest::addRow("undo a movement") << u"undo a movement"_s << u"Reversed"_s;
}

void TestMoneyResend::retryAfterALostAnswerRecordsOnce()
{
    QFETCH(QString, form);
    QFETCH(QString, success);
    LiveCompany company;
    seed(form, company);
    const qint64 before = ledgerOnServer(company).size();
    LostAnswerGateway gateway(company.baseUrl(), pathOf(form));
    Vault vault(company, gateway.baseUrl());
    QTRY_VERIFY_WITH_TIMEOUT(vault.page(), kWait);

    QPushButton *save = nullptr;
    fillIn(form, vault, save);
    // A failed check inside fillIn returns only from fillIn, so the test stops here.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(save && save->isEnabled());
    QTest::mouseClick(save, Qt::LeftButton);
    // The first POST has reached the gateway and was forwarded, but the client was sent a 502.
    QTRY_COMPARE_WITH_TIMEOUT(gateway.bodies().size(), 1, kWait);
    // The save button is enabled again after the failure, so the user can retry.
    QTRY_VERIFY_WITH_TIMEOUT(save->isEnabled(), kWait);
    QVERIFY(!vault.client.noticeTexts().contains(success));
    // The server already holds more entries than before, although the client saw a failure.
    const qint64 recorded = ledgerOnServer(company).size();
    QVERIFY(recorded > before);

    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(vault.client.noticeTexts().contains(success), kWait);
    const QList<QJsonObject> bodies = gateway.bodies();
    QCOMPARE(bodies.size(), 2);
    const QString requestId = bodies[0].value(u"requestId"_s).toString();
    QVERIFY(!requestId.isEmpty());
    // The retry sends an identical body, including the same non-empty requestId as the first.
    QCOMPARE(bodies[1], bodies[0]);
    // The count is unchanged after the retry, so the movement was recorded once.
    QCOMPARE(ledgerOnServer(company).size(), recorded);
}

QTEST_MAIN(TestMoneyResend)
#include "tst_moneyresend.moc"
