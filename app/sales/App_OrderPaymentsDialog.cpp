/*
 * Splits a sale's payment over a grid of payment methods and keeps the payment lines behind each
 * row in step with the amount shown. Rows are loaded first, the caller's lines are then placed on
 * them, and the totals are summed from the grid's cells. Entering or clearing a payment changes a
 * row's lines, then its cell, then the totals, in that order. Card authorisations taken here are
 * tracked apart, so that a replaced, cleared or cancelled one is voided. Save hands the lines out;
 * cancel hands out nothing.
 */
#include "App_OrderPaymentsDialog.h"

#include <algorithm>

#include "App_PaymentDialog.h"
#include "CardPaymentAuthorization.h"
#include "EmployeePermissionsRecord.h"
#include "PaymentMethodPicture.h"
#include "PaymentMethodRecord.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlGridColumn.h"
#include "marlTablePanel.h"

namespace {

marlString imageFile(const marlString& name) {
    return marlApplication::getInstance().getImagesFolder() + L"/" + name;
}

// An empty transaction ID matches nothing. Without that test two cash payments, both without an
// ID, would count as the same authorisation.
bool sameAuthorization(const OrderPaymentRecord& a, const OrderPaymentRecord& b) {
    return !a.GatewayTransactionID.isEmpty() && a.GatewayTransactionID == b.GatewayTransactionID;
}

// A line that an earlier save stored: money already received.
bool isStored(const OrderPaymentRecord& line) {
    return !line.marluid.isEmpty();
}

} // namespace

App_OrderPaymentsDialog::App_OrderPaymentsDialog(double due, const std::vector<OrderPaymentRecord>& lines,
                                                 uint32_t fullPayment)
    : totalDue(due), requireFullPayment(fullPayment), payments(lines) {}

App_OrderPaymentsDialog::~App_OrderPaymentsDialog() = default;

void App_OrderPaymentsDialog::windowCreated(WindowEvent&) {
    setTitle(L"Payments");
    setSize(500, 500);
    setCentered(1);
    totalDueLabel.setText(L"Total Due:");
    totalPaidLabel.setText(L"Total Paid:");
    remainingLabel.setText(L"Remaining Balance:");
    clearButton.setText(L"Clear Payment");
    clearButton.setImage(imageFile(L"clear.gif"), 1);
    saveButton.setText(L"Save");
    saveButton.setImage(imageFile(L"ok.gif"), 1);
    saveButton.setSinglePress(1);
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(imageFile(L"cancel.gif"), 1);
    clearButton.setAction([this] { clearPayment(); });
    saveButton.setAction([this] { savePayments(); });
    cancelButton.setAction([this] { cancelPayments(); });
    if (marlTablePanel* panel = getContentPanel()) {
        const int F = marlTablePanel::FILL;
        panel->setMargins(20, 15, 20, 15);
        panel->addColumn(F, -1);
        panel->addColumn(F, -1);
        panel->addColumn(F, -1);
        for (int height : {25, 25, 25, 10})
            panel->addRow(height, -1);
        panel->addRow(F, -1);
        panel->addRow(10, -1);
        panel->addRow(30, -1);
        panel->addComponent(&totalDueLabel, 0, 0, 1, 1, -1);
        panel->addComponent(&totalDueValue, 1, 0, 1, 1, -1);
        panel->addComponent(&totalPaidLabel, 0, 1, 1, 1, -1);
        panel->addComponent(&totalPaidValue, 1, 1, 1, 1, -1);
        panel->addComponent(&remainingLabel, 0, 2, 1, 1, -1);
        panel->addComponent(&remainingValue, 1, 2, 1, 1, -1);
        panel->addComponent(&grid, 0, 4, 3, 1, -1);
        panel->addComponent(&clearButton, 0, 6, 1, 1, -1);
        panel->addComponent(&saveButton, 1, 6, 1, 1, -1);
        panel->addComponent(&cancelButton, 2, 6, 1, 1, -1);
    }
    totalDueValue.setText(marlString::fromDouble(totalDue, 2));
    grid.addColumn(
        {.name = L"paymentmethodicon", .caption = L"", .alignment = AlignCentre, .type = kGridImage});
    grid.addColumn({.name = L"paymentmethodname", .caption = L"Payment Method", .width = 2});
    grid.addColumn({.name = L"paymentamount",
                    .caption = L"Payment Amount",
                    .width = 2,
                    .alignment = AlignRight,
                    .type = kGridDecimal});
    grid.addColumn({.name = L"paymentmethodtype", .caption = L"paymentmethodtype", .visible = 0});
    grid.addColumn({.name = L"paymentmethodid", .caption = L"paymentmethodid", .visible = 0});
    grid.addColumn({.name = L"paymentreferenceno", .caption = L"paymentreferenceno", .visible = 0});
    grid.setRowHeaderShown(0);
    // Covers amounts that change in the grid itself; the methods below also recalculate once they
    // have changed a row.
    grid.setChangeAction([this](ChangeEvent&) { recalculateTotals(); });
    grid.setMouseAction([this](MouseEvent& event) {
        if (event.getClickCount() <= 1)
            return;
        const int64_t row = grid.getSelectedRow();
        if (row >= 0)
            enterPayment(row);
    });
    // The order matters: the methods make the rows, the caller's lines are placed on them by type,
    // and only then do the cells hold what the totals add up.
    loadPaymentMethods();
    applyInitialPayments();
    recalculateTotals();
    saved = 0;
}

void App_OrderPaymentsDialog::addRow(const marlString& methodId, const marlString& type,
                                     const marlString& name) {
    const int64_t row = grid.sourceAppendRow(0);
    if (row < 0)
        return;
    grid.setValueAt(row, L"paymentmethodid", methodId);
    grid.setValueAt(row, L"paymentmethodtype", type);
    grid.setValueAt(row, L"paymentmethodicon", paymentMethodPicturePath(name));
    grid.setValueAt(row, L"paymentmethodname", name);
    grid.setValueAt(row, L"paymentamount", marlString());
    // Keeps m_rowLines parallel to the grid: the lines of row n are at index n. The other methods
    // index it by grid row without a check of their own, so a row added elsewhere would need its
    // entry too.
    if (static_cast<size_t>(row) >= m_rowLines.size())
        m_rowLines.resize(static_cast<size_t>(row) + 1);
}

void App_OrderPaymentsDialog::loadPaymentMethods() {
    grid.setPaintEnabled(0);
    grid.removeAllRows();
    // Cleared together with the grid's rows, or new rows would inherit the lines of the old ones.
    m_rowLines.clear();
    std::vector<PaymentMethodRecord> methods;
    loadActivePaymentMethods(methods);
    for (const PaymentMethodRecord& method : methods)
        addRow(method.marluid, method.PaymentType, method.Name);
    // Only a warning: the caller's lines still get rows of their own in applyInitialPayments.
    if (methods.empty())
        showWarningMessage(L"No payment methods have been setup/loaded", marlString());
    grid.setPaintEnabled(1);
    grid.repaint();
}

// The cell is derived from the row's lines: lines of 20.00 and 15.50 show 35.50, and a row without
// lines shows 0.00. Call it after each change to the lines and before recalculateTotals, which
// reads the cells and not the lines.
void App_OrderPaymentsDialog::showRowAmount(int64_t row) {
    double sum = 0.0;
    for (const OrderPaymentRecord& line : m_rowLines[static_cast<size_t>(row)])
        sum += line.PaymentAmount;
    grid.setValueAt(row, L"paymentamount", marlString::fromDouble(sum, 2));
}

void App_OrderPaymentsDialog::applyInitialPayments() {
    const int64_t rows = grid.sourceGetRowCount();
    for (int64_t row = 0; row < rows; ++row)
        grid.setValueAt(row, L"paymentamount", L"0");
    for (const OrderPaymentRecord& line : payments) {
        int64_t found = -1;
        // The first row of the same type takes the line, whatever the case of its letters, so
        // several lines can share a row. The row count is read afresh each time because addRow
        // below may have added one; a later line of that same type then finds the added row.
        for (int64_t row = 0; row < grid.sourceGetRowCount() && found < 0; ++row) {
            marlString type;
            grid.getValueByColumnName(row, L"paymentmethodtype", type);
            if (type.equalsIgnoreCase(line.PaymentType))
                found = row;
        }
        // A line that no active method takes keeps a row of its own: it is part of what was paid.
        if (found < 0) {
            addRow(marlString(), line.PaymentType,
                   line.PaymentMethodName.isEmpty() ? line.PaymentType : line.PaymentMethodName);
            found = grid.sourceGetRowCount() - 1;
            if (found < 0)
                continue;
        }
        m_rowLines[static_cast<size_t>(found)].push_back(line);
        showRowAmount(found);
        // A row has one reference cell, so with several lines it shows the reference of the last
        // one placed. Each line still keeps its own.
        grid.setValueAt(found, L"paymentreferenceno", line.PaymentReferenceNo);
    }
}

// Returns what is still to pay, negative when too much was paid. With 50.00 due, 30.00 paid leaves
// 20.00 in red, and 60.00 paid leaves -10.00 in green. The cent-wide limits keep the tiny
// remainders of floating-point sums from colouring a settled balance.
double App_OrderPaymentsDialog::recalculateTotals() {
    totalPaid = 0.0;
    const int64_t rows = grid.sourceGetRowCount();
    for (int64_t row = 0; row < rows; ++row) {
        marlString amount;
        grid.getValueByColumnName(row, L"paymentamount", amount);
        totalPaid += amount.toDouble(-1);
    }
    totalPaidValue.setText(marlString::fromDouble(totalPaid, 2));
    const double remaining = totalDue - totalPaid;
    remainingValue.setText(marlString::fromDouble(remaining, 2));
    if (remaining <= -0.01)
        remainingLabel.setTextColor(marlColor(0, 128, 0));
    else if (remaining >= 0.01)
        remainingLabel.setTextColor(marlColor(255, 0, 0));
    else
        remainingLabel.setTextColor(marlColor(0, 0, 0));
    remainingLabel.repaint();
    return remaining;
}

// Splits the row's lines three ways. Stored ones stay, ones authorised in this dialog are voided
// at once, and the rest go to discardedPayments for the caller to deal with. The row's cell and
// the totals are left as they were, so the calling method must refresh them.
int App_OrderPaymentsDialog::dropEnteredLines(int64_t row) {
    std::vector<OrderPaymentRecord>& lines = m_rowLines[static_cast<size_t>(row)];
    std::vector<OrderPaymentRecord> kept;
    int dropped = 0;
    for (const OrderPaymentRecord& line : lines) {
        if (isStored(line)) {
            kept.push_back(line);
            continue;
        }
        dropped = 1;
        bool here = false;
        for (auto taken = m_takenHere.begin(); taken != m_takenHere.end(); ++taken) {
            if (sameAuthorization(*taken, line)) {
                here = true;
                // Taken off the list so that a later cancel does not void the same authorisation
                // again. The erase invalidates the iterator, so the loop has to end here.
                m_takenHere.erase(taken);
                break;
            }
        }
        if (here)
            voidCardAuthorization(this, line);
        else
            discardedPayments.push_back(line);
    }
    lines = kept;
    return dropped;
}

// Takes one stored line per call, so a row with two stored payments needs two clears, each with
// its own question. Returns 0 with the row unchanged when there is no stored line or the answer is
// not yes.
int App_OrderPaymentsDialog::handBackStoredLine(int64_t row) {
    std::vector<OrderPaymentRecord>& lines = m_rowLines[static_cast<size_t>(row)];
    // The lines come newest first: the last one received goes back first.
    auto stored = std::find_if(lines.begin(), lines.end(), isStored);
    if (stored == lines.end())
        return 0;
    const marlString amount = marlString::fromDouble(stored->PaymentAmount, 2);
    if (askQuestion(L"This payment of " + amount + L" was received on " +
                        formatDateForDisplay(stored->PaymentDate) + L". Clearing it hands " + amount +
                        L" back to the customer when the order is saved. Are you sure you want to clear it?",
                    L"Confirm Payment Refund", QuestionYesNo) != AnswerYes)
        return 0;
    // Copied before the erase, which invalidates the iterator. The refund itself is not made here:
    // the line only leaves the row and waits in handedBackPayments.
    handedBackPayments.push_back(*stored);
    lines.erase(stored);
    return 1;
}

void App_OrderPaymentsDialog::setRowPayment(int64_t row, const OrderPaymentRecord& payment) {
    if (row < 0 || row >= static_cast<int64_t>(m_rowLines.size()))
        return;
    // Must run before the new line is added: that line is not stored yet either and would be
    // dropped with the others. With 20.00 stored and 10.00 entered, a new payment of 15.00 drops
    // the 10.00 and the row shows 35.00.
    dropEnteredLines(row);
    m_rowLines[static_cast<size_t>(row)].push_back(payment);
    // Only a payment that holds an authorisation has something to void if the dialog is cancelled.
    if (holdsCardAuthorization(payment))
        m_takenHere.push_back(payment);
    showRowAmount(row);
    grid.setValueAt(row, L"paymentreferenceno", payment.PaymentReferenceNo);
    recalculateTotals();
}

int App_OrderPaymentsDialog::enterPayment(int64_t row) {
    if (row < 0 || row >= grid.sourceGetRowCount())
        return 0;
    marlString type;
    grid.getValueByColumnName(row, L"paymentmethodtype", type);
    const double remaining = remainingValue.getCaption().toDouble(-1);
    OrderPaymentRecord payment;
    // The row is untouched until the entry succeeds, so backing out of it keeps the payment
    // entered before, with its authorisation.
    if (!App_PaymentDialog::askPayment(this, remaining, payment, type))
        return 0;
    setRowPayment(row, payment);
    return 1;
}

void App_OrderPaymentsDialog::clearPayment() {
    const int64_t row = grid.getSelectedRow();
    if (row < 0) {
        showErrorMessage(L"You must select the payment you wish to clear", L"Nothing selected");
        return;
    }
    const std::vector<OrderPaymentRecord>& lines = m_rowLines[static_cast<size_t>(row)];
    // What was entered goes first; a stored payment only by itself, once the cashier agrees to
    // hand it back.
    const bool onlyStored = !lines.empty() && std::all_of(lines.begin(), lines.end(), isStored);
    if (onlyStored) {
        // Handing money received back is a refund: its right comes before the question.
        if (!getUserRights().EditRefunds) {
            showErrorMessage(kUnauthorizedText, kUnauthorizedTitle);
            return;
        }
        if (!handBackStoredLine(row))
            return;
    } else {
        if (askQuestion(L"Are you sure you want to clear the payment amount for the selected patment method?",
                        L"Confirm Amount Reset", QuestionYesNo) != AnswerYes)
            return;
        dropEnteredLines(row);
    }
    showRowAmount(row);
    recalculateTotals();
}

void App_OrderPaymentsDialog::savePayments() {
    // Once saved, a second call must not rebuild the lists that are already handed out.
    if (saved)
        return;
    const double remaining = recalculateTotals();
    // Only a shortfall stops the save; an overpayment passes. Without requireFullPayment a part
    // payment passes as well.
    if (requireFullPayment && remaining >= 0.01) {
        showErrorMessage(L"Balance must be fully paid", marlString());
        return;
    }
    // Until here this still held the caller's lines. It is rebuilt from the rows, so lines that
    // were cleared or replaced are absent.
    payments.clear();
    const int64_t rows = grid.sourceGetRowCount();
    for (int64_t row = 0; row < rows; ++row) {
        const std::vector<OrderPaymentRecord>& lines = m_rowLines[static_cast<size_t>(row)];
        if (!lines.empty()) {
            payments.insert(payments.end(), lines.begin(), lines.end());
            continue;
        }
        OrderPaymentRecord line;
        grid.getValueByColumnName(row, L"paymentmethodtype", line.PaymentType);
        grid.getValueByColumnName(row, L"paymentreferenceno", line.PaymentReferenceNo);
        payments.push_back(line);
    }
    // The authorisations now leave with the saved lines. Emptying the list means that a cancel
    // arriving afterwards has nothing to void.
    m_takenHere.clear();
    saved = 1;
    closeWindow();
}

void App_OrderPaymentsDialog::cancelPayments() {
    // What was authorised here leaves with nothing: each hold is released.
    for (const OrderPaymentRecord& line : m_takenHere)
        voidCardAuthorization(this, line);
    // Emptied after the voiding so that a second cancel cannot void the same authorisations twice.
    // The lists below are emptied too: a cancelled dialog must give its caller nothing to store,
    // release or hand back.
    m_takenHere.clear();
    payments.clear();
    discardedPayments.clear();
    handedBackPayments.clear();
    saved = 0;
    closeWindow();
}

// The buttons carry their own commands (windowCreated).
void App_OrderPaymentsDialog::actionPerformed(ActionEvent&) {}

// The grid runs its own double-click and edits.
void App_OrderPaymentsDialog::mouseClicked(MouseEvent&) {}

void App_OrderPaymentsDialog::dataChanged(ChangeEvent&) {}

void App_OrderPaymentsDialog::onCancel() {
    cancelPayments();
}

void App_OrderPaymentsDialog::closeRequested() {
    cancelPayments();
}
