/*
 * Checks the staff administration rules with table-driven Qt tests. They cover validation of a new
 * staff draft, how a draft becomes a request and its JSON, the password reset checks, which row
 * actions a user may take, which users are listed and counted, when deactivation asks for
 * confirmation, and the texts shown around deactivating, removing and resetting. Each rule
 * function is called directly with small hand-built values and its result compared with an exact
 * expected value, so any change to a message's wording breaks these tests. The person helper
 * builds each StaffUser used here.
 */
#include "admin/staffrules.h"

#include <QTest>

// Registers the draft type with the meta-type system so it can be a QTest data column in
// addRules_data.
Q_DECLARE_METATYPE(tamrik::NewStaffDraft)

using namespace tamrik;
using namespace Qt::StringLiterals;

namespace {

// Builds a staff user from id, role and the two flags; both name texts come from id, so id 4 gives
// "Person 4" and "person4", and the trailing field is left empty.
StaffUser person(qint64 id, const QString &role, bool active, bool archived = false)
{
    return {id, u"Person %1"_s.arg(id), u"person%1"_s.arg(id), role, active, archived, {}};
}

} // namespace

class TestStaffRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void addRules_data();
    void addRules();
    void requestIsTrimmedAndLeavesOutEmptyEmail();
    void resetRules_data();
    void resetRules();
    void ownRowOffersOnlyReset();
    void listingAndCounts();
    void deactivationAsksOnlyWhileHolding_data();
    void deactivationAsksOnlyWhileHolding();
    void deactivateWarning();
    void removedNotice_data();
    void removedNotice();
    void resetText();
};

void TestStaffRules::addRules_data()
{
    // Each row gives a draft, the field keys expected to fail and their messages in the same
    // order; keys are listed alphabetically, as in the last row where email comes before fullName.
    QTest::addColumn<NewStaffDraft>("draft");
    QTest::addColumn<QStringList>("failing");
    QTest::addColumn<QStringList>("messages");
    const QString good = u"long-enough-1"_s;
    QTest::addRow("all good") << NewStaffDraft{u"Ama Owusu"_s, {}, good, u"staff"_s}
                              << QStringList{} << QStringList{};
    // A name needs at least two characters after trimming: "A" fails even padded with spaces,
    // while "Yaw".left(2), that is "Ya", passes.
    QTest::addRow("one letter") << NewStaffDraft{u"A"_s, {}, good, u"staff"_s}
                                << QStringList{u"fullName"_s} << QStringList{u"Enter a name"_s};
    QTest::addRow("one letter in spaces")
        << NewStaffDraft{u"  A   "_s, {}, good, u"staff"_s} << QStringList{u"fullName"_s}
        << QStringList{u"Enter a name"_s};
    QTest::addRow("two letters") << NewStaffDraft{u"Yaw"_s.left(2), {}, good, u"staff"_s}
                                 << QStringList{} << QStringList{};
    // The email may be empty, as in the first row, or must look valid; surrounding spaces are
    // trimmed before the check, so the padded address passes.
    QTest::addRow("bad email") << NewStaffDraft{u"Ama Owusu"_s, u"ama@"_s, good, u"staff"_s}
                               << QStringList{u"email"_s}
                               << QStringList{u"Enter a valid email address"_s};
    QTest::addRow("email in spaces")
        << NewStaffDraft{u"Ama Owusu"_s, u"  ama@gold.com.gh "_s, good, u"staff"_s} << QStringList{}
        << QStringList{};
    // The password limit sits between nine and ten characters, so these two rows pin the boundary
    // exactly.
    QTest::addRow("nine characters")
        << NewStaffDraft{u"Ama Owusu"_s, {}, u"123456789"_s, u"staff"_s}
        << QStringList{u"password"_s} << QStringList{u"At least 10 characters"_s};
    QTest::addRow("ten characters")
        << NewStaffDraft{u"Ama Owusu"_s, {}, u"1234567890"_s, u"staff"_s} << QStringList{}
        << QStringList{};
    QTest::addRow("everything wrong")
        << NewStaffDraft{u" "_s, u"no at sign"_s, u"short"_s, u"staff"_s}
        << QStringList{u"email"_s, u"fullName"_s, u"password"_s}
        << QStringList{
               u"Enter a valid email address"_s, u"Enter a name"_s, u"At least 10 characters"_s};
}

void TestStaffRules::addRules()
{
    QFETCH(NewStaffDraft, draft);
    QFETCH(QStringList, failing);
    QFETCH(QStringList, messages);
    // Keys and values are compared separately so both the failing fields and the wording of each
    // message are checked in order.
    const FieldErrors errors = validate(draft);
    QCOMPARE(errors.keys(), failing);
    QCOMPARE(errors.values(), messages);
}

void TestStaffRules::requestIsTrimmedAndLeavesOutEmptyEmail()
{
    // A padded name, an all-space email and a padded password show what requestOf trims: the name
    // is trimmed, the password keeps its spaces exactly, and the blank email is left out of the
    // JSON rather than sent empty.
    const NewStaffRequest request
        = requestOf({u"  Ama Owusu "_s, u"   "_s, u" pass word 1 "_s, u"manager"_s});
    QCOMPARE(request.fullName, u"Ama Owusu"_s);
    QCOMPARE(request.password, u" pass word 1 "_s);
    QCOMPARE(request.toJson(),
             (QJsonObject{{"fullName", u"Ama Owusu"_s},
                          {"password", u" pass word 1 "_s},
                          {"role", u"manager"_s}}));
    // A non-blank email is sent trimmed.
    QCOMPARE(requestOf({u"Ama"_s, u" ama@gold.com.gh "_s, u"x"_s, u"staff"_s})
                 .toJson()
                 .value("email")
                 .toString(),
             u"ama@gold.com.gh"_s);
}

void TestStaffRules::resetRules_data()
{
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("message");
    // The new password needs six characters and the caller's own password must be given; when both
    // fail, the length message wins, as the third row shows.
    QTest::addRow("five characters")
        << u"12345"_s << u"mine-secret"_s << u"At least 6 characters"_s;
    QTest::addRow("six characters, no own password")
        << u"123456"_s << QString() << u"Enter your own password to confirm"_s;
    QTest::addRow("both short and empty") << u"1"_s << QString() << u"At least 6 characters"_s;
    QTest::addRow("sends") << u"123456"_s << u"mine-secret"_s << QString();
}

void TestStaffRules::resetRules()
{
    QFETCH(QString, newPassword);
    QFETCH(QString, own);
    QFETCH(QString, message);
    // value_or turns the no-error case into an empty string, which is what the sends row expects.
    QCOMPARE(passwordResetError({newPassword, own}).value_or(QString()), message);
}

void TestStaffRules::ownRowOffersOnlyReset()
{
    // The acting user's id is 7, so this is their own row: only password reset is offered, while
    // another admin's row offers all four actions.
    const StaffRowActions own = rowActions(person(7, u"admin"_s, true), 7);
    QVERIFY(own.resetPassword);
    QVERIFY(!own.changeRole);
    QVERIFY(!own.remove);
    QVERIFY(!own.toggleActive);
    const StaffRowActions other = rowActions(person(8, u"admin"_s, true), 7);
    QVERIFY(other.resetPassword && other.changeRole && other.remove && other.toggleActive);
}

void TestStaffRules::listingAndCounts()
{
    // Ids 2 (inactive), 3 (archived) and 4 (manager) each break one condition of an active admin.
    const QList<StaffUser> users{person(1, u"admin"_s, true),
                                 person(2, u"admin"_s, false),
                                 person(3, u"admin"_s, true, true),
                                 person(4, u"manager"_s, true),
                                 person(5, u"admin"_s, true)};
    const QList<StaffUser> listed = listedUsers(users);
    QList<qint64> ids;
    for (const StaffUser &user : listed)
        ids.append(user.id);
    // Only the archived user is left out of the listing; inactive users stay.
    QCOMPARE(ids, (QList<qint64>{1, 2, 4, 5}));
    // Counts active admins among the listed users: ids 1 and 5, since 2 is inactive, 3 was not
    // listed and 4 is a manager.
    QCOMPARE(activeAdminCount(listed), 2);
}

void TestStaffRules::deactivationAsksOnlyWhileHolding_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<qint64>("holding");
    QTest::addColumn<bool>("asks");
    // Holding is in pesewas; confirmation is asked only when the user is active and holds a
    // positive amount, so zero, a negative amount or reactivating an inactive holder does not ask.
    QTest::addRow("holds nothing") << true << qint64(0) << false;
    QTest::addRow("holds money") << true << qint64(250'000) << true;
    QTest::addRow("owes money") << true << qint64(-100) << false;
    QTest::addRow("reactivating a holder") << false << qint64(250'000) << false;
}

void TestStaffRules::deactivationAsksOnlyWhileHolding()
{
    QFETCH(bool, active);
    QFETCH(qint64, holding);
    QFETCH(bool, asks);
    QCOMPARE(deactivationNeedsConfirmation(person(2, u"staff"_s, active), holding), asks);
}

void TestStaffRules::deactivateWarning()
{
    const QList<StaffHolding> holdings{{.staffId = 3, .fullName = {}, .holdingPesewas = 10},
                                       {.staffId = 9, .fullName = {}, .holdingPesewas = 250'000}};
    // holdingOf looks up by staff id and gives 0 for an id with no entry, such as 4.
    QCOMPARE(holdingOf(holdings, 9), 250'000);
    QCOMPARE(holdingOf(holdings, 4), 0);
    // 250,000 pesewas are shown as GH₵ 2,500.00, with a thousands separator and two decimals.
    QCOMPARE(deactivateText(holdingOf(holdings, 9)),
             u"They are still holding GH\u20B5 2,500.00 of the company's money. They will not be "
             u"able to sign in, but you can still record that money coming back under Cash vault "
             u"\u2192 Money with staff."_s);
}

void TestStaffRules::removedNotice_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("notice");
    // The outcome "deleted" gives the short notice; "archived", and also "kept", add the sentence
    // about records, and an empty name is replaced by "They".
    QTest::addRow("deleted") << u"Ama Owusu"_s << u"deleted"_s << u"Ama Owusu removed"_s;
    QTest::addRow("archived") << u"Ama Owusu"_s << u"archived"_s
                              << u"Ama Owusu removed. Their name stays on the records they made."_s;
    QTest::addRow("archived, name unknown")
        << QString() << u"kept"_s << u"They removed. Their name stays on the records they made."_s;
}

void TestStaffRules::removedNotice()
{
    QFETCH(QString, name);
    QFETCH(QString, outcome);
    QFETCH(QString, notice);
    QCOMPARE(tamrik::removedNotice(name, outcome), notice);
}

void TestStaffRules::resetText()
{
    StaffUser user = person(4, u"staff"_s, true);
    user.fullName = u"Kofi Boateng"_s;
    // The reset text names the user and adds the email clause only once an email is set.
    QCOMPARE(resetPasswordText(user),
             u"Set a new password for Kofi Boateng and tell them in person. They will be signed "
             u"out everywhere."_s);
    user.email = u"kofi@gold.com.gh"_s;
    QCOMPARE(resetPasswordText(user),
             u"Set a new password for Kofi Boateng and tell them in person. They will be signed "
             u"out everywhere and emailed about it."_s);
}

QTEST_GUILESS_MAIN(TestStaffRules)
#include "tst_staffrules.moc"
