// Cash tips: an employee reports a tip (the restaurant dashboard's "Report Cash Tips"), and a
// manager reviews and deletes them in "Reported Cash Tips".
#pragma once

#include "DatedEntryList.h"
#include "marlMaskedField.h"

class App_CashTipEntryDialog : public DatedEntryForm, public marlSelectionHandler {
public:
    App_CashTipEntryDialog();
    ~App_CashTipEntryDialog() override;

    void selectionChanged(SelectionEvent& event) override;

    marlMaskedField& getAmountField() { return m_amountField; }

    double amount = 0.0;

protected:
    void layOutFields(marlTablePanel& panel) override;
    void showValues() override;
    bool checkFields() override;
    void takeValues() override;

private:
    marlLabel m_amountLabel;
    marlMaskedField m_amountField;
};

DatedEntryListOptions cashTipsOptions();

class App_CashTipsDialog : public DatedEntryHistoryDialog {
public:
    App_CashTipsDialog();
};

// The logged-in employee reports a tip for himself or herself. 1 and the tip's date when saved;
// 0 otherwise (a refused save shows over the form, which stays open; the error text stays empty).
int reportEmployeeCashTip(marlComponent* parent, marlString& date, marlString& error);
