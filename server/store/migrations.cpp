#include "server/store/migrations.h"

namespace tamrik::server {

namespace {

// Adds a row's figures to the totals row of its key, creating that row when it is the first.
// `fixed` are the key and the other plain columns, `sums` the added ones; `values` gives both, in
// that order, as VALUES (…) or SELECT ….
QString addToTotals(const QString &table,
                    const QStringList &fixed,
                    const QString &key,
                    const QStringList &sums,
                    const QString &values)
{
    QStringList additions;
    for (const QString &sum : sums)
        additions << QStringLiteral("%2 = %1.%2 + excluded.%2").arg(table, sum);
    return QStringLiteral("INSERT INTO %1 (%2) %3 ON CONFLICT (%4) DO UPDATE SET %5")
        .arg(table,
             (fixed + sums).join(QStringLiteral(", ")),
             values,
             key,
             additions.join(QStringLiteral(", ")));
}

// The calls below count one row (sign "") or take it away (sign "-"): the row is NEW or OLD.

// A purchase in its day's totals.
QString countPurchase(const QString &row, const QString &sign)
{
    const QStringList fixed{QStringLiteral("company_id"),
                            QStringLiteral("purchase_date"),
                            QStringLiteral("form"),
                            QStringLiteral("stock_karat"),
                            QStringLiteral("created_by"),
                            QStringLiteral("voided")};
    return addToTotals(
        QStringLiteral("purchase_day_totals"),
        fixed,
        fixed.join(QStringLiteral(", ")),
        {QStringLiteral("purchase_count"),
         QStringLiteral("top_mg"),
         QStringLiteral("bottom_mg"),
         QStringLiteral("weight_mg"),
         QStringLiteral("value_pesewas"),
         QStringLiteral("paid_pesewas")},
        QStringLiteral("VALUES (%1.company_id, %1.purchase_date, %1.form, COALESCE(%1.stock_karat, "
                       "0), %1.created_by, CASE WHEN %1.voided_at IS NULL THEN 0 ELSE 1 END, %2 1, "
                       "%2COALESCE(%1.top_mg, 0), %2COALESCE(%1.bottom_mg, 0), %2%1.weight_mg, "
                       "%2%1.value_pesewas, %2%1.paid_pesewas)")
            .arg(row, sign));
}

// A ledger entry in its day's movement of its account.
QString countEntry(const QString &row, const QString &sign)
{
    const QStringList fixed{QStringLiteral("company_id"),
                            QStringLiteral("account"),
                            QStringLiteral("holder_id"),
                            QStringLiteral("day")};
    return addToTotals(
        QStringLiteral("ledger_day_totals"),
        fixed,
        fixed.join(QStringLiteral(", ")),
        {QStringLiteral("delta_pesewas")},
        QStringLiteral("VALUES (%1.company_id, %1.account, COALESCE(%1.holder_id, 0), "
                       "%1.at / 86400000, %2%1.delta_pesewas)")
            .arg(row, sign));
}

const QStringList kCustomerFixed{QStringLiteral("party_id"), QStringLiteral("company_id")};
const QStringList kCustomerSums{QStringLiteral("value_pesewas"),
                                QStringLiteral("weight_mg"),
                                QStringLiteral("lots"),
                                QStringLiteral("paid_pesewas")};

// A purchase in its customer's account; only purchases that stand count.
QString countCustomerPurchase(const QString &row, const QString &sign)
{
    return addToTotals(
        QStringLiteral("party_totals"),
        kCustomerFixed,
        QStringLiteral("party_id"),
        kCustomerSums,
        QStringLiteral("VALUES (%1.party_id, %1.company_id, %2(CASE WHEN %1.voided_at IS NULL THEN "
                       "%1.value_pesewas ELSE 0 END), %2(CASE WHEN %1.voided_at IS NULL THEN "
                       "%1.weight_mg ELSE 0 END), %2(CASE WHEN %1.voided_at IS NULL THEN 1 ELSE 0 "
                       "END), 0)")
            .arg(row, sign));
}

// A money entry with a customer in what the customer has been paid.
QString countCustomerMoney(const QString &row, const QString &sign)
{
    return addToTotals(QStringLiteral("party_totals"),
                       kCustomerFixed,
                       QStringLiteral("party_id"),
                       kCustomerSums,
                       QStringLiteral("SELECT %1.party_id, %1.company_id, 0, 0, 0, %2(0 - "
                                      "%1.delta_pesewas) WHERE %1.party_id IS NOT NULL")
                           .arg(row, sign));
}

// What is left of a batch at its share of the batch's cost, rounded half up: the same figure
// as the server's own rounding. Split at the whole pesewas per milligram so no product passes
// 2 x 10^18 within the weight ceiling.
QString remainingCostOf(const QString &row)
{
    return QStringLiteral("CASE WHEN %1.received_mg = 0 THEN 0 ELSE (%1.cost_pesewas / "
                          "%1.received_mg) * %1.remaining_mg + ((%1.cost_pesewas % "
                          "%1.received_mg) * %1.remaining_mg * 2 + %1.received_mg) / (2 * "
                          "%1.received_mg) END")
        .arg(row);
}

// A stock batch's gold still on hand in its karat's stock; voided batches hold none.
QString countBatch(const QString &row, const QString &sign)
{
    const QStringList fixed{QStringLiteral("company_id"), QStringLiteral("karat")};
    return addToTotals(QStringLiteral("stock_totals"),
                       fixed,
                       fixed.join(QStringLiteral(", ")),
                       {QStringLiteral("remaining_mg"), QStringLiteral("remaining_cost_pesewas")},
                       QStringLiteral("SELECT %1.company_id, COALESCE(%1.karat, 0), "
                                      "%2%1.remaining_mg, %2(%3) WHERE %1.voided_at IS NULL")
                           .arg(row, sign, remainingCostOf(row)));
}

// The triggers of one running total over one table: a row added, removed, or changed in the
// columns the total reads.
QList<RowTrigger> runningTotal(const QString &name,
                               const QString &table,
                               const QString &columns,
                               QString (*count)(const QString &, const QString &))
{
    const QString newRow = QStringLiteral("NEW");
    const QString oldRow = QStringLiteral("OLD");
    const QString minus = QStringLiteral("-");
    return {
        {name + QStringLiteral("_insert"), table, QStringLiteral("INSERT"), {count(newRow, {})}},
        {name + QStringLiteral("_delete"), table, QStringLiteral("DELETE"), {count(oldRow, minus)}},
        {name + QStringLiteral("_update"),
         table,
         QStringLiteral("UPDATE OF ") + columns,
         {count(oldRow, minus), count(newRow, {})}}};
}

QList<RowTrigger> runningTotalTriggers()
{
    return runningTotal(QStringLiteral("purchase_totals"),
                        QStringLiteral("purchases"),
                        QStringLiteral("company_id, purchase_date, form, stock_karat, created_by, "
                                       "voided_at, top_mg, bottom_mg, weight_mg, value_pesewas, "
                                       "paid_pesewas"),
                        countPurchase)
           + runningTotal(QStringLiteral("ledger_totals"),
                          QStringLiteral("ledger_entries"),
                          QStringLiteral("company_id, account, holder_id, at, delta_pesewas"),
                          countEntry);
}

QList<RowTrigger> customerTotalTriggers()
{
    return runningTotal(QStringLiteral("party_totals_purchase"),
                        QStringLiteral("purchases"),
                        QStringLiteral("company_id, party_id, voided_at, value_pesewas, weight_mg"),
                        countCustomerPurchase)
           + runningTotal(QStringLiteral("party_totals_money"),
                          QStringLiteral("ledger_entries"),
                          QStringLiteral("company_id, party_id, delta_pesewas"),
                          countCustomerMoney);
}

QList<RowTrigger> stockTotalTriggers()
{
    return runningTotal(QStringLiteral("stock_totals"),
                        QStringLiteral("stock_batches"),
                        QStringLiteral("company_id, karat, received_mg, remaining_mg, "
                                       "cost_pesewas, voided_at"),
                        countBatch);
}

} // namespace

const QList<Migration> &migrations()
{
    // Moments are BIGINT milliseconds since the epoch (UTC); flags are INTEGER 0/1 so both
    // engines compare them the same way; amounts are BIGINT pesewas.
    static const QList<Migration> list{
        {1,
         {QStringLiteral("CREATE TABLE companies ("
                         " id %ID%,"
                         " name TEXT NOT NULL,"
                         " created_at BIGINT NOT NULL,"
                         " audit_seq BIGINT NOT NULL DEFAULT 0,"
                         " audit_head TEXT NOT NULL DEFAULT '')"),
          QStringLiteral("CREATE TABLE settings ("
                         " company_id BIGINT PRIMARY KEY REFERENCES companies(id),"
                         " business_name TEXT NOT NULL,"
                         " gold_board_price_pesewas BIGINT,"
                         " gold_board_price_source TEXT NOT NULL DEFAULT '',"
                         " gold_board_price_at BIGINT,"
                         " idle_lock_minutes INTEGER NOT NULL DEFAULT 0,"
                         " weight_unit TEXT NOT NULL DEFAULT 'g',"
                         " logo_data_url TEXT,"
                         " logo_updated_at BIGINT)"),
          QStringLiteral("CREATE TABLE users ("
                         " id %ID%,"
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " full_name TEXT NOT NULL,"
                         " username TEXT NOT NULL UNIQUE,"
                         " email TEXT,"
                         " email_key TEXT,"
                         " email_verified INTEGER NOT NULL DEFAULT 0,"
                         " password_hash TEXT NOT NULL,"
                         " role TEXT NOT NULL,"
                         " active INTEGER NOT NULL DEFAULT 1,"
                         " archived INTEGER NOT NULL DEFAULT 0,"
                         " recovery_code_hash TEXT,"
                         " created_at BIGINT NOT NULL)"),
          QStringLiteral(
              "CREATE UNIQUE INDEX users_email_key ON users(email_key) WHERE archived = 0"),
          QStringLiteral("CREATE INDEX users_company ON users(company_id)"),
          QStringLiteral("CREATE TABLE sessions ("
                         " id %ID%,"
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " user_id BIGINT NOT NULL REFERENCES users(id),"
                         " created_at BIGINT NOT NULL,"
                         " revoked_at BIGINT,"
                         " device_id TEXT,"
                         " device_name TEXT,"
                         " device_serial TEXT,"
                         " device_mac TEXT,"
                         " address TEXT)"),
          QStringLiteral("CREATE INDEX sessions_user ON sessions(user_id)"),
          QStringLiteral("CREATE TABLE access_tokens ("
                         " token_hash TEXT PRIMARY KEY,"
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " session_id BIGINT NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,"
                         " expires_at BIGINT NOT NULL)"),
          QStringLiteral("CREATE TABLE refresh_tokens ("
                         " token_hash TEXT PRIMARY KEY,"
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " session_id BIGINT NOT NULL REFERENCES sessions(id) ON DELETE CASCADE,"
                         " expires_at BIGINT NOT NULL,"
                         " used_at BIGINT)"),
          QStringLiteral("CREATE TABLE email_codes ("
                         " id %ID%,"
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " user_id BIGINT NOT NULL REFERENCES users(id) ON DELETE CASCADE,"
                         " purpose TEXT NOT NULL,"
                         " code_hash TEXT NOT NULL,"
                         " expires_at BIGINT NOT NULL,"
                         " used_at BIGINT)"),
          QStringLiteral("CREATE INDEX email_codes_hash ON email_codes(code_hash)"),
          // Server-wide: a failed sign-in is not known to belong to any company.
          QStringLiteral("CREATE TABLE sign_in_failures ("
                         " id %ID%,"
                         " identifier TEXT NOT NULL,"
                         " address TEXT NOT NULL,"
                         " at BIGINT NOT NULL)"),
          QStringLiteral("CREATE INDEX sign_in_failures_identifier ON sign_in_failures(identifier, "
                         "at)"),
          QStringLiteral("CREATE INDEX sign_in_failures_address ON sign_in_failures(address, at)"),
          QStringLiteral("CREATE TABLE audit_log ("
                         " id %ID%,"
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " seq BIGINT NOT NULL,"
                         " at BIGINT NOT NULL,"
                         " user_id BIGINT,"
                         " user_name TEXT NOT NULL,"
                         " action TEXT NOT NULL,"
                         " entity_type TEXT NOT NULL,"
                         " entity_id TEXT NOT NULL,"
                         " summary TEXT NOT NULL,"
                         " prev_hash TEXT NOT NULL,"
                         " hash TEXT NOT NULL,"
                         " UNIQUE (company_id, seq))"),
          QStringLiteral("CREATE INDEX audit_log_company_at ON audit_log(company_id, at)"),
          QStringLiteral("CREATE TABLE client_errors ("
                         " id %ID%,"
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " user_id BIGINT NOT NULL,"
                         " device_id TEXT NOT NULL,"
                         " at BIGINT NOT NULL,"
                         " kind TEXT NOT NULL,"
                         " message TEXT NOT NULL,"
                         " stack TEXT NOT NULL,"
                         " route TEXT NOT NULL,"
                         " app_version TEXT NOT NULL,"
                         " user_agent TEXT NOT NULL)"),
          QStringLiteral("CREATE INDEX client_errors_device ON client_errors(device_id, at)")}},
        {2,
         {QStringLiteral("CREATE TABLE parties ("
                         " id %ID%,"
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " code TEXT NOT NULL,"
                         " name TEXT NOT NULL,"
                         " phone TEXT NOT NULL,"
                         " email TEXT NOT NULL,"
                         " location TEXT NOT NULL,"
                         " id_number TEXT NOT NULL,"
                         " notes TEXT NOT NULL,"
                         " created_by BIGINT NOT NULL REFERENCES users(id),"
                         " created_at BIGINT NOT NULL,"
                         " UNIQUE (company_id, code))"),
          QStringLiteral("CREATE INDEX parties_company ON parties(company_id)"),
          // Gold bought from customers: the gold side of every customer account.
          QStringLiteral("CREATE TABLE purchases ("
                         " id %ID%,"
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " party_id BIGINT NOT NULL REFERENCES parties(id),"
                         " reference TEXT NOT NULL,"
                         " weight_mg BIGINT NOT NULL,"
                         " value_pesewas BIGINT NOT NULL,"
                         " created_by BIGINT NOT NULL REFERENCES users(id),"
                         " created_at BIGINT NOT NULL,"
                         " voided_at BIGINT,"
                         " UNIQUE (company_id, reference))"),
          QStringLiteral("CREATE INDEX purchases_party ON purchases(party_id)"),
          // The one money ledger: every movement of company money is a group of entries.
          // party_id and aggregator_id mark the entries that cross between the company and
          // that customer or aggregator; holder_id is the person behind the staff account.
          QStringLiteral("CREATE TABLE ledger_entries ("
                         " id %ID%,"
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " group_id TEXT NOT NULL,"
                         " at BIGINT NOT NULL,"
                         " kind TEXT NOT NULL,"
                         " account TEXT NOT NULL,"
                         " delta_pesewas BIGINT NOT NULL,"
                         " reason TEXT NOT NULL,"
                         " user_id BIGINT NOT NULL REFERENCES users(id),"
                         " user_name TEXT NOT NULL,"
                         " holder_id BIGINT REFERENCES users(id),"
                         " party_id BIGINT REFERENCES parties(id),"
                         " aggregator_id BIGINT,"
                         " aggregator_name TEXT NOT NULL DEFAULT '',"
                         " reversed INTEGER NOT NULL DEFAULT 0)"),
          QStringLiteral("CREATE INDEX ledger_entries_company ON ledger_entries(company_id, at)"),
          QStringLiteral("CREATE INDEX ledger_entries_group ON ledger_entries(group_id)"),
          QStringLiteral("CREATE INDEX ledger_entries_party ON ledger_entries(party_id)")}},
        {3,
         {// One row per write that carried a requestId; the primary key is what makes a
          // repeated or concurrent submission record once.
          QStringLiteral("CREATE TABLE idempotent_requests ("
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " request_id TEXT NOT NULL,"
                         " body_hash TEXT NOT NULL,"
                         " status INTEGER NOT NULL DEFAULT 0,"
                         " answer TEXT NOT NULL DEFAULT '',"
                         " created_at BIGINT NOT NULL,"
                         " PRIMARY KEY (company_id, request_id))"),
          // The full purchase: readings, the working in hundredths, the rate, the payment and
          // the customer's balance right after it was recorded.
          QStringLiteral("ALTER TABLE purchases ADD COLUMN purchase_date TEXT NOT NULL DEFAULT ''"),
          QStringLiteral("ALTER TABLE purchases ADD COLUMN form TEXT NOT NULL DEFAULT 'refined'"),
          QStringLiteral("ALTER TABLE purchases ADD COLUMN top_mg BIGINT"),
          QStringLiteral("ALTER TABLE purchases ADD COLUMN bottom_mg BIGINT"),
          QStringLiteral("ALTER TABLE purchases ADD COLUMN density_centi BIGINT"),
          QStringLiteral("ALTER TABLE purchases ADD COLUMN karat_centi BIGINT"),
          QStringLiteral("ALTER TABLE purchases ADD COLUMN karat_used_centi BIGINT"),
          QStringLiteral("ALTER TABLE purchases ADD COLUMN pounds_centi BIGINT"),
          QStringLiteral("ALTER TABLE purchases ADD COLUMN stock_karat INTEGER"),
          QStringLiteral("ALTER TABLE purchases ADD COLUMN gold_board_price_pesewas BIGINT NOT "
                         "NULL DEFAULT 0"),
          QStringLiteral("ALTER TABLE purchases ADD COLUMN settings_price_pesewas BIGINT"),
          QStringLiteral("ALTER TABLE purchases ADD COLUMN paid_pesewas BIGINT NOT NULL DEFAULT 0"),
          QStringLiteral("ALTER TABLE purchases ADD COLUMN method TEXT NOT NULL DEFAULT 'cash'"),
          QStringLiteral("ALTER TABLE purchases ADD COLUMN customer_balance_pesewas BIGINT NOT "
                         "NULL DEFAULT 0"),
          QStringLiteral("ALTER TABLE purchases ADD COLUMN notes TEXT NOT NULL DEFAULT ''"),
          QStringLiteral("ALTER TABLE purchases ADD COLUMN void_reason TEXT NOT NULL DEFAULT ''"),
          QStringLiteral("ALTER TABLE purchases ADD COLUMN voided_by BIGINT"),
          QStringLiteral("ALTER TABLE purchases ADD COLUMN payment_group TEXT NOT NULL DEFAULT ''"),
          QStringLiteral(
              "CREATE INDEX purchases_company_date ON purchases(company_id, purchase_date)"),
          QStringLiteral("CREATE TABLE aggregators ("
                         " id %ID%,"
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " name TEXT NOT NULL,"
                         " contact_person TEXT NOT NULL,"
                         " phone TEXT NOT NULL,"
                         " email TEXT NOT NULL,"
                         " location TEXT NOT NULL,"
                         " notes TEXT NOT NULL,"
                         " created_by BIGINT NOT NULL REFERENCES users(id),"
                         " created_at BIGINT NOT NULL)"),
          QStringLiteral("CREATE INDEX aggregators_company ON aggregators(company_id)"),
          QStringLiteral("CREATE TABLE stock_adjustments ("
                         " id %ID%,"
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " adjustment_date TEXT NOT NULL,"
                         " karat INTEGER,"
                         " expected_mg BIGINT NOT NULL,"
                         " counted_mg BIGINT NOT NULL,"
                         " difference_mg BIGINT NOT NULL,"
                         " value_pesewas BIGINT NOT NULL,"
                         " reason TEXT NOT NULL,"
                         " created_by BIGINT NOT NULL REFERENCES users(id),"
                         " created_at BIGINT NOT NULL)"),
          // A batch of gold on hand: from a purchase, or gold a count found. Its cost is the
          // whole batch's; what is left costs in proportion to what is left.
          QStringLiteral("CREATE TABLE stock_batches ("
                         " id %ID%,"
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " purchase_id BIGINT REFERENCES purchases(id),"
                         " adjustment_id BIGINT REFERENCES stock_adjustments(id),"
                         " received_on TEXT NOT NULL,"
                         " source TEXT NOT NULL,"
                         " karat INTEGER,"
                         " received_mg BIGINT NOT NULL,"
                         " remaining_mg BIGINT NOT NULL,"
                         " cost_pesewas BIGINT NOT NULL,"
                         " created_at BIGINT NOT NULL,"
                         " voided_at BIGINT)"),
          QStringLiteral("CREATE INDEX stock_batches_company ON stock_batches(company_id, "
                         "received_on)"),
          QStringLiteral("CREATE TABLE deliveries ("
                         " id %ID%,"
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " aggregator_id BIGINT NOT NULL REFERENCES aggregators(id),"
                         " reference TEXT NOT NULL,"
                         " delivery_date TEXT NOT NULL,"
                         " weight_mg BIGINT NOT NULL,"
                         " total_pesewas BIGINT NOT NULL,"
                         " cost_pesewas BIGINT NOT NULL,"
                         " source_summary TEXT NOT NULL,"
                         " notes TEXT NOT NULL,"
                         " created_by BIGINT NOT NULL REFERENCES users(id),"
                         " created_at BIGINT NOT NULL,"
                         " voided_at BIGINT,"
                         " void_reason TEXT NOT NULL DEFAULT '',"
                         " voided_by BIGINT,"
                         " UNIQUE (company_id, reference))"),
          QStringLiteral("CREATE INDEX deliveries_aggregator ON deliveries(aggregator_id)"),
          // Gold taken out of a batch by a delivery or by a count that found gold missing.
          QStringLiteral("CREATE TABLE stock_takes ("
                         " id %ID%,"
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " batch_id BIGINT NOT NULL REFERENCES stock_batches(id),"
                         " delivery_id BIGINT REFERENCES deliveries(id),"
                         " adjustment_id BIGINT REFERENCES stock_adjustments(id),"
                         " taken_mg BIGINT NOT NULL,"
                         " cost_pesewas BIGINT NOT NULL)"),
          QStringLiteral("CREATE INDEX stock_takes_batch ON stock_takes(batch_id)"),
          QStringLiteral("CREATE INDEX stock_takes_delivery ON stock_takes(delivery_id)"),
          QStringLiteral("CREATE TABLE receipt_sends ("
                         " id %ID%,"
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " purchase_id BIGINT NOT NULL REFERENCES purchases(id),"
                         " channel TEXT NOT NULL,"
                         " recipient TEXT NOT NULL,"
                         " status TEXT NOT NULL,"
                         " error TEXT NOT NULL,"
                         " sent_by BIGINT NOT NULL REFERENCES users(id),"
                         " sent_by_name TEXT NOT NULL,"
                         " sent_at BIGINT NOT NULL)"),
          QStringLiteral("CREATE INDEX receipt_sends_purchase ON receipt_sends(purchase_id)"),
          QStringLiteral(
              "CREATE INDEX ledger_entries_aggregator ON ledger_entries(aggregator_id)")}},
        {4,
         // Money between the company and a customer; group_id is the ledger group that moved it.
         {QStringLiteral("CREATE TABLE customer_payments ("
                         " id %ID%,"
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " party_id BIGINT NOT NULL REFERENCES parties(id),"
                         " reference TEXT NOT NULL,"
                         " payment_date TEXT NOT NULL,"
                         " direction TEXT NOT NULL,"
                         " method TEXT NOT NULL,"
                         " amount_pesewas BIGINT NOT NULL,"
                         " notes TEXT NOT NULL,"
                         " group_id TEXT NOT NULL,"
                         " created_by BIGINT NOT NULL REFERENCES users(id),"
                         " created_by_name TEXT NOT NULL,"
                         " created_at BIGINT NOT NULL,"
                         " voided_at BIGINT,"
                         " UNIQUE (company_id, reference))"),
          QStringLiteral("CREATE INDEX customer_payments_party ON customer_payments(party_id)")}},
        {5,
         {// Running costs; paid_from says whose money paid: the vault side or the recorder's
          // holding. ledger_group is the money movement that paid it.
          QStringLiteral("CREATE TABLE expenses ("
                         " id %ID%,"
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " reference TEXT NOT NULL,"
                         " expense_date TEXT NOT NULL,"
                         " category TEXT NOT NULL,"
                         " description TEXT NOT NULL,"
                         " payee TEXT NOT NULL,"
                         " method TEXT NOT NULL,"
                         " paid_from TEXT NOT NULL,"
                         " amount_pesewas BIGINT NOT NULL,"
                         " ledger_group TEXT NOT NULL,"
                         " created_by BIGINT NOT NULL REFERENCES users(id),"
                         " created_at BIGINT NOT NULL,"
                         " voided_at BIGINT,"
                         " void_reason TEXT NOT NULL DEFAULT '',"
                         " voided_by BIGINT,"
                         " UNIQUE (company_id, reference))"),
          QStringLiteral(
              "CREATE INDEX expenses_company_date ON expenses(company_id, expense_date)"),
          // A signed-off day with the figures as they stood; reopening removes the row.
          QStringLiteral("CREATE TABLE closed_days ("
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " day TEXT NOT NULL,"
                         " closed_by BIGINT NOT NULL REFERENCES users(id),"
                         " closed_by_name TEXT NOT NULL,"
                         " closed_at BIGINT NOT NULL,"
                         " note TEXT,"
                         " gold_in_mg BIGINT NOT NULL,"
                         " gold_out_mg BIGINT NOT NULL,"
                         " money_out_pesewas BIGINT NOT NULL,"
                         " money_in_pesewas BIGINT NOT NULL,"
                         " PRIMARY KEY (company_id, day))"),
          // Copies of a company's books: asked for, downloaded, nightly, or kept before a
          // restore. file_name is the copy's file under the data folder, when one was written.
          QStringLiteral("CREATE TABLE backup_copies ("
                         " id %ID%,"
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " started_at BIGINT NOT NULL,"
                         " kind TEXT NOT NULL,"
                         " reason TEXT NOT NULL,"
                         " status TEXT NOT NULL,"
                         " size_bytes BIGINT,"
                         " error TEXT,"
                         " file_name TEXT)"),
          QStringLiteral(
              "CREATE INDEX backup_copies_company ON backup_copies(company_id, started_at)"),
          // The register's newest-first pages and the day's records by date.
          QStringLiteral(
              "CREATE INDEX purchases_company_created ON purchases(company_id, created_at)"),
          QStringLiteral("CREATE INDEX customer_payments_company_date ON "
                         "customer_payments(company_id, payment_date)"),
          QStringLiteral(
              "CREATE INDEX deliveries_company_date ON deliveries(company_id, delivery_date)"),
          // Money with staff (the register, holders at day end) without reading every entry, and
          // balances at the end of a day from the index alone.
          QStringLiteral("CREATE INDEX ledger_entries_company_account ON "
                         "ledger_entries(company_id, account, at)"),
          QStringLiteral("CREATE INDEX ledger_entries_balances ON ledger_entries(company_id, at, "
                         "account, delta_pesewas)")}},
        {6,
         {// The totals of the purchases list and of the register from the index alone, whatever
          // the period.
          QStringLiteral("CREATE INDEX purchases_totals ON purchases(company_id, purchase_date, "
                         "voided_at, form, weight_mg, value_pesewas, paid_pesewas, top_mg, "
                         "bottom_mg, stock_karat, created_by, party_id)")}},
        {7,
         {// Running totals kept by the database on every change of a purchase or a ledger entry,
          // so list totals and balances add up a row per day instead of every record. The
          // index they replace only slowed each purchase down.
          QStringLiteral("DROP INDEX purchases_totals"),
          QStringLiteral("DROP INDEX ledger_entries_balances"),
          // The register's money to and from aggregators without reading every entry.
          QStringLiteral("CREATE INDEX ledger_entries_aggregator_lines ON "
                         "ledger_entries(company_id, at) WHERE aggregator_id IS NOT NULL"),
          QStringLiteral("CREATE TABLE purchase_day_totals ("
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " purchase_date TEXT NOT NULL,"
                         " form TEXT NOT NULL,"
                         " stock_karat INTEGER NOT NULL," // 0 for unrefined gold
                         " created_by BIGINT NOT NULL,"
                         " voided INTEGER NOT NULL,"
                         " purchase_count BIGINT NOT NULL,"
                         " top_mg BIGINT NOT NULL,"
                         " bottom_mg BIGINT NOT NULL,"
                         " weight_mg BIGINT NOT NULL,"
                         " value_pesewas BIGINT NOT NULL,"
                         " paid_pesewas BIGINT NOT NULL,"
                         " PRIMARY KEY (company_id, purchase_date, form, stock_karat, created_by, "
                         "voided))"),
          QStringLiteral("INSERT INTO purchase_day_totals (company_id, purchase_date, form, "
                         "stock_karat, created_by, voided, purchase_count, top_mg, bottom_mg, "
                         "weight_mg, value_pesewas, paid_pesewas) SELECT company_id, "
                         "purchase_date, form, COALESCE(stock_karat, 0), created_by, CASE WHEN "
                         "voided_at IS NULL THEN 0 ELSE 1 END, COUNT(*), "
                         "SUM(COALESCE(top_mg, 0)), SUM(COALESCE(bottom_mg, 0)), SUM(weight_mg), "
                         "SUM(value_pesewas), SUM(paid_pesewas) FROM purchases GROUP BY 1, 2, 3, "
                         "4, 5, 6"),
          // day counts whole UTC days since the epoch: at / 86 400 000.
          QStringLiteral("CREATE TABLE ledger_day_totals ("
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " account TEXT NOT NULL,"
                         " holder_id BIGINT NOT NULL," // 0 when no person holds the money
                         " day BIGINT NOT NULL,"
                         " delta_pesewas BIGINT NOT NULL,"
                         " PRIMARY KEY (company_id, account, holder_id, day))"),
          QStringLiteral("INSERT INTO ledger_day_totals (company_id, account, holder_id, day, "
                         "delta_pesewas) SELECT company_id, account, COALESCE(holder_id, 0), "
                         "at / 86400000, SUM(delta_pesewas) FROM ledger_entries GROUP BY 1, 2, "
                         "3, 4")},
         runningTotalTriggers()},
        {8,
         {// Each customer's account kept by the database as purchases and money come and go, so
          // the customer list and a customer's balance stop adding up every record they have.
          // Not tied to parties by a key: a restore empties parties before their totals.
          QStringLiteral("CREATE TABLE party_totals ("
                         " party_id BIGINT PRIMARY KEY,"
                         " company_id BIGINT NOT NULL,"
                         " value_pesewas BIGINT NOT NULL," // gold that stands, at its value
                         " weight_mg BIGINT NOT NULL,"
                         " lots BIGINT NOT NULL,"
                         " paid_pesewas BIGINT NOT NULL)"),
          QStringLiteral("INSERT INTO party_totals (party_id, company_id, value_pesewas, "
                         "weight_mg, lots, paid_pesewas) SELECT p.id, p.company_id, "
                         "COALESCE(g.value_pesewas, 0), COALESCE(g.weight_mg, 0), "
                         "COALESCE(g.lots, 0), COALESCE(m.paid_pesewas, 0) FROM parties p LEFT "
                         "JOIN (SELECT party_id, SUM(value_pesewas) AS value_pesewas, "
                         "SUM(weight_mg) AS weight_mg, COUNT(*) AS lots FROM purchases WHERE "
                         "voided_at IS NULL GROUP BY party_id) g ON g.party_id = p.id LEFT JOIN "
                         "(SELECT party_id, -SUM(delta_pesewas) AS paid_pesewas FROM "
                         "ledger_entries WHERE party_id IS NOT NULL GROUP BY party_id) m ON "
                         "m.party_id = p.id"),
          // Gold still in stock, oldest first, without passing over what has gone out.
          QStringLiteral("CREATE INDEX stock_batches_open ON stock_batches(company_id, "
                         "received_on) WHERE remaining_mg > 0 AND voided_at IS NULL")},
         customerTotalTriggers()},
        {9,
         {// E-mail waiting to be sent, so no request waits on a mail server and a message
          // survives a restart. body is emptied once the message is sent or given up.
          QStringLiteral("CREATE TABLE mail_queue ("
                         " id %ID%,"
                         " recipient TEXT NOT NULL,"
                         " subject TEXT NOT NULL,"
                         " body TEXT NOT NULL,"
                         " message_id TEXT NOT NULL,"
                         " status TEXT NOT NULL," // queued, sent, failed
                         " attempts INTEGER NOT NULL,"
                         " next_attempt_at BIGINT NOT NULL,"
                         " last_error TEXT NOT NULL,"
                         " queued_at BIGINT NOT NULL,"
                         " finished_at BIGINT)"),
          QStringLiteral("CREATE INDEX mail_queue_due ON mail_queue(next_attempt_at) WHERE "
                         "status = 'queued'"),
          // The queued e-mail of a receipt sent by e-mail, whose status the send shows.
          QStringLiteral("ALTER TABLE receipt_sends ADD COLUMN mail_id BIGINT")}},
        {10,
         {// The night whose nightly copy a server has taken on: with several servers on one
          // database, the one whose row goes in first copies every company, the others skip.
          QStringLiteral("CREATE TABLE nightly_backup_claims ("
                         " night_starts_at BIGINT PRIMARY KEY,"
                         " claimed_at BIGINT NOT NULL)")}},
        {11,
         {// The customer list's first page in name order without sorting every customer, the
          // purchases list's newest first without sorting a whole day's, and a company's
          // customer accounts without reading every company's.
          QStringLiteral("CREATE INDEX parties_by_name ON parties(company_id, LOWER(name), id)"),
          QStringLiteral("CREATE INDEX purchases_company_date_id ON purchases(company_id, "
                         "purchase_date, id)"),
          QStringLiteral("DROP INDEX purchases_company_date"),
          QStringLiteral("CREATE INDEX party_totals_company ON party_totals(company_id)")}},
        {12,
         {// The gold on hand and its cost, per karat, kept by the database as batches come and
          // go, so the overview and a delivery's stock check stop reading every open batch.
          QStringLiteral("CREATE TABLE stock_totals ("
                         " company_id BIGINT NOT NULL REFERENCES companies(id),"
                         " karat INTEGER NOT NULL," // 0 for gold without a karat
                         " remaining_mg BIGINT NOT NULL,"
                         " remaining_cost_pesewas BIGINT NOT NULL,"
                         " PRIMARY KEY (company_id, karat))"),
          QStringLiteral("INSERT INTO stock_totals (company_id, karat, remaining_mg, "
                         "remaining_cost_pesewas) SELECT company_id, COALESCE(karat, 0), "
                         "SUM(remaining_mg), SUM(%1) FROM stock_batches WHERE voided_at IS NULL "
                         "GROUP BY 1, 2")
              .arg(remainingCostOf(QStringLiteral("stock_batches"))),
          // Gold a count found, for the day summary, without reading the day's purchased batches.
          QStringLiteral("CREATE INDEX stock_batches_found ON stock_batches(company_id, "
                         "received_on) WHERE purchase_id IS NULL")},
         stockTotalTriggers()},
    };
    return list;
}

QString adaptToDialect(const QString &statement, Database::Dialect dialect)
{
    QString adapted = statement;
    adapted.replace(QStringLiteral("%ID%"),
                    dialect == Database::Dialect::Sqlite
                        ? QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT")
                        : QStringLiteral("BIGSERIAL PRIMARY KEY"));
    return adapted;
}

} // namespace tamrik::server
