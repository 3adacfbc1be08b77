// "Shift Closing": the open shift's opening count, the closing count with the non-cash takings
// found in the drawer, and the summary of what the drawer should hold against what it holds.
// Close Shift stores it all and closes the shift for good.
#pragma once

#include "ShiftCount.h"
#include "marlButton.h"
#include "marlDialog.h"
#include "marlHandlers.h"
#include "marlTextArea.h"

#include <array>

class App_CloseCashierShiftDialog : public marlDialog, public marlDataChangeHandler {
public:
    enum Summary {
        kStartingTotal,
        kCreditCardPayments,
        kNonCashPayments,
        kNonCashRefunds, // handed back to a card or by another method: not out of the drawer
        kCashPayments,
        kRefunds,
        kPaidouts,
        kTips,
        kShouldHave,
        kHave,
        kShortOver,
        kSummaryCount
    };

    App_CloseCashierShiftDialog();
    ~App_CloseCashierShiftDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void dataChanged(ChangeEvent& event) override;

    void setCountsEnabled(int flag);
    void enableEndingMoney();
    void showOpenShift();
    void computeSummary();
    // False, after its box, when a sum could not be read.
    bool computeShiftTotals();
    int saveClosing();
    void confirmAndClose();

    ShiftCountGrid& getOpening() { return m_opening; }
    ShiftCountGrid& getClosing() { return m_closing; }
    marlMaskedField& getCreditCardsField() { return m_creditCardsField; }
    marlMaskedField& getChecksField() { return m_checksField; }
    marlMaskedField& getNonCashField() { return m_nonCashField; }
    marlLabel& getSummaryCaption(int item) { return m_summaryCaptions[item]; }
    marlLabel& getSummaryValue(int item) { return m_summaryValues[item]; }
    marlTextArea& getNote() { return m_note; }
    marlButton& getLoginButton() { return m_loginButton; }
    marlButton& getCloseShiftButton() { return m_closeShiftButton; }
    marlButton& getCancelButton() { return m_cancelButton; }

private:
    double summaryValue(int item) const;

    int m_changed = 0;
    marlString m_date;
    marlLabel m_noteLabel;
    marlTextArea m_note;
    marlLabel m_startingTitle;
    marlLabel m_endingTitle;
    marlLabel m_summaryTitle;
    std::array<marlLabel, 6> m_headers;
    ShiftCountGrid m_opening;
    ShiftCountGrid m_closing;
    marlLabel m_creditCardsLabel;
    marlLabel m_checksLabel;
    marlLabel m_nonCashLabel;
    marlMaskedField m_creditCardsField;
    marlMaskedField m_checksField;
    marlMaskedField m_nonCashField;
    std::array<marlLabel, kSummaryCount> m_summaryCaptions;
    std::array<marlLabel, kSummaryCount> m_summaryValues;
    marlButton m_loginButton;
    marlButton m_closeShiftButton;
    marlButton m_cancelButton;
};
