// The refunds list, its history dialog and the refund entry form, which the customer profile
// panel also runs for its customer.
#pragma once

#include "DatedEntryList.h"
#include "marlMaskedField.h"

// "Refund Entry": the customer (also the walk-in customer), date, cash or check method, amount
// and note. Hands back the logged-in user's id, so the refund counts on that cashier's shift.
class App_RefundEntryDialog : public DatedEntryForm {
public:
    App_RefundEntryDialog(const marlString& customerId, int showCustomerRow, int showDateRow);
    ~App_RefundEntryDialog() override;

    void initFields();
    void chooseDate() override;

    marlTextField& getCustomerField() { return m_customerField; }
    marlComboBox& getMethodList() { return m_methodList; }
    marlMaskedField& getAmountField() { return m_amountField; }
    marlTextField& getNoteField() { return m_noteField; }
    marlButton& getCustomerButton() { return m_customerButton; }
    // Sets the customer as a pick from the customer picker would.
    void pickCustomer(const marlString& id);

    marlString selectedCustomerId;
    int showCustomerRow = 1;
    int showDateRow = 1;
    marlString CustomerID;
    marlString PaymentType;
    marlString Note;
    marlString EmployeeID;
    double amount = 0.0;

protected:
    void layOutFields(marlTablePanel& panel) override;
    void showValues() override;
    bool checkFields() override;
    void takeValues() override;

private:
    marlLabel m_customerLabel;
    marlLabel m_methodLabel;
    marlLabel m_noteLabel;
    marlLabel m_amountLabel;
    marlTextField m_customerField;
    marlTextField m_noteField;
    marlMaskedField m_amountField;
    marlComboBox m_methodList;
    marlButton m_customerButton;
};

DatedEntryListOptions refundsOptions();

// "Refund History": the refunds of this month, oldest first, optionally of one customer chosen
// with "Filter By Customer".
class App_RefundsDialog : public DatedEntryHistoryDialog {
public:
    App_RefundsDialog();
    ~App_RefundsDialog() override;

    void windowCreated(WindowEvent& event) override;

    // As a pick from the customer picker would; an empty id clears the filter.
    void filterByCustomer(const marlString& id, const marlString& name);
    const marlString& getCustomerFilter() const { return m_customerId; }
    marlTextField& getCustomerField() { return m_customerField; }
    marlButton& getFilterByCustomerButton() { return m_filterButton; }
    marlButton& getClearFilterButton() { return m_clearButton; }

private:
    marlString m_customerId;
    marlLabel m_customerLabel;
    marlTextField m_customerField;
    marlButton m_filterButton;
    marlButton m_clearButton;
};

struct RefundEntryValues;
// Runs the entry form for the customer, both rows shown; 1 with what it kept when accepted.
int runRefundEntry(marlComponent* parent, const marlString& customerId, RefundEntryValues& values);

// Runs the history dialog modally when the user holds EditRefunds; else the "Unauthorized" box.
void showRefundsHistory(marlComponent& parent);
