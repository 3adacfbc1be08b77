#include "LoanCalculator.h"

#include "ShellImages.h"
#include "marlGlobalServices.h"
#include "marlNumberEntry.h"
#include "marlTablePanel.h"

#include <cmath>
#include <limits>

namespace {

constexpr int F = marlTablePanel::FILL;

// The whole number of payments, kept within 32 bits.
int wholePayments(double count) {
    if (!(count > 0))
        return 0;
    if (count >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(count));
}

} // namespace

LoanCalculator::LoanCalculator() {
    setTitle(L"Payment Calculator");
    for (marlTextField* figure : {&m_amount, &m_payments, &m_rate})
        figure->setHoldsNumber(1);
}

LoanCalculator::~LoanCalculator() = default;

void LoanCalculator::windowCreated(WindowEvent&) {
    setSize(450, 230);
    setCentered(1);
    const wchar_t* texts[] = {L"Loan Amount:", L"Number Of Payments:", L"Interest Rate:", L"Payment Amount:"};
    marlTextField* fields[] = {&m_amount, &m_payments, &m_rate, &m_payment};
    for (int i = 0; i < 4; ++i) {
        m_labels[i].setText(texts[i]);
        m_labels[i].setAlignment(AlignRight);
    }
    m_payment.setEnabled(0);
    m_calculateButton.setText(L"Calculate");
    m_calculateButton.setImage(shellImagePath(L"calculate.gif"), 0);
    m_calculateButton.setAction([this] { calculate(); });
    m_closeButton.setText(L"Close");
    m_closeButton.setImage(shellImagePath(L"close.gif"), 0);
    m_closeButton.setAction([this] { closeWindow(); });

    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    panel->setMargins(20, 20, 20, 20);
    for (int width : {F, 100, 10, 110})
        panel->addColumn(width, -1);
    for (int row = 0; row < 4; ++row) {
        panel->addRow(30, -1);
        panel->addComponent(&m_labels[row], 0, row, 1, 1, -1);
        panel->addComponent(fields[row], 1, row, 1, 1, -1);
    }
    panel->addComponent(&m_calculateButton, 3, 0, 1, 1, -1);
    panel->addComponent(&m_closeButton, 3, 1, 1, 1, -1);
}

void LoanCalculator::calculate() {
    // Words are named; a figure of none or less is refused below with its own message.
    double amount = 0.0;
    double count = 0.0;
    double rate = 0.0;
    if (!readNumberEntry(this, {L"Loan Amount", true, true}, m_amount.getText(), amount) ||
        !readNumberEntry(this, {L"Number Of Payments", true, true}, m_payments.getText(), count) ||
        !readNumberEntry(this, {L"Interest Rate", false, true}, m_rate.getText(), rate))
        return;
    if (!(amount > 0)) {
        showWarningMessage(L"Please enter a loan amount greater than zero", marlString());
        return;
    }
    if (!(count > 0)) {
        showWarningMessage(L"Please enter a number of payments greater than zero", marlString());
        return;
    }
    double payment = 0.0;
    computeLoanPayment(amount, rate, wholePayments(count), payment);
    m_payment.setText(marlString::fromDouble(payment, 2));
    m_payment.repaint();
}

// Each control carries its own action.
void LoanCalculator::actionPerformed(ActionEvent&) {}
