/*
 * Enters, finds, updates and prints repair orders in one dialog. The member currentUid decides
 * what a save does: empty means a new order, otherwise the stored order is read again and updated.
 * loadRepairOrder fills the form and sets currentUid, and setEditable then locks the entry fields
 * and sets the Print button from it, so it has to be called after the load. Receipts are built
 * from the stored record by number and not from the form, which is why saving comes before
 * printing.
 */
#include "App_GeneralRepair.h"

#include "CustomerRecord.h"
#include "EmployeeRecord.h"
#include "RecordSelector.h"
#include "RepairOrderRecord.h"
#include "SalesScreenParts.h"
#include "StoreReceipt.h"
#include "marlApplication.h"
#include "marlDates.h"
#include "marlNumberEntry.h"
#include "marlReceiptLayout.h"
#include "marlTablePanel.h"

namespace {

constexpr int F = marlTablePanel::FILL;
// These words are at once the text shown, the key of the list item and the value stored in
// RepairStatus. Changing one would leave orders already stored with the old word without a match
// in the list. The last must stay the same as the text saveRepairOrder writes for a returned item.
const wchar_t* const kStatuses[] = {L"Not Started", L"In Progress", L"Repaired", L"Cannot Repair",
                                    L"Returned To Owner"};

// The id "0" has a fixed name and is not looked up. An id that is empty or has no stored employee
// comes back as it is, so the receipt shows the id in place of a name.
marlString employeeName(const marlString& id) {
    if (id == marlString(L"0"))
        return L"Admin";
    EmployeeRecord employee;
    return !id.isEmpty() && employee.loadByUid(id) ? employee.FirstName + L" " + employee.LastName : id;
}

} // namespace

// The controls exist before the window does; windowCreated later places them and loads the order
// or customer given here. Lengths come from the record's columns, so typed text fits what is
// stored.
App_GeneralRepair::App_GeneralRepair(const marlString& orderId, const marlString& customer)
    : repairOrderId(orderId), customerId(customer) {
    createControls();
    telephoneField.setMaxLength(RepairOrderRecord::columnWidth(L"Telephone"));
    noteArea.setMaxLength(RepairOrderRecord::columnWidth(L"Description"));
    estimateField.setHoldsNumber(1);
    depositField.setHoldsNumber(1);
}

App_GeneralRepair::~App_GeneralRepair() = default;

void App_GeneralRepair::createControls() {
    idLabel.setText(L"Repair Order ID:");
    customerLabel.setText(L"Customer:");
    telephoneLabel.setText(L"Telephone:");
    dateLabel.setText(L"Payment Date:");
    estimateLabel.setText(L"Estimated Repair Amount:");
    depositLabel.setText(L"Deposit Amount:");
    noteLabel.setText(L"Note:");
    statusLabel.setText(L"Repair Status:");
    returnedBox.setText(L"Returned to Owner");
    returnedDateLabel.setText(L"Returned to Owner on:");
    for (const wchar_t* status : kStatuses)
        statusBox.addItem(status, status, 0);
    setUpButtons({
        {&findButton, L"Find Repair Order", L"find.gif", [this] { findRepairOrder(); }},
        {&customerButton, L"Select Customer", L"select.gif", [this] { selectCustomer(); }},
        {&printButton, L"Print", L"print.gif", [this] { printSelected(); }},
        {&saveButton, L"Save", L"ok.gif", [this] { saveRepairOrder(); }},
        {&closeButton, L"Close", L"close.gif", [this] { closeWindow(); }},
    });
    // A scanned repair order number finds its order.
    idField.setReturnAction([this] { findRepairOrder(); });
    // The customer is set by choosing one and not by typing, so that the name shown belongs to
    // customerId.
    customerField.setEnabled(0);
    // Nothing is stored yet; setEditable turns Print on once currentUid is filled.
    printButton.setEnabled(0);
}

void App_GeneralRepair::windowCreated(WindowEvent&) {
    setTitle(L"Repair Order Entry");
    setSize(600, 475);
    setCentered(1);
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        for (int width : {180, 120, F, 80, 80})
            panel->addColumn(width, -1);
        // Thirteen rows, 0 to 12. Row 11 is the gap of 10 above the Save and Close buttons in row
        // 12.
        for (int height : {30, 30, 30, 25, 25, 25, 25, 75, 25, 25, 25, 10, 30})
            panel->addRow(height, -1);
        panel->addComponent(&idLabel, 0, 0, 1, 1, -1);
        panel->addComponent(&idField, 1, 0, 2, 1, -1);
        panel->addComponent(&findButton, 3, 0, 2, 1, -1);
        panel->addComponent(&customerLabel, 0, 1, 1, 1, -1);
        panel->addComponent(&customerField, 1, 1, 2, 1, -1);
        panel->addComponent(&customerButton, 3, 1, 2, 1, -1);
        panel->addComponent(&telephoneLabel, 0, 2, 1, 1, -1);
        panel->addComponent(&telephoneField, 1, 2, 2, 1, -1);
        panel->addComponent(&printButton, 3, 2, 2, 1, -1);
        panel->addComponent(&dateLabel, 0, 3, 1, 1, -1);
        panel->addComponent(&dateSelector, 1, 3, 2, 1, -1);
        panel->addComponent(&estimateLabel, 0, 4, 1, 1, -1);
        panel->addComponent(&estimateField, 1, 4, 1, 1, -1);
        panel->addComponent(&depositLabel, 0, 5, 1, 1, -1);
        panel->addComponent(&depositField, 1, 5, 1, 1, -1);
        panel->addComponent(&noteLabel, 0, 6, 1, 1, -1);
        // Spans rows 6 and 7, 25 and 75 high, and the four columns right of the label.
        panel->addComponent(&noteArea, 1, 6, 4, 2, -1);
        panel->addComponent(&statusLabel, 0, 8, 1, 1, -1);
        panel->addComponent(&statusBox, 1, 8, 2, 1, -1);
        panel->addComponent(&returnedBox, 1, 9, 2, 1, -1);
        panel->addComponent(&returnedDateLabel, 0, 10, 1, 1, -1);
        panel->addComponent(&returnedDateSelector, 1, 10, 2, 1, -1);
        panel->addComponent(&saveButton, 3, 12, 1, 1, -1);
        panel->addComponent(&closeButton, 4, 12, 1, 1, -1);
    }
    // The preset customer also brings a telephone number. If an order is loaded after this, its
    // own customer and number replace them.
    if (!customerId.isEmpty())
        showCustomer(customerId, true);
    currentUid = marlString();
    if (!repairOrderId.isEmpty()) {
        // Loading comes before setEditable, which reads currentUid to decide whether Print is
        // enabled.
        loadRepairOrder(repairOrderId);
        setEditable(0);
    } else {
        setEditable(1);
    }
}

// Shows the name for an id and leaves the fields alone when the id is empty or unknown. It does
// not set customerId; the caller does.
void App_GeneralRepair::showCustomer(const marlString& uid, bool withTelephone) {
    CustomerRecord customer;
    if (uid.isEmpty() || !customer.loadByUid(uid))
        return;
    customerField.setText(customer.Name);
    if (withTelephone)
        telephoneField.setText(customer.Telephone);
}

// The record is read before any control is touched, which is what keeps the form unchanged when
// the number is not found.
int App_GeneralRepair::loadRepairOrder(const marlString& nativeId) {
    RepairOrderRecord order;
    if (!order.loadByNativeId(nativeId))
        return 0;
    idField.setText(nativeId);
    customerId = order.CustomerID;
    telephoneField.setText(order.Telephone);
    noteArea.setText(order.Description);
    dateSelector.setDate(order.EntryDate);
    // Clears the choice first, so an order whose status is not in the list does not keep the
    // status of the one shown before.
    statusBox.setSelectedIndex(-1);
    statusBox.selectItemByKey(order.RepairStatus);
    returnedDateSelector.setDate(order.ReturnedToOwnerDate);
    returnedBox.setChecked(order.ReturnedToOwner ? 1 : 0);
    estimateField.setText(marlString::fromDouble(order.EstimatedRepairAmount, 2));
    depositField.setText(marlString::fromDouble(order.PaymentAmount, 2));
    currentUid = order.marluid;
    // The telephone stays as stored with the order, which may differ from the number on the
    // customer's record.
    showCustomer(customerId, false);
    return 1;
}

// The flag governs telephone, date, estimate, deposit and the choice of customer. Note, status and
// return data stay open whatever the flag, because they change while a stored order is worked on.
void App_GeneralRepair::setEditable(int flag) {
    for (marlComponent* field :
         {static_cast<marlComponent*>(&telephoneField), static_cast<marlComponent*>(&dateSelector),
          static_cast<marlComponent*>(&estimateField), static_cast<marlComponent*>(&depositField),
          static_cast<marlComponent*>(&customerButton)})
        field->setEnabled(flag);
    customerField.setEnabled(0);
    for (marlComponent* field :
         {static_cast<marlComponent*>(&noteArea), static_cast<marlComponent*>(&statusBox),
          static_cast<marlComponent*>(&returnedDateSelector), static_cast<marlComponent*>(&returnedBox)})
        field->setEnabled(1);
    printButton.setEnabled(currentUid.isEmpty() ? 0 : 1);
}

void App_GeneralRepair::saveRepairOrder() {
    // A stored order is read again so what the form does not show (carrier, IMEI, passcode) is kept.
    RepairOrderRecord order;
    double estimate = 0.0;
    double deposit = 0.0;
    // Both amounts are read before the record is touched; if the first is refused, the second is
    // not looked at and nothing is saved.
    if (!readNumberEntry(this, {L"Estimated Repair Amount", false, true}, estimateField.getValue(),
                         estimate) ||
        !readNumberEntry(this, {L"Deposit Amount", false, true}, depositField.getValue(), deposit))
        return;
    // A new order starts from a cleared record. With currentUid set, the stored one is loaded over
    // it, and a failed load ends the save so that blanks are not written over the hidden fields.
    order.clear();
    if (!currentUid.isEmpty() && !order.loadByUid(currentUid)) {
        showErrorMessage(L"Error retrieving record from the database", marlString());
        return;
    }
    order.CustomerID = customerId;
    // The employee stored is the one logged in at this save, so a later save by someone else
    // replaces the name on the receipt.
    order.EmployeeID = marlApplication::getInstance().getLoggedInUserId();
    order.Telephone = telephoneField.getText();
    order.Description = noteArea.getText();
    order.EntryDate = dateSelector.getDate();
    order.RepairStatus = statusBox.getSelectedKey();
    // Amounts are kept to the cent: an entry of 49.996 is stored as 50.00.
    order.EstimatedRepairAmount = roundToDecimals(estimate, 2);
    order.PaymentAmount = roundToDecimals(deposit, 2);
    order.ReturnedToOwner = returnedBox.isChecked() ? 1 : 0;
    // An item still in the shop has no return date.
    order.ReturnedToOwnerDate = order.ReturnedToOwner ? returnedDateSelector.getDate() : marlString();
    // The box overrides the status list. With "Repaired" selected and the box ticked, "Returned To
    // Owner" is stored.
    if (order.ReturnedToOwner)
        order.RepairStatus = L"Returned To Owner";
    marlString message;
    if (!order.save(message)) {
        showErrorMessage(message, marlString());
        return;
    }
    // From here the form stands for a stored order, and the number shown is the one the saved
    // record carries.
    currentUid = order.marluid;
    idField.setText(order.NativeID);
    setEditable(0);
    // The receipt reads the order back by its number, so this can only follow a successful save.
    // The dialog closes whatever the answer.
    if (askQuestion(L"Would you like to print a receipt?", L"Confirm Printing", QuestionYesNo) == AnswerYes)
        printRepairOrderReceipt(order.NativeID);
    closeWindow();
}

// Run by the Find button and by Return in the number field. An empty number is refused before the
// database is asked.
void App_GeneralRepair::findRepairOrder() {
    const marlString id = idField.getText();
    if (id.isEmpty()) {
        showErrorMessage(L"Please enter the repair order id and press Find again", marlString());
        return;
    }
    if (!loadRepairOrder(id)) {
        showErrorMessage(L"Not found!", L"Repair not found");
        return;
    }
    // A found order is locked as one opened by its number, and can be printed.
    setEditable(0);
}

// Prints by the number in the field. The receipt shows what is stored, so changes on the form that
// were not saved do not appear on it.
void App_GeneralRepair::printSelected() {
    const marlString id = idField.getText();
    if (id.isEmpty()) {
        showErrorMessage(L"No record is currently selected", marlString());
        return;
    }
    printRepairOrderReceipt(id);
}

void App_GeneralRepair::selectCustomer() {
    RecordSelector selector;
    marlString key;
    marlString name;
    if (!selector.SelectCustomer(this, key, name, 1, 0, 0, 0))
        return;
    CustomerRecord customer;
    // The customer is read before anything changes, so a failed read leaves id, name and telephone
    // in step with each other.
    if (key.isEmpty() || !customer.loadByUid(key))
        return;
    customerId = key;
    customerField.setText(customer.Name);
    telephoneField.setText(customer.Telephone);
}

// Static and independent of any open form: it loads the order itself, which lets saveRepairOrder
// and printSelected share it.
void App_GeneralRepair::printRepairOrderReceipt(const marlString& nativeId) {
    RepairOrderRecord order;
    if (nativeId.isEmpty() || !order.loadByNativeId(nativeId))
        return;
    marlReceiptLayout layout;
    // When the receipt cannot be started, no fields are added and finishStoreReceipt is not
    // called.
    if (!beginStoreReceipt(layout, L"Repair Order Receipt", order.NativeID))
        return;
    layout.addField(L"Employee:", employeeName(order.EmployeeID));
    // The date captioned as the payment date, here and on the form, is the order's EntryDate.
    layout.addField(L"Payment Date: ", formatDateForDisplay(order.EntryDate));
    layout.addField(L"Telephone Number:", order.Telephone);
    addRepairOrderState(layout, order);
    finishStoreReceipt(layout);
}

void App_GeneralRepair::onDefaultAction() {
    saveRepairOrder();
}

void App_GeneralRepair::onCancel() {
    closeWindow();
}

// Each control carries its own command.
void App_GeneralRepair::actionPerformed(ActionEvent&) {}
