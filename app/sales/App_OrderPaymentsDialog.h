// "Payments": the payment of a sale split over the store's payment methods, one row per active
// method with the amount paid with it, and the total due, paid and remaining. Each row keeps the
// whole payment lines it stands for, so a card payment keeps its authorisation. A line stored by
// an earlier save is money received: a payment entered on its row is added beside it, and it
// leaves the row only when the cashier clears that very payment, to be handed back.
#pragma once

#include <cstdint>
#include <vector>

#include "OrderPaymentRecord.h"
#include "marlButton.h"
#include "marlDialog.h"
#include "marlGridMemory.h"
#include "marlHandlers.h"
#include "marlLabel.h"

class App_OrderPaymentsDialog : public marlDialog, public marlMouseHandler, public marlDataChangeHandler {
public:
    App_OrderPaymentsDialog(double totalDue, const std::vector<OrderPaymentRecord>& payments,
                            uint32_t requireFullPayment);
    ~App_OrderPaymentsDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void mouseClicked(MouseEvent& event) override;
    void dataChanged(ChangeEvent& event) override;
    void onCancel() override;
    // The title bar's close is a cancel: what was authorised here is released.
    void closeRequested() override;

    void loadPaymentMethods();
    void applyInitialPayments();
    double recalculateTotals();
    // The payment entry for the row's method; 1 when a payment was taken.
    int enterPayment(int64_t row);
    // Puts an entered payment on the row in place of what was entered there before; the row's
    // stored lines stay.
    void setRowPayment(int64_t row, const OrderPaymentRecord& payment);
    void clearPayment();
    void savePayments();
    void cancelPayments();

    double totalDue = 0.0;
    double totalPaid = 0.0;
    uint32_t requireFullPayment = 0;
    uint32_t saved = 0;
    // In: the caller's lines; out, after Save: every row's lines (a row without one gives a line of
    // amount 0 with its type and reference).
    std::vector<OrderPaymentRecord> payments;
    // After Save: lines the caller gave, never stored, that the cashier replaced or cleared; the
    // caller releases their authorisations once the sale no longer holds them.
    std::vector<OrderPaymentRecord> discardedPayments;
    // After Save: the stored lines the cashier cleared, money to hand back to the customer.
    std::vector<OrderPaymentRecord> handedBackPayments;

    marlGridMemory grid;
    marlLabel totalDueLabel;
    marlLabel totalDueValue;
    marlLabel totalPaidLabel;
    marlLabel totalPaidValue;
    marlLabel remainingLabel;
    marlLabel remainingValue;
    marlButton clearButton;
    marlButton saveButton;
    marlButton cancelButton;

private:
    void addRow(const marlString& methodId, const marlString& type, const marlString& name);
    void showRowAmount(int64_t row);
    // Drops the row's lines that no save has stored: voids those taken here, keeps the caller's
    // for the caller. 1 when there was one.
    int dropEnteredLines(int64_t row);
    // Asks, then takes the row's newest stored line off to be handed back; 1 when it was.
    int handBackStoredLine(int64_t row);

    std::vector<std::vector<OrderPaymentRecord>> m_rowLines;
    // Authorisations taken in this dialog, voided when they do not leave it.
    std::vector<OrderPaymentRecord> m_takenHere;
};
