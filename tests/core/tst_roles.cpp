/*
 * Qt Test suite that pins down the role and capability rules and the code-to-label tables from
 * core/roles.h. Data-driven cases pair a *_data slot, which declares columns and adds rows, with a
 * test slot that fetches the same columns by name and checks one call. The capability matrix is
 * expanded into one row for each role and capability, named by their codes. Other tests compare
 * whole tables in order and check that codes parse back to their enum values. They also check what
 * lookups return for unknown, empty or differently cased input.
 */
#include "core/roles.h"

#include <QTest>

using namespace tamrik;

namespace {

using Pairs = QList<std::pair<QString, QString>>;

// Adds one row to the current data table, named from the two codes, such as "viewer money", so a
// failure report names the exact cell. The values must follow the column order role, capability,
// expected declared in capabilityMatrix_data.
void addCapabilityRow(Role role, Capability capability, bool expected)
{
    QTest::addRow("%s %s", qPrintable(roleCode(role)), qPrintable(capabilityCode(capability)))
        << role << capability << expected;
}

// Keeps the first element of each pair in table order. codes() uses this to assert that the label
// and description tables list roles in the same order as kRoles.
QStringList codesOf(const LabelTable &table)
{
    QStringList codes;
    for (const auto &[code, label] : table)
        codes.append(code);
    return codes;
}

} // namespace

// QTest runs each private slot as a test, and a slot named X_data runs first to supply the rows
// that slot X fetches.
class TestRoles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void capabilityMatrix_data();
    void capabilityMatrix();
    void holdsMoneyByRole_data();
    void holdsMoneyByRole();
    void codes();
    void unknownCodes_data();
    void unknownCodes();
    void accessValues_data();
    void accessValues();
    void labelTablesInOrder_data();
    void labelTablesInOrder();
    void labelLookUp();
    void methodLabels_data();
    void methodLabels();
    void activityActions_data();
    void activityActions();
    void movementKindsInOrder();
    void statusLabelsInOrder();
    void unknownStatus_data();
    void unknownStatus();
};

// Each matrix row holds one bool per role, and the bool at index i belongs to kRoles[i]. The
// column comment therefore holds only while kRoles is ordered admin, manager, supervisor, staff,
// viewer, which codes() asserts. For example, Money at i = 2 gives the row supervisor, money,
// false.
void TestRoles::capabilityMatrix_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<Capability>("capability");
    QTest::addColumn<bool>("expected");

    // Columns: admin, manager, supervisor, staff, viewer.
    const QList<std::pair<Capability, QList<bool>>> matrix{
        {Capability::Record, {true, true, true, true, false}},
        {Capability::SeeAll, {true, true, true, false, true}},
        {Capability::Reports, {true, true, false, false, true}},
        {Capability::Money, {true, true, false, false, false}},
        {Capability::CloseDay, {true, true, true, false, false}},
        {Capability::Trade, {true, true, false, false, false}},
        {Capability::Settings, {true, true, false, false, false}},
        {Capability::Audit, {true, true, false, false, true}},
        {Capability::Company, {true, false, false, false, false}},
    };
    // Fails when a capability is added to kCapabilities without a matching matrix row.
    QCOMPARE(matrix.size(), qsizetype(kCapabilities.size()));
    for (const auto &[capability, granted] : matrix) {
        // Reading granted at index i requires every row to list a bool for each of the
        // kRoles.size() roles.
        for (std::size_t i = 0; i < kRoles.size(); ++i)
            addCapabilityRow(kRoles[i], capability, granted[qsizetype(i)]);
    }
}

void TestRoles::capabilityMatrix()
{
    QFETCH(Role, role);
    QFETCH(Capability, capability);
    QFETCH(bool, expected);
    // Compares against the cell exactly, so both granted and withheld capabilities are asserted
    // for every role.
    QCOMPARE(can(role, capability), expected);
}

// Only supervisor and staff are expected to hold money, although admin and manager have Money in
// the matrix above. Holding money is therefore a separate rule from the Money capability.
void TestRoles::holdsMoneyByRole_data()
{
    QTest::addColumn<Role>("role");
    QTest::addColumn<bool>("expected");

    QTest::addRow("admin") << Role::Admin << false;
    QTest::addRow("manager") << Role::Manager << false;
    QTest::addRow("supervisor") << Role::Supervisor << true;
    QTest::addRow("staff") << Role::Staff << true;
    QTest::addRow("viewer") << Role::Viewer << false;
}

void TestRoles::holdsMoneyByRole()
{
    QFETCH(Role, role);
    QFETCH(bool, expected);
    QCOMPARE(holdsMoney(role), expected);
    // The Access value for holding money must agree with the free function holdsMoney for the same
    // role.
    QCOMPARE(Access::holdsMoney().allows(role), expected);
}

// Asserts the exact code spellings in kRoles and kCapabilities order, and checks that each code
// parses back to the same enum value.
void TestRoles::codes()
{
    QStringList roleCodes;
    for (Role role : kRoles) {
        roleCodes.append(roleCode(role));
        QCOMPARE(roleFromCode(roleCode(role)), role);
    }
    QCOMPARE(roleCodes, QStringList({"admin", "manager", "supervisor", "staff", "viewer"}));
    // The label and description tables must list role codes in kRoles order.
    QCOMPARE(codesOf(roleLabels()), roleCodes);
    QCOMPARE(codesOf(roleDescriptions()), roleCodes);

    QStringList capabilityCodes;
    for (Capability capability : kCapabilities) {
        capabilityCodes.append(capabilityCode(capability));
        QCOMPARE(capabilityFromCode(capabilityCode(capability)), capability);
    }
    QCOMPARE(capabilityCodes,
             QStringList({"record",
                          "see_all",
                          "reports",
                          "money",
                          "close_day",
                          "trade",
                          "settings",
                          "audit",
                          "company"}));
}

// Parsing is exact, so each row is expected to fail as both a role and a capability: an empty
// string, a label, a code in other case, a code with a leading space, and the access value
// holds_money.
void TestRoles::unknownCodes_data()
{
    QTest::addColumn<QString>("code");

    QTest::addRow("empty") << "";
    QTest::addRow("label instead of code") << "Administrator";
    QTest::addRow("other case") << "Admin";
    QTest::addRow("padded") << " staff";
    QTest::addRow("access value") << "holds_money";
}

void TestRoles::unknownCodes()
{
    QFETCH(QString, code);
    // An unknown code yields std::nullopt rather than a default role, so callers must handle the
    // miss themselves.
    QCOMPARE(roleFromCode(code), std::nullopt);
    QCOMPARE(capabilityFromCode(code), std::nullopt);
}

// An Access built from several capabilities allows a role that holds any one of them. Staff passes
// the Record-or-Reports list through Record alone. The Reports-or-SeeAll list refuses staff, which
// holds neither in the matrix, but lets supervisor in through SeeAll.
void TestRoles::accessValues_data()
{
    QTest::addColumn<Access>("access");
    QTest::addColumn<Role>("role");
    QTest::addColumn<bool>("expected");

    QTest::addRow("viewer reads reports") << Access(Capability::Reports) << Role::Viewer << true;
    QTest::addRow("viewer reads the activity log")
        << Access(Capability::Audit) << Role::Viewer << true;
    QTest::addRow("viewer records nothing") << Access(Capability::Record) << Role::Viewer << false;
    QTest::addRow("staff by record in a list")
        << Access{Capability::Record, Capability::Reports} << Role::Staff << true;
    QTest::addRow("staff with neither in the list")
        << Access{Capability::Reports, Capability::SeeAll} << Role::Staff << false;
    QTest::addRow("supervisor by see_all in a list")
        << Access{Capability::Reports, Capability::SeeAll} << Role::Supervisor << true;
    QTest::addRow("manager lacks company") << Access(Capability::Company) << Role::Manager << false;
    // Access::holdsMoney() follows holdsMoney rather than the Money capability, so admin is
    // refused even though it holds Money.
    QTest::addRow("admin holds no money") << Access::holdsMoney() << Role::Admin << false;
    QTest::addRow("staff holds money") << Access::holdsMoney() << Role::Staff << true;
}

void TestRoles::accessValues()
{
    QFETCH(Access, access);
    QFETCH(Role, role);
    QFETCH(bool, expected);
    QCOMPARE(access.allows(role), expected);
}

// Tables are compared as ordered lists of code and label pairs, so reordering, renaming or
// relabelling any entry fails. The codes bank and mobile_money appear both in payment methods and
// in money locations, each with its own label.
void TestRoles::labelTablesInOrder_data()
{
    QTest::addColumn<LabelTable>("table");
    QTest::addColumn<Pairs>("expected");

    QTest::addRow("roles") << roleLabels()
                           << Pairs{{"admin", "Administrator"},
                                    {"manager", "Manager"},
                                    {"supervisor", "Supervisor"},
                                    {"staff", "Staff"},
                                    {"viewer", "Viewer"}};
    QTest::addRow("role descriptions")
        << roleDescriptions()
        << Pairs{
               {"admin", "Can do everything, people and backups included."},
               {"manager",
                "Runs the business: money, reports, aggregators, settings. Not people or "
                "backups."},
               {"supervisor",
                "Buys at the counter, sees the day's books and closes the day. No reports, moves "
                "no company money."},
               {"staff",
                "Buys gold and pays customers from the money they hold. Sees only their own "
                "records."},
               {"viewer", "Reads everything, reports included. Cannot record or change anything."}};
    QTest::addRow("payment methods")
        << paymentMethodLabels()
        << Pairs{{"cash", "Cash"}, {"mobile_money", "Mobile money"}, {"bank", "Bank"}};
    QTest::addRow("money locations") << moneyLocationLabels()
                                     << Pairs{{"vault", "Vault"},
                                              {"till", "In a till"},
                                              {"bank", "Bank"},
                                              {"mobile_money", "Mobile money"},
                                              {"staff", "With staff"}};
    QTest::addRow("expense categories") << expenseCategoryLabels()
                                        << Pairs{{"rent", "Rent"},
                                                 {"salaries", "Salaries and wages"},
                                                 {"transport", "Transport"},
                                                 {"fuel", "Fuel"},
                                                 {"utilities", "Utilities"},
                                                 {"security", "Security"},
                                                 {"assay", "Assay and testing"},
                                                 {"licences", "Licences and permits"},
                                                 {"supplies", "Supplies"},
                                                 {"repairs", "Repairs"},
                                                 {"other", "Other"}};
    QTest::addRow("activity areas") << activityAreaLabels()
                                    << Pairs{{"deal", "Deal"},
                                             {"payment", "Payment"},
                                             {"party", "Customer"},
                                             {"aggregator", "Aggregator"},
                                             {"shift", "Shift"},
                                             {"ledger", "Money"},
                                             {"stock", "Stock"},
                                             {"user", "Staff"},
                                             {"settings", "Settings"},
                                             {"backup", "Backup"},
                                             {"session", "Sign in"},
                                             {"day", "Day end"},
                                             {"device", "Computer"},
                                             {"expense", "Expense"}};
}

void TestRoles::labelTablesInOrder()
{
    QFETCH(LabelTable, table);
    QFETCH(Pairs, expected);
    QCOMPARE(table, expected);
}

// labelOf finds entries by code only and returns std::nullopt on a miss. roleLabel maps a Role
// straight to its label.
void TestRoles::labelLookUp()
{
    QCOMPARE(labelOf(moneyLocationLabels(), "staff"), QString("With staff"));
    QCOMPARE(labelOf(activityAreaLabels(), "ledger"), QString("Money"));
    // "Rent" is the label of the rent entry, not its code, so the case-sensitive lookup finds
    // nothing.
    QCOMPARE(labelOf(expenseCategoryLabels(), "Rent"), std::nullopt);
    QCOMPARE(labelOf(paymentMethodLabels(), ""), std::nullopt);
    QCOMPARE(roleLabel(Role::Admin), QString("Administrator"));
    QCOMPARE(roleLabel(Role::Viewer), QString("Viewer"));
}

// Known payment codes take their table label. For unknown codes, the rows expect a label made by
// splitting on underscores and dashes, dropping empty pieces, joining with single spaces and
// upper-casing only the first letter. For example, "__card__-_reader" gives card and reader, then
// "Card reader", and "visa_POS" keeps POS as written.
void TestRoles::methodLabels_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");

    QTest::addRow("cash") << "cash"
                          << "Cash";
    QTest::addRow("mobile money") << "mobile_money"
                                  << "Mobile money";
    QTest::addRow("bank") << "bank"
                          << "Bank";
    QTest::addRow("unknown cheque") << "cheque"
                                    << "Cheque";
    QTest::addRow("unknown with dash") << "bank-transfer"
                                       << "Bank transfer";
    QTest::addRow("unknown with runs") << "__card__-_reader"
                                       << "Card reader";
    QTest::addRow("unknown keeps inner case") << "visa_POS"
                                              << "Visa POS";
    // An empty code gives an empty label, not a failure.
    QTest::addRow("empty") << ""
                           << "";
}

void TestRoles::methodLabels()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(methodLabel(code), expected);
}

// gold_bought has its own wording, while the other rows expect the code split on underscores or
// dashes with its first letter upper-cased.
void TestRoles::activityActions_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");

    QTest::addRow("gold bought") << "gold_bought"
                                 << "Gold purchased";
    QTest::addRow("other action") << "expense_voided"
                                  << "Expense voided";
    QTest::addRow("dashed action") << "sign-in"
                                   << "Sign in";
}

void TestRoles::activityActions()
{
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(activityActionLabel(code), expected);
}

// Each MovementKind is a code with an optional from and to money location, and an empty end (named
// outside here) marks money entering from, or leaving to, no tracked location. The whole list is
// compared in order.
void TestRoles::movementKindsInOrder()
{
    const std::optional<QString> outside;
    const auto at = [](const char *location) {
        return std::optional<QString>(location);
    };
    const QList<MovementKind> expected{
        {"aggregator_funding", outside, at("vault")},
        {"bank_deposit", at("vault"), at("bank")},
        {"bank_withdrawal", at("bank"), at("vault")},
        {"owner_injection", outside, at("vault")},
        {"owner_drawing", at("vault"), outside},
        {"mobile_deposit", outside, at("mobile_money")},
        {"mobile_withdrawal", at("mobile_money"), outside},
        {"cash_to_mobile", at("vault"), at("mobile_money")},
        {"mobile_to_cash", at("mobile_money"), at("vault")},
        {"mobile_opening", outside, at("mobile_money")},
        {"staff_assignment", at("vault"), at("staff")},
        {"staff_return", at("staff"), at("vault")},
    };
    QCOMPARE(movementKinds(), expected);

    // Every end of a movement is a known money location.
    for (const MovementKind &kind : movementKinds()) {
        // Every end that is present must be a code in moneyLocationLabels, and the movement code
        // becomes the failure message.
        for (const std::optional<QString> &end : {kind.from, kind.to}) {
            if (end)
                QVERIFY2(labelOf(moneyLocationLabels(), *end), qPrintable(kind.code));
        }
    }

    // movementKind finds an entry by code and returns std::nullopt for an unknown code such as
    // reversal.
    QCOMPARE(movementKind("staff_return"), expected.last());
    QCOMPARE(movementKind("reversal"), std::nullopt);
}

// Each status pairs a display label with a Tone. The loop also checks that statusLabel finds every
// listed code and returns the whole entry.
void TestRoles::statusLabelsInOrder()
{
    const QList<StatusLabel> expected{
        {"paid", "Complete", Tone::Success},
        {"part_paid", "Part paid", Tone::Warning},
        {"unpaid", "Unpaid", Tone::Danger},
        {"void", "Void", Tone::Neutral},
        {"open", "Open", Tone::Success},
        {"awaiting_confirmation", "Awaiting count", Tone::Warning},
        {"closed", "Closed", Tone::Neutral},
        {"success", "Success", Tone::Success},
        {"failed", "Failed", Tone::Danger},
        {"sale", "Sale", Tone::Neutral},
        {"overdue", "Overdue", Tone::Warning},
        {"not_due", "Not yet due", Tone::Neutral},
        {"inflow", "Inflow", Tone::Neutral},
        {"outflow", "Outflow", Tone::Neutral},
    };
    QCOMPARE(statusLabels(), expected);
    for (const StatusLabel &status : expected)
        QCOMPARE(statusLabel(status.code), status);
}

// None of these is a known status code: the label Complete and the upper-cased PAID both miss,
// because lookup goes by exact code.
void TestRoles::unknownStatus_data()
{
    QTest::addColumn<QString>("code");

    QTest::addRow("unknown code") << "pending_review";
    QTest::addRow("label of a known code") << "Complete";
    QTest::addRow("other case") << "PAID";
    QTest::addRow("empty") << "";
}

void TestRoles::unknownStatus()
{
    QFETCH(QString, code);
    // Unlike labelOf, statusLabel never fails. An unknown code comes back as its own label with
    // Tone::Neutral, so "pending_review" is shown as pending_review.
    QCOMPARE(statusLabel(code), (StatusLabel{code, code, Tone::Neutral}));
}

// Builds main around a QCoreApplication, since nothing here needs widgets. The moc include that
// follows supplies the meta-object code for TestRoles, which is declared in this .cpp.
QTEST_GUILESS_MAIN(TestRoles)
#include "tst_roles.moc"
