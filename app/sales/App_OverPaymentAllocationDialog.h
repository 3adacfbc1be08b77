// "Overpayment Allocation": how the part of a sale's payments above what is due is used, as a
// tip for an employee, as change for the customer, or split between them.
#pragma once

#include <cstdint>

#include "marlButton.h"
#include "marlComboBox.h"
#include "marlDialog.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlTextField.h"

class App_OverPaymentAllocationDialog : public marlDialog, public marlDataChangeHandler {
public:
    App_OverPaymentAllocationDialog(double amountDue, double amountPaid);
    ~App_OverPaymentAllocationDialog() override;

    void windowCreated(WindowEvent& event) override;
    void dataChanged(ChangeEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;

    void loadEmployees();
    void confirm();
    void cancel();

    uint32_t accepted = 0;
    double tipAmount = 0.0;
    double refundAmount = 0.0;
    marlString tipEmployeeId;

    marlLabel balanceLabel;
    marlTextField balanceField;
    marlLabel paidLabel;
    marlTextField paidField;
    marlLabel refundLabel;
    marlTextField refundField;
    marlLabel tipLabel;
    marlTextField tipField;
    marlLabel employeeLabel;
    marlComboBox employeeBox;
    marlButton okButton;
    marlButton cancelButton;

private:
    // The other of tip and refund takes what is left of the over-payment.
    void fillOtherPart(const marlTextField& changed, marlTextField& other);
    // Set while one field is filled from the other, so that filling raises no change back.
    int m_filling = 0;
};
