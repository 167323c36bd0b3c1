/*
 * Tests the buy-gold form's pure logic, with no widgets or server. A draft holds the fields as
 * typed. figuresOf turns it and the settings price into figures, and those figures drive
 * everything shown and sent: the working panel, the record button and its label, the pay-now note,
 * the confirmation, validation and the request body. The helpers build drafts for party 7 on one
 * fixed date, varying only the readings, the form or the payment mode.
 */
#include "trade/buygoldform.h"

#include "core/formats.h"

#include <QJsonObject>
#include <QTest>

using namespace tamrik;
using namespace Qt::StringLiterals;

namespace {

// 1,500,000 pesewas is GH₵ 15,000.00, the price every draft falls back to unless a rate has been
// typed.
constexpr qint64 kSettingsPrice = 1'500'000; // GH₵ 15,000.00

BuyGoldDraft refinedDraft(const QString &top, const QString &bottom)
{
    BuyGoldDraft draft = newBuyGoldDraft(u"7"_s, u"2026-03-05"_s);
    draft.top = top;
    draft.bottom = bottom;
    return draft;
}

// The form has to be switched to Unrefined explicitly; after that only the weight feeds the
// valuation, whatever the readings hold.
BuyGoldDraft unrefinedDraft(const QString &weight)
{
    BuyGoldDraft draft = newBuyGoldDraft(u"7"_s, u"2026-03-05"_s);
    draft.form = GoldForm::Unrefined;
    draft.weight = weight;
    return draft;
}

BuyGoldDraft partDraft(const QString &payNow)
{
    BuyGoldDraft draft = refinedDraft(u"25.40"_s, u"1.40"_s);
    choosePaymentMode(draft, PaymentMode::Part);
    draft.payNow = payNow;
    return draft;
}

BuyGoldDraft laterDraft()
{
    BuyGoldDraft draft = refinedDraft(u"25.40"_s, u"1.40"_s);
    choosePaymentMode(draft, PaymentMode::Later);
    return draft;
}

BuyGoldFigures figures(const BuyGoldDraft &draft)
{
    return figuresOf(draft, kSettingsPrice);
}

} // namespace

class TestBuyGoldForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void workingPanel_data();
    void workingPanel();
    void workingSplitWhenPartIsOnAccount();
    void recordButton_data();
    void recordButton();
    void payNowNote_data();
    void payNowNote();
    void paymentModes();
    void priceField();
    void missingPriceWarning();
    void validationOrder_data();
    void validationOrder();
    void serverFieldsMapToFormFields();
    void confirmation_data();
    void confirmation();
    void weightsInTheCompanysUnit();
    void requestBody_data();
    void requestBody();
    void requestIdKeptAndRenewed();
    void partyQuery_data();
    void partyQuery();
};

// Each row compares the panel as flat text: value, error flag, formula, message, the working rows
// joined with pipes, and the text shown when there is nothing to work out.
void TestBuyGoldForm::workingPanel_data()
{
    QTest::addColumn<BuyGoldDraft>("draft");
    QTest::addColumn<QString>("valueText");
    QTest::addColumn<bool>("valueIsError");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("rows"); // label | value | sum
    QTest::addColumn<QString>("emptyText");

    QTest::addRow("refined worked example")
        << refinedDraft(u"25.40"_s, u"1.40"_s) << u"GH\u20B5 47,045.00"_s << false
        << u"15,000.00 \u00D7 0.96 \u00D7 3.27"_s << QString()
        << QStringList{u"Weight in pounds|3.27|25.40 \u00F7 7.75"_s,
                       u"Density|18.14|25.40 \u00F7 1.40"_s,
                       u"Karat|22.22|(18.14 \u2212 10.51) \u00D7 52.838 \u00F7 18.14"_s,
                       u"Karat used|22.06|22.22 \u00D7 0.993"_s,
                       u"Karat division|0.96|22.06 \u00F7 23"_s,
                       u"Into stock|25.40 g \u00B7 22K|"_s}
        << QString();
    // A density of 20.00 is still valued but flagged as an error. The panel then drops the formula
    // and the into-stock row.
    QTest::addRow("above pure gold")
        << refinedDraft(u"10.00"_s, u"0.50"_s) << u"GH\u20B5 20,940.00"_s << true << QString()
        << u"A density of 20.00 is above pure gold \u2014 check the bottom reading."_s
        << QStringList{u"Weight in pounds|1.29|10.00 \u00F7 7.75"_s,
                       u"Density|20.00|10.00 \u00F7 0.50"_s,
                       u"Karat|25.07|(20.00 \u2212 10.51) \u00D7 52.838 \u00F7 20.00"_s,
                       u"Karat used|24.89|25.07 \u00D7 0.993"_s,
                       u"Karat division|1.08|24.89 \u00F7 23"_s}
        << QString();
    // A density below 10.51 makes the karat negative (-2.69), and the negative value GH₵ -2,247.00
    // is shown rather than clamped to zero.
    QTest::addRow("below silver, negative value")
        << refinedDraft(u"10.00"_s, u"1.00"_s) << u"GH\u20B5 -2,247.00"_s << true << QString()
        << u"A density of 10.00 is below silver \u2014 check the readings."_s
        << QStringList{u"Weight in pounds|1.29|10.00 \u00F7 7.75"_s,
                       u"Density|10.00|10.00 \u00F7 1.00"_s,
                       u"Karat|-2.69|(10.00 \u2212 10.51) \u00D7 52.838 \u00F7 10.00"_s,
                       u"Karat used|-2.67|-2.69 \u00D7 0.993"_s,
                       u"Karat division|-0.12|-2.67 \u00F7 23"_s}
        << QString();
    // A density of exactly 10.51 gives karat 0.00 and a zero value; that also counts as an error,
    // with the shorter message.
    QTest::addRow("silver density, nothing to pay")
        << refinedDraft(u"10.51"_s, u"1.00"_s) << u"GH\u20B5 0.00"_s << true << QString()
        << u"Check the readings."_s
        << QStringList{u"Weight in pounds|1.35|10.51 \u00F7 7.75"_s,
                       u"Density|10.51|10.51 \u00F7 1.00"_s,
                       u"Karat|0.00|(10.51 \u2212 10.51) \u00D7 52.838 \u00F7 10.51"_s,
                       u"Karat used|0.00|0.00 \u00D7 0.993"_s,
                       u"Karat division|0.00|0.00 \u00F7 23"_s}
        << QString();
    // For unrefined gold the factor is weight ÷ 8: 12 ÷ 8 = 1.50, and 15,000 × 1.50 = 22,500.00.
    QTest::addRow("unrefined") << unrefinedDraft(u"12"_s) << u"GH\u20B5 22,500.00"_s << false
                               << u"15,000.00 \u00D7 1.50"_s << QString()
                               << QStringList{u"Gram division|1.50|12.00 \u00F7 8"_s,
                                              u"Into stock|12.00 g \u00B7 unrefined|"_s}
                               << QString();
    // A missing reading gives a dash and no rows at all, and the empty text names what is still
    // needed.
    QTest::addRow("refined without bottom")
        << refinedDraft(u"25.40"_s, QString()) << u"\u2014"_s << false << QString() << QString()
        << QStringList{} << u"Enter both readings and the price to see the working."_s;
    // A weight that does not parse as a number is handled like a missing weight.
    QTest::addRow("unrefined without weight")
        << unrefinedDraft(u"abc"_s) << u"\u2014"_s << false << QString() << QString()
        << QStringList{} << u"Enter the weight and the price to see the working."_s;
}

void TestBuyGoldForm::workingPanel()
{
    QFETCH(BuyGoldDraft, draft);
    const WorkingPanel panel = tamrik::workingPanel(draft, figures(draft), WeightUnit::Grams);
    QTEST(panel.valueText, "valueText");
    QTEST(panel.valueIsError, "valueIsError");
    QTEST(panel.formula, "formula");
    QTEST(panel.message, "message");
    QStringList rows;
    for (const WorkingRow &row : panel.rows)
        rows << row.label + u'|' + row.value + u'|' + row.sum;
    QTEST(rows, "rows");
    QTEST(panel.emptyText, "emptyText");
    // No row here uses part payment, so the split between paid now and credit must stay hidden.
    QVERIFY(!panel.showsSplit);
}

void TestBuyGoldForm::workingSplitWhenPartIsOnAccount()
{
    const BuyGoldDraft draft = partDraft(u"20,000"_s);
    const WorkingPanel panel = tamrik::workingPanel(draft, figures(draft), WeightUnit::Grams);
    QVERIFY(panel.showsSplit);
    QCOMPARE(panel.payingNowText, u"GH\u20B5 20,000.00"_s);
    // The credit is the value minus what is paid now: 47,045 − 20,000 = 27,045.
    QCOMPARE(panel.creditText, u"GH\u20B5 27,045.00"_s);

    // A problem hides the split even with money on account.
    BuyGoldDraft abovePure = partDraft(u"100"_s);
    // A bottom reading of 1.20 gives a density of about 21.17, which is above pure gold, so the
    // split is hidden even though credit remains.
    abovePure.bottom = u"1.20"_s;
    QVERIFY(!tamrik::workingPanel(abovePure, figures(abovePure), WeightUnit::Grams).showsSplit);
}

void TestBuyGoldForm::recordButton_data()
{
    QTest::addColumn<BuyGoldDraft>("draft");
    QTest::addColumn<bool>("sending");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("enabled");

    QTest::addRow("full") << refinedDraft(u"25.40"_s, u"1.40"_s) << false
                          << u"Pay GH\u20B5 47,045.00"_s << true;
    // The label names only the amount paid now and adds "now" because part of the value goes on
    // credit.
    QTest::addRow("part with credit")
        << partDraft(u"20,000"_s) << false << u"Pay GH\u20B5 20,000.00 now"_s << true;
    // Paying the whole value in part mode gives the same label as full payment.
    QTest::addRow("part paying the whole value")
        << partDraft(u"47,045.00"_s) << false << u"Pay GH\u20B5 47,045.00"_s << true;
    // In part mode, an empty pay-now amount and one above the value both leave the button disabled
    // with the generic label.
    QTest::addRow("part with nothing entered")
        << partDraft(QString()) << false << u"Record purchase"_s << false;
    QTest::addRow("part over-paid")
        << partDraft(u"50,000"_s) << false << u"Record purchase"_s << false;
    QTest::addRow("later") << laterDraft() << false << u"Record \u2014 pay later"_s << true;
    QTest::addRow("above pure") << refinedDraft(u"10.00"_s, u"0.50"_s) << false
                                << u"Record purchase"_s << false;
    QTest::addRow("no valuation") << refinedDraft(u"25.40"_s, QString()) << false
                                  << u"Record purchase"_s << false;
    // While sending, the label and the disabled state override what the figures would otherwise
    // give.
    QTest::addRow("sending") << refinedDraft(u"25.40"_s, u"1.40"_s) << true << u"Recording\u2026"_s
                             << false;
}

void TestBuyGoldForm::recordButton()
{
    QFETCH(BuyGoldDraft, draft);
    QFETCH(bool, sending);
    const BuyGoldFigures derived = figures(draft);
    QTEST(recordButtonLabel(derived, sending), "label");
    QTEST(recordButtonEnabled(derived, sending), "enabled");
}

void TestBuyGoldForm::payNowNote_data()
{
    QTest::addColumn<BuyGoldDraft>("draft");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isError");

    // With the top reading cleared there is no value, so any amount typed counts as more than the
    // gold is worth and is flagged as an error.
    BuyGoldDraft noReadings = partDraft(u"100"_s);
    noReadings.top.clear();
    QTest::addRow("over-paid without readings")
        << noReadings << u"Ama"_s
        << u"More than the gold is worth. Pay the rest as an advance on the customer's record."_s
        << true;
    // With no value and nothing typed, the note asks for the readings and is not an error.
    BuyGoldDraft empty = partDraft(QString());
    empty.top.clear();
    QTest::addRow("no value") << empty << u"Ama"_s << u"Enter the readings first"_s << false;
    QTest::addRow("nothing entered")
        << partDraft(QString()) << u"Ama"_s
        << u"Enter what you can pay now, out of GH\u20B5 47,045.00"_s << false;
    QTest::addRow("credit to a named customer")
        << partDraft(u"20,000"_s) << u"Ama Boateng"_s
        << u"GH\u20B5 27,045.00 will be recorded as credit owed to Ama Boateng"_s << false;
    // 47,045 − 47,000 leaves GH₵ 45.00 on credit, and an empty customer name falls back to "the
    // customer".
    QTest::addRow("credit with no customer chosen")
        << partDraft(u"47,000"_s) << QString()
        << u"GH\u20B5 45.00 will be recorded as credit owed to the customer"_s << false;
    // An amount equal to the value is called paid in full rather than leaving zero credit.
    QTest::addRow("whole value") << partDraft(u"47,045"_s) << u"Ama"_s
                                 << u"That is the whole value \u2014 paid in full"_s << false;
}

void TestBuyGoldForm::payNowNote()
{
    QFETCH(BuyGoldDraft, draft);
    QFETCH(QString, customer);
    QFETCH(QString, text);
    QFETCH(bool, isError);
    QCOMPARE(tamrik::payNowNote(figures(draft), customer), (FieldNote{text, isError}));
}

void TestBuyGoldForm::paymentModes()
{
    BuyGoldDraft draft = refinedDraft(u"25.40"_s, u"1.40"_s);
    QCOMPARE(draft.mode, PaymentMode::Full);
    QCOMPARE(payNowFieldText(draft, figures(draft).valuePesewas), u"47,045.00"_s);
    QCOMPARE(payNowFieldText(draft, 0), QString());
    // In full mode the pay-now field mirrors the value, and shows nothing when the value is zero
    // or negative.
    QCOMPARE(payNowFieldText(draft, -224'700), QString());

    draft.payNow = u"5"_s;
    // Switching to Part wipes the "5" typed earlier, so partMissing holds until an amount is
    // typed.
    choosePaymentMode(draft, PaymentMode::Part);
    QCOMPARE(draft.payNow, QString());
    QVERIFY(figures(draft).partMissing);
    draft.payNow = u"1,000"_s;
    // In part mode the field shows exactly what was typed, "1,000", without reformatting it from
    // the value.
    QCOMPARE(payNowFieldText(draft, 4'704'500), u"1,000"_s);

    // Pay later forces the amount paid now to 0 and puts the whole 4,704,500 pesewas on account.
    choosePaymentMode(draft, PaymentMode::Later);
    QCOMPARE(payNowFieldText(draft, 4'704'500), QString());
    QCOMPARE(figures(draft).payingNowPesewas, 0);
    QCOMPARE(figures(draft).onAccountPesewas, 4'704'500);
    // The payment method cannot be chosen under pay later; the hint says it is chosen when the
    // customer is paid.
    QVERIFY(!methodEnabled(PaymentMode::Later));
    QCOMPARE(methodHint(PaymentMode::Later), u"Chosen when they are paid"_s);
    QVERIFY(methodEnabled(PaymentMode::Part));
    QCOMPARE(methodHint(PaymentMode::Full), QString());

    QCOMPARE(paymentModeLabel(PaymentMode::Full), u"In full"_s);
    QCOMPARE(paymentModeLabel(PaymentMode::Part), u"Part now"_s);
    QCOMPARE(paymentModeLabel(PaymentMode::Later), u"Pay later"_s);
    QCOMPARE(paymentModeHint(PaymentMode::Full, u"Ama"_s), u"The whole value is paid now"_s);
    QCOMPARE(paymentModeHint(PaymentMode::Part, u"Ama"_s),
             u"Some now, the rest as credit owed to the customer"_s);
    QCOMPARE(paymentModeHint(PaymentMode::Later, u"Ama Boateng"_s),
             u"Nothing paid now \u2014 the whole value is credit owed to Ama Boateng"_s);
    QCOMPARE(paymentModeHint(PaymentMode::Later, QString()),
             u"Nothing paid now \u2014 the whole value is credit owed to the customer"_s);
}

// Until a rate is typed, the field shows the settings price formatted with a "From settings" hint;
// a settings price of 0 leaves the field empty with no hint.
void TestBuyGoldForm::priceField()
{
    BuyGoldDraft draft = refinedDraft(u"25.40"_s, u"1.40"_s);
    QCOMPARE(rateFieldText(draft, kSettingsPrice), u"15,000.00"_s);
    QCOMPARE(rateFieldText(draft, 1'600'000), u"16,000.00"_s);
    QCOMPARE(rateHint(draft, kSettingsPrice), u"From settings"_s);
    QCOMPARE(rateHint(draft, 0), QString());
    QCOMPARE(rateFieldText(draft, 0), QString());

    // A typed rate is shown as typed and replaces the settings price in the figures: "16,000"
    // becomes 1,600,000 pesewas.
    typeRate(draft, u"16,000"_s);
    QCOMPARE(rateFieldText(draft, kSettingsPrice), u"16,000"_s);
    QCOMPARE(rateHint(draft, kSettingsPrice),
             u"Changed for this purchase only. Your administrator will see it"_s);
    QCOMPARE(figures(draft).ratePesewas, 1'600'000);
    // Cleared by the user, the field stays theirs: it does not fall back to the settings price.
    typeRate(draft, QString());
    // An empty typed rate leaves no price, so no valuation can be made.
    QCOMPARE(rateFieldText(draft, kSettingsPrice), QString());
    QVERIFY(!figures(draft).hasValuation());
}

void TestBuyGoldForm::missingPriceWarning()
{
    // The boolean chooses the wording: true points to Settings, false asks the administrator. A
    // nonzero price gives no warning at all.
    QCOMPARE(tamrik::missingPriceWarning(kSettingsPrice, true), QString());
    QCOMPARE(
        tamrik::missingPriceWarning(0, true),
        u"No Gold Board price is set, so gold cannot be bought yet. Set the rate of the day in "
        u"Settings."_s);
    QCOMPARE(tamrik::missingPriceWarning(0, false),
             u"No Gold Board price is set, so gold cannot be bought yet. Ask your administrator to "
             u"set the rate of the day."_s);
}

// Validation works in stages. Customer, date and price are checked first, together, and the
// readings or weight are checked only once those pass; the server's ceilings are checked before
// sending.
void TestBuyGoldForm::validationOrder_data()
{
    QTest::addColumn<BuyGoldDraft>("draft");
    QTest::addColumn<qint64>("settingsPrice");
    QTest::addColumn<FieldErrors>("errors");

    // The valuation here is complete, so the single error proves that the customer check stands on
    // its own.
    BuyGoldDraft noCustomer = refinedDraft(u"25.40"_s, u"1.40"_s);
    noCustomer.partyId.clear();
    QTest::addRow("no customer, valuation recordable")
        << noCustomer << kSettingsPrice << FieldErrors{{u"partyId"_s, u"Choose the customer"_s}};

    // With price 0 and no typed rate, the price error appears beside the customer and date errors,
    // while the empty readings are not reported yet.
    BuyGoldDraft firstThree = refinedDraft(QString(), QString());
    firstThree.partyId.clear();
    firstThree.date.clear();
    QTest::addRow("customer, date and price together, readings not yet")
        << firstThree << qint64(0)
        << FieldErrors{{u"partyId"_s, u"Choose the customer"_s},
                       {u"date"_s, u"Enter the date"_s},
                       {u"rate"_s, u"Enter the Gold Board price"_s}};
    QTest::addRow("no top") << refinedDraft(QString(), QString()) << kSettingsPrice
                            << FieldErrors{{u"top"_s, u"Enter the top measurement"_s}};
    // A bottom reading of "0" counts as not entered.
    QTest::addRow("no bottom") << refinedDraft(u"25.40"_s, u"0"_s) << kSettingsPrice
                               << FieldErrors{{u"bottom"_s, u"Enter the bottom measurement"_s}};
    // A bottom equal to the top fails, so the bottom must be strictly smaller.
    QTest::addRow("bottom not smaller")
        << refinedDraft(u"25.40"_s, u"25.40"_s) << kSettingsPrice
        << FieldErrors{{u"bottom"_s, u"The bottom must be smaller than the top"_s}};
    QTest::addRow("unrefined without weight") << unrefinedDraft(QString()) << kSettingsPrice
                                              << FieldErrors{{u"weight"_s, u"Enter the weight"_s}};
    // The readings of the other form do not count.
    BuyGoldDraft unrefinedWithReadings = unrefinedDraft(u"3"_s);
    // These readings would fail for a refined draft, with the bottom larger than the top, but are
    // ignored because the form is unrefined.
    unrefinedWithReadings.top = u"1"_s;
    unrefinedWithReadings.bottom = u"5"_s;
    QTest::addRow("unrefined ignores readings")
        << unrefinedWithReadings << kSettingsPrice << FieldErrors{};
    QTest::addRow("all pass") << refinedDraft(u"25.40"_s, u"1.40"_s) << kSettingsPrice
                              << FieldErrors{};

    // The server's ceilings, checked before sending.
    const QString heaviest = u"Enter at most 1,000,000 g"_s;
    // Exactly 1,000,000 g passes, with a bottom that keeps the density near 17.5; one milligram
    // more, at 1,000,000.001, is rejected.
    QTest::addRow("top of 1,000 kg")
        << refinedDraft(u"1000000"_s, u"57142.86"_s) << kSettingsPrice << FieldErrors{};
    QTest::addRow("top above 1,000 kg") << refinedDraft(u"1000000.001"_s, u"1.40"_s)
                                        << kSettingsPrice << FieldErrors{{u"top"_s, heaviest}};
    QTest::addRow("weight above 1,000 kg") << unrefinedDraft(u"1000000.001"_s) << kSettingsPrice
                                           << FieldErrors{{u"weight"_s, heaviest}};
    BuyGoldDraft highestPrice = refinedDraft(u"25.40"_s, u"1.40"_s);
    // The rate is set by hand with rateChanged so that validation reads this typed price instead
    // of the settings price.
    highestPrice.rate = u"10000000"_s;
    highestPrice.rateChanged = true;
    QTest::addRow("price of GH₵ 10,000,000") << highestPrice << kSettingsPrice << FieldErrors{};
    BuyGoldDraft tooHighPrice = highestPrice;
    tooHighPrice.rate = u"10000000.01"_s;
    QTest::addRow("price above GH₵ 10,000,000")
        << tooHighPrice << kSettingsPrice
        << FieldErrors{{u"rate"_s, u"Enter at most GH\u20B5 10,000,000.00"_s}};
    BuyGoldDraft longNotes = refinedDraft(u"25.40"_s, u"1.40"_s);
    longNotes.notes = QString(2000, u'a');
    QTest::addRow("notes of 2,000") << longNotes << kSettingsPrice << FieldErrors{};
    // 2,000 characters pass and 2,001 fail.
    longNotes.notes.append(u'a');
    QTest::addRow("notes of 2,001")
        << longNotes << kSettingsPrice
        << FieldErrors{{u"notes"_s, u"Keep the notes under 2,000 characters"_s}};
}

void TestBuyGoldForm::validationOrder()
{
    QFETCH(BuyGoldDraft, draft);
    QFETCH(qint64, settingsPrice);
    QTEST(validate(draft, settingsPrice), "errors");
}

// Server field names map to form field names so that server errors can be shown on the right
// field; payNowPesewas has no form field and maps to an empty string.
void TestBuyGoldForm::serverFieldsMapToFormFields()
{
    QCOMPARE(formFieldOfServerField(u"topMg"_s), u"top"_s);
    QCOMPARE(formFieldOfServerField(u"bottomMg"_s), u"bottom"_s);
    QCOMPARE(formFieldOfServerField(u"weightMg"_s), u"weight"_s);
    QCOMPARE(formFieldOfServerField(u"goldBoardPricePesewas"_s), u"rate"_s);
    QCOMPARE(formFieldOfServerField(u"partyId"_s), u"partyId"_s);
    QCOMPARE(formFieldOfServerField(u"date"_s), u"date"_s);
    QCOMPARE(formFieldOfServerField(u"payNowPesewas"_s), QString());
}

// A confirmation holds a title, a summary line and the confirm button's label.
void TestBuyGoldForm::confirmation_data()
{
    QTest::addColumn<BuyGoldDraft>("draft");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<PurchaseConfirmation>("expected");

    // The method is stored as "mobile_money" and shown as "mobile money".
    BuyGoldDraft mobile = refinedDraft(u"25.40"_s, u"1.40"_s);
    mobile.method = u"mobile_money"_s;
    QTest::addRow("in full by mobile money")
        << mobile << u"Ama Boateng"_s
        << PurchaseConfirmation{
               u"Pay GH\u20B5 47,045.00?"_s,
               u"Ama Boateng \u00B7 25.40 g \u00B7 worth GH\u20B5 47,045.00 \u00B7 "
               u"paying GH\u20B5 47,045.00 by mobile money"_s,
               u"Pay GH\u20B5 47,045.00"_s};
    // The part draft keeps the default method, cash, and the summary adds the credit of 47,045 −
    // 20,000 = 27,045.
    QTest::addRow("part now in cash")
        << partDraft(u"20,000"_s) << u"Ama Boateng"_s
        << PurchaseConfirmation{
               u"Pay GH\u20B5 20,000.00 now?"_s,
               u"Ama Boateng \u00B7 25.40 g \u00B7 worth GH\u20B5 47,045.00 \u00B7 "
               u"paying GH\u20B5 20,000.00 by cash \u00B7 GH\u20B5 27,045.00 "
               u"recorded as credit owed to them"_s,
               u"Pay GH\u20B5 20,000.00"_s};
    // An empty customer name becomes "The customer" at the start of the summary.
    QTest::addRow("pay later, customer unnamed")
        << laterDraft() << QString()
        << PurchaseConfirmation{
               u"Record and pay later?"_s,
               u"The customer \u00B7 25.40 g \u00B7 worth GH\u20B5 47,045.00 \u00B7 "
               u"nothing paid now \u00B7 GH\u20B5 47,045.00 recorded as credit "
               u"owed to them"_s,
               u"Record \u2014 pay later"_s};
    // 12.5 ÷ 8 = 1.5625, and 15,000 × 1.5625 = 23,437.50, shown as 23,437.00: the value drops the
    // half cedi.
    BuyGoldDraft unrefined = unrefinedDraft(u"12.5"_s);
    unrefined.method = u"bank"_s;
    QTest::addRow("unrefined by bank")
        << unrefined << u"Kofi"_s
        << PurchaseConfirmation{u"Pay GH\u20B5 23,437.00?"_s,
                                u"Kofi \u00B7 12.50 g \u00B7 worth GH\u20B5 23,437.00 \u00B7 "
                                u"paying GH\u20B5 23,437.00 by bank"_s,
                                u"Pay GH\u20B5 23,437.00"_s};
}

void TestBuyGoldForm::confirmation()
{
    QFETCH(BuyGoldDraft, draft);
    QFETCH(QString, customer);
    QTEST(confirmationOf(draft, figures(draft), customer, WeightUnit::Grams), "expected");
}

// The working and the confirmation show weights in the unit they are given.
void TestBuyGoldForm::weightsInTheCompanysUnit()
{
    // 12.5 g shown in troy ounces comes to 0.402 oz, both in the working panel and in the
    // confirmation summary.
    const BuyGoldDraft draft = unrefinedDraft(u"12.5"_s);
    const WorkingPanel panel = tamrik::workingPanel(draft, figures(draft), WeightUnit::TroyOunces);
    QCOMPARE(panel.rows.constLast().value, u"0.402 oz \u00B7 unrefined"_s);
    QVERIFY(confirmationOf(draft, figures(draft), u"Kofi"_s, WeightUnit::TroyOunces)
                .text.startsWith(u"Kofi \u00B7 0.402 oz \u00B7 "_s));
}

void TestBuyGoldForm::requestBody_data()
{
    QTest::addColumn<BuyGoldDraft>("draft");
    QTest::addColumn<QJsonObject>("expected"); // without requestId

    // Without a typed rate, no price is sent. Readings are sent in milligrams (25.40 → 25,400),
    // and in full mode the payment is the whole value, 4,704,500 pesewas.
    QTest::addRow("refined at the settings price") << refinedDraft(u"25.40"_s, u"1.40"_s)
                                                   << QJsonObject{{"partyId"_L1, 7},
                                                                  {"date"_L1, "2026-03-05"_L1},
                                                                  {"form"_L1, "refined"_L1},
                                                                  {"topMg"_L1, 25'400},
                                                                  {"bottomMg"_L1, 1'400},
                                                                  {"method"_L1, "cash"_L1},
                                                                  {"payNowPesewas"_L1, 4'704'500}};

    // Typing a price sends it even when it equals the settings price. Notes are trimmed, and pay
    // later sends 0.
    BuyGoldDraft samePrice = laterDraft();
    typeRate(samePrice, u"15,000.00"_s);
    samePrice.notes = u"  two pieces \n"_s;
    QTest::addRow("typed price equal to the settings price, pay later")
        << samePrice
        << QJsonObject{{"partyId"_L1, 7},
                       {"date"_L1, "2026-03-05"_L1},
                       {"form"_L1, "refined"_L1},
                       {"topMg"_L1, 25'400},
                       {"bottomMg"_L1, 1'400},
                       {"goldBoardPricePesewas"_L1, 1'500'000},
                       {"method"_L1, "cash"_L1},
                       {"payNowPesewas"_L1, 0},
                       {"notes"_L1, "two pieces"_L1}};

    // After switching forms, only weightMg is sent and the earlier readings are left out.
    // "1,000.50" becomes 100,050 pesewas, and whitespace-only notes are dropped entirely.
    BuyGoldDraft switched = partDraft(u"1,000.50"_s);
    switched.form = GoldForm::Unrefined;
    switched.weight = u"8"_s;
    switched.method = u"mobile_money"_s;
    switched.notes = u"   "_s;
    QTest::addRow("switched to unrefined sends only the weight")
        << switched
        << QJsonObject{{"partyId"_L1, 7},
                       {"date"_L1, "2026-03-05"_L1},
                       {"form"_L1, "unrefined"_L1},
                       {"weightMg"_L1, 8'000},
                       {"method"_L1, "mobile_money"_L1},
                       {"payNowPesewas"_L1, 100'050}};
}

void TestBuyGoldForm::requestBody()
{
    QFETCH(BuyGoldDraft, draft);
    QFETCH(QJsonObject, expected);
    QJsonObject body = purchaseRequestOf(draft, figures(draft)).toJson();
    // requestId is taken out first, because it differs for every draft, and must match the draft's
    // own id.
    QCOMPARE(body.take("requestId"_L1).toString(), draft.requestId);
    QCOMPARE(body, expected);
}

void TestBuyGoldForm::requestIdKeptAndRenewed()
{
    const BuyGoldDraft first = newBuyGoldDraft(QString(), u"2026-03-05"_s);
    const BuyGoldDraft second = newBuyGoldDraft(QString(), u"2026-03-05"_s);
    // Each new draft gets a fresh 36-character id.
    QCOMPARE(first.requestId.size(), 36);
    QVERIFY(first.requestId != second.requestId);

    // The same draft sent twice (a failed save tried again) carries the same id.
    QCOMPARE(purchaseRequestOf(first, figures(first)).requestId,
             purchaseRequestOf(first, figures(first)).requestId);

    BuyGoldDraft used = partDraft(u"100"_s);
    typeRate(used, u"16,000"_s);
    used.notes = u"x"_s;
    // Resetting for a new party keeps the typed rate and its changed flag but clears the readings,
    // the payment and the notes, sets the method back to cash and issues a new request id.
    const BuyGoldDraft reset = resetForParty(used, u"12"_s, u"2026-03-06"_s);
    QCOMPARE(reset.partyId, u"12"_s);
    QCOMPARE(reset.date, u"2026-03-06"_s);
    QCOMPARE(reset.rate, u"16,000"_s);
    QVERIFY(reset.rateChanged);
    QCOMPARE(reset.top, QString());
    QCOMPARE(reset.bottom, QString());
    QCOMPARE(reset.mode, PaymentMode::Full);
    QCOMPARE(reset.payNow, QString());
    QCOMPARE(reset.notes, QString());
    QCOMPARE(reset.method, u"cash"_s);
    QVERIFY(reset.requestId != used.requestId);
}

// Only whole numbers above zero become a party id, with leading zeros stripped; anything else
// gives an empty id.
void TestBuyGoldForm::partyQuery_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("partyId");
    QTest::addRow("number") << u"12"_s << u"12"_s;
    QTest::addRow("leading zeros") << u"007"_s << u"7"_s;
    QTest::addRow("letters") << u"abc"_s << QString();
    QTest::addRow("mixed") << u"12a"_s << QString();
    QTest::addRow("negative") << u"-3"_s << QString();
    QTest::addRow("decimal") << u"1.5"_s << QString();
    QTest::addRow("zero") << u"0"_s << QString();
    QTest::addRow("empty") << QString() << QString();
}

void TestBuyGoldForm::partyQuery()
{
    QFETCH(QString, query);
    QTEST(partyFromQuery(query), "partyId");
    // newBuyGoldDraft parses its first argument the same way partyFromQuery does.
    QTEST(newBuyGoldDraft(query, u"2026-03-05"_s).partyId, "partyId");
}

// Every function under test is plain logic, so no widgets or windowing system are needed.
QTEST_GUILESS_MAIN(TestBuyGoldForm)
#include "tst_buygoldform.moc"
