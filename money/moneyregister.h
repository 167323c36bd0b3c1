#pragma once

#include "core/saving/mutation.h"
#include "core/saving/read.h"
#include "money/moneyrules.h"
#include "money/types.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QPushButton;

namespace tamrik {

template<class Row>
class ColumnModel;
struct AppContext;
class ConfirmDialog;
class CorrectEntryDialog;
class ListPanel;
class RangeSelect;

// The money register: the company's ledger entries paged by the server, with the date range, the
// account (except for one's own money) and the search; with corrections allowed, each movement
// row offers Correct and Undo, which act on the entry's whole group.
class MoneyRegister final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MoneyRegister)

public:
    struct Options
    {
        QString title = {};
        QString description = {};
        bool corrections = false;
        // The signed-in user's own money: no Account filter, and the server answers with their
        // entries only.
        bool ownMoney = false;
        QString searchPlaceholder = QStringLiteral("Search cash activity");
    };

    MoneyRegister(AppContext &context, const Options &options, QWidget *parent = nullptr);

    ListPanel *panel() const { return m_panel; }
    RangeSelect *rangeSelect() const { return m_range; }
    // None in own-money mode.
    QComboBox *accountFilter() const { return m_account; }
    const QList<LedgerEntry> &rows() const;
    // The Correct or Undo button of a row; none on rows that offer no correction.
    QPushButton *correctButton(int row) const;
    QPushButton *undoButton(int row) const;
    // The dialogs open now, if any.
    CorrectEntryDialog *correctDialog() const;
    ConfirmDialog *undoDialog() const;

    void openCorrect(const LedgerEntry &entry);
    void openUndo(const LedgerEntry &entry);

private:
    QPushButton *actionButton(int row, const QString &name) const;
    void reread();
    void refresh();
    void placeActions();

    AppContext &m_context;
    Options m_options;
    LedgerFilter m_filter;
    ListPanel *m_panel;
    RangeSelect *m_range;
    QComboBox *m_account = nullptr;
    ColumnModel<LedgerEntry> *m_model;
    Read<LedgerPage> m_list;
    Mutation<AmendRequest> *m_amend = nullptr;
    Mutation<ReverseRequest> *m_reverse = nullptr;
    QPointer<CorrectEntryDialog> m_correct;
    QPointer<ConfirmDialog> m_undo;
    // The group the Undo confirmation acts on.
    QString m_undoGroup;
};

} // namespace tamrik
