/*
 * Runs a payment form that opens on a new or a stored record and can find, save and print one.
 * windowCreated lays out the common controls and leaves further rows to the layRows methods.
 * loadRecord and saveRecord handle the data, and setEntryFieldsEnabled decides which controls are
 * open, with Print depending on recordUid. A successful save sets savedFlag before the window
 * closes.
 */
#include "CellularFormDialog.h"

#include "CellularReceipt.h"
#include "EmployeePermissionsRecord.h"
#include "RecordSelector.h"
#include "ShellButtons.h"
#include "UserRights.h"
#include "marlTablePanel.h"

namespace {
constexpr int F = marlTablePanel::FILL;
}

CellularFormDialog::CellularFormDialog(const marlString& id) : requestedId(id) {
    carrierField.setEnabled(0);
    customerField.setEnabled(0);
    printButton.setEnabled(0);
}

CellularFormDialog::~CellularFormDialog() = default;

void CellularFormDialog::windowCreated(WindowEvent&) {
    const Texts t = texts();
    setTitle(t.title);
    setSize(600, t.height);
    setCentered(1);
    idLabel.setText(t.idCaption);
    carrierLabel.setText(L"Carrier:");
    customerLabel.setText(L"Customer:");
    imeiLabel.setText(L"IMEI:");
    telephoneLabel.setText(L"Telephone:");
    dateLabel.setText(L"Payment Date:");
    noteLabel.setText(L"Note:");
    setUpButtons({
        {&findButton, t.findCaption, L"find.gif", [this] { find(); }},
        {&carrierButton, L"Select Carrier", L"select.gif", [this] { selectCarrier(); }},
        {&customerButton, L"Select Customer", L"select.gif", [this] { selectCustomer(); }},
        {&printButton, L"Print", L"print.gif", [this] { print(); }},
        {&saveButton, L"Save", L"ok.gif", [this] { save(); }},
        {&closeButton, L"Close", L"close.gif", [this] { closeWindow(); }},
    });
    // A scanned repair order number finds its order.
    idField.setReturnAction([this] { find(); });
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        for (int width : {180, 120, F, 80, 80})
            panel->addColumn(width, -1);
        for (int height : {30, 30, 30, 30, 25})
            panel->addRow(height, -1);
        panel->addComponent(&idLabel, 0, 0, 1, 1, -1);
        panel->addComponent(&idField, 1, 0, 1, 1, -1);
        panel->addComponent(&findButton, 2, 0, 2, 1, -1);
        panel->addComponent(&carrierLabel, 0, 1, 1, 1, -1);
        panel->addComponent(&carrierField, 1, 1, 2, 1, -1);
        panel->addComponent(&carrierButton, 3, 1, 2, 1, -1);
        panel->addComponent(&customerLabel, 0, 2, 1, 1, -1);
        panel->addComponent(&customerField, 1, 2, 2, 1, -1);
        panel->addComponent(&customerButton, 3, 2, 2, 1, -1);
        panel->addComponent(&imeiLabel, 0, 3, 1, 1, -1);
        panel->addComponent(&imeiField, 1, 3, 2, 1, -1);
        panel->addComponent(&printButton, 3, 3, 2, 1, -1);
        panel->addComponent(&telephoneLabel, 0, 4, 1, 1, -1);
        panel->addComponent(&telephoneField, 1, 4, 2, 1, -1);
        // Rows 0 to 4 are taken, so 5 is the first one free. Each layRows method returns the row
        // to go on from: if this one returns 5, the date sits on row 5 and the next method starts
        // at 6.
        int row = layRowsBeforeDate(*panel, 5);
        panel->addRow(25, -1);
        panel->addComponent(&dateLabel, 0, row, 1, 1, -1);
        panel->addComponent(&dateSelector, 1, row, 2, 1, -1);
        row = layRowsAfterDate(*panel, row + 1);
        panel->addRow(25, -1);
        // The note area spans this row and the one before it, 25 and 75 high, which is why the
        // count moves on by two afterwards.
        panel->addRow(75, -1);
        panel->addComponent(&noteLabel, 0, row, 1, 1, -1);
        panel->addComponent(&noteArea, 1, row, 4, 2, -1);
        row = layRowsAfterNote(*panel, row + 2);
        panel->addComponent(&saveButton, 3, row, 1, 1, -1);
        panel->addComponent(&closeButton, 4, row, 1, 1, -1);
    }
    savedFlag = 0;
    // Cleared before a record is loaded, because setEntryFieldsEnabled reads it afterwards to
    // decide whether Print is open.
    recordUid = marlString();
    if (requestedId.isEmpty()) {
        setEntryFieldsEnabled(1);
    } else {
        loadRecord(requestedId);
        setEntryFieldsEnabled(0);
    }
}

void CellularFormDialog::setEntryFieldsEnabled(int flag) {
    // The casts give the list a single element type; pointers to different control classes would
    // not form one list for the loop.
    for (marlComponent* field :
         {static_cast<marlComponent*>(&imeiField), static_cast<marlComponent*>(&telephoneField),
          static_cast<marlComponent*>(&dateSelector), static_cast<marlComponent*>(&carrierButton),
          static_cast<marlComponent*>(&customerButton)})
        field->setEnabled(flag);
    setOwnFieldsEnabled(flag);
    // These two are never typed into, whatever the flag, because their text has to match carrierId
    // and customerId, which the selectors set.
    carrierField.setEnabled(0);
    customerField.setEnabled(0);
    // The note and the id stay open for a stored record too, so that its note can be changed and
    // another record looked up.
    noteArea.setEnabled(1);
    idField.setEnabled(1);
    printButton.setEnabled(recordUid.isEmpty() ? 0 : 1);
}

void CellularFormDialog::showNames() {
    // When the lookup gives back the id itself the field is left alone, so that a raw key is not
    // shown as a name.
    if (!carrierId.isEmpty() && carrierNameOf(carrierId) != carrierId)
        carrierField.setText(carrierNameOf(carrierId));
    if (!customerId.isEmpty() && customerNameOf(customerId) != customerId)
        customerField.setText(customerNameOf(customerId));
}

// A record found in a form opened for a new one stays open to every change only for a user who
// may edit payments; others may change what a stored record allows.
bool CellularFormDialog::canEditStored() const {
    return getUserRights().EditPayments != 0;
}

void CellularFormDialog::find() {
    marlString id = idField.getText();
    if (id.isEmpty()) {
        showErrorMessage(texts().findEmpty, marlString());
        return;
    }
    if (!loadRecord(id)) {
        showErrorMessage(L"Not found!", texts().notFoundTitle);
        return;
    }
    // The record is loaded first and the fields are restricted afterwards. A user who may edit
    // payments skips this block, so the fields are not locked here.
    if (!canEditStored()) {
        // Print keeps its state: enabled only once the form was opened on, or saved, a record.
        const int printable = printButton.isEnabled();
        setEntryFieldsEnabled(0);
        printButton.setEnabled(printable);
    }
}

void CellularFormDialog::print() {
    const marlString id = idField.getText();
    if (id.isEmpty()) {
        showErrorMessage(L"No record is currently selected", marlString());
        return;
    }
    printReceipt(id);
}

void CellularFormDialog::save() {
    marlString message;
    marlString uid;
    marlString nativeId;
    const int saved = saveRecord(message, uid, nativeId);
    // A negative result gets a fixed message, 0 shows the message that saveRecord filled in, and
    // both leave the window open with the entries in place. Only a positive result goes on.
    if (saved < 0) {
        showErrorMessage(L"Error retrieving record from the database", marlString());
        return;
    }
    if (saved == 0) {
        showErrorMessage(message, marlString());
        return;
    }
    // Set before the call to setEntryFieldsEnabled, which would otherwise find it empty for a new
    // record and leave Print disabled.
    recordUid = uid;
    idField.setText(nativeId);
    setEntryFieldsEnabled(0);
    savedFlag = 1;
    if (askQuestion(L"Would you like to print a receipt?", L"Confirm Printing", QuestionYesNo) == AnswerYes)
        printReceipt(nativeId);
    // Closes whatever the answer was, since the record is already stored and only the receipt was
    // in question.
    closeWindow();
}

void CellularFormDialog::selectCarrier() {
    RecordSelector selector;
    marlString key;
    marlString name;
    // Backing out of the selector keeps the earlier carrier. Otherwise the key and the name are
    // taken over together, so that the disabled field shows the carrier that carrierId stands for.
    if (!selector.SelectSupplier(this, key, name, 0))
        return;
    carrierId = key;
    carrierField.setText(name);
}

void CellularFormDialog::selectCustomer() {
    RecordSelector selector;
    marlString key;
    marlString name;
    if (!selector.SelectCustomer(this, key, name, 1, 0, 0, 0))
        return;
    customerId = key;
    customerField.setText(name);
}

void CellularFormDialog::onDefaultAction() {
    save();
}

// Leaves savedFlag alone, so it is still 0 unless a save went through in this window.
void CellularFormDialog::onCancel() {
    closeWindow();
}
