/*
 * Lists a product's received-stock lines in a grid and lets the user add, change or delete them.
 * The entry dialog touches no database: it takes text in its public members, checks it, and hands
 * it back with result 1. The list dialog then turns that text into numbers, saves a record, and
 * updates the grid once the save has succeeded. A hidden itemid column ties each row to its
 * record. Each change is written at once, so closing the list has nothing left to save or undo.
 */
#include "ProductInventoryDialog.h"

#include "CatalogDialogParts.h"
#include "CatalogQueries.h"
#include "EmployeePermissionsRecord.h"
#include "ProductInventoryRecord.h"
#include "UserRights.h"
#include "marlGridColumn.h"
#include "marlMessageBox.h"
#include "marlNumberEntry.h"
#include "marlNumberText.h"
#include "marlTablePanel.h"

#include <cmath>

namespace {

constexpr int F = marlTablePanel::FILL;

} // namespace

// Both keys are claimed so that Enter and Escape reach onDefaultAction and onCancel, the same two
// paths the OK and Cancel buttons take.
ProductInventoryItemDialog::ProductInventoryItemDialog() {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
}

ProductInventoryItemDialog::~ProductInventoryItemDialog() = default;

// Runs after the caller has filled supplierUid, quantityText and costText, and copies them into
// the controls at the end. Values set on the members once the window is open would not appear.
void ProductInventoryItemDialog::windowCreated(WindowEvent&) {
    setTitle(marlString());
    setSize(500, 210);
    setCentered(1);
    // Cleared on each opening, so closing the window by any route other than validateAndAccept
    // counts as a cancel.
    result = 0;
    prepareCatalogButton(okButton, L"OK", L"ok.gif", [this] { validateAndAccept(); });
    prepareCatalogButton(cancelButton, L"Cancel", L"cancel.gif", [this] { onCancel(); });
    prepareFormLabel(labels[0], L"Supplier:", false);
    prepareFormLabel(labels[1], L"Quantity:", false);
    prepareFormLabel(labels[2], L"Cost Per Unit:", false);
    quantityField.setHoldsNumber(1);
    costField.setHoldsNumber(1);
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 10, 20, 10);
        for (int width : {200, F, 80, 80})
            panel->addColumn(width, -1);
        // The 15-high row 3 stays empty and separates the fields from the buttons in row 4.
        for (int height : {25, 25, 25, 15, 25})
            panel->addRow(height, -1);
        panel->addComponent(&labels[0], 0, 0, 1, 1, -1);
        // Spans columns 1 to 3, so the supplier list runs to the right edge above both buttons.
        panel->addComponent(&supplierCombo, 1, 0, 3, 1, -1);
        panel->addComponent(&labels[1], 0, 1, 1, 1, -1);
        panel->addComponent(&quantityField, 1, 1, 1, 1, -1);
        panel->addComponent(&labels[2], 0, 2, 1, 1, -1);
        panel->addComponent(&costField, 1, 2, 1, 1, -1);
        panel->addComponent(&okButton, 2, 4, 1, 1, -1);
        panel->addComponent(&cancelButton, 3, 4, 1, 1, -1);
    }
    supplierCombo.removeAllItems();
    for (const KeyAndName& supplier : activeSuppliers())
        supplierCombo.addItem(supplier.name, supplier.key, 0);
    // The list has to be filled first, as the selection looks for a key among its items. An empty
    // key means a new line, and no supplier is selected by key.
    if (!supplierUid.isEmpty())
        supplierCombo.selectItemByKey(supplierUid);
    quantityField.setText(quantityText);
    costField.setText(costText);
    focusComponent(&quantityField);
}

// Checks supplier, then quantity, then cost, and stops at the first refusal with the window still
// open for correction. The members are partly overwritten along the way, so a caller may read them
// only when result is 1.
void ProductInventoryItemDialog::validateAndAccept() {
    supplierUid = supplierCombo.getSelectedKey();
    if (supplierUid.isEmpty()) {
        ::showErrorMessage(this, L"Please enter a supplier", marlString());
        return;
    }
    quantityText = quantityField.getText();
    // The two numbers serve the check alone. What goes back to the caller is the text, which
    // addItem and editItem convert themselves.
    double quantity = 0.0;
    double cost = 0.0;
    // A quantity of none or less is refused below with its own message.
    if (!readNumberEntry(this, {L"Quantity", true, true}, quantityText, quantity) ||
        !readNumberEntry(this, {L"Cost", false, true}, costField.getText(), cost))
        return;
    if (quantityText.toLong() <= 0) {
        ::showErrorMessage(this, L"Please enter a quantity", marlString());
        return;
    }
    // Taken over after every check has passed, so a refused entry leaves the earlier cost text in
    // place.
    costText = costField.getText();
    result = 1;
    closeWindow();
}

void ProductInventoryItemDialog::onDefaultAction() {
    validateAndAccept();
}

void ProductInventoryItemDialog::onCancel() {
    result = 0;
    closeWindow();
}

// The controls run their own actions.
void ProductInventoryItemDialog::actionPerformed(ActionEvent&) {}

// The columns are created here because loadLines addresses cells by column name and needs them
// before the window opens. The itemid column is hidden: it carries the record key that editing and
// deleting read back.
ProductInventoryDialog::ProductInventoryDialog(const marlString& product) : productUid(product) {
    inventoryGrid.setTitle(L"Product Inventory");
    inventoryGrid.setRowHeaderShown(0);
    inventoryGrid.addColumn({.name = L"SupplierID", .caption = L"Supplier", .width = 60});
    inventoryGrid.addColumn({.name = L"Quantity", .caption = L"Quantity", .width = 20});
    inventoryGrid.addColumn({.name = L"Cost", .caption = L"Cost", .width = 20});
    inventoryGrid.addColumn({.name = L"itemid", .caption = L"itemid", .width = 30, .visible = 0});
}

ProductInventoryDialog::~ProductInventoryDialog() = default;

void ProductInventoryDialog::windowCreated(WindowEvent&) {
    setTitle(L"Product Inventory");
    setSize(800, 500);
    setCentered(1);
    result = 0;
    prepareCatalogButton(addItemButton, L"Add Item", L"add.gif", [this] { addItem(); });
    prepareCatalogButton(editItemButton, L"Edit Item", L"edit.gif", [this] { editItem(); });
    prepareCatalogButton(deleteItemButton, L"Delete Item", L"delete.gif", [this] { deleteItem(); });
    prepareCatalogButton(closeButton, L"Close", L"close.gif", [this] { onCancel(); });
    // The grid takes all six rows of column 0, with column 1 as a gap of 10. Row 3 stretches,
    // which pushes Close to the bottom, apart from the three editing buttons.
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        for (int width : {F, 10, 120})
            panel->addColumn(width, -1);
        for (int height : {30, 30, 30, F, 30, 30})
            panel->addRow(height, -1);
        panel->addComponent(&inventoryGrid, 0, 0, 1, 6, -1);
        panel->addComponent(&addItemButton, 2, 0, 1, 1, -1);
        panel->addComponent(&editItemButton, 2, 1, 1, 1, -1);
        panel->addComponent(&deleteItemButton, 2, 2, 1, 1, -1);
        panel->addComponent(&closeButton, 2, 5, 1, 1, -1);
    }
    // Comes last, when the grid is already in its panel.
    loadLines();
}

// Appends to whatever the grid holds and does not clear it first, so a second call would show each
// line twice. A key whose record cannot be loaded is left out without a message. Selecting each
// new row in turn leaves the last loaded line selected.
void ProductInventoryDialog::loadLines() {
    for (const marlString& key : productInventoryKeys(productUid)) {
        ProductInventoryRecord line;
        if (!line.loadByUid(key))
            continue;
        const int64_t row = inventoryGrid.sourceAppendRow(0);
        inventoryGrid.setValueAt(row, L"itemid", line.marluid);
        inventoryGrid.setValueAt(row, L"SupplierID", line.SupplierID);
        inventoryGrid.setValueAt(row, L"Quantity", quantityForDisplay(line.Quantity));
        inventoryGrid.setValueAt(row, L"Cost", marlString::fromDouble(line.Cost, 2));
        inventoryGrid.setSelectedRow(row);
    }
}

// Shows the refusal itself, so callers just return on false. Adding, editing and deleting each ask
// it before anything is written; a new command that changes lines must do the same.
bool ProductInventoryDialog::mayReceive() {
    if (getUserRights().ReceiveInventory)
        return true;
    ::showErrorMessage(this, kUnauthorizedText, kUnauthorizedTitle);
    return false;
}

// Saves first and appends the row afterwards, so a failed save leaves the grid as it was. The
// product key is checked at the start, since a line without it would belong to no product.
void ProductInventoryDialog::addItem() {
    if (productUid.isEmpty()) {
        ::showErrorMessage(this, L"Product ID not set", marlString());
        return;
    }
    if (!mayReceive())
        return;
    ProductInventoryItemDialog entry;
    entry.showModal(this);
    if (entry.result != 1)
        return;
    ProductInventoryRecord line;
    line.ProductID = productUid;
    line.SupplierID = entry.supplierUid;
    line.Quantity = entry.quantityText.toDouble(-1);
    line.Cost = entry.costText.toDouble(-1);
    marlString error;
    if (!line.save(error)) {
        ::showErrorMessage(this, L"Error adding item: " + error, marlString());
        return;
    }
    const int64_t row = inventoryGrid.sourceAppendRow(0);
    // Read from the record after the save, because later edits and deletions of this row find the
    // record through this cell.
    inventoryGrid.setValueAt(row, L"itemid", line.marluid);
    inventoryGrid.setValueAt(row, L"SupplierID", entry.supplierUid);
    // The row shows the text as typed, while loadLines formats the stored numbers.
    inventoryGrid.setValueAt(row, L"Quantity", entry.quantityText);
    inventoryGrid.setValueAt(row, L"Cost", entry.costText);
    inventoryGrid.setSelectedRow(row);
}

// Changes the stored record in place. It is loaded before the entry dialog opens, so a line that
// can no longer be found is reported before the user types anything, and fields that the dialog
// does not cover keep their loaded values.
void ProductInventoryDialog::editItem() {
    if (productUid.isEmpty()) {
        ::showErrorMessage(this, L"Product ID not set", marlString());
        return;
    }
    const int64_t row = inventoryGrid.getSelectedRow();
    // A negative row means nothing is selected; row 0 is a valid choice.
    if (row < 0) {
        ::showErrorMessage(this, L"Please select the item you wish to edit", marlString());
        return;
    }
    if (!mayReceive())
        return;
    ProductInventoryItemDialog entry;
    // The cells fill the entry's members directly, and its windowCreated then puts them in the
    // controls. This has to happen before showModal.
    inventoryGrid.getValueByColumnName(row, L"SupplierID", entry.supplierUid);
    inventoryGrid.getValueByColumnName(row, L"Quantity", entry.quantityText);
    inventoryGrid.getValueByColumnName(row, L"Cost", entry.costText);
    marlString uid;
    inventoryGrid.getValueByColumnName(row, L"itemid", uid);
    ProductInventoryRecord line;
    if (uid.isEmpty() || !line.loadByUid(uid)) {
        ::showErrorMessage(this, L"Error retrieving the selected item information from the database",
                           marlString());
        return;
    }
    entry.showModal(this);
    if (entry.result != 1)
        return;
    line.ProductID = productUid;
    line.SupplierID = entry.supplierUid;
    line.Quantity = entry.quantityText.toDouble(-1);
    line.Cost = entry.costText.toDouble(-1);
    marlString error;
    if (!line.save(error)) {
        ::showErrorMessage(this, L"Error updating selected item: " + error, marlString());
        return;
    }
    // Done after the save, so the row never shows values that the database refused. The itemid
    // cell stays, as the record is the same.
    inventoryGrid.setValueAt(row, L"SupplierID", entry.supplierUid);
    inventoryGrid.setValueAt(row, L"Quantity", entry.quantityText);
    inventoryGrid.setValueAt(row, L"Cost", entry.costText);
}

void ProductInventoryDialog::deleteItem() {
    if (productUid.isEmpty()) {
        ::showErrorMessage(this, L"Product ID not set", marlString());
        return;
    }
    const int64_t row = inventoryGrid.getSelectedRow();
    if (row < 0) {
        ::showErrorMessage(this, L"Please select the item you wish to delete", marlString());
        return;
    }
    // The key alone is enough here: removeReceipt works from it, and the record is not loaded
    // first.
    marlString uid;
    inventoryGrid.getValueByColumnName(row, L"itemid", uid);
    if (uid.isEmpty()) {
        ::showErrorMessage(this, L"Error retrieving the selected item information from the database",
                           marlString());
        return;
    }
    // Asked before the confirmation, so a user without the right is not made to confirm something
    // that will then be refused.
    if (!mayReceive())
        return;
    if (::askQuestion(this, L"Are you sure you want to delete the selected item?", L"Confirm deletion",
                      QuestionYesNo) != AnswerYes)
        return;
    marlString error;
    if (!ProductInventoryRecord::removeReceipt(uid, error)) {
        // A refusal says why; a failed write has the general text.
        ::showErrorMessage(this, error.isEmpty() ? marlString(L"Error deleting selected item") : error,
                           marlString());
        return;
    }
    inventoryGrid.deleteRow(row);
}

// Enter and Close differ just in the result, 1 against 0. Neither saves anything, as each line was
// written when it was added, edited or deleted.
void ProductInventoryDialog::onDefaultAction() {
    result = 1;
    closeWindow();
}

void ProductInventoryDialog::onCancel() {
    result = 0;
    closeWindow();
}

// The controls run their own actions.
void ProductInventoryDialog::actionPerformed(ActionEvent&) {}
