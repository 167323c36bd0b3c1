/*
 * Decides whether each row of a table in a restored backup could have been written by the server's
 * own endpoints. A row is refused if it has keys that are not columns or values that are lists or
 * objects. Then each present column is read with its declared type, and null is refused where the
 * column requires a value. Only when that passes do the range checks on amount and weight columns
 * and the table's own rules run, reusing the rule functions the endpoints and dialogs use. The
 * first problem found becomes a sentence such as "purchases row 3, weight_mg: message", and no
 * problem gives nullopt.
 */
#include "server/backups/restoredrows.h"

#include "core/roles.h"
#include "customers/customerrules.h"
#include "server/aggregators/aggregatorrules.h"
#include "server/books/businessday.h"
#include "server/books/ledger.h"
#include "server/http/jsonbody.h"
#include "server/payments/paymentrecord.h"
#include "server/purchases/purchaserequest.h"
#include "server/settings/logocheck.h"
#include "server/validation/amountrules.h"
#include "server/validation/fieldrules.h"
#include "server/validation/settingsrules.h"

#include <QHash>
#include <QJsonObject>

#include <algorithm>

namespace tamrik::server {

namespace {

// One restored row, read as the endpoints read a request body, with the rules that fail
// collected by column.
class RowRules
{
public:
    // m_row is kept by reference, so the row must outlive the RowRules; the JsonBody built from
    // the same row collects every error by column.
    RowRules(const QJsonObject &row, qint64 nowMs)
        : m_row(row)
        , m_body(row)
        , m_nowMs(nowMs)
    {}

    bool isSet(const QString &column) const { return m_body.has(column); }
    // Gives 0 for a missing or non-numeric value, so callers compare numbers only once typed has
    // passed.
    qint64 number(const QString &column) const { return m_row.value(column).toInteger(); }
    QString text(const QString &column) const { return m_row.value(column).toString(); }
    QString trimmed(const char *column) const
    {
        return text(QString::fromLatin1(column)).trimmed();
    }

    // A nullopt message means the rule passed.
    void check(const QString &column, const std::optional<QString> &message)
    {
        if (message)
            errors().add(column, *message);
    }
    // Messages keyed by the form's field names, as the dialogs' rule functions give them.
    void addAll(const QMap<QString, QString> &messages)
    {
        for (auto it = messages.begin(); it != messages.end(); ++it)
            errors().add(it.key(), it.value());
    }
    // least is the smallest allowed value: 1 for a value that must be positive, 0 where zero is
    // allowed.
    void amount(const QString &column, qint64 least)
    {
        check(column, checkAmountPesewas(number(column), least));
    }
    void weight(const QString &column, qint64 least)
    {
        check(column, checkWeightMg(number(column), least));
    }
    void labelled(const QString &column, const LabelTable &labels, const QString &message)
    {
        if (!labelOf(labels, text(column)))
            errors().add(column, message);
    }
    // A calendar date not after today, stored exactly as YYYY-MM-DD.
    void date(const QString &column)
    {
        // A date the reader accepts but whose stored text differs from what it reads back is still
        // refused, so stored dates keep exactly one form.
        const std::optional<QString> date = readDateUpToToday(m_body, column, m_nowMs);
        if (date && *date != text(column))
            errors().add(column, QStringLiteral("Enter the date"));
    }
    // The type of a column the database declares: null only where the column allows it.
    void typed(const TableColumn &column)
    {
        // Reading a present value through the body as the endpoints do lets the body record a
        // value of the wrong type as an error.
        if (m_row.value(column.name).isNull() && column.required)
            errors().add(column.name, QStringLiteral("A value is needed here."));
        else if (column.whole)
            m_body.integer(column.name);
        else
            m_body.text(column.name);
    }

    FieldErrors &errors() { return m_body.errors(); }

private:
    const QJsonObject &m_row;
    JsonBody m_body;
    qint64 m_nowMs;
};

// The business name is always checked, the optional settings only when they are set, and the logo
// only when it is not empty.
void settingsRules(RowRules &row)
{
    row.check(QStringLiteral("business_name"),
              checkBusinessName(row.text(QStringLiteral("business_name")).trimmed()));
    if (row.isSet(QStringLiteral("idle_lock_minutes")))
        row.check(QStringLiteral("idle_lock_minutes"),
                  checkIdleLockMinutes(row.number(QStringLiteral("idle_lock_minutes"))));
    if (row.isSet(QStringLiteral("weight_unit")))
        row.check(QStringLiteral("weight_unit"),
                  checkWeightUnit(row.text(QStringLiteral("weight_unit"))));
    if (row.isSet(QStringLiteral("gold_board_price_pesewas")))
        row.check(QStringLiteral("gold_board_price_pesewas"),
                  checkGoldBoardPrice(row.number(QStringLiteral("gold_board_price_pesewas"))));
    const QString logo = row.text(QStringLiteral("logo_data_url"));
    if (!logo.isEmpty())
        row.check(QStringLiteral("logo_data_url"), checkLogoDataUrl(logo));
}

void partyRules(RowRules &row)
{
    row.addAll(validate(CustomerDraft{row.trimmed("name"),
                                      row.trimmed("phone"),
                                      row.trimmed("email"),
                                      row.trimmed("location"),
                                      row.trimmed("id_number"),
                                      row.trimmed("notes")}));
}

void aggregatorRules(RowRules &row)
{
    row.addAll(
        aggregatorRuleMessages(row.trimmed("name"), row.trimmed("phone"), row.trimmed("email")));
}

void purchaseRules(RowRules &row)
{
    row.date(QStringLiteral("purchase_date"));
    row.check(QStringLiteral("form"), checkPurchaseForm(row.text(QStringLiteral("form"))));
    row.labelled(QStringLiteral("method"),
                 paymentMethodLabels(),
                 QStringLiteral("Choose how the money is paid"));
    row.weight(QStringLiteral("weight_mg"), 1);
    row.amount(QStringLiteral("value_pesewas"), 1);
    row.amount(QStringLiteral("paid_pesewas"), 0);
    // Compared only when the value itself passed, so a bad value gives one error rather than two:
    // with a value of 1000 and 1500 paid, paid_pesewas is refused.
    if (!row.errors().has(QStringLiteral("value_pesewas"))
        && row.number(QStringLiteral("paid_pesewas")) > row.number(QStringLiteral("value_pesewas")))
        row.errors().add(QStringLiteral("paid_pesewas"),
                         QStringLiteral("More than the gold is worth"));
    row.amount(QStringLiteral("gold_board_price_pesewas"), 0);
    // Setting either reading requires both to be positive and the bottom to be below the top; a
    // top of 500 with a bottom of 500 fails.
    const bool readings
        = row.isSet(QStringLiteral("top_mg")) || row.isSet(QStringLiteral("bottom_mg"));
    if (readings) {
        row.weight(QStringLiteral("top_mg"), 1);
        row.weight(QStringLiteral("bottom_mg"), 1);
        if (row.number(QStringLiteral("bottom_mg")) >= row.number(QStringLiteral("top_mg")))
            row.errors().add(QStringLiteral("bottom_mg"),
                             QStringLiteral("The bottom must be smaller than the top"));
    }
    row.check(QStringLiteral("notes"),
              checkPurchaseNotes(row.text(QStringLiteral("notes")).trimmed()));
}

void ledgerRules(RowRules &row)
{
    // Whether an account is allowed depends on whether the entry names a holder.
    row.check(QStringLiteral("account"),
              checkLedgerAccount(row.text(QStringLiteral("account")),
                                 row.isSet(QStringLiteral("holder_id"))));
}

void adjustmentRules(RowRules &row)
{
    row.date(QStringLiteral("adjustment_date"));
    row.weight(QStringLiteral("expected_mg"), 0);
    row.weight(QStringLiteral("counted_mg"), 0);
}

void batchRules(RowRules &row)
{
    row.date(QStringLiteral("received_on"));
    row.weight(QStringLiteral("received_mg"), 1);
    row.weight(QStringLiteral("remaining_mg"), 0);
    // For example, a batch that received 2000 mg cannot have 2500 mg remaining; this is checked
    // only when received_mg itself passed.
    if (!row.errors().has(QStringLiteral("received_mg"))
        && row.number(QStringLiteral("remaining_mg")) > row.number(QStringLiteral("received_mg")))
        row.errors().add(QStringLiteral("remaining_mg"),
                         QStringLiteral("More than the batch received"));
    row.amount(QStringLiteral("cost_pesewas"), 0);
}

void deliveryRules(RowRules &row)
{
    row.date(QStringLiteral("delivery_date"));
    row.weight(QStringLiteral("weight_mg"), 1);
    row.amount(QStringLiteral("total_pesewas"), 0);
    row.amount(QStringLiteral("cost_pesewas"), 0);
}

void takeRules(RowRules &row)
{
    row.weight(QStringLiteral("taken_mg"), 1);
    row.amount(QStringLiteral("cost_pesewas"), 0);
}

void paymentRules(RowRules &row)
{
    row.date(QStringLiteral("payment_date"));
    row.check(QStringLiteral("direction"),
              checkPaymentDirection(row.text(QStringLiteral("direction"))));
    row.labelled(QStringLiteral("method"),
                 paymentMethodLabels(),
                 QStringLiteral("Choose cash, mobile money or bank"));
    row.amount(QStringLiteral("amount_pesewas"), 1);
}

void expenseRules(RowRules &row)
{
    row.date(QStringLiteral("expense_date"));
    row.labelled(
        QStringLiteral("category"), expenseCategoryLabels(), QStringLiteral("Choose a category"));
    row.labelled(
        QStringLiteral("method"), paymentMethodLabels(), QStringLiteral("Choose how it was paid"));
    row.amount(QStringLiteral("amount_pesewas"), 1);
}

void closedDayRules(RowRules &row)
{
    row.date(QStringLiteral("day"));
    row.weight(QStringLiteral("gold_in_mg"), 0);
    row.weight(QStringLiteral("gold_out_mg"), 0);
}

using TableRules = void (*)(RowRules &);

// A table with no entry here, such as idempotent_requests, gets a null pointer and only the column
// and type checks.
TableRules rulesOf(const QString &table)
{
    static const QHash<QString, TableRules> rules{
        {QStringLiteral("settings"), settingsRules},
        {QStringLiteral("parties"), partyRules},
        {QStringLiteral("aggregators"), aggregatorRules},
        {QStringLiteral("purchases"), purchaseRules},
        {QStringLiteral("ledger_entries"), ledgerRules},
        {QStringLiteral("stock_adjustments"), adjustmentRules},
        {QStringLiteral("stock_batches"), batchRules},
        {QStringLiteral("deliveries"), deliveryRules},
        {QStringLiteral("stock_takes"), takeRules},
        {QStringLiteral("customer_payments"), paymentRules},
        {QStringLiteral("expenses"), expenseRules},
        {QStringLiteral("closed_days"), closedDayRules},
    };
    return rules.value(table);
}

// Every amount is in pesewas and every weight in milligrams, named so in the schema.
void ceilings(RowRules &row, const TableColumn &column)
{
    // A whole column named in pesewas or milligrams gets the shared amount or weight check with
    // its floor at the negative of the largest value. A negative value within range passes here,
    // and the table rules set any tighter floor.
    if (!column.whole || !row.isSet(column.name))
        return;
    if (column.name.endsWith(QStringLiteral("_pesewas")))
        row.amount(column.name, -kLargestAmountPesewas);
    else if (column.name.endsWith(QStringLiteral("_mg")))
        row.weight(column.name, -kLargestWeightMg);
}

// What is wrong with one row, as it follows "TABLE row N", or nothing.
std::optional<QString> rowProblem(const QList<TableColumn> &columns,
                                  const QJsonObject &row,
                                  TableRules tableRules,
                                  qint64 nowMs)
{
    // Unknown keys are refused here, which is what lets insertRows put the keys into its SQL
    // directly.
    for (auto it = row.begin(); it != row.end(); ++it) {
        if (std::none_of(columns.begin(), columns.end(), [&it](const TableColumn &column) {
                return column.name == it.key();
            }))
            return QStringLiteral(" has no column %1").arg(it.key());
        if (it.value().isArray() || it.value().isObject())
            return QStringLiteral(", %1: Enter a plain value.").arg(it.key());
    }
    RowRules rules(row, nowMs);
    for (const TableColumn &column : columns) {
        // Every row lands in the restoring company, whatever the file says.
        if (column.name != QStringLiteral("company_id") && row.contains(column.name))
            rules.typed(column);
    }
    // The range checks and table rules run only on correctly typed rows, because number() would
    // read a value of the wrong type as 0 and give a misleading message.
    if (rules.errors().isEmpty()) {
        for (const TableColumn &column : columns)
            ceilings(rules, column);
        if (tableRules)
            tableRules(rules);
    }
    if (rules.errors().isEmpty())
        return std::nullopt;
    // Only the first error, in the order the errors list their fields, is reported.
    const auto first = rules.errors().fields().constBegin();
    return QStringLiteral(", %1: %2").arg(first.key(), first.value());
}

} // namespace

// Rows are numbered from 1 for the message, so the third row is "row 3". An empty list has no
// problem, and the first bad row ends the search.
std::optional<QString> restoredRowsProblem(const QString &table,
                                           const QList<TableColumn> &columns,
                                           const QJsonArray &rows,
                                           qint64 nowMs)
{
    const TableRules tableRules = rulesOf(table);
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString where = QStringLiteral("%1 row %2").arg(table).arg(i + 1);
        if (!rows.at(i).isObject())
            return where + QStringLiteral(" is not a record");
        if (const auto problem = rowProblem(columns, rows.at(i).toObject(), tableRules, nowMs))
            return where + *problem;
    }
    return std::nullopt;
}

} // namespace tamrik::server
