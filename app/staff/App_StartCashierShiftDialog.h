// "Start Cashier Shift": after the cashier's password, the opening count of the drawer, saved as
// the user's open shift (created, or corrected while it is open), and its starting-cash receipt.
#pragma once

#include "ShiftCount.h"
#include "marlButton.h"
#include "marlDialog.h"
#include "marlHandlers.h"

class App_StartCashierShiftDialog : public marlDialog, public marlDataChangeHandler {
public:
    App_StartCashierShiftDialog();
    ~App_StartCashierShiftDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void dataChanged(ChangeEvent& event) override;

    void setCountsEnabled(int flag);
    void recomputeAmounts();
    void showOpenShift();
    int saveStartingCash();
    void saveAndOfferPrint();
    void confirmCancel();
    void printStartingCashSlip();

    ShiftCountGrid& getCounts() { return m_counts; }
    marlLabel& getShiftStartedLabel() { return m_shiftStartedLabel; }
    marlButton& getLoginButton() { return m_loginButton; }
    marlButton& getSaveButton() { return m_saveButton; }
    marlButton& getCancelButton() { return m_cancelButton; }
    marlButton& getPrintButton() { return m_printButton; }
    int isChanged() const { return m_changed; }

private:
    int m_changed = 0;
    marlString m_date;
    marlString m_time;
    marlLabel m_dateLabel;
    marlLabel m_timeLabel;
    marlLabel m_titleLabel;
    marlLabel m_shiftStartedLabel;
    marlLabel m_denominationHeader;
    marlLabel m_countHeader;
    marlLabel m_amountHeader;
    ShiftCountGrid m_counts;
    marlButton m_loginButton;
    marlButton m_saveButton;
    marlButton m_cancelButton;
    marlButton m_printButton;
};
