/*
 * Manages the individual units of a product, each known by a serial number that may occur once per
 * product. Every command follows the same path: check the product and the selected row, find the
 * record through the hidden itemid cell, ask the user, write to the database, and then change the
 * grid. Renaming and full deletion touch several records, so they run in a transaction and alter
 * the grid after the commit. Plain deletion just deactivates the unit. Consignment terms are
 * edited in a separate dialog.
 */
#include "ProductPartsDialog.h"

#include "CatalogDialogParts.h"
#include "CatalogQueries.h"
#include "ProductConsignmentDialog.h"
#include "ProductPartRecord.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "marlGridColumn.h"
#include "marlMessageBox.h"
#include "marlTablePanel.h"
#include "marlTextDialogs.h"

namespace {

constexpr int F = marlTablePanel::FILL;

// Gives the Y or N text that the two check box columns hold; any nonzero flag counts as Y.
const wchar_t* flagText(int flag) {
    return flag ? L"Y" : L"N";
}

// A new row for the unit as it is stored, selected.
void appendPartRow(marlGridMemory& grid, const ProductPartRecord& part) {
    // Shared by loadParts and addPart, so loaded and new units look alike. It ends by selecting
    // the row, which leaves the last unit selected after a load.
    const int64_t row = grid.sourceAppendRow(0);
    grid.setValueAt(row, L"itemid", part.marluid);
    grid.setValueAt(row, L"SerialNumber", part.SerialNumber);
    grid.setValueAt(row, L"IsInStock", flagText(part.IsInStock));
    grid.setValueAt(row, L"IsConsignment", flagText(part.IsConsignment));
    grid.setSelectedRow(row);
}

} // namespace

// The columns must exist before loadParts writes cells by name. The itemid column is hidden and
// links each row to its unit, since the visible serial number can be changed.
ProductPartsDialog::ProductPartsDialog(const marlString& product) : productUid(product) {
    partsGrid.setTitle(L"Product Parts");
    partsGrid.setRowHeaderShown(0);
    partsGrid.addColumn({.name = L"SerialNumber", .caption = L"Serial#", .width = 50});
    partsGrid.addColumn({.name = L"IsInStock", .caption = L"In Stock", .width = 25, .type = kGridCheckBox});
    partsGrid.addColumn(
        {.name = L"IsConsignment", .caption = L"Consignment", .width = 25, .type = kGridCheckBox});
    partsGrid.addColumn({.name = L"itemid", .caption = L"itemid", .width = 30, .visible = 0});
}

ProductPartsDialog::~ProductPartsDialog() = default;

void ProductPartsDialog::windowCreated(WindowEvent&) {
    setTitle(L"Product Parts");
    setSize(700, 500);
    setCentered(1);
    result = 0;
    prepareCatalogButton(addPartButton, L"Add Part", L"add.gif", [this] { addPart(); });
    prepareCatalogButton(editPartButton, L"Edit Part", L"edit.gif", [this] { renamePart(); });
    prepareCatalogButton(deletePartButton, L"Delete Part", L"delete.gif", [this] { deletePart(); });
    prepareCatalogButton(consignmentButton, L"Is Consignment", L"associate.gif",
                         [this] { editPartConsignment(); });
    prepareCatalogButton(closeButton, L"Close", L"close.gif", [this] { onCancel(); });
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        // Column 0 and row 4 take the spare room: the grid grows with the window, and Close stays
        // at the bottom, apart from the four commands.
        for (int width : {F, 10, 140})
            panel->addColumn(width, -1);
        for (int height : {30, 30, 30, 30, F, 30, 30})
            panel->addRow(height, -1);
        panel->addComponent(&partsGrid, 0, 0, 1, 7, -1);
        panel->addComponent(&addPartButton, 2, 0, 1, 1, -1);
        panel->addComponent(&editPartButton, 2, 1, 1, 1, -1);
        panel->addComponent(&deletePartButton, 2, 2, 1, 1, -1);
        panel->addComponent(&consignmentButton, 2, 3, 1, 1, -1);
        panel->addComponent(&closeButton, 2, 6, 1, 1, -1);
    }
    loadParts();
}

// Adds to the grid without emptying it, so it is meant to run once per opening. A unit whose
// record cannot be loaded is skipped silently.
void ProductPartsDialog::loadParts() {
    for (const marlString& key : productPartKeys(productUid)) {
        ProductPartRecord part;
        if (part.loadByUid(key))
            appendPartRow(partsGrid, part);
    }
}

void ProductPartsDialog::addPart() {
    if (productUid.isEmpty()) {
        ::showErrorMessage(this, L"Product ID not set", marlString());
        return;
    }
    // Cancelling the prompt and confirming an empty text are treated alike: nothing happens and no
    // message appears. The prompt is given the width of the SerialNumber column.
    marlString serial;
    if (marlGetStringDialog::askString(this, L"Enter the new part serial number:", serial, 0,
                                       L"Part Serial Number", -1, 0,
                                       ProductPartRecord::columnWidth(L"SerialNumber")) != 1 ||
        serial.isEmpty())
        return;
    // The lookup is limited to this product, so the same number on a unit of another product does
    // not count as a duplicate here.
    ProductPartRecord existing;
    if (existing.loadByProductAndSerial(productUid, serial)) {
        ::showErrorMessage(this, L"The serial number you have entered already exists for this product",
                           L"Duplicate serial number");
        return;
    }
    // Just the serial number and product are set; the stock and consignment flags keep the
    // record's initial values, and the new row shows them.
    ProductPartRecord part;
    part.SerialNumber = serial;
    part.ProductID = productUid;
    marlString error;
    if (!part.save(error)) {
        ::showErrorMessage(this, error, marlString());
        return;
    }
    appendPartRow(partsGrid, part);
}

// Renames a unit together with the consignment terms filed under its serial number. Both writes
// share one transaction, because a unit with a new number and terms under the old one would no
// longer match.
void ProductPartsDialog::renamePart() {
    if (productUid.isEmpty()) {
        ::showWarningMessage(this, L"You must select an existing product in order to edit a part",
                             L"No product is currently selected");
        return;
    }
    const int64_t row = partsGrid.getSelectedRow();
    if (row < 0) {
        ::showWarningMessage(this, L"Please select the part you wish to edit", marlString());
        return;
    }
    marlString uid;
    partsGrid.getValueByColumnName(row, L"itemid", uid);
    ProductPartRecord part;
    if (!part.loadByUid(uid)) {
        ::showErrorMessage(this, L"Error retrieving the selected part record from the database",
                           marlString());
        return;
    }
    // Kept aside because part.SerialNumber is overwritten before renameUnitSerial needs the old
    // number.
    const marlString oldSerial = part.SerialNumber;
    marlString newSerial;
    // A new number that differs just in letter case counts as no change: entering ab12 for AB12
    // ends here without a message.
    if (marlGetStringDialog::askString(this, L"Enter the part new serial number:", newSerial, 0,
                                       L"New Serial Number", -1, 0,
                                       ProductPartRecord::columnWidth(L"SerialNumber")) != 1 ||
        newSerial.isEmpty() || newSerial.equalsIgnoreCase(oldSerial))
        return;
    if (::askQuestion(this,
                      L"Are you sure you want to rename the serial number of this part to " + newSerial +
                          L"? This action cannot be reversed!",
                      L"Confirm renaming of the part serial number", QuestionYesNo) != AnswerYes)
        return;
    // Checked before the transaction starts, so a duplicate is reported with its own text and
    // nothing has been written yet.
    ProductPartRecord existing;
    if (existing.loadByProductAndSerial(productUid, newSerial)) {
        ::showErrorMessage(this, L"The serial number you have entered already exists for this product",
                           L"Duplicate serial number");
        return;
    }
    // Each failure below returns before commit, so neither the unit nor its terms are confirmed
    // under the new number.
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive()) {
        ::showErrorMessage(this, catalogDatabaseError(), marlString());
        return;
    }
    part.SerialNumber = newSerial;
    marlString error;
    if (!part.save(error)) {
        ::showErrorMessage(this, error, marlString());
        return;
    }
    // The unit's consignment terms follow it to the new number.
    if (!renameUnitSerial(productUid, oldSerial, newSerial)) {
        ::showErrorMessage(this, catalogDatabaseError(), marlString());
        return;
    }
    if (!transaction.commit()) {
        ::showErrorMessage(this, catalogDatabaseError(), marlString());
        return;
    }
    // Waits for the commit, so the grid keeps showing the old number if any step failed.
    partsGrid.setValueAt(row, L"SerialNumber", newSerial);
}

// Offers two kinds of deletion. The light one deactivates the unit and leaves its records alone;
// the full one also removes related records, but is refused as a whole when the unit has kept
// sales or returns.
void ProductPartsDialog::deletePart() {
    if (productUid.isEmpty()) {
        ::showWarningMessage(this, L"You must select an existing product in order to delete a part",
                             L"No product is currently selected");
        return;
    }
    const int64_t row = partsGrid.getSelectedRow();
    if (row < 0) {
        ::showWarningMessage(this, L"Please select the part you wish to delete", marlString());
        return;
    }
    marlString uid;
    partsGrid.getValueByColumnName(row, L"itemid", uid);
    ProductPartRecord part;
    if (!part.loadByUid(uid)) {
        ::showErrorMessage(this, L"Error retrieving the selected part record from the database",
                           marlString());
        return;
    }
    // Answering No does not cancel: it selects the light deletion. The next question is the one
    // that can stop the command.
    const bool withRecords =
        ::askQuestion(
            this,
            L"Do you want to delete all sales, returns, and fullfillment records associated with this part",
            L"Confirm deletion", QuestionYesNo) == AnswerYes;
    if (::askQuestion(this, L"Are you sure you want to delete this part? This action cannot be reversed!",
                      L"Confirm deletion", QuestionYesNo) != AnswerYes)
        return;
    // A single write, so it needs no transaction of its own.
    if (!withRecords) {
        if (!ProductPartRecord::deactivate(part.marluid)) {
            ::showErrorMessage(this, catalogDatabaseError(), marlString());
            return;
        }
        partsGrid.deleteRow(row);
        return;
    }
    // Sales and returns of kept orders are history, balances and stock rebuilds rely on them: only
    // the unit's fulfilment records and its lines of voided orders go with it.
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive()) {
        ::showErrorMessage(this, catalogDatabaseError(), marlString());
        return;
    }
    // Counted inside the transaction, before the first write. A negative count means the query
    // failed and must not pass for zero. With 2 kept lines and 0 returns, or 0 and 1, the deletion
    // is refused; it goes on when both are 0.
    const long keptLines = countUnitKeptSales(productUid, part.SerialNumber);
    const long returns = countUnitReturns(productUid, part.SerialNumber);
    if (keptLines < 0 || returns < 0) {
        ::showErrorMessage(this, catalogDatabaseError(), marlString());
        return;
    }
    if (keptLines > 0 || returns > 0) {
        ::showErrorMessage(this, L"Sales and returns recorded for this part cannot be deleted", marlString());
        return;
    }
    // The order matters: && stops at the first failure, so commit is reached when both writes
    // succeeded. Moving it forward would confirm a half-finished deletion.
    const bool done = ProductPartRecord::deactivate(part.marluid) &&
                      removeUnitFulfilmentsAndVoidedLines(productUid, part.SerialNumber) &&
                      transaction.commit();
    if (!done) {
        ::showErrorMessage(this, catalogDatabaseError(), marlString());
        return;
    }
    partsGrid.deleteRow(row);
}

// Passes the unit's key along with the product's, so the terms edited are those of this unit.
void ProductPartsDialog::editPartConsignment() {
    if (productUid.isEmpty()) {
        ::showWarningMessage(this, L"You must select an existing product in order to edit a part",
                             L"No product is currently selected");
        return;
    }
    const int64_t row = partsGrid.getSelectedRow();
    if (row < 0) {
        ::showWarningMessage(this, L"Please select a part first", marlString());
        return;
    }
    marlString uid;
    partsGrid.getValueByColumnName(row, L"itemid", uid);
    // Filled in by editConsignment and used when that returns true; otherwise the cell keeps its
    // mark.
    int consigned = 0;
    if (editConsignment(this, productUid, uid, consigned))
        partsGrid.setValueAt(row, L"IsConsignment", consigned ? L"Y" : L"N");
}

// Like onCancel, it closes without saving: the commands have already written their changes, and
// the two differ in the result alone.
void ProductPartsDialog::onDefaultAction() {
    result = 1;
    closeWindow();
}

void ProductPartsDialog::onCancel() {
    result = 0;
    closeWindow();
}

// The controls run their own actions.
void ProductPartsDialog::actionPerformed(ActionEvent&) {}
