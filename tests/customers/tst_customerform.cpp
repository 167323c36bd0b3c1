/*
 * Tests the customer form's pure logic: field rules and their messages, the length ceilings,
 * trimming a draft into a request, turning a stored customer back into a draft, the two-press
 * duplicate check, and the dialog texts. The duplicate tests keep one CustomerSaveState across
 * presses of Save. When a new customer's name is near an existing one, the first press only
 * returns the similar names and sets duplicateAlertShown. The next press on that same state sends.
 * Validation runs before the duplicate check, so a draft that fails a rule never sets the flag.
 */
#include "customers/customerform.h"

#include <QTest>

using namespace tamrik;
using namespace Qt::StringLiterals;

namespace {

// Returns a draft that passes every rule, so a test that changes one field sees only that field's
// error or none.
CustomerDraft validDraft()
{
    CustomerDraft draft;
    draft.name = u"Ama Serwaa"_s;
    draft.phone = u"+233 20 000 0000"_s;
    return draft;
}

// The names pressSave compares a new customer against. The name in validDraft is near neither of
// them, so pressing Save on it sends at once.
const QStringList kExistingNames{u"Riverside Trader"_s, u"Kofi Boateng"_s};

} // namespace

class TestCustomerForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validate_data();
    void validate();
    void requestTrimsEveryField();
    void draftOfCustomer();
    void duplicateAlertThenSaveAgainSends();
    void noDuplicateSendsAtOnce();
    void editingNeverChecksForDuplicates();
    void failingRulesRunNoDuplicateCheck();
    void reopenedDialogChecksAgain();
    void dialogTexts();
};

void TestCustomerForm::validate_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message"); // empty: the draft passes

    // The message is taken as a QStringView so both the k* message constants and plain literals
    // fit. An empty view becomes an empty QString, which validate() reads as no error expected.
    const auto row
        = [](const char *name, const QString &field, const QString &value, QStringView message) {
              QTest::addRow("%s", name) << field << value << message.toString();
          };

    // Two letters is the shortest accepted name. One letter fails with the same message as an
    // empty name, even when spaces around it pad it to five characters, because the name is
    // trimmed before the check.
    row("name of two letters", u"name"_s, u"Jo"_s, {});
    row("name of one letter", u"name"_s, u"J"_s, kEnterName);
    row("name short once trimmed", u"name"_s, u"  J  "_s, kEnterName);
    row("name empty", u"name"_s, QString(), kEnterName);

    // Seven characters is the shortest accepted phone and six fails; the hyphen counts, so
    // "020-00" is six. Spaces and hyphens inside the number pass, but a leading hyphen, a second
    // plus or letters do not. Empty or only spaces gives the "enter" message rather than the
    // "invalid" one.
    row("phone international", u"phone"_s, u"+233 20 000 0000"_s, {});
    row("phone seven digits", u"phone"_s, u"0200000"_s, {});
    row("phone with hyphens", u"phone"_s, u"020-000-0000"_s, {});
    row("phone trimmed", u"phone"_s, u"  0244123456  "_s, {});
    row("phone too short", u"phone"_s, u"020-00"_s, kInvalidPhone);
    row("phone six characters", u"phone"_s, u"020000"_s, kInvalidPhone);
    row("phone plus alone", u"phone"_s, u"+"_s, kInvalidPhone);
    row("phone with letters", u"phone"_s, u"0244 CALL ME"_s, kInvalidPhone);
    row("phone starting with a hyphen", u"phone"_s, u"-0244123456"_s, kInvalidPhone);
    row("phone second plus", u"phone"_s, u"++233200000"_s, kInvalidPhone);
    row("phone empty", u"phone"_s, QString(), kEnterPhone);
    row("phone only spaces", u"phone"_s, u"   "_s, kEnterPhone);

    // Email is optional, so empty passes. Otherwise it needs text before an at sign, a dot after
    // it with text following the dot, and no space anywhere.
    row("email empty", u"email"_s, QString(), {});
    row("email plain", u"email"_s, u"ama@example.com"_s, {});
    row("email trimmed", u"email"_s, u" ama@example.com "_s, {});
    row("email subdomain", u"email"_s, u"ama.s@mail.example.com.gh"_s, {});
    row("email without at sign", u"email"_s, u"ama.example.com"_s, kInvalidEmail);
    row("email without dot after at", u"email"_s, u"ama@example"_s, kInvalidEmail);
    row("email with a space", u"email"_s, u"ama s@example.com"_s, kInvalidEmail);
    row("email nothing before at", u"email"_s, u"@example.com"_s, kInvalidEmail);
    row("email nothing after dot", u"email"_s, u"ama@example."_s, kInvalidEmail);

    // The server's ceilings, checked before sending.
    const QString domain = u"@example.com"_s;
    // Each ceiling is tried at its limit and one past it. The message names the limit, and 2,000
    // is written with a thousands separator.
    row("name of 120", u"name"_s, QString(120, u'a'), {});
    row("name of 121", u"name"_s, QString(121, u'a'), u"Use at most 120 characters");
    // A zero plus 29 digits makes exactly 30 characters.
    row("phone of 30", u"phone"_s, u"0"_s + QString(29, u'2'), {});
    row("phone of 31", u"phone"_s, u"0"_s + QString(30, u'2'), u"Use at most 30 characters");
    // The domain is 12 characters, so 242 letters before it make 254 in all.
    row("email of 254", u"email"_s, QString(254 - domain.size(), u'a') + domain, {});
    row("email of 255",
        u"email"_s,
        QString(255 - domain.size(), u'a') + domain,
        u"Use at most 254 characters");
    row("location of 201", u"location"_s, QString(201, u'a'), u"Use at most 200 characters");
    row("ID number of 51", u"idNumber"_s, QString(51, u'a'), u"Use at most 50 characters");
    // Two spaces around 2,000 letters make 2,002 characters, yet the row passes, so the ceiling is
    // checked on the trimmed text.
    row("notes of 2,000 once trimmed", u"notes"_s, u" "_s + QString(2000, u'a') + u" "_s, {});
    row("notes of 2,001", u"notes"_s, QString(2001, u'a'), u"Use at most 2,000 characters");
}

void TestCustomerForm::validate()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, message);

    CustomerDraft draft = validDraft();
    // Any other field name falls through to email; the data rows use only these six names.
    if (field == u"name"_s)
        draft.name = value;
    else if (field == u"phone"_s)
        draft.phone = value;
    else if (field == u"location"_s)
        draft.location = value;
    else if (field == u"idNumber"_s)
        draft.idNumber = value;
    else if (field == u"notes"_s)
        draft.notes = value;
    else
        draft.email = value;

    // The expected map holds the changed field's message or nothing, so comparing whole maps also
    // proves that the untouched fields from validDraft add no errors.
    FieldErrors expected;
    if (!message.isEmpty())
        expected.insert(field, message);
    // Qualified because this slot is itself named validate and hides the free function.
    QCOMPARE(tamrik::validate(draft), expected);
}

void TestCustomerForm::requestTrimsEveryField()
{
    // Fields follow the declaration order name, phone, email, location, idNumber, notes. The notes
    // value shows that newlines are trimmed as well as spaces.
    const CustomerDraft draft{u"  Ama Serwaa "_s,
                              u" 0244123456"_s,
                              u"ama@example.com  "_s,
                              u" Tarkwa "_s,
                              u" GHA-123 "_s,
                              u"\n Brings gold on Fridays \n"_s};
    const CustomerRequest expected{u"Ama Serwaa"_s,
                                   u"0244123456"_s,
                                   u"ama@example.com"_s,
                                   u"Tarkwa"_s,
                                   u"GHA-123"_s,
                                   u"Brings gold on Fridays"_s};
    QCOMPARE(requestOf(draft), expected);
}

void TestCustomerForm::draftOfCustomer()
{
    // Only three fields are set; the email, ID number and notes left unset come back empty in the
    // draft.
    Customer customer;
    customer.name = u"Kofi Boateng"_s;
    customer.phone = u"0200000"_s;
    customer.location = u"Obuasi"_s;
    const CustomerDraft draft = draftOf(customer);
    QCOMPARE(draft, (CustomerDraft{u"Kofi Boateng"_s, u"0200000"_s, {}, u"Obuasi"_s, {}, {}}));
}

void TestCustomerForm::duplicateAlertThenSaveAgainSends()
{
    CustomerSaveState state;
    CustomerDraft draft = validDraft();
    // One letter longer than an existing name, so it is similar.
    draft.name = u"Riverside Traders"_s;

    // First press: the rules pass and the name is near an existing one. Nothing is sent, the near
    // names are returned, and the state records that the alert was shown.
    const SaveOutcome first = pressSave(state, draft, kExistingNames);
    QVERIFY(!first.sends());
    QCOMPARE(first.similarNames, QStringList{u"Riverside Trader"_s});
    QVERIFY(state.duplicateAlertShown);
    // The text starts with a space because the dialog puts its bold heading in front of it.
    QCOMPARE(duplicateAlertText(first.similarNames),
             u" Similar records: Riverside Trader. Press Save again to add anyway, or change "
             u"the name."_s);

    // The next press sends whatever the name is by then, even another near name.
    draft.name = u"Kofi Boatang"_s;
    // Because duplicateAlertShown is already set, no check runs. similarNames stays empty even
    // though the new name is near the other existing one.
    const SaveOutcome second = pressSave(state, draft, kExistingNames);
    QVERIFY(second.sends());
    QVERIFY(second.similarNames.isEmpty());
}

void TestCustomerForm::noDuplicateSendsAtOnce()
{
    CustomerSaveState state;
    const SaveOutcome outcome = pressSave(state, validDraft(), kExistingNames);
    QVERIFY(outcome.sends());
    QVERIFY(!state.duplicateAlertShown);
}

void TestCustomerForm::editingNeverChecksForDuplicates()
{
    // isNew = false marks an edit. Even a name equal to an existing one sends, and the alert flag
    // stays clear.
    CustomerSaveState state{.isNew = false};
    CustomerDraft draft = validDraft();
    draft.name = u"Kofi Boateng"_s;
    QVERIFY(pressSave(state, draft, kExistingNames).sends());
    QVERIFY(!state.duplicateAlertShown);
}

void TestCustomerForm::failingRulesRunNoDuplicateCheck()
{
    CustomerSaveState state;
    CustomerDraft draft = validDraft();
    draft.name = u"Kofi Boateng"_s;
    // With the phone empty, validation fails first. The outcome carries only the field error, and
    // the flag stays clear, so the next valid press still runs the check and finds the equal name.
    draft.phone.clear();

    const SaveOutcome invalid = pressSave(state, draft, kExistingNames);
    QVERIFY(!invalid.sends());
    QCOMPARE(invalid.errors.value(u"phone"_s), kEnterPhone.toString());
    QVERIFY(invalid.similarNames.isEmpty());
    QVERIFY(!state.duplicateAlertShown);

    draft.phone = u"0244123456"_s;
    const SaveOutcome checked = pressSave(state, draft, kExistingNames);
    QCOMPARE(checked.similarNames, QStringList{u"Kofi Boateng"_s});
}

void TestCustomerForm::reopenedDialogChecksAgain()
{
    CustomerDraft draft = validDraft();
    draft.name = u"Kofi Boateng"_s;
    // A fresh CustomerSaveState stands for a reopened dialog. The alert shown in the first does
    // not carry over, so each first press holds back.
    CustomerSaveState first;
    QVERIFY(!pressSave(first, draft, kExistingNames).sends());

    CustomerSaveState reopened;
    QVERIFY(!pressSave(reopened, draft, kExistingNames).sends());
}

void TestCustomerForm::dialogTexts()
{
    QCOMPARE(customerDialogTitle(true), u"New customer"_s);
    QCOMPARE(customerDialogTitle(false), u"Edit details"_s);
    QCOMPARE(savedNotice(true), u"Added"_s);
    QCOMPARE(savedNotice(false), u"Details saved"_s);
    // Several near names are joined with a comma and a space.
    QCOMPARE(duplicateAlertText({u"A One"_s, u"B Two"_s}),
             u" Similar records: A One, B Two. Press Save again to add anyway, or change the "
             u"name."_s);
}

// QTEST_GUILESS_MAIN gives a QCoreApplication; nothing here needs widgets.
QTEST_GUILESS_MAIN(TestCustomerForm)
#include "tst_customerform.moc"
