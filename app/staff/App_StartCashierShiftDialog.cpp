/*
 * Takes the opening count of the drawer for the logged-in user's shift. windowCreated builds the
 * window with the counts, Save and Print switched off. A correct password on Login runs
 * showOpenShift, which fills the grid from the open shift, if there is one, and switches them on.
 * Saving checks the counts, writes them to that shift or to a new one, offers the slip and closes
 * the window. m_changed ties the steps together: a change in the grid sets it, loading and saving
 * clear it, and Cancel asks its question only while it is set.
 */
#include "App_StartCashierShiftDialog.h"

#include "CashierShiftRecord.h"
#include "ShiftRecordFields.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlFont.h"
#include "marlPrinter.h"
#include "marlPrinterRecord.h"
#include "marlReceiptLayout.h"
#include "marlTablePanel.h"
#include "marlValueTypes.h"

namespace {

marlString imagePath(const wchar_t* fileName) {
    return marlApplication::getInstance().getImagesFolder() + getPathSeparator() + fileName;
}

void boldLabel(marlLabel& label, const wchar_t* text, int alignment, bool underline) {
    label.setText(text);
    label.setAlignment(alignment);
    label.setFont(getDefaultFontName(), getDefaultFontSize(), 1, 0);
    label.setUnderline(underline ? 1 : 0);
}

} // namespace

App_StartCashierShiftDialog::App_StartCashierShiftDialog() {
    setSize(450, 585);
    setTitle(L"Start Cashier Shift");
    setCentered(1);
}

App_StartCashierShiftDialog::~App_StartCashierShiftDialog() = default;

void App_StartCashierShiftDialog::windowCreated(WindowEvent&) {
    m_saveButton.setText(L"Save");
    m_saveButton.setImage(imagePath(L"save.gif"), 0);
    m_cancelButton.setText(L"Cancel");
    m_cancelButton.setImage(imagePath(L"cancel.gif"), 0);
    m_printButton.setText(L"Print");
    m_printButton.setImage(imagePath(L"print.gif"), 0);
    m_loginButton.setText(L"Login");
    m_loginButton.setImage(imagePath(L"login.gif"), 0);
    // The actions capture this. The buttons are members of the dialog, so the pointer stays good
    // for as long as they can run.
    m_saveButton.setAction([this] { saveAndOfferPrint(); });
    m_cancelButton.setAction([this] { confirmCancel(); });
    m_printButton.setAction([this] { printStartingCashSlip(); });
    // Login can be pressed again later. With an open shift on record, that puts the stored counts
    // back over any that were typed but not saved.
    m_loginButton.setAction([this] {
        if (checkCashierPassword(*this))
            showOpenShift();
    });

    // Date and time are read once, here. saveStartingCash stores this same m_date as the entry
    // date, even if midnight passes while the window is open.
    getTodayDate(m_date);
    getCurrentTime(m_time);
    boldLabel(m_dateLabel, L"", AlignRight, false);
    m_dateLabel.setText(formatDateForDisplay(m_date));
    boldLabel(m_timeLabel, L"", AlignLeft, false);
    // Only the first four characters of the time are used: a text starting with 1430 gives the
    // parts 14 and 30.
    m_timeLabel.setText(makeTimeTextFromParts(m_time.left(2), m_time.mid(2, 2)));
    boldLabel(m_denominationHeader, L"Denomination", AlignCentreTop, true);
    boldLabel(m_countHeader, L"Count", AlignCentreTop, true);
    boldLabel(m_amountHeader, L"Amount", AlignRight, true);
    boldLabel(m_titleLabel, L"STARTING CASH", AlignCentreTop, true);
    boldLabel(m_shiftStartedLabel, L"", AlignCentreTop, false);
    // The callback marks the form as changed and brings the amounts up to date. The width of the
    // first count column serves for the whole grid.
    m_counts.prepare(
        [this] {
            m_changed = 1;
            recomputeAmounts();
        },
        CashierShiftRecord::columnWidth(L"InDenomination1Count"));

    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(10, 10, 10, 10);
        for (int i = 0; i < 3; ++i)
            panel->addColumn(marlTablePanel::FILL, -1);
        panel->addRow(30, -1);
        panel->addRow(35, -1);
        // These fifteen rows are rows 2 to 16: title, column headings, denominations from row 4,
        // and the other amount in row 16. That leaves rows 4 to 15, so at most twelve
        // denominations fit before they would run into the other amount. Row 17 is a gap and row
        // 18 holds the buttons.
        for (int i = 0; i < 15; ++i)
            panel->addRow(25, -1);
        panel->addRow(15, -1);
        panel->addRow(30, -1);
        panel->addComponent(&m_dateLabel, 0, 0, 1, 1, -1);
        panel->addComponent(&m_timeLabel, 1, 0, 1, 1, -1);
        panel->addComponent(&m_loginButton, 2, 0, 1, 1, -1);
        panel->addComponent(&m_shiftStartedLabel, 0, 1, 3, 1, -1);
        panel->addComponent(&m_titleLabel, 0, 2, 3, 1, -1);
        panel->addComponent(&m_denominationHeader, 0, 3, 1, 1, -1);
        panel->addComponent(&m_countHeader, 1, 3, 1, 1, -1);
        panel->addComponent(&m_amountHeader, 2, 3, 1, 1, -1);
        for (int k = 0; k < kShiftDenominations; ++k) {
            panel->addComponent(&m_counts.denominationLabels[k], 0, 4 + k, 1, 1, -1);
            panel->addComponent(&m_counts.countFields[k], 1, 4 + k, 1, 1, -1);
            panel->addComponent(&m_counts.amountLabels[k], 2, 4 + k, 1, 1, -1);
        }
        panel->addComponent(&m_counts.otherLabel, 0, 16, 2, 1, -1);
        panel->addComponent(&m_counts.otherField, 2, 16, 1, 1, -1);
        panel->addComponent(&m_printButton, 0, 18, 1, 1, -1);
        panel->addComponent(&m_saveButton, 1, 18, 1, 1, -1);
        panel->addComponent(&m_cancelButton, 2, 18, 1, 1, -1);
    }
    // The grid gets its denominations before it is locked, and m_changed is cleared last, so that
    // nothing done during set-up counts as an edit and makes Cancel ask.
    m_counts.setDenominations(loadDenominations());
    setCountsEnabled(0);
    m_changed = 0;
}

// The counts, Print and Save are switched together. Login and Cancel are left out, so the user can
// still log in or leave while the grid is locked.
void App_StartCashierShiftDialog::setCountsEnabled(int flag) {
    m_counts.setCountsEnabled(flag != 0);
    m_printButton.setEnabled(flag);
    m_saveButton.setEnabled(flag);
}

void App_StartCashierShiftDialog::recomputeAmounts() {
    m_counts.recomputeAmounts();
}

// The count fields report their own changes.
void App_StartCashierShiftDialog::dataChanged(ChangeEvent&) {}

// The controls run their own actions.
void App_StartCashierShiftDialog::actionPerformed(ActionEvent&) {}

// Empties the grid first, so a user without an open shift starts from a clear count and a blank
// start line. The fields are filled before the amounts are recomputed from them, and m_changed is
// cleared last because filling the fields may run the grid's change callback.
void App_StartCashierShiftDialog::showOpenShift() {
    m_shiftStartedLabel.setText(marlString());
    m_counts.clearCounts();
    CashierShiftRecord shift;
    if (shift.loadOpenShift()) {
        m_counts.otherField.setText(marlString::fromDouble(shift.InAdditionalAmount, 2));
        const auto counts = inCountFields(shift);
        for (int k = 0; k < kShiftDenominations; ++k)
            m_counts.countFields[k].setText(*counts[k]);
        m_shiftStartedLabel.setText(L"Shift started on: " + formatTimestampForDisplay(shift.InDateTime));
    }
    recomputeAmounts();
    setCountsEnabled(1);
    m_changed = 0;
}

// Returns 1 when the shift is stored, or 0 after showing the save error. The open shift is loaded
// again here instead of being kept from showOpenShift, so the save works on the record as it
// stands now.
int App_StartCashierShiftDialog::saveStartingCash() {
    recomputeAmounts();
    CashierShiftRecord shift;
    // Only a new shift gets the current time as its start. Correcting the count of an open shift
    // leaves InDateTime alone, so the shift still starts when it was first saved. The clear drops
    // whatever the failed load may have left in the record.
    if (!shift.loadOpenShift()) {
        shift.clear();
        getCurrentTimestampMs(shift.InDateTime);
    }
    shift.IsCheckedOut = 0;
    shift.EmployeeID = marlApplication::getInstance().getLoggedInUserId();
    shift.EntryDate = m_date;
    // Both lists hold pointers into the local record, so writing through them fills the shift that
    // is saved below. Entry k of each belongs to row k of the grid, which keeps a denomination
    // with its own count.
    const auto denominations = inDenominationFields(shift);
    const auto counts = inCountFields(shift);
    for (int k = 0; k < kShiftDenominations; ++k) {
        *denominations[k] = m_counts.denominationLabels[k].getText();
        *counts[k] = m_counts.countFields[k].getValue();
    }
    shift.InAdditionalAmount = m_counts.otherAmount();
    marlString error;
    if (!shift.save(error)) {
        showErrorMessage(error, marlString());
        return 0;
    }
    m_changed = 0;
    return 1;
}

// The order matters: the counts are checked before anything is stored, and the slip comes after
// the save because it reads the start time from the stored shift. A failed check or save leaves
// the window open with the counts still in it.
void App_StartCashierShiftDialog::saveAndOfferPrint() {
    if (!m_counts.checkCounts(this))
        return;
    if (!saveStartingCash()) {
        showErrorMessage(L"Error saving the information", L"Database Error");
        return;
    }
    if (askQuestion(L"Would you like to print a receipt", L"Print Report?", QuestionYesNo) == AnswerYes)
        printStartingCashSlip();
    closeWindow();
}

void App_StartCashierShiftDialog::confirmCancel() {
    if (m_changed &&
        askQuestion(L"Are you sure you wish to cancel?", L"Confirm Cancel", QuestionYesNo) != AnswerYes)
        return;
    closeWindow();
}

// Prints the counts as they are on the screen, with the start time from the stored open shift.
// Before the first save there is no such shift, and the start time stays blank.
void App_StartCashierShiftDialog::printStartingCashSlip() {
    marlPrinterRecord settings;
    loadStationPrinterSettings(settings);
    marlReceiptLayout layout;
    if (!layout.open(settings, L"Starting Cash", true))
        return;
    marlString now;
    getCurrentDateTimeForDisplay(now);
    CashierShiftRecord shift;
    const marlString started =
        shift.loadOpenShift() ? formatTimestampForDisplay(shift.InDateTime) : marlString();
    layout.addField(L"Date:", now);
    layout.addField(L"Shift Start Date/Time:", started);
    layout.addRule();
    layout.addText(L"STARTING CASH", AlignCentre);
    // An empty row is a rule.
    std::vector<std::vector<marlString>> table{{L"Denomination", L"Count", L"Amount"}, {}};
    double total = 0.0;
    for (int k = 0; k < kShiftDenominations; ++k) {
        // The trimmed copies serve the test and the arithmetic, while the row prints the texts as
        // the grid holds them. A row without a denomination is left out. A denomination of 20
        // counted 3 times prints 60.00 and adds 60 to the total.
        marlString denomination = m_counts.denominationLabels[k].getText();
        if (denomination.trim().isEmpty())
            continue;
        marlString count = m_counts.countFields[k].getValue();
        count.trim();
        const double amount = denomination.toDouble(-1) * count.toDouble(-1);
        total += amount;
        table.push_back({L"   " + m_counts.denominationLabels[k].getText(),
                         m_counts.countFields[k].getValue(), marlString::fromDouble(amount, 2)});
    }
    const double other = m_counts.otherAmount();
    total += other;
    table.push_back({L"   Other Amount", marlString(), marlString::fromDouble(other, 2)});
    table.emplace_back();
    table.push_back({L"   Total:", marlString(), marlString::fromDouble(total, 2)});
    layout.addTable(table);
    layout.print();
}
