/*
 * Tests the logic behind the settings form without any widgets. settingsDraftOf turns a loaded
 * Settings record into editable text, validate maps a draft to per-field messages, and hasChanges
 * compares a draft with the record it came from. settingsUpdateOf builds the request body, and
 * goldBoardPriceHint picks the note shown under the price field. Every case starts from
 * loadedSettings and changes one thing, so each expected value follows from that record.
 */
#include "admin/settingsform.h"

#include <QJsonObject>
#include <QTest>

using namespace tamrik;
using namespace Qt::StringLiterals;

namespace {

Settings loadedSettings()
{
    Settings settings;
    settings.businessName = u"Obuasi Gold Buyers"_s;
    // Prices are held in pesewas, so 1,500,000 pesewas shows as "15,000.00" in the draft.
    settings.goldBoardPricePesewas = 1'500'000;
    settings.goldBoardPriceSource = u"goldbod"_s;
    settings.idleLockMinutes = 15;
    settings.weightUnit = u"g"_s;
    return settings;
}

} // namespace

class TestSettingsForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void draftStartsFromTheRecord();
    void draftWithoutPrice();
    void validate_data();
    void validate();
    void changesEnableSaving_data();
    void changesEnableSaving();
    void bodyWithoutTouchingThePrice();
    void bodyWithAChangedPrice();
    void retypedSamePriceIsNotSent();
    void noPriceLoadedAndNoneTyped();
    void priceHint_data();
    void priceHint();
    void weightUnits();
};

void TestSettingsForm::draftStartsFromTheRecord()
{
    Settings settings = loadedSettings();
    // The "oz" code becomes WeightUnit::TroyOunces in the draft, and the idle minutes become the
    // text "15".
    settings.weightUnit = u"oz"_s;
    QCOMPARE(
        settingsDraftOf(settings),
        (SettingsDraft{u"Obuasi Gold Buyers"_s, u"15,000.00"_s, u"15"_s, WeightUnit::TroyOunces}));
}

void TestSettingsForm::draftWithoutPrice()
{
    Settings settings = loadedSettings();
    settings.goldBoardPricePesewas.reset();
    // A record with no price shows "0.00", not an empty field.
    QCOMPARE(settingsDraftOf(settings).goldBoardPrice, u"0.00"_s);
}

void TestSettingsForm::validate_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message"); // empty: the draft passes

    // Each row names one field, a value to put there, and the message expected for that field. An
    // empty message means validate must return no errors at all.
    const auto row
        = [](const char *name, const QString &field, const QString &value, QStringView message) {
              QTest::addRow("%s", name) << field << value << message.toString();
          };
    row("name of two letters", u"businessName"_s, u"AB"_s, {});
    // Names are trimmed before the length check, so " A " counts as one letter, while "AB" passes.
    row("name of one letter", u"businessName"_s, u" A "_s, kEnterBusinessName);
    row("name empty", u"businessName"_s, QString(), kEnterBusinessName);

    row("price grouped", u"goldBoardPrice"_s, u"15,250.50"_s, {});
    // Zero is a valid price, unlike an empty or non-numeric one.
    row("price zero", u"goldBoardPrice"_s, u"0.00"_s, {});
    row("price empty", u"goldBoardPrice"_s, QString(), kEnterGoldBoardPrice);
    row("price not a number", u"goldBoardPrice"_s, u"abc"_s, kEnterGoldBoardPrice);

    // Idle is a whole number of minutes from 0 to 240, trimmed first. Fractions, negatives and an
    // empty field all get the range message.
    row("idle zero turns it off", u"idle"_s, u"0"_s, {});
    row("idle 240", u"idle"_s, u"240"_s, {});
    row("idle trimmed", u"idle"_s, u" 30 "_s, {});
    row("idle 241", u"idle"_s, u"241"_s, kIdleRange);
    row("idle 1000", u"idle"_s, u"1000"_s, kIdleRange);
    row("idle -1", u"idle"_s, u"-1"_s, kIdleRange);
    row("idle 1.5", u"idle"_s, u"1.5"_s, kIdleRange);
    row("idle empty", u"idle"_s, QString(), kIdleRange);
    // "0030" is refused although its value is in range, so the text itself is checked, not only
    // the number it parses to.
    row("idle four digits under 240", u"idle"_s, u"0030"_s, kIdleRange);
}

void TestSettingsForm::validate()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);

    SettingsDraft draft = settingsDraftOf(loadedSettings());
    if (field == u"businessName"_s)
        draft.businessName = value;
    else if (field == u"goldBoardPrice"_s)
        draft.goldBoardPrice = value;
    else
        draft.idle = value;

    FieldErrors expected;
    if (!message.isEmpty())
        expected.insert(field, message);
    // The whole error map is compared, so any error on a field other than the edited one also
    // fails the row.
    QCOMPARE(tamrik::validate(draft), expected);
}

void TestSettingsForm::changesEnableSaving_data()
{
    // Change codes: 0 touches nothing, 1 to 4 change one field each, and 5 edits idle and then
    // types the loaded value back.
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("changed");

    QTest::addRow("untouched") << 0 << false;
    QTest::addRow("name") << 1 << true;
    QTest::addRow("price") << 2 << true;
    QTest::addRow("idle") << 3 << true;
    QTest::addRow("unit") << 4 << true;
    QTest::addRow("typed back as loaded") << 5 << false;
}

void TestSettingsForm::changesEnableSaving()
{
    QFETCH(int, change);
    QFETCH(bool, changed);

    const Settings loaded = loadedSettings();
    SettingsDraft draft = settingsDraftOf(loaded);
    switch (change) {
    case 1:
        draft.businessName += u" Ltd"_s;
        break;
    case 2:
        draft.goldBoardPrice = u"15,100.00"_s;
        break;
    case 3:
        draft.idle = u"0"_s;
        break;
    case 4:
        draft.weightUnit = WeightUnit::TroyOunces;
        break;
    case 5:
        draft.idle = u"1"_s;
        // hasChanges compares the final text with the record, so an edit that ends on the loaded
        // value is not a change.
        draft.idle = u"15"_s;
        break;
    default:
        break;
    }
    QCOMPARE(hasChanges(draft, loaded), changed);
}

void TestSettingsForm::bodyWithoutTouchingThePrice()
{
    const Settings loaded = loadedSettings();
    SettingsDraft draft = settingsDraftOf(loaded);
    draft.businessName = u"  Obuasi Gold Buyers Ltd "_s;
    draft.idle = u" 0 "_s;
    draft.weightUnit = WeightUnit::TroyOunces;
    // The body carries the trimmed name, idle as a number and the unit code. It has no price key,
    // because the price text was left as loaded.
    QCOMPARE(settingsUpdateOf(draft, loaded).toJson(),
             (QJsonObject{{u"businessName"_s, u"Obuasi Gold Buyers Ltd"_s},
                          {u"idleLockMinutes"_s, 0},
                          {u"weightUnit"_s, u"oz"_s}}));
}

void TestSettingsForm::bodyWithAChangedPrice()
{
    const Settings loaded = loadedSettings();
    SettingsDraft draft = settingsDraftOf(loaded);
    draft.goldBoardPrice = u"15,250.50"_s;
    // A changed price adds goldBoardPricePesewas, with 15,250.50 becoming 1,525,050. The other
    // three fields are sent as well.
    QCOMPARE(settingsUpdateOf(draft, loaded).toJson(),
             (QJsonObject{{u"businessName"_s, u"Obuasi Gold Buyers"_s},
                          {u"idleLockMinutes"_s, 15},
                          {u"weightUnit"_s, u"g"_s},
                          {u"goldBoardPricePesewas"_s, 1'525'050}}));
}

// The field differs as text, so saving is enabled, but the amount is the loaded one.
void TestSettingsForm::retypedSamePriceIsNotSent()
{
    const Settings loaded = loadedSettings();
    SettingsDraft draft = settingsDraftOf(loaded);
    // "15000" parses to the loaded 1,500,000 pesewas, so only the text differs.
    draft.goldBoardPrice = u"15000"_s;
    QVERIFY(hasChanges(draft, loaded));
    QVERIFY(!settingsUpdateOf(draft, loaded).toJson().contains(u"goldBoardPricePesewas"_s));
}

// Without a price the field shows 0.00; saving other fields must not send a 0 that would clear
// a price the server publishes meanwhile.
void TestSettingsForm::noPriceLoadedAndNoneTyped()
{
    Settings loaded = loadedSettings();
    loaded.goldBoardPricePesewas.reset();
    SettingsDraft draft = settingsDraftOf(loaded);
    draft.idle = u"30"_s;
    // The "0.00" shown for a missing price is treated as untouched and is not sent.
    QVERIFY(!settingsUpdateOf(draft, loaded).toJson().contains(u"goldBoardPricePesewas"_s));

    draft.goldBoardPrice = u"14,000.00"_s;
    // Once a price is typed, it is sent even though none was loaded.
    QCOMPARE(settingsUpdateOf(draft, loaded).toJson().value(u"goldBoardPricePesewas"_s), 1'400'000);
}

void TestSettingsForm::priceHint_data()
{
    // The hint depends on the source: "goldbod" with or without a session time, "manual", or
    // anything else including none.
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("at");
    QTest::addColumn<QString>("hint");

    // The ISO timestamp is shown as day, short month, year and hour:minute of the session.
    QTest::addRow("goldbod with session")
        << u"goldbod"_s << u"2026-03-05T14:07:00Z"_s
        << u"Set automatically from GoldBod \u2014 5 Mar 2026, 14:07 session. Updated every "
           u"weekday afternoon."_s;
    QTest::addRow("goldbod without session")
        << u"goldbod"_s << QString()
        << u"Set automatically from GoldBod. Updated every weekday afternoon."_s;
    QTest::addRow("manual") << u"manual"_s << u"2026-03-05T14:07:00Z"_s
                            << u"Typed by hand. GoldBod's next published price replaces it "
                               u"automatically."_s;
    QTest::addRow("other source")
        << u"import"_s << QString()
        << u"The announced price of the day. Each purchase keeps the rate it used."_s;
    QTest::addRow("no source")
        << QString() << QString()
        << u"The announced price of the day. Each purchase keeps the rate it used."_s;
}

void TestSettingsForm::priceHint()
{
    QFETCH(QString, source);
    QFETCH(QString, at);
    QFETCH(QString, hint);

    Settings settings = loadedSettings();
    settings.goldBoardPriceSource = source;
    settings.goldBoardPriceAt = at;
    QCOMPARE(goldBoardPriceHint(settings), hint);
}

void TestSettingsForm::weightUnits()
{
    // The options come in this order, with the code as value and the label as text.
    QCOMPARE(weightUnitOptions(),
             (QList<LabelOption>{{u"g"_s, u"Grams (g)"_s}, {u"oz"_s, u"Troy ounces (oz)"_s}}));
    for (const LabelOption &option : weightUnitOptions())
        QCOMPARE(weightUnitCode(weightUnitOfCode(option.value)), option.value);
    // An unknown code falls back to grams.
    QCOMPARE(weightUnitOfCode(u"kg"_s), WeightUnit::Grams);
    QCOMPARE(saveSettingsLabel(false), u"Save settings"_s);
    // While a save is running, the button reads "Saving…".
    QCOMPARE(saveSettingsLabel(true), u"Saving\u2026"_s);
}

QTEST_GUILESS_MAIN(TestSettingsForm)
#include "tst_settingsform.moc"
