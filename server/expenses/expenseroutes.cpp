/*
 * Handles listing, recording and voiding expenses. readNewExpense checks the whole body and
 * collects every field error before throwing. Only after that does createExpense enter a
 * WriteRoute, where the day must be open, a free reference is picked, the money line goes into the
 * ledger and the row is stored with its ledger group. Voiding cancels that ledger group and then
 * marks the row. Each write answers with the expense read back from the database, plus one
 * activity entry.
 */
#include "server/expenses/expenseroutes.h"

#include "core/fieldlimits.h"
#include "core/formats.h"
#include "core/roles.h"
#include "server/access/routeaccess.h"
#include "server/books/businessday.h"
#include "server/books/closeddays.h"
#include "server/books/ledger.h"
#include "server/books/moneyplace.h"
#include "server/books/references.h"
#include "server/clock.h"
#include "server/days/dateparameter.h"
#include "server/expenses/expenserecords.h"
#include "server/http/listquery.h"
#include "server/http/router.h"
#include "server/http/writeroute.h"
#include "server/servercontext.h"
#include "server/store/database.h"

#include <QJsonArray>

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
    // today is the business date of the clock's current moment. The date reader refuses any later
    // date with the message given.
    const QString today = businessDate(context.clock.nowMs());
    const std::optional<QString> date = body.date(
        QStringLiteral("date"), today, QStringLiteral("The date cannot be after today"));
    expense.date = date.value_or(QString());
    // A missing or unreadable date gets "Choose a date". An earlier date is accepted only for
    // roles with Capability::Trade, and everyone else gets "Today only".
    if (!date)
        errors.add(QStringLiteral("date"), QStringLiteral("Choose a date"));
    else if (expense.date != today && !roleCodeCan(request.user().role, Capability::Trade))
        errors.add(QStringLiteral("date"), QStringLiteral("Today only"));
    expense.category = body.text(QStringLiteral("category")).value_or(QString());
    // The category must be one that expenseCategoryLabels has a label for. Likewise, the method
    // further down must be in paymentMethodLabels.
    if (!labelOf(expenseCategoryLabels(), expense.category))
        errors.add(QStringLiteral("category"), QStringLiteral("Choose a category"));
    expense.description
        = body.boundedText(QStringLiteral("description"), kLongestDescription).value_or(QString());
    // A missing description reads as empty, so it fails this three-character minimum too.
    if (expense.description.size() < 3)
        errors.add(QStringLiteral("description"), QStringLiteral("Say what it was for"));
    expense.payee = body.boundedText(QStringLiteral("payee"),
                                     kLongestPayee,
                                     QStringLiteral("Keep who was paid to 120 characters or fewer"))
                        .value_or(QString());
    const std::optional<qint64> amount
        = body.amountPesewas(QStringLiteral("amountPesewas"), QStringLiteral("Enter an amount"));
    // A missing amount, zero or a negative amount is refused.
    if (!amount || *amount <= 0)
        errors.add(QStringLiteral("amountPesewas"), QStringLiteral("Enter an amount"));
    else
        expense.amountPesewas = *amount;
    expense.method = body.text(QStringLiteral("method")).value_or(QString());
    if (!labelOf(paymentMethodLabels(), expense.method))
        errors.add(QStringLiteral("method"), QStringLiteral("Choose how it was paid"));
    // Throwing only after every check lets one answer report every problem with the body.
    errors.throwIfAny();
    return expense;
}

ExpenseRecord existingExpense(ServerContext &context, qint64 companyId, qint64 id)
{
    const std::optional<ExpenseRecord> expense = findExpense(context.db, companyId, id);
    // An id that this company does not have becomes a not-found error.
    if (!expense)
        throw HttpError::notFound(QStringLiteral("That expense was not found."));
    return *expense;
}

ApiResponse listExpensesRoute(ServerContext &context, ApiRequest &request)
{
    FieldErrors errors;
    // The paging and filter checks share one error list, so all their problems are reported
    // together.
    const PageRequest paging = PageRequest::read(request.query, errors);
    ExpenseFilter filter;
    filter.search = request.query.value(QStringLiteral("search")).trimmed();
    filter.category = request.query.value(QStringLiteral("category"));
    filter.from = dateParameter(request.query, QStringLiteral("from"), errors);
    filter.to = dateParameter(request.query, QStringLiteral("to"), errors);
    const QString createdBy = request.query.value(QStringLiteral("createdById"));
    if (!createdBy.isEmpty()) {
        // createdById must be a positive number no larger than kLargestPageSize * 1000000.
        if (const std::optional<qint64> id = positiveNumber(createdBy, kLargestPageSize * 1000000))
            filter.createdBy = *id;
        else
            errors.add(QStringLiteral("createdById"), QStringLiteral("Choose a person"));
    }
    errors.throwIfAny();
    const Caller &caller = request.user();
    // A caller without SeeAll has createdBy replaced with their own user id, whatever they sent,
    // so they see only their own expenses.
    if (!roleCodeCan(caller.role, Capability::SeeAll))
        filter.createdBy = caller.userId;
    const ExpensePage page
        = listExpenses(context.db, caller.companyId, filter, paging.pageSize, paging.offset());
    QJsonArray items;
    for (const ExpenseRecord &expense : page.items)
        items.append(expense.toJson());
    QJsonObject answer = paging.answer(items, page.total);
    // totalPesewas is the sum for the whole filter, not just for the page returned.
    answer.insert(QStringLiteral("totalPesewas"), page.totalPesewas);
    return ApiResponse::json(answer);
}

ApiResponse createExpense(ServerContext &context, ApiRequest &request)
{
    const NewExpense expense = readNewExpense(context, request);
    return WriteRoute(context, request)
        .once(QStringLiteral("expense"))
        .run([&](const Caller &caller) {
            // The expense's own date must be an open day, so an earlier date that has been closed
            // is refused.
            ensureDayOpen(context.db, caller.companyId, expense.date);
            ExpenseRow row;
            row.companyId = caller.companyId;
            // The predicate tells freeReference whether this company already uses a candidate
            // reference.
            row.reference = freeReference([&](const QString &candidate) {
                return expenseReferenceTaken(context.db, caller.companyId, candidate);
            });
            // The amount is negated because money leaves. paidFrom is "staff" only when the chosen
            // account is staff, and "vault" for any other account.
            const LedgerLine line
                = counterMoneyLine(caller, expense.method, -expense.amountPesewas);
            row.paidFrom = line.account == QStringLiteral("staff") ? QStringLiteral("staff")
                                                                   : QStringLiteral("vault");
            // The returned ledger group ties the expense to its ledger lines, and voidExpense
            // cancels by it.
            row.ledgerGroup
                = Ledger(context.db, context.clock)
                      .record(
                          caller,
                          QStringLiteral("expense"),
                          QStringLiteral("Expense %1: %2").arg(row.reference, expense.description),
                          {line});
            row.date = expense.date;
            row.category = expense.category;
            row.description = expense.description;
            row.payee = expense.payee;
            row.method = expense.method;
            row.amountPesewas = expense.amountPesewas;
            row.createdBy = caller.userId;
            // createdAt is the clock moment of recording, which can differ from the business date
            // chosen above.
            row.createdAt = context.clock.nowMs();
            const qint64 id = insertExpense(context.db, row);
            // The expense is read back by its new id and returned with status 201, together with
            // an expense_recorded activity.
            return Written{
                ApiResponse::json(existingExpense(context, caller.companyId, id).toJson(), 201),
                {{QStringLiteral("expense_recorded"),
                  QStringLiteral("expense"),
                  QString::number(id),
                  QStringLiteral("Recorded an expense of %1: %2")
                      .arg(formatMoney(expense.amountPesewas), expense.description)}}};
        });
}

ApiResponse voidExpense(ServerContext &context, ApiRequest &request)
{
    JsonBody body = request.json();
    const QString reason
        = body.boundedText(QStringLiteral("reason"), kLongestReason).value_or(QString());
    // The reason is checked before any write begins.
    if (reason.size() < 3)
        body.errors().add(QStringLiteral("reason"),
                          QStringLiteral("Give a reason of at least 3 characters"));
    body.errors().throwIfAny();
    return WriteRoute(context, request).run([&](const Caller &caller) {
        const ExpenseRecord expense = existingExpense(context, caller.companyId, request.idArg());
        // An expense that is already void is refused as a conflict before its ledger group is
        // cancelled again.
        if (expense.voidedAt)
            throw HttpError::conflict(QStringLiteral("This expense is already void."));
        // Voiding needs the expense's original date to be open, not today's.
        ensureDayOpen(context.db, caller.companyId, expense.date);
        // The ledger lines are cancelled first, and then the row is marked with the time, the
        // reason and the person voiding it.
        Ledger(context.db, context.clock)
            .cancel(caller,
                    expense.ledgerGroup,
                    QStringLiteral("expense_void"),
                    QStringLiteral("Expense %1 voided: %2").arg(expense.reference, reason));
        markExpenseVoided(
            context.db, caller.companyId, expense.id, context.clock.nowMs(), reason, caller.userId);
        return Written{
            ApiResponse::json(existingExpense(context, caller.companyId, expense.id).toJson()),
            {{QStringLiteral("expense_voided"),
              QStringLiteral("expense"),
              QString::number(expense.id),
              QStringLiteral("Voided the expense of %1 (%2): %3")
                  .arg(formatMoney(expense.amountPesewas), expense.description, reason)}}};
    });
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
    // The captured digits in the path are the id that voidExpense reads through idArg.
    router.add("POST",
               "/expenses/(\\d+)/void",
               RouteAccess::of(Access{Capability::Trade}),
               context,
               voidExpense);
}

} // namespace tamrik::server
