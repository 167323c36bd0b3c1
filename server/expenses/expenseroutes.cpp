#include "server/expenses/expenseroutes.h"

#include "core/fieldlimits.h"
#include "core/formats.h"
#include "core/roles.h"
#include "server/access/routeaccess.h"
#include "server/audit/auditlog.h"
#include "server/books/businessday.h"
#include "server/books/closeddays.h"
#include "server/books/idempotency.h"
#include "server/books/ledger.h"
#include "server/books/moneyplace.h"
#include "server/books/references.h"
#include "server/clock.h"
#include "server/days/dateparameter.h"
#include "server/expenses/expenserecords.h"
#include "server/http/listquery.h"
#include "server/http/router.h"
#include "server/servercontext.h"
#include "server/store/database.h"

#include <QJsonArray>
#include <QSqlQuery>

namespace tamrik::server {

namespace {

struct NewExpense
{
    QString date;
    QString category;
    QString description;
    QString payee;
    QString method;
    qint64 amountPesewas = 0;
};

NewExpense readNewExpense(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    FieldErrors &errors = body.errors();
    NewExpense expense;
    const QString today = businessDate(context.clock.nowMs());
    const std::optional<QString> date = body.date(
        QStringLiteral("date"), today, QStringLiteral("The date cannot be after today"));
    expense.date = date.value_or(QString());
    if (!date)
        errors.add(QStringLiteral("date"), QStringLiteral("Choose a date"));
    else if (expense.date != today && !roleCodeCan(request.user().role, Capability::Trade))
        errors.add(QStringLiteral("date"), QStringLiteral("Today only"));
    expense.category = body.text(QStringLiteral("category")).value_or(QString());
    if (!labelOf(expenseCategoryLabels(), expense.category))
        errors.add(QStringLiteral("category"), QStringLiteral("Choose a category"));
    expense.description
        = body.boundedText(QStringLiteral("description"), kLongestDescription).value_or(QString());
    if (expense.description.size() < 3)
        errors.add(QStringLiteral("description"), QStringLiteral("Say what it was for"));
    expense.payee = body.boundedText(QStringLiteral("payee"),
                                     kLongestPayee,
                                     QStringLiteral("Keep who was paid to 120 characters or fewer"))
                        .value_or(QString());
    const std::optional<qint64> amount
        = body.amountPesewas(QStringLiteral("amountPesewas"), QStringLiteral("Enter an amount"));
    if (!amount || *amount <= 0)
        errors.add(QStringLiteral("amountPesewas"), QStringLiteral("Enter an amount"));
    else
        expense.amountPesewas = *amount;
    expense.method = body.text(QStringLiteral("method")).value_or(QString());
    if (!labelOf(paymentMethodLabels(), expense.method))
        errors.add(QStringLiteral("method"), QStringLiteral("Choose how it was paid"));
    errors.throwIfAny();
    return expense;
}

ExpenseRecord existingExpense(ServerContext &context, qint64 companyId, qint64 id)
{
    const std::optional<ExpenseRecord> expense = findExpense(context.db, companyId, id);
    if (!expense)
        throw HttpError::notFound(QStringLiteral("That expense was not found."));
    return *expense;
}

ApiResponse listExpensesRoute(ServerContext &context, ApiRequest &request)
{
    FieldErrors errors;
    const PageRequest paging = PageRequest::read(request.query, errors);
    ExpenseFilter filter;
    filter.search = request.query.value(QStringLiteral("search")).trimmed();
    filter.category = request.query.value(QStringLiteral("category"));
    filter.from = dateParameter(request.query, QStringLiteral("from"), errors);
    filter.to = dateParameter(request.query, QStringLiteral("to"), errors);
    const QString createdBy = request.query.value(QStringLiteral("createdById"));
    if (!createdBy.isEmpty()) {
        if (const std::optional<qint64> id = positiveNumber(createdBy, kLargestPageSize * 1000000))
            filter.createdBy = *id;
        else
            errors.add(QStringLiteral("createdById"), QStringLiteral("Choose a person"));
    }
    errors.throwIfAny();
    const Caller &caller = request.user();
    if (!roleCodeCan(caller.role, Capability::SeeAll))
        filter.createdBy = caller.userId;
    const ExpensePage page
        = listExpenses(context.db, caller.companyId, filter, paging.pageSize, paging.offset());
    QJsonArray items;
    for (const ExpenseRecord &expense : page.items)
        items.append(expense.toJson());
    QJsonObject answer = paging.answer(items, page.total);
    answer.insert(QStringLiteral("totalPesewas"), page.totalPesewas);
    return ApiResponse::json(answer);
}

ApiResponse createExpense(ServerContext &context, ApiRequest &request)
{
    const NewExpense expense = readNewExpense(context, request);
    const Caller &caller = request.user();
    return Idempotency(context.db, context.clock)
        .once(caller, QStringLiteral("expense"), request.body, RequestIdRule::Required, [&] {
            context.db.lockCompany(caller.companyId);
            ensureDayOpen(context.db, caller.companyId, expense.date);
            const QString reference = freeReference([&](const QString &candidate) {
                return context.db
                    .scalar(QStringLiteral(
                                "SELECT id FROM expenses WHERE company_id = ? AND reference = ?"),
                            {caller.companyId, candidate})
                    .isValid();
            });
            const LedgerLine line
                = counterMoneyLine(caller, expense.method, -expense.amountPesewas);
            const QString paidFrom = line.account == QStringLiteral("staff")
                                         ? QStringLiteral("staff")
                                         : QStringLiteral("vault");
            const QString group
                = Ledger(context.db, context.clock)
                      .record(caller,
                              QStringLiteral("expense"),
                              QStringLiteral("Expense %1: %2").arg(reference, expense.description),
                              {line});
            QSqlQuery inserted = context.db.exec(
                QStringLiteral(
                    "INSERT INTO expenses (company_id, reference, expense_date, category, "
                    "description, payee, method, paid_from, amount_pesewas, ledger_group, "
                    "created_by, created_at) VALUES (?, ?, ?, ?, ?, COALESCE(?, ''), ?, ?, ?, ?, "
                    "?, ?) "
                    "RETURNING id"),
                {caller.companyId,
                 reference,
                 expense.date,
                 expense.category,
                 expense.description,
                 expense.payee,
                 expense.method,
                 paidFrom,
                 expense.amountPesewas,
                 group,
                 caller.userId,
                 context.clock.nowMs()});
            inserted.next();
            const qint64 id = inserted.value(0).toLongLong();
            context.audit.append(caller,
                                 QStringLiteral("expense_recorded"),
                                 QStringLiteral("expense"),
                                 QString::number(id),
                                 QStringLiteral("Recorded an expense of %1: %2")
                                     .arg(formatMoney(expense.amountPesewas), expense.description));
            return ApiResponse::json(existingExpense(context, caller.companyId, id).toJson(), 201);
        });
}

ApiResponse voidExpense(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const QString reason
        = body.boundedText(QStringLiteral("reason"), kLongestReason).value_or(QString());
    if (reason.size() < 3)
        body.errors().add(QStringLiteral("reason"),
                          QStringLiteral("Give a reason of at least 3 characters"));
    body.errors().throwIfAny();
    const Caller &caller = request.user();
    const ExpenseRecord voided = context.db.transaction([&] {
        context.db.lockCompany(caller.companyId);
        const ExpenseRecord expense = existingExpense(context, caller.companyId, request.idArg());
        if (expense.voidedAt)
            throw HttpError::conflict(QStringLiteral("This expense is already void."));
        ensureDayOpen(context.db, caller.companyId, expense.date);
        // The money goes back to the very lines it left from.
        QSqlQuery paid = context.db.exec(
            QStringLiteral("SELECT account, delta_pesewas, holder_id FROM ledger_entries WHERE "
                           "company_id = ? AND group_id = ? ORDER BY id"),
            {caller.companyId, expense.ledgerGroup});
        QList<LedgerLine> back;
        while (paid.next()) {
            LedgerLine line;
            line.account = paid.value(0).toString();
            line.deltaPesewas = -paid.value(1).toLongLong();
            if (!paid.value(2).isNull())
                line.holderId = paid.value(2).toLongLong();
            back.append(line);
        }
        context.db.exec(QStringLiteral("UPDATE ledger_entries SET reversed = 1 WHERE company_id = "
                                       "? AND group_id = ?"),
                        {caller.companyId, expense.ledgerGroup});
        Ledger(context.db, context.clock)
            .record(caller,
                    QStringLiteral("expense_void"),
                    QStringLiteral("Expense %1 voided: %2").arg(expense.reference, reason),
                    back);
        context.db.exec(
            QStringLiteral("UPDATE expenses SET voided_at = ?, void_reason = ?, "
                           "voided_by = ? WHERE company_id = ? AND id = ?"),
            {context.clock.nowMs(), reason, caller.userId, caller.companyId, expense.id});
        context.audit.append(
            caller,
            QStringLiteral("expense_voided"),
            QStringLiteral("expense"),
            QString::number(expense.id),
            QStringLiteral("Voided the expense of %1 (%2): %3")
                .arg(formatMoney(expense.amountPesewas), expense.description, reason));
        return existingExpense(context, caller.companyId, expense.id);
    });
    return ApiResponse::json(voided.toJson());
}

} // namespace

void registerExpenseRoutes(Router &router, ServerContext &context)
{
    router.add("GET",
               "/expenses",
               RouteAccess::of(Access{Capability::Record, Capability::SeeAll}),
               context,
               listExpensesRoute);
    router.add(
        "POST", "/expenses", RouteAccess::of(Access{Capability::Record}), context, createExpense);
    router.add("POST",
               "/expenses/(\\d+)/void",
               RouteAccess::of(Access{Capability::Trade}),
               context,
               voidExpense);
}

} // namespace tamrik::server
