/*
 * Tests for the form pieces: a field's hint and error message, how server validation refusals are
 * placed on fields, a FormFields group that checks, focuses and resets, a button bound to a
 * running Mutation, the password input's show/hide button, and the notice stack overlay. Each slot
 * builds its own widgets, so no state carries from one test to the next. Tests that need focus,
 * clicks or geometry show their window and wait for it to be exposed before acting.
 */
#include "core/api/apierror.h"
#include "core/saving/mutation.h"
#include "core/saving/notices.h"
#include "core/saving/readcache.h"
#include "core/ui/busybutton.h"
#include "core/ui/formfield.h"
#include "core/ui/formfields.h"
#include "core/ui/noticestack.h"
#include "core/ui/passwordinput.h"
#include "core/ui/serverfields.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPromise>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <stdexcept>

using namespace tamrik;

// Each private slot is one test case, and QTEST_MAIN runs them in declaration order.
class TestFormPieces : public QObject
{
    Q_OBJECT

private slots:
    void errorReplacesHint();
    void serverFieldsReachTheirFields();
    void serverFieldsForUnknownFieldShowNoFieldMessage();
    void formCheckFocusesFirstFieldInError();
    void busyButtonIgnoresSecondClick();
    void passwordEyeTogglesAndTabSkipsIt();
    void noticesStackTopRightAndClose();
};

// The hint is the field's message until an error is set. The error then takes its place and marks
// the control with the "invalid" property, and an empty error brings the hint back.
void TestFormPieces::errorReplacesHint()
{
    auto *edit = new QLineEdit;
    FormField field("New password", edit);
    field.setHint("At least 10 characters.");
    QCOMPARE(field.message(), "At least 10 characters.");
    field.setError("Use at least 10 characters");
    QCOMPARE(field.message(), "Use at least 10 characters");
    QCOMPARE(edit->property("invalid").toBool(), true);
    // The label text becomes the control's accessible name, and the label's buddy points at the
    // control.
    QCOMPARE(edit->accessibleName(), "New password");
    QCOMPARE(field.findChild<QLabel *>()->buddy(), edit);
    field.setError({});
    QCOMPARE(field.message(), "At least 10 characters.");
}

void TestFormPieces::serverFieldsReachTheirFields()
{
    FormField amount("Amount", new QLineEdit);
    FormField date("Date", new QLineEdit);
    const auto refusal = std::make_exception_ptr(ApiError(
        "validation", "Check the form", {{"amountPesewas", "Too large"}, {"date", "Closed"}}));
    // The last map renames server keys to form keys, so "amountPesewas" lands on "amount"; "date"
    // has no entry and matches its form key as it is. The returned map holds only messages no
    // field took, so it is empty here.
    const auto unplaced = showServerFields(
        refusal, {{"amount", &amount}, {"date", &date}}, {{"amountPesewas", "amount"}});
    QCOMPARE(amount.error(), "Too large");
    QCOMPARE(date.error(), "Closed");
    QVERIFY(unplaced.isEmpty());
}

void TestFormPieces::serverFieldsForUnknownFieldShowNoFieldMessage()
{
    Notices notices;
    FormField name("Name", new QLineEdit);
    const auto refusal = std::make_exception_ptr(
        ApiError("validation", "That name is taken", {{"businessName", "Taken"}}));
    // What a form does on a refused write: the wrapper's notice, then the field messages.
    notices.error(messageOf(refusal));
    // There is no rename map, and no form key "businessName", so the message stays off the field
    // (no error, and no message at all) and comes back in the unplaced map.
    const auto unplaced = showServerFields(refusal, {{"name", &name}});
    QCOMPARE(name.error(), QString());
    QCOMPARE(name.message(), QString());
    QCOMPARE(unplaced.value("businessName"), "Taken");
    QCOMPARE(notices.visible().size(), 1);
    QCOMPARE(notices.visible().first().text, "That name is taken");

    // A refusal that is not an ApiError has no field messages, so nothing is placed and the
    // unplaced map is empty.
    QVERIFY(showServerFields(std::make_exception_ptr(std::runtime_error("x")), {{"name", &name}})
                .isEmpty());
}

void TestFormPieces::formCheckFocusesFirstFieldInError()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *customer = new FormField("Customer", new QLineEdit, &window);
    auto *amount = new FormField("Amount", new QLineEdit, &window);
    auto *note = new FormField("Note", new QLineEdit, &window);
    for (auto *field : {customer, amount, note})
        layout->addWidget(field);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    FormFields fields;
    fields.add("customer", customer);
    fields.add("amount", amount);
    fields.add("note", note);

    // Messages follow the rules only once the form has been checked.
    fields.update({{"amount", "Enter the amount"}});
    QCOMPARE(amount->error(), QString());

    // The focus starts on the last field. check() fails and moves the focus to "amount", the
    // earlier-added of the two fields in error, even though "note" comes first in the map.
    note->control()->setFocus();
    QVERIFY(!fields.check({{"note", "Too long"}, {"amount", "Enter the amount"}}));
    QVERIFY(amount->control()->hasFocus());
    QCOMPARE(note->error(), "Too long");
    QCOMPARE(amount->control()->property("invalid").toBool(), true);

    // Now that the form has been checked, update() follows the rules: "amount" is absent from this
    // map, so its error clears, and the focus is left where it was.
    fields.update({{"note", "Too long"}});
    QCOMPARE(amount->error(), QString());
    QVERIFY(amount->control()->hasFocus());

    const auto refusal = std::make_exception_ptr(
        ApiError("validation", "Check the form", {{"partyId", "Unknown customer"}, {"x", "?"}}));
    // Here the group's own keys are the targets. "partyId" is renamed to "customer", and "x"
    // matches no field, so it is returned unplaced.
    const auto unplaced = fields.showServerFields(refusal, {{"partyId", "customer"}});
    QCOMPARE(customer->error(), "Unknown customer");
    QCOMPARE(unplaced.keys(), QStringList{"x"});

    // reset() clears the errors, and check() with an empty map passes.
    fields.reset();
    QCOMPARE(customer->error(), QString());
    QVERIFY(fields.check({}));
}

void TestFormPieces::busyButtonIgnoresSecondClick()
{
    ReadCache cache;
    Notices notices;
    int sent = 0;
    // The promise is started but not finished, so the save stays in flight until the test
    // completes it below.
    QPromise<QJsonValue> answer;
    answer.start();
    Mutation<Nothing> save(
        cache,
        notices,
        [&](const Nothing &) {
            // Counts how many times the mutation actually sends, to prove that repeated runs while
            // busy send nothing.
            ++sent;
            return answer.future();
        },
        {"Details saved", {}, {}},
        nullptr);
    QPushButton button("Save");
    QObject::connect(&button, &QPushButton::clicked, &save, [&save] { save.run(); });
    // While the save runs, the button shows the busy text and is disabled. It gets its own text
    // back when the save ends.
    bindBusy(save, &button, "Saving…");
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));

    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(button.text(), "Saving…");
    QVERIFY(!button.isEnabled());
    // The second click meets a disabled button. The direct run() is also ignored while busy, so
    // only one send happens.
    QTest::mouseClick(&button, Qt::LeftButton);
    save.run();
    QCOMPARE(sent, 1);

    // Finishing the promise ends the save: the button is restored, and the success text from the
    // mutation's options is posted as a notice.
    answer.addResult(QJsonValue("ok"));
    answer.finish();
    QCOMPARE(button.text(), "Save");
    QVERIFY(button.isEnabled());
    QCOMPARE(notices.visible().first().text, "Details saved");
}

void TestFormPieces::passwordEyeTogglesAndTabSkipsIt()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *password = new PasswordInput(&window);
    auto *next = new QLineEdit(&window);
    layout->addWidget(password);
    layout->addWidget(next);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // The show/hide button is the input's only QToolButton child, and its text names the action it
    // will take next.
    auto *eye = password->findChild<QToolButton *>();
    QVERIFY(eye);
    QCOMPARE(eye->text(), "Show password");
    QCOMPARE(password->echoMode(), QLineEdit::Password);

    password->setFocus();
    QTest::keyClicks(password, "s3cret");
    // Toggling switches the echo mode without touching the typed text, and a second click switches
    // back.
    QTest::mouseClick(eye, Qt::LeftButton);
    QCOMPARE(password->echoMode(), QLineEdit::Normal);
    QCOMPARE(eye->text(), "Hide password");
    QCOMPARE(password->text(), "s3cret");
    QTest::mouseClick(eye, Qt::LeftButton);
    QCOMPARE(eye->text(), "Show password");

    password->setFocus();
    // Tab goes straight from the input to the next field, skipping the eye button, and Backtab
    // comes back the same way.
    QTest::keyClick(password, Qt::Key_Tab);
    QVERIFY(next->hasFocus());
    QTest::keyClick(next, Qt::Key_Backtab);
    QVERIFY(password->hasFocus());
}

void TestFormPieces::noticesStackTopRightAndClose()
{
    QWidget window;
    window.resize(1000, 700);
    Notices notices;
    NoticeStack stack(notices, &window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The stack stays hidden while there is no notice.
    QVERIFY(!stack.isVisible());

    // Four notices are posted, but only three cards are shown at once.
    notices.success("Settings saved");
    notices.error("Not allowed");
    notices.information("Signed out after being idle");
    notices.success("Recorded");
    QVERIFY(stack.isVisible());
    const auto cards = stack.findChildren<QFrame *>("notice");
    QCOMPARE(cards.size(), 3);
    // In a 1000×700 window the stack sits at the top right.
    QVERIFY(stack.geometry().right() > 950);
    QVERIFY(stack.geometry().top() < 40);
    for (QFrame *card : cards)
        QVERIFY(card->isVisible() && card->height() > 0);

    // Closing a card removes its notice from Notices at once. The card count is polled because the
    // card may leave later through the event loop.
    QToolButton *close = cards.first()->findChild<QToolButton *>();
    QCOMPARE(close->accessibleName(), "Close");
    QTest::mouseClick(close, Qt::LeftButton);
    QCOMPARE(notices.visible().size(), 2);
    QTRY_COMPARE(stack.findChildren<QFrame *>("notice").size(), 2);
}

QTEST_MAIN(TestFormPieces)
#include "tst_formpieces.moc"
