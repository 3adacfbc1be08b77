/*
 * Closes the logged-in cashier's open shift by comparing the money counted at the end with what
 * the starting cash and the recorded payments call for. The screen starts locked; Login checks the
 * password, and showOpenShift then loads the opening count, sums the payments and unlocks the
 * ending fields. Each edit runs computeSummary, and Close Shift checks, asks and saves. The
 * summary labels also hold the data: computeShiftTotals writes the totals there as text, and
 * computeSummary and saveClosing read them back.
 */
#include "App_CloseCashierShiftDialog.h"

#include "CashierShiftRecord.h"
#include "PaymentMethodRecord.h"
#include "ShiftRecordFields.h"
#include "ShiftTotals.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlFont.h"
#include "marlTablePanel.h"
#include "marlTheme.h"
#include "marlValueTypes.h"

namespace {

marlString imagePath(const wchar_t* fileName) {
    return marlApplication::getInstance().getImagesFolder() + getPathSeparator() + fileName;
}

// The period of an open shift runs on from its start.
constexpr const wchar_t* kPeriodEnd = L"22001231235959999";
const marlColor kRed(255, 0, 0);

void boldLabel(marlLabel& label, const wchar_t* text, int alignment) {
    label.setText(text);
    label.setAlignment(alignment);
    label.setFont(getDefaultFontName(), getDefaultFontSize(), 1, 0);
    label.setUnderline(1);
}

// The order must follow the summary item constants, because captions and values are both indexed
// by them. The last caption is replaced by computeSummary as soon as a difference is known.
const wchar_t* const kSummaryCaptions[] = {L"Starting Total:",    L"Credit Card Payments:",
                                           L"Non-Cash Payments:", L"Non-Cash Refunds:",
                                           L"Cash Payments:",     L"Refunds:",
                                           L"Paidouts:",          L"Tips:",
                                           L"SHOULD HAVE:",       L"HAVE:",
                                           L"SHORT/OVER:"};

} // namespace

App_CloseCashierShiftDialog::App_CloseCashierShiftDialog() {
    setSize(1000, 685);
    setTitle(L"Shift Closing");
    setCentered(1);
    // The limit is the width of the OutNote column, so the note fits the record it is saved in.
    m_note.setMaxLength(CashierShiftRecord::columnWidth(L"OutNote"));
}

App_CloseCashierShiftDialog::~App_CloseCashierShiftDialog() = default;

void App_CloseCashierShiftDialog::windowCreated(WindowEvent&) {
    m_closeShiftButton.setText(L"Close Shift");
    m_closeShiftButton.setImage(imagePath(L"closeshift.gif"), 0);
    m_cancelButton.setText(L"Cancel");
    m_cancelButton.setImage(imagePath(L"cancel.gif"), 0);
    m_loginButton.setText(L"Login");
    m_loginButton.setImage(imagePath(L"login.gif"), 0);
    m_closeShiftButton.setAction([this] { confirmAndClose(); });
    m_cancelButton.setAction([this] { closeWindow(); });
    // A failed password check leaves the ending fields locked.
    m_loginButton.setAction([this] {
        if (checkCashierPassword(*this))
            showOpenShift();
    });
    // The day is taken once, when the window is created, and saved as EntryDate; the closing time
    // is taken at the moment of saving.
    getTodayDate(m_date);

    // Side 0 is the starting cash and side 1 the ending money; each owns three neighbouring
    // headers, 0 to 2 and 3 to 5.
    for (int side = 0; side < 2; ++side) {
        boldLabel(m_headers[side * 3], L"Denomination", AlignCentreTop);
        boldLabel(m_headers[side * 3 + 1], L"Count", AlignCentreTop);
        boldLabel(m_headers[side * 3 + 2], L"Amount", AlignRight);
    }
    boldLabel(m_startingTitle, L"STARTING CASH", AlignCentreTop);
    boldLabel(m_endingTitle, L"ENDING MONEY", AlignCentreTop);
    boldLabel(m_summaryTitle, L"SUMMARY", AlignCentreTop);
    m_noteLabel.setText(L"Note:");
    m_noteLabel.setAlignment(AlignLeft);
    for (int i = 0; i < kSummaryCount; ++i) {
        m_summaryCaptions[i].setText(kSummaryCaptions[i]);
        m_summaryValues[i].setUnderline(1);
        m_summaryValues[i].setAlignment(AlignRight);
        m_summaryValues[i].setText(L"0.00");
    }
    // Red marks the amounts that computeSummary takes off. Non-cash refunds stay in the normal
    // colour because they are not subtracted there.
    for (int i : {kRefunds, kPaidouts, kTips}) {
        m_summaryCaptions[i].setTextColor(kRed);
        m_summaryValues[i].setTextColor(kRed);
    }
    m_creditCardsLabel.setText(L"Credit Cards Total:");
    m_checksLabel.setText(L"Checks Total:");
    m_nonCashLabel.setText(L"Other Non-Cash Total:");
    // One handler serves both grids and the three amount fields, so an edit in any of them marks
    // the form as changed and refreshes the summary.
    const auto changed = [this] {
        m_changed = 1;
        computeSummary();
    };
    // The width of the first denomination's count column stands for all count fields of that side.
    m_opening.prepare(changed, CashierShiftRecord::columnWidth(L"InDenomination1Count"));
    m_closing.prepare(changed, CashierShiftRecord::columnWidth(L"OutDenomination1Count"));
    for (marlMaskedField* field : {&m_creditCardsField, &m_checksField, &m_nonCashField})
        field->setChangeAction([changed](ChangeEvent&) { changed(); });

    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        for (int width : {100, 100, 100, 10, 100, 100, 100, 10, marlTablePanel::FILL, 100, 100})
            panel->addColumn(width, -1);
        panel->addRow(30, -1);
        panel->addRow(15, -1);
        // Row 0 holds the Login button and row 22 the closing buttons, with rows 1 and 21 as gaps.
        // These nineteen rows, 2 to 20, carry the titles and figures.
        for (int i = 0; i < 19; ++i)
            panel->addRow(25, -1);
        panel->addRow(15, -1);
        panel->addRow(30, -1);
        panel->addComponent(&m_loginButton, 10, 0, 1, 1, -1);
        panel->addComponent(&m_startingTitle, 0, 2, 3, 1, -1);
        panel->addComponent(&m_endingTitle, 4, 2, 3, 1, -1);
        panel->addComponent(&m_summaryTitle, 8, 2, 3, 1, -1);
        // Each side takes three columns and is followed by a narrow gap, hence the step of 4.
        // Header 4, the ending "Count", lands in column 1 * 4 + 1 = 5.
        for (int i = 0; i < 6; ++i)
            panel->addComponent(&m_headers[i], (i / 3) * 4 + i % 3, 3, 1, 1, -1);
        for (int side = 0; side < 2; ++side) {
            ShiftCountGrid& grid = side == 0 ? m_opening : m_closing;
            const int column = side * 4;
            // The denominations start in row 4 and the other amount is fixed in row 16, so there
            // is room for twelve; more would overlap it.
            for (int k = 0; k < kShiftDenominations; ++k) {
                panel->addComponent(&grid.denominationLabels[k], column, 4 + k, 1, 1, -1);
                panel->addComponent(&grid.countFields[k], column + 1, 4 + k, 1, 1, -1);
                panel->addComponent(&grid.amountLabels[k], column + 2, 4 + k, 1, 1, -1);
            }
            panel->addComponent(&grid.otherLabel, column, 16, 2, 1, -1);
            panel->addComponent(&grid.otherField, column + 2, 16, 1, 1, -1);
        }
        // With eleven items the list fills rows 3 to 13, the note's label takes row 14 and the
        // note itself rows 15 to 19. One more item would push the note down into row 20.
        for (int i = 0; i < kSummaryCount; ++i) {
            panel->addComponent(&m_summaryCaptions[i], 8, 3 + i, 2, 1, -1);
            panel->addComponent(&m_summaryValues[i], 10, 3 + i, 1, 1, -1);
        }
        panel->addComponent(&m_noteLabel, 8, 3 + kSummaryCount, 3, 1, -1);
        panel->addComponent(&m_note, 8, 4 + kSummaryCount, 3, 5, -1);
        panel->addComponent(&m_creditCardsLabel, 4, 18, 2, 1, -1);
        panel->addComponent(&m_creditCardsField, 6, 18, 1, 1, -1);
        panel->addComponent(&m_checksLabel, 4, 19, 2, 1, -1);
        panel->addComponent(&m_checksField, 6, 19, 1, 1, -1);
        panel->addComponent(&m_nonCashLabel, 4, 20, 2, 1, -1);
        panel->addComponent(&m_nonCashField, 6, 20, 1, 1, -1);
        panel->addComponent(&m_closeShiftButton, 8, 22, 2, 1, -1);
        panel->addComponent(&m_cancelButton, 10, 22, 1, 1, -1);
    }
    // Nothing can be entered or closed until the cashier has passed the password check and the
    // totals have been summed.
    setCountsEnabled(0);
    m_changed = 0;
    // Both grids get the same list, so the starting and ending counts line up row by row until a
    // stored shift brings its own denominations.
    const auto denominations = loadDenominations();
    m_opening.setDenominations(denominations);
    m_closing.setDenominations(denominations);
}

// The flag governs only the ending side and the Close Shift button. The opening count is locked in
// either case, as it is shown here just for comparison.
void App_CloseCashierShiftDialog::setCountsEnabled(int flag) {
    m_opening.setCountsEnabled(false);
    m_closing.setCountsEnabled(flag != 0);
    for (marlMaskedField* field : {&m_creditCardsField, &m_checksField, &m_nonCashField})
        field->setEnabled(flag);
    m_closeShiftButton.setEnabled(flag);
}

// showOpenShift calls this last, after the payment totals have been summed, so the ending money is
// not entered against missing figures.
void App_CloseCashierShiftDialog::enableEndingMoney() {
    setCountsEnabled(1);
    for (marlLabel& label : m_closing.denominationLabels)
        label.setEnabled(1);
}

// The controls run their own actions.
void App_CloseCashierShiftDialog::actionPerformed(ActionEvent&) {}

// The masked fields report their own changes.
void App_CloseCashierShiftDialog::dataChanged(ChangeEvent&) {}

// Without an open shift it reports that and leaves the ending side locked; the same lock stays
// when the payments cannot be summed.
void App_CloseCashierShiftDialog::showOpenShift() {
    CashierShiftRecord shift;
    if (!shift.loadOpenShift()) {
        showErrorMessage(L"There is currently no shift started for user " +
                             marlApplication::getInstance().getLoggedInUserName(),
                         marlString());
        return;
    }
    // The opening count stands with the denominations it was counted in; today's fill only a
    // denomination the shift did not store.
    std::array<marlString, kShiftDenominations> denominations = loadDenominations();
    const auto stored = inDenominationFields(shift);
    const auto counts = inCountFields(shift);
    for (int k = 0; k < kShiftDenominations; ++k) {
        // The trim works on a copy and leaves the record alone. A stored "20" replaces today's
        // entry in that row, while a blank keeps it.
        marlString text = *stored[k];
        if (!text.trim().isEmpty())
            denominations[k] = text;
    }
    m_opening.setDenominations(denominations);
    m_opening.otherField.setText(marlString::fromDouble(shift.InAdditionalAmount, 2));
    for (int k = 0; k < kShiftDenominations; ++k)
        m_opening.countFields[k].setText(*counts[k]);
    // Shows the starting total at once, even if summing the payments fails below.
    computeSummary();
    if (!computeShiftTotals())
        return;
    enableEndingMoney();
    // Filling the form from the record is not an edit by the user, so the mark is cleared once
    // everything is in place.
    m_changed = 0;
}

// Sums what this employee took in and paid out since the shift began and puts the totals into the
// summary labels. The first sum that fails stops the later ones; its message is shown, the labels
// keep their old text and the result is false. Without an open shift the totals are written as
// zero and the result is true.
bool App_CloseCashierShiftDialog::computeShiftTotals() {
    double cash = 0.0, nonCash = 0.0, refunds = 0.0, nonCashRefunds = 0.0, paidouts = 0.0;
    CashierShiftRecord shift;
    if (shift.loadOpenShift()) {
        const marlString employee = marlApplication::getInstance().getLoggedInUserId();
        marlString error;
        const auto pairs =
            sumPaymentsByMethodForPeriod(shift.InDateTime, kPeriodEnd, marlString(), employee, &error);
        if (error.isEmpty())
            refunds = sumRefundsForPeriod(shift.InDateTime, kPeriodEnd, marlString(), employee, &error);
        if (error.isEmpty())
            nonCashRefunds =
                sumNonCashRefundsForPeriod(shift.InDateTime, kPeriodEnd, marlString(), employee, &error);
        if (error.isEmpty())
            paidouts = sumExpensesForPeriod(shift.InDateTime, kPeriodEnd, marlString(), employee, &error);
        // The phone counter's airtime and repair deposits are taken in cash at this till.
        if (error.isEmpty())
            cash = sumCounterTakingsForPeriod(shift.InDateTime, kPeriodEnd, marlString(), employee, &error);
        if (!error.isEmpty()) {
            showErrorMessage(error, marlString());
            return false;
        }
        PaymentMethodRecord method;
        // If no cash method is found the name stays empty, and payments under a named method count
        // as non-cash.
        const marlString cashName = findCashPaymentMethod(method) ? method.Name : marlString();
        // cash already holds the counter takings, so cash payments are added on top. Takings of
        // 30.00 with Cash 120.00, Card 80.00 and Check 20.00 give cash 150.00 and non-cash 100.00.
        for (const auto& [name, total] : pairs) {
            if (name.equalsIgnoreCase(cashName))
                cash += total;
            else
                nonCash += total;
        }
    }
    // The loop above put every method other than cash into nonCash, cards included. Showing cards
    // here as well would count them twice in what the drawer should hold.
    m_summaryValues[kCreditCardPayments].setText(marlString::fromDouble(0.0, 2));
    m_summaryValues[kNonCashPayments].setText(marlString::fromDouble(nonCash, 2));
    m_summaryValues[kNonCashRefunds].setText(marlString::fromDouble(nonCashRefunds, 2));
    m_summaryValues[kCashPayments].setText(marlString::fromDouble(cash, 2));
    m_summaryValues[kRefunds].setText(marlString::fromDouble(refunds, 2));
    m_summaryValues[kPaidouts].setText(marlString::fromDouble(paidouts, 2));
    m_summaryValues[kTips].setText(marlString::fromDouble(0.0, 2));
    // Must follow the labels above, because computeSummary reads its payment figures from them.
    computeSummary();
    return true;
}

// Reads the figure back from its label, so it carries the two decimals shown, not the full
// precision of the sum.
double App_CloseCashierShiftDialog::summaryValue(int item) const {
    return m_summaryValues[item].getText().toDouble(-1);
}

// Recomputes both grids and derives the starting total, the expected and counted money and their
// difference. It runs on each edit and again before saving, and it leaves the payment labels
// untouched.
void App_CloseCashierShiftDialog::computeSummary() {
    const double starting = m_opening.otherAmount() + m_opening.recomputeAmounts();
    const double have = m_closing.otherAmount() + fieldValue(m_creditCardsField) + fieldValue(m_checksField) +
                        fieldValue(m_nonCashField) + m_closing.recomputeAmounts();
    m_summaryValues[kStartingTotal].setText(marlString::fromDouble(starting, 2));
    // What the drawer holds counts the card slips, checks and other takings too, so what it should
    // hold takes in every kind of payment, not the cash alone. Money handed back to a card left no
    // drawer: only the cash refunds come off.
    const double shouldHave = starting + summaryValue(kCashPayments) + summaryValue(kCreditCardPayments) +
                              summaryValue(kNonCashPayments) - summaryValue(kRefunds) -
                              summaryValue(kPaidouts) - summaryValue(kTips);
    // With 100.00 starting, 250.00 cash, 100.00 non-cash, 20.00 refunds and 10.00 paidouts, 420.00
    // should be there. A count of 415.00 gives -5.00, which is short; a count of 425.00 gives 5.00
    // over.
    const double difference = have - shouldHave;
    m_summaryValues[kShouldHave].setText(marlString::fromDouble(shouldHave, 2));
    m_summaryValues[kHave].setText(marlString::fromDouble(have, 2));
    m_summaryValues[kShortOver].setText(marlString::fromDouble(difference, 2));
    // The caption follows the difference as shown, so 0.00 is never "Short:".
    const double shown = roundToDecimals(difference, 2);
    // The caption may still be red from an earlier shortage, so the other branches put the theme's
    // text colour back.
    marlColor text;
    getThemeTextColor(text);
    marlLabel& caption = m_summaryCaptions[kShortOver];
    // A difference of -0.004 has been rounded to zero by now and takes the last branch.
    if (shown > 0) {
        caption.setText(L"Over:");
        caption.setTextColor(text);
    } else if (shown < 0) {
        caption.setText(L"Short:");
        caption.setTextColor(kRed);
    } else {
        caption.setText(L"Over/Short:");
        caption.setTextColor(text);
    }
}

// Loads the open shift again and fills in only its closing side, then saves it. The payment totals
// are those in the labels, as summed when the shift was shown. Returns 0 when no open shift is
// found or the save fails, and the entries stay on screen.
int App_CloseCashierShiftDialog::saveClosing() {
    computeSummary();
    CashierShiftRecord shift;
    if (!shift.loadOpenShift())
        return 0;
    getCurrentTimestampMs(shift.OutDateTime);
    shift.IsCheckedOut = 1;
    shift.EntryDate = m_date;
    // The opening fields stay as the start dialog stored them.
    const auto denominations = outDenominationFields(shift);
    const auto counts = outCountFields(shift);
    // Both arrays point into shift, so writing through them fills the record that save stores. The
    // denomination is saved beside its count, so the count keeps its meaning if the list of
    // denominations changes later.
    for (int k = 0; k < kShiftDenominations; ++k) {
        *denominations[k] = m_closing.denominationLabels[k].getText();
        *counts[k] = m_closing.countFields[k].getValue();
    }
    shift.OutAmountOther = m_closing.otherAmount();
    shift.OutAmountCreditCards = fieldValue(m_creditCardsField);
    shift.OutAmountChecks = fieldValue(m_checksField);
    shift.OutAmountNonCash = fieldValue(m_nonCashField);
    shift.OutCreditCardPayments = summaryValue(kCreditCardPayments);
    shift.OutOtherNonCashPayments = summaryValue(kNonCashPayments);
    shift.OutCashPayments = summaryValue(kCashPayments);
    shift.OutCashRefunds = summaryValue(kRefunds);
    shift.OutNonCashRefunds = summaryValue(kNonCashRefunds);
    shift.OutCashPaidouts = summaryValue(kPaidouts);
    shift.OutTips = summaryValue(kTips);
    shift.OutNote = m_note.getText();
    marlString error;
    if (!shift.save(error)) {
        showErrorMessage(error, marlString());
        return 0;
    }
    // Cleared only after a successful save, so a failed one still counts as having unsaved
    // changes.
    m_changed = 0;
    return 1;
}

// The fields are checked one after another, stopping at the first that fails, and before the
// question, so the user is not asked to confirm figures that would be turned down.
void App_CloseCashierShiftDialog::confirmAndClose() {
    if (!m_closing.checkCounts(this) || !checkAmountField(this, L"Credit Cards Total", m_creditCardsField) ||
        !checkAmountField(this, L"Checks Total", m_checksField) ||
        !checkAmountField(this, L"Other Non-Cash Total", m_nonCashField))
        return;
    // An answer other than Yes leaves the shift open and the form as it is.
    if (askQuestion(L"If you close the shift, you will not be able to modify this information again.",
                    L"Are you sure you want to close this shift?", QuestionYesNo) != AnswerYes)
        return;
    // If the save itself failed, saveClosing has already shown the specific error and this general
    // message follows it; if no open shift was found, this is the only message. The dialog stays
    // open in both cases.
    if (!saveClosing()) {
        showErrorMessage(L"Error saving the information", L"Database Error");
        return;
    }
    closeWindow();
}
