/*
 * Edits the component list of one combo product in a grid and writes it back as a whole.
 * windowCreated fills the grid from productComboItems and then marks it unchanged; addItem and
 * deleteItem touch just the grid and set rowsChanged, while typed quantities show in the grid's
 * own modified state. Save, Cancel and the close box all lead to storeRows when the changes are to
 * be kept. closingBySelf tells canClose that the question about unsaved changes is already
 * settled, and result becomes 1 only after a successful store.
 */
#include "ProductComboItemsDialog.h"

#include "CatalogDialogParts.h"
#include "CatalogQueries.h"
#include "ProductComboItemRecord.h"
#include "RecordSelector.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "marlGridColumn.h"
#include "marlMessageBox.h"
#include "marlTablePanel.h"
#include "marlTheme.h"

namespace {
constexpr int F = marlTablePanel::FILL;
} // namespace

ProductComboItemsDialog::ProductComboItemsDialog(const marlString& product, const marlString& name)
    : productUid(product), productName(name) {}

ProductComboItemsDialog::~ProductComboItemsDialog() = default;

void ProductComboItemsDialog::windowCreated(WindowEvent&) {
    setTitle(L"Combo Items");
    setSize(800, 400);
    setCentered(1);
    result = 0;
    prepareCatalogButton(saveButton, L"Save", L"ok.gif", [this] { saveAndClose(); });
    prepareCatalogButton(cancelButton, L"Cancel", L"cancel.gif", [this] { cancelEditing(); });
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        for (int width : {F, 10, 120, 120})
            panel->addColumn(width, -1);
        for (int height : {F, 10, 30})
            panel->addRow(height, -1);
        panel->addComponent(&comboGrid, 0, 0, 3, 1, -1);
        panel->addComponent(&itemMenu, 3, 0, 1, 1, -1);
        panel->addComponent(&saveButton, 2, 2, 1, 1, -1);
        panel->addComponent(&cancelButton, 3, 2, 1, 1, -1);
    }
    comboGrid.setTitle(L"[" + productName + L"] Combo Items");
    comboGrid.addColumn({.name = L"SubProductID", .caption = L"Item ID", .width = 2});
    comboGrid.addColumn({.name = L"Quantity",
                         .caption = L"Quantity",
                         .alignment = AlignRight,
                         .editable = 1,
                         .type = kGridDecimal});
    // Both menu entries arrive in this one action. The texts compared are the second arguments of
    // the addItem calls below, so a change to one needs the same change in the other.
    itemMenu.setAction([this](ActionEvent& event) {
        if (event.getText1().compareChars(L"AddItem") == 0)
            addItem();
        else if (event.getText1().compareChars(L"DeleteItem") == 0)
            deleteItem();
    });
    marlColor background;
    marlColor foreground;
    getThemeBackgroundColor(background);
    getThemeForegroundColor(foreground);
    itemMenu.addItem(L"Add Item", L"AddItem", marlString(), background, foreground);
    itemMenu.addItem(L"Delete Item", L"DeleteItem", marlString(), marlColor(158, 0, 0),
                     marlColor(255, 255, 255));

    for (const ComboItemEntry& item : productComboItems(productUid)) {
        const int64_t row = comboGrid.sourceAppendRow(0);
        comboGrid.setValueAt(row, L"SubProductID", item.subProductId);
        comboGrid.setValueAt(row, L"Quantity", item.quantity);
    }
    // Loading must not count as an edit, or Cancel would ask about saving a list that nobody has
    // touched.
    comboGrid.clearModified();
    rowsChanged = false;
}

// rowsChanged records added and deleted rows, whatever the grid itself reports; the grid's flag
// covers the edited cells.
bool ProductComboItemsDialog::isChanged() {
    return rowsChanged || comboGrid.isModified();
}

void ProductComboItemsDialog::addItem() {
    RecordSelector selector;
    marlString key;
    marlString name;
    if (!selector.SelectProduct(this, key, name, 1))
        return;
    // Letter case is ignored, so an id that differs only in case still counts as the product
    // itself.
    if (key.equalsIgnoreCase(productUid)) {
        ::showErrorMessage(this, L"You cannot add the same product as a combo item of itself", marlString());
        return;
    }
    const int64_t row = comboGrid.sourceAppendRow(0);
    comboGrid.setValueAt(row, L"SubProductID", key);
    comboGrid.setValueAt(row, L"Quantity", L"1");
    comboGrid.setSelectedRow(row);
    rowsChanged = true;
}

void ProductComboItemsDialog::deleteItem() {
    const int64_t row = comboGrid.getSelectedRow();
    if (row < 0) {
        ::showErrorMessage(this, L"Please select the item you wish to delete.", L"Item selection missing");
        return;
    }
    if (::askQuestion(this, L"Are you sure you want to delete the selected item from this combo?",
                      L"Confirm Deletion", QuestionYesNo) != AnswerYes)
        return;
    comboGrid.deleteRow(row);
    rowsChanged = true;
}

// Removes the product's rows first and inserts the grid's rows after, so deleted, changed and new
// items need no separate handling. An early return skips the commit, and the old rows then remain
// stored. An empty grid is valid: the loop inserts nothing and the combo ends up without items.
bool ProductComboItemsDialog::storeRows() {
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return false;
    if (!removeProductComboItems(productUid))
        return false;
    for (int64_t row = 0; row < comboGrid.sourceGetRowCount(); ++row) {
        marlString subProduct;
        marlString quantity;
        comboGrid.getValueByColumnName(row, L"SubProductID", subProduct);
        comboGrid.getValueByColumnName(row, L"Quantity", quantity);
        marlString uid;
        marlString nativeId;
        marlString error;
        // The quantity is written with two decimals, whatever the cell's text looked like.
        if (!RecordStore::insertRow(
                RecordStore::database(), ProductComboItemRecord::tableName(),
                {ColumnValuePair(marlString(L"ProductID"), productUid),
                 ColumnValuePair(marlString(L"SubProductID"), subProduct),
                 ColumnValuePair(marlString(L"Quantity"), marlString::fromDouble(quantity.toDouble(-1), 2))},
                uid, nativeId, error))
            return false;
    }
    return transaction.commit() != 0;
}

// The number cells are checked before storeRows turns their texts into numbers. When the store
// fails, result stays 0 and the list can be saved again.
int ProductComboItemsDialog::saveAndClose() {
    if (!comboGrid.checkNumberCells())
        return 0;
    if (!storeRows()) {
        ::showErrorMessage(this, catalogDatabaseError(), marlString());
        return 0;
    }
    result = 1;
    closeBySelf();
    return 1;
}

// The flag has to be set before closeWindow: the changes still count as changes after a save, so
// canClose would ask about them a second time.
void ProductComboItemsDialog::closeBySelf() {
    closingBySelf = true;
    closeWindow();
}

// Yes hands over to saveAndClose, which either closes the window or keeps it open; No drops the
// changes. An unchanged list closes without a question.
void ProductComboItemsDialog::cancelEditing() {
    if (isChanged()) {
        // Cancel, which Escape answers, keeps the dialog and its changes.
        const int answer =
            ::askQuestion(this, L"Save the changes before existing?", L"Confirm Saving", QuestionYesNoCancel);
        if (answer == AnswerYes) {
            saveAndClose();
            return;
        }
        if (answer != AnswerNo)
            return;
    }
    result = 0;
    closeBySelf();
}

// 1 lets the window close, 0 keeps it. The rows are stored here directly and not through
// saveAndClose, which would call closeWindow while a close is already under way.
int ProductComboItemsDialog::canClose(WindowEvent&) {
    if (closingBySelf || !isChanged())
        return 1;
    const int answer =
        ::askQuestion(this, L"Save the changes before existing?", L"Confirm Saving", QuestionYesNoCancel);
    if (answer == AnswerNo) {
        result = 0;
        return 1;
    }
    if (answer != AnswerYes)
        return 0;
    if (!storeRows()) {
        ::showErrorMessage(this, catalogDatabaseError(), marlString());
        return 0;
    }
    result = 1;
    return 1;
}

void ProductComboItemsDialog::onDefaultAction() {
    saveAndClose();
}

void ProductComboItemsDialog::onCancel() {
    cancelEditing();
}

// The controls run their own actions.
void ProductComboItemsDialog::actionPerformed(ActionEvent&) {}
