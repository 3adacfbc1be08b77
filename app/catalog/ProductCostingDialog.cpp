/*
 * Lists a product's costed ingredients and lets them be added, edited and deleted, with each
 * change stored before the grid shows it. The three item buttons go through runItemCommand, which
 * checks the product id and then calls the member function it was given. addItem and editItem
 * share askIngredient for the input and setRow for the grid. Nothing waits for a final save, so
 * leaving the dialog by either way keeps the changes, and result just tells which way was taken.
 */
#include "ProductCostingDialog.h"

#include "CatalogDialogParts.h"
#include "CatalogQueries.h"
#include "ProductCostingRecord.h"
#include "marlGridColumn.h"
#include "marlMessageBox.h"
#include "marlMultipleInputDialog.h"
#include "marlNumberEntry.h"
#include "marlTablePanel.h"

namespace {

constexpr int F = marlTablePanel::FILL;

// Fills all four columns of a row, the hidden id included, so new and edited rows are written
// alike. The figures arrive as text: windowCreated formats them with two decimals, while addItem
// and editItem pass on what askIngredient returned.
void setRow(marlGrid& grid, int64_t row, const marlString& uid, const marlString& description,
            const marlString& quantity, const marlString& cost) {
    grid.setValueAt(row, L"itemid", uid);
    grid.setValueAt(row, L"Description", description);
    grid.setValueAt(row, L"Quantity", quantity);
    grid.setValueAt(row, L"Cost", cost);
}

} // namespace

ProductCostingDialog::ProductCostingDialog(const marlString& product) : productUid(product) {}

ProductCostingDialog::~ProductCostingDialog() = default;

void ProductCostingDialog::windowCreated(WindowEvent&) {
    setTitle(L"Product Costing");
    setSize(800, 500);
    setCentered(1);
    result = 0;
    prepareCatalogButton(addItemButton, L"Add Item", L"add.gif",
                         [this] { runItemCommand(&ProductCostingDialog::addItem); });
    prepareCatalogButton(editItemButton, L"Edit Item", L"edit.gif",
                         [this] { runItemCommand(&ProductCostingDialog::editItem); });
    prepareCatalogButton(deleteItemButton, L"Delete Item", L"delete.gif",
                         [this] { runItemCommand(&ProductCostingDialog::deleteItem); });
    prepareCatalogButton(closeButton, L"Close", L"close.gif", [this] { onCancel(); });
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        for (int width : {F, 10, 120})
            panel->addColumn(width, -1);
        for (int height : {30, 30, 30, F, 30, 30})
            panel->addRow(height, -1);
        panel->addComponent(&ingredientsGrid, 0, 0, 1, 6, -1);
        panel->addComponent(&addItemButton, 2, 0, 1, 1, -1);
        panel->addComponent(&editItemButton, 2, 1, 1, 1, -1);
        panel->addComponent(&deleteItemButton, 2, 2, 1, 1, -1);
        panel->addComponent(&closeButton, 2, 5, 1, 1, -1);
    }
    ingredientsGrid.setTitle(L"Product Ingredients");
    ingredientsGrid.setRowHeaderShown(0);
    ingredientsGrid.addColumn({.name = L"Description", .caption = L"Description", .width = 60});
    ingredientsGrid.addColumn({.name = L"Quantity", .caption = L"Quantity", .width = 20});
    ingredientsGrid.addColumn({.name = L"Cost", .caption = L"Cost", .width = 20});
    // Hidden, but filled for each row: deleteItem finds the record by this id.
    ingredientsGrid.addColumn({.name = L"itemid", .caption = L"itemid", .width = 30, .visible = 0});

    // The list is read in two steps, first the descriptions and then one record for each. A
    // description whose record cannot be loaded is left out without a message.
    for (const marlString& description : productCostingDescriptions(productUid)) {
        ProductCostingRecord ingredient;
        if (!ingredient.loadByProductAndDescription(productUid, description))
            continue;
        setRow(ingredientsGrid, ingredientsGrid.sourceAppendRow(0), ingredient.marluid,
               ingredient.Description, marlString::fromDouble(ingredient.Quantity, 2),
               marlString::fromDouble(ingredient.Cost, 2));
    }
}

// The three texts go in as the starting values and come back as entered, so editItem can offer the
// current ones and addItem blanks. False stands for a cancelled dialog, an empty description or a
// refused figure, and both callers then return with nothing stored.
bool ProductCostingDialog::askIngredient(const wchar_t* title, marlString& description, marlString& quantity,
                                         marlString& cost) {
    if (!marlMultipleInputDialog::askThreeValues(this, L"Description:", description, L"Quantity:", quantity,
                                                 L"Cost:", cost, title, -1, 1, 1, -1,
                                                 {ProductCostingRecord::columnWidth(L"Description")}))
        return false;
    if (description.isEmpty())
        return false;
    // Here the figures are only checked, hence the name; the callers convert the same texts
    // themselves. The cost is not looked at when the quantity is refused.
    double ignored = 0.0;
    return readNumberEntry(this, {L"Quantity", false, true}, quantity, ignored) &&
           readNumberEntry(this, {L"Cost", false, true}, cost, ignored);
}

void ProductCostingDialog::addItem() {
    marlString description;
    marlString quantity;
    marlString cost;
    if (!askIngredient(L"Add Item", description, quantity, cost))
        return;
    ProductCostingRecord ingredient;
    ingredient.ProductID = productUid;
    ingredient.Description = description;
    ingredient.Quantity = quantity.toDouble(-1);
    ingredient.Cost = cost.toDouble(-1);
    marlString error;
    // The save comes before the new grid row, because the row needs the record's marluid and a
    // failed save must leave no row behind.
    if (!ingredient.save(error)) {
        ::showErrorMessage(this, L"Error adding item: " + error, marlString());
        return;
    }
    setRow(ingredientsGrid, ingredientsGrid.sourceAppendRow(0), ingredient.marluid, description, quantity,
           cost);
}

void ProductCostingDialog::editItem() {
    const int64_t row = ingredientsGrid.getSelectedRow();
    if (row < 0) {
        ::showErrorMessage(this, L"Please select the item you wish to edit", marlString());
        return;
    }
    marlString description;
    marlString quantity;
    marlString cost;
    ingredientsGrid.getValueByColumnName(row, L"Description", description);
    ingredientsGrid.getValueByColumnName(row, L"Quantity", quantity);
    ingredientsGrid.getValueByColumnName(row, L"Cost", cost);
    ProductCostingRecord ingredient;
    // The record is looked up by the description the row holds now. This has to happen before
    // askIngredient, which may replace that text in the same variable.
    if (!ingredient.loadByProductAndDescription(productUid, description)) {
        ::showErrorMessage(this, L"Error retrieving the selected item information from the database",
                           marlString());
        return;
    }
    if (!askIngredient(L"Edit Item", description, quantity, cost))
        return;
    ingredient.ProductID = productUid;
    ingredient.Description = description;
    ingredient.Quantity = quantity.toDouble(-1);
    ingredient.Cost = cost.toDouble(-1);
    marlString error;
    if (!ingredient.save(error)) {
        ::showErrorMessage(this, L"Error updating item: " + error, marlString());
        return;
    }
    // The same row is rewritten in place, and only after the save has succeeded, so the grid keeps
    // the old values when it fails.
    setRow(ingredientsGrid, row, ingredient.marluid, description, quantity, cost);
}

void ProductCostingDialog::deleteItem() {
    const int64_t row = ingredientsGrid.getSelectedRow();
    if (row < 0) {
        ::showErrorMessage(this, L"Please select the item you wish to delete", marlString());
        return;
    }
    marlString uid;
    ingredientsGrid.getValueByColumnName(row, L"itemid", uid);
    // A row without an id cannot be matched to a record, so it is refused before the question is
    // asked.
    if (uid.isEmpty()) {
        ::showErrorMessage(this, L"Error retrieving the selected item information from the database",
                           marlString());
        return;
    }
    if (::askQuestion(this, L"Are you sure you want to delete the selected item?", L"Confirm deletion",
                      QuestionYesNo) != AnswerYes)
        return;
    if (!ProductCostingRecord::remove(uid)) {
        ::showErrorMessage(this, L"Error deleting selected item", marlString());
        return;
    }
    // The row goes last, so it leaves the grid only once the record has been removed.
    ingredientsGrid.deleteRow(row);
}

void ProductCostingDialog::onDefaultAction() {
    result = 1;
    closeWindow();
}

void ProductCostingDialog::onCancel() {
    result = 0;
    closeWindow();
}

// The buttons run their own actions.
void ProductCostingDialog::actionPerformed(ActionEvent&) {}

// command points to one of this class's member functions and is called on this object. The check
// stands here once for all three commands, since an ingredient saved without a product id would
// belong to no product.
void ProductCostingDialog::runItemCommand(void (ProductCostingDialog::*command)()) {
    if (productUid.isEmpty()) {
        ::showErrorMessage(this, L"Product ID not set", marlString());
        return;
    }
    (this->*command)();
}
