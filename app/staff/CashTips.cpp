/*
 * Lets an employee report a cash tip and supplies the list in which reported tips are shown and
 * deleted. reportEmployeeCashTip runs the entry form with a save step that turns the form's date
 * and amount into a CashTipRecord. The form supplies the fields, their checks and the transfer
 * between the amount field and the amount member; its base classes do the rest. The list dialog
 * has no code of its own beyond the options from cashTipsOptions.
 */
#include "CashTips.h"

#include "CashTipRecord.h"
#include "marlApplication.h"

App_CashTipEntryDialog::App_CashTipEntryDialog() : DatedEntryForm(L"Cash Tip Entry", 500, 200) {
    m_amountField.setHoldsNumber(1);
}

App_CashTipEntryDialog::~App_CashTipEntryDialog() = default;

void App_CashTipEntryDialog::selectionChanged(SelectionEvent&) {}

void App_CashTipEntryDialog::layOutFields(marlTablePanel& panel) {
    m_dateLabel.setText(L"Reported Date:");
    m_amountLabel.setText(L"Payment Amount:");
    // The fixed columns take 460 of the form's width of 500, and the FILL column takes what is
    // left, which pushes OK and Cancel to the right.
    for (int width : {180, 120, marlTablePanel::FILL, 80, 80})
        panel.addColumn(width, -1);
    for (int height : {30, 30, 15, 30})
        panel.addRow(height, -1);
    panel.addComponent(&m_dateLabel, 0, 0, 1, 1, -1);
    panel.addComponent(&m_dateField, 1, 0, 1, 1, -1);
    panel.addComponent(&m_selectDateButton, 2, 0, 3, 1, -1);
    panel.addComponent(&m_amountLabel, 0, 1, 1, 1, -1);
    panel.addComponent(&m_amountField, 1, 1, 1, 1, -1);
    panel.addComponent(&m_okButton, 3, 3, 1, 1, -1);
    panel.addComponent(&m_cancelButton, 4, 3, 1, 1, -1);
}

// Shows the amount with two decimals, so 12.5 appears as 12.50.
void App_CashTipEntryDialog::showValues() {
    m_amountField.setText(marlString::fromDouble(amount, 2));
}

bool App_CashTipEntryDialog::checkFields() {
    if (dateValue.isEmpty()) {
        showFieldError(L"Reported date is not set");
        return false;
    }
    // The text is checked as a number before enteredAmount converts it, so a mistyped amount gets
    // its own message. Zero and negative amounts then count as not set.
    if (!checkNumberField(L"Amount", m_amountField.getValue()))
        return false;
    if (enteredAmount(m_amountField.getValue()) <= 0.01) {
        showFieldError(L"Amount is not set");
        return false;
    }
    return true;
}

// Puts the typed number into amount, which is where the save step reads it.
void App_CashTipEntryDialog::takeValues() {
    amount = enteredAmount(m_amountField.getValue());
}

DatedEntryListOptions cashTipsOptions() {
    DatedEntryListOptions options;
    options.table = L"CashTip";
    options.dateColumn = L"ReportedDate";
    options.newestFirst = false;
    options.startOfYear = false;
    options.hasActionMenu = false;
    options.selectToDeleteText = L"Please select the cash tip you want to delete";
    options.deleteQuestion = L"Are you sure you want to delete the selected record?";
    options.titleWords = L"C A S H   T I P S";
    options.columns = {{L"ReportedByID", L"Reported By", 50, AlignLeft, kGridLookup},
                       {L"TippedEmployeeID", L"Tipped<br>Employee", 50, AlignLeft, kGridLookup},
                       {L"ReportedDate", L"Reported Date", 25, AlignCentre, kGridDate},
                       {L"Amount", L"Amount", 25, AlignRight, kGridDecimal}};
    // The list hands over the uid of the entry, and the record class does the deleting.
    options.removeEntry = [](const marlString& uid) { return CashTipRecord::remove(uid); };
    return options;
}

App_CashTipsDialog::App_CashTipsDialog()
    : DatedEntryHistoryDialog(L"Reported Cash Tips", cashTipsOptions(), marlString(), marlString()) {}

int reportEmployeeCashTip(marlComponent* parent, marlString& date, marlString& error) {
    error = marlString();
    const marlString userId = marlApplication::getInstance().getLoggedInUserId();
    // An id of "0" is treated like an empty one: nobody is logged in. The box needs a parent, so
    // without one the function just returns 0.
    if (userId.isEmpty() || userId.str() == L"0") {
        if (parent)
            parent->showErrorMessage(
                L"You must be logged in with your employee credentials in order to report your cash tips",
                marlString());
        return 0;
    }
    App_CashTipEntryDialog form;
    marlString savedDate;
    // The step holds references to the form and to savedDate, both local here, so it must not run
    // after this function returns. The same id goes in as reporter and as tipped employee.
    form.setSaveStep(
        [&](marlString& saveError) {
            CashTipRecord record;
            record.ReportedByID = userId;
            record.TippedEmployeeID = userId;
            record.ReportedDate = form.dateValue;
            record.Amount = form.amount;
            if (!record.save(saveError))
                return 0;
            savedDate = record.ReportedDate;
            return 1;
        },
        L"Error adding entry to the database: ");
    form.showModal(parent);
    if (!form.accepted)
        return 0;
    // The caller's date is set only here, so a cancelled form leaves it as it was.
    date = savedDate;
    return 1;
}
