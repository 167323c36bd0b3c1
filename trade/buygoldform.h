#pragma once

#include "core/fielderrors.h"
#include "core/formats.h"
#include "trade/types.h"
#include "trade/valuation.h"

#include <QList>
#include <QString>

#include <optional>

// The buy-gold form as plain data and pure rules: what the screen shows for a draft (the price
// field, the payment hints, the working panel, the record button, the confirmation) and what it
// sends. The screen keeps a BuyGoldDraft, edits it as the user types and redraws from these.
namespace tamrik {

enum class GoldForm { Refined, Unrefined };
enum class PaymentMode { Full, Part, Later };

struct BuyGoldDraft
{
    QString partyId; // the customer's id as text; empty while none is chosen
    QString date;    // yyyy-MM-dd
    GoldForm form = GoldForm::Refined;
    QString top;    // grams as typed
    QString bottom; // grams as typed
    QString weight; // grams as typed
    // The price as typed; only read once rateChanged is set, the settings price counts until then.
    QString rate;
    bool rateChanged = false;
    PaymentMode mode = PaymentMode::Full;
    QString payNow; // as typed, in mode Part only
    QString method = QStringLiteral("cash");
    QString notes;
    // Made when the form opens and kept across failed saves, so a resent form records once.
    QString requestId;
};

// A new form: today's date, the customer of the address's `party` value, a fresh request id.
BuyGoldDraft newBuyGoldDraft(const QString &partyQuery, const QString &today);
// The customer id a `party` address value names: a whole number above 0, else empty.
QString partyFromQuery(const QString &partyQuery);
// The form back at its defaults with the address's new customer chosen, keeping the price field.
// A new request id: the purchase about to be entered is a different one.
BuyGoldDraft
resetForParty(const BuyGoldDraft &draft, const QString &partyQuery, const QString &today);

// The first keystroke in the price field: from then the typed price is this purchase's own.
void typeRate(BuyGoldDraft &draft, const QString &text);
// Choosing a payment mode; "Part now" and "Pay later" start with nothing paid.
void choosePaymentMode(BuyGoldDraft &draft, PaymentMode mode);

// What the price field shows: the settings price until the user types in it.
QString rateFieldText(const BuyGoldDraft &draft, qint64 settingsPricePesewas);
// "From settings", "Changed for this purchase only. …", or empty while no settings price shows.
QString rateHint(const BuyGoldDraft &draft, qint64 settingsPricePesewas);
// The warning above the form while the settings give no price; empty when there is one.
QString missingPriceWarning(qint64 settingsPricePesewas, bool canEditSettings);

// The values derived from a draft on every change; an entry that does not parse counts as 0.
struct BuyGoldFigures
{
    qint64 ratePesewas = 0;
    qint64 topMg = 0;
    qint64 bottomMg = 0;
    qint64 weightMg = 0;
    std::optional<RefinedValuation> refined;
    std::optional<UnrefinedValuation> unrefined;
    qint64 valuePesewas = 0;
    qint64 payingNowPesewas = 0;
    bool overPaid = false;
    qint64 onAccountPesewas = 0; // credit owed to the customer
    bool partMissing = false;
    bool recordable = false;

    bool hasValuation() const { return refined || unrefined; }
    // A valuation that cannot be recorded: worth nothing, or above pure gold.
    bool hasProblem() const;
};

BuyGoldFigures figuresOf(const BuyGoldDraft &draft, qint64 settingsPricePesewas);

// What the "Paying now" field shows: the value in mode Full (empty while it is 0 or less),
// nothing in mode Later, what was typed in mode Part.
QString payNowFieldText(const BuyGoldDraft &draft, qint64 valuePesewas);
QString paymentModeLabel(PaymentMode mode);
QString paymentModeHint(PaymentMode mode, const QString &customerName);

// The line under "Paying now" in mode Part: an error when over-paid, else a hint.
struct FieldNote
{
    QString text;
    bool isError = false;

    friend bool operator==(const FieldNote &, const FieldNote &) = default;
};
FieldNote payNowNote(const BuyGoldFigures &figures, const QString &customerName);

// "Chosen when they are paid" while paying later; the choice is then disabled.
QString methodHint(PaymentMode mode);
bool methodEnabled(PaymentMode mode);

// The panel "Gold is worth" beside the form.
struct WorkingRow
{
    QString label;
    QString value;
    QString sum; // the working in small type; empty for "Into stock"

    friend bool operator==(const WorkingRow &, const WorkingRow &) = default;
};

struct WorkingPanel
{
    QString valueText;         // "GH₵ 47,045.00", or "—" without a valuation
    bool valueIsError = false; // a valuation with a problem
    QString formula;           // "15,000.00 × 0.96 × 3.27"; empty with a problem
    // "Paying now" and "Credit owed to customer" (the latter in the warning colour), shown without
    // a problem while part of the value stays on account.
    bool showsSplit = false;
    QString payingNowText;
    QString creditText;
    QString message; // what is wrong with the readings; empty without a problem
    QList<WorkingRow> rows;
    QString emptyText; // the prompt shown instead of the rows without a valuation
};

inline constexpr QStringView kWorkingHeading = u"Gold is worth";

// Weights in the company's unit.
WorkingPanel
workingPanel(const BuyGoldDraft &draft, const BuyGoldFigures &figures, WeightUnit unit);

QString recordButtonLabel(const BuyGoldFigures &figures, bool sending);
bool recordButtonEnabled(const BuyGoldFigures &figures, bool sending);

// The form's own checks in their order, keyed by the draft's field names ("partyId", "date",
// "rate", "top", "bottom", "weight").
FieldErrors validate(const BuyGoldDraft &draft, qint64 settingsPricePesewas);
// Where a field error of the server's answer is shown: the form field's name, or empty for one
// shown only through the notice.
QString formFieldOfServerField(const QString &serverField);

struct PurchaseConfirmation
{
    QString title;
    QString text;
    QString confirmLabel;

    friend bool operator==(const PurchaseConfirmation &, const PurchaseConfirmation &) = default;
};

PurchaseConfirmation confirmationOf(const BuyGoldDraft &draft,
                                    const BuyGoldFigures &figures,
                                    const QString &customerName,
                                    WeightUnit unit);

// The POST /purchases body of a validated draft.
PurchaseRequest purchaseRequestOf(const BuyGoldDraft &draft, const BuyGoldFigures &figures);

inline constexpr QStringView kCustomerPlaceholder = u"Search customers";
inline constexpr QStringView kNoCustomers
    = u"No one registered yet \u2014 add them under Customers";
inline constexpr QStringView kPurchasedNotice = u"Gold purchased";
inline constexpr QStringView kRecentPurchasesDescription
    = u"The last few lots purchased here. Sales and Payments holds the full record.";
inline constexpr QStringView kRecentPurchasesEmpty = u"No gold purchased yet.";
inline constexpr QStringView kSeeAllPurchases = u"See all purchases";

inline constexpr QStringView kBuyGoldRule
    = u"The price comes from the measurements and the Gold Board price. The money leaves your "
      u"till, or the vault for an administrator, and the gold goes into stock as its own batch.";

} // namespace tamrik
