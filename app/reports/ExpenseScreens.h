// The expenses list, its history dialog and the expense entry form, and the entry of a new
// expense from screens without the list.
#pragma once

#include "DatedEntryList.h"
#include "marlMaskedField.h"

// "Expense Entry": date, payee (a supplier or a typed name), invoice, payment type, reference,
// description and amount.
class App_ExpensesFormDialog : public DatedEntryForm, public marlSelectionHandler, public marlListHandler {
public:
    App_ExpensesFormDialog();
    ~App_ExpensesFormDialog() override;

    void initFields();
    void loadSuppliers();

    void selectionChanged(SelectionEvent& event) override;
    void sideButtonPressed(marlComponent* source) override;

    marlComboBox& getSupplierList() { return m_supplierList; }
    marlComboBox& getPaymentTypeList() { return m_paymentTypeList; }
    marlTextField& getPaidToNameField() { return m_paidToNameField; }
    marlTextField& getInvoiceField() { return m_invoiceField; }
    marlTextField& getReferenceField() { return m_referenceField; }
    marlTextField& getDescriptionField() { return m_descriptionField; }
    marlMaskedField& getAmountField() { return m_amountField; }

    marlString PaidToID;
    marlString PaidToName;
    marlString InvoiceNo;
    marlString PaidByID;
    marlString PaymentType;
    marlString PaymentNumber;
    marlString Description;
    double amount = 0.0;

protected:
    void layOutFields(marlTablePanel& panel) override;
    void showValues() override;
    bool checkFields() override;
    void takeValues() override;

private:
    marlLabel m_paidToLabel;
    marlLabel m_paidToNameLabel;
    marlLabel m_invoiceLabel;
    marlLabel m_paymentTypeLabel;
    marlLabel m_referenceLabel;
    marlLabel m_descriptionLabel;
    marlLabel m_amountLabel;
    marlTextField m_paidToNameField;
    marlTextField m_invoiceField;
    marlTextField m_referenceField;
    marlTextField m_descriptionField;
    marlMaskedField m_amountField;
    marlComboBox m_paymentTypeList;
    marlComboBox m_supplierList;
};

DatedEntryListOptions expensesOptions();

// "Expenses History", all expenses of the current year, or one payee's of one day.
class App_ExpensesDialog : public DatedEntryHistoryDialog {
public:
    App_ExpensesDialog(const marlString& date, const marlString& payeeId);
};

// Runs the history dialog modally when the user holds EditPayments; else the "Unauthorized" box.
void showExpensesHistory(marlComponent& parent, const marlString& date, const marlString& payeeId);

// Runs an empty entry form over the parent and saves a new expense from it: 1 and its payment
// date; 0 with the save's message, or with an empty message when the form was cancelled.
int enterNewExpense(marlComponent* parent, marlString& date, marlString& error);
