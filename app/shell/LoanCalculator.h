// The periodic payment of a loan from its amount, number of payments and annual interest rate.
#pragma once
#include "marlButton.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlTextField.h"

class LoanCalculator : public marlDialog {
public:
    LoanCalculator();
    ~LoanCalculator() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void calculate();

    marlTextField& amountField() { return m_amount; }
    marlTextField& paymentsField() { return m_payments; }
    marlTextField& rateField() { return m_rate; }
    marlTextField& paymentField() { return m_payment; }
    marlButton& calculateButton() { return m_calculateButton; }
    marlButton& closeButton() { return m_closeButton; }

private:
    marlLabel m_labels[4];
    marlTextField m_amount;
    marlTextField m_payments;
    marlTextField m_rate;
    marlTextField m_payment;
    marlButton m_calculateButton;
    marlButton m_closeButton;
};
