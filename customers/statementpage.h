#pragma once

#include "core/lists/periodrange.h"
#include "core/router/page.h"
#include "customers/customerreads.h"
#include "customers/statementdocument.h"
#include "customers/statementtexts.h"

#include <QPointer>

class QDateEdit;
class QPushButton;
class QTextEdit;

namespace tamrik {

class ExportButton;
class Letterhead;
class PageHeader;
class PeriodFields;
class QueryState;
class RangeSelect;
class StatCard;

// A customer's statement (/customers/:id/statement): the gold supplied and the money paid in a
// chosen period with a running balance, exported, printed, and printed as a payment reminder
// while the customer owes the business.
class StatementPage final : public Page
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatementPage)

public:
    enum class View { Statement, Reminder };

    StatementPage(AppContext &context, const RouteMatch &match, QWidget *parent = nullptr);

    // The document of the view in place, laid out for the printer; false until loaded.
    bool printDocument(QPrinter &printer) override;

    View view() const { return m_view; }
    // Puts the statement or the reminder in place, as the print buttons do before printing.
    void showView(View view);

    std::optional<Statement> statement() const;
    DateRange range() const;
    RangeSelect *rangeSelect() const;
    QDateEdit *fromField() const;
    QDateEdit *toField() const;
    ExportButton *exportButton() const { return m_export; }
    QPushButton *printReminderButton() const { return m_printReminder; }
    QueryState *state() const { return m_state; }
    QList<StatCard *> cards() const { return m_cards; }
    // The document on screen; none until the statement has loaded.
    QTextEdit *documentView() const;

private:
    QWidget *buildStatement(QWidget *parent);
    StatementCompany company() const;
    void reread();
    void refresh();
    void showDocument();
    void print(View view);

    qint64 m_id;
    View m_view = View::Statement;
    PeriodFields *m_period;
    Read<Statement> m_statement;
    Letterhead *m_letterhead;
    PageHeader *m_header;
    QPushButton *m_back;
    ExportButton *m_export;
    QPushButton *m_printStatement;
    QPushButton *m_printReminder;
    QPushButton *m_backToStatement;
    QWidget *m_cardGrid;
    QList<StatCard *> m_cards;
    QueryState *m_state;
    QPointer<QTextEdit> m_document;
};

} // namespace tamrik
