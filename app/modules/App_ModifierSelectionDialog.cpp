/*
 * Collects modifiers for a product as pairs of name and price. Choosing a category in categoryMenu
 * fills modifierButtons, and pressing one of those buttons copies its caption and price into
 * selectedList; a custom modifier typed at the side is appended to the same list. Prices can still
 * be edited in the list, so acceptSelection checks them there before it copies the rows to
 * chosenModifiers and sets accepted. The caller reads those two after the window closes; nothing
 * is written to the database here.
 */
#include "App_ModifierSelectionDialog.h"

#include "CategoryRecord.h"
#include "EmployeePermissionsRecord.h"
#include "IDatabase.h"
#include "ModifierRecord.h"
#include "OrderDetailRecord.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "ShellImages.h"
#include "UserRights.h"
#include "marlGridColumn.h"
#include "marlMessageBox.h"
#include "marlNumberEntry.h"
#include "marlTablePanel.h"
#include "marlTheme.h"

namespace {
constexpr int F = marlTablePanel::FILL;
} // namespace

App_ModifierSelectionDialog::App_ModifierSelectionDialog() {
    // A custom modifier becomes the description of one of the line's add-ons.
    customNameField.setMaxLength(OrderDetailAddOnRecord::columnWidth(L"Description"));
    customPriceField.setHoldsNumber(1);
}

App_ModifierSelectionDialog::~App_ModifierSelectionDialog() = default;

void App_ModifierSelectionDialog::windowCreated(WindowEvent&) {
    setSize(900, 500);
    setTitle(L"Product Modifiers");
    setCentered(1);
    okButton.setText(L"OK");
    okButton.setImage(shellImagePath(L"ok.gif"), 1);
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(shellImagePath(L"cancel.gif"), 1);
    addCustomButton.setText(L"Add Custom Modifier");
    okButton.setAction([this] { acceptSelection(); });
    cancelButton.setAction([this] { cancel(); });
    addCustomButton.setAction([this] { addCustomModifier(); });

    headingLabel.setText(L"Custom Modifier");
    headingLabel.setAlignment(AlignCentre);
    headingLabel.setTextColor(marlColor(53, 102, 153));
    headingLabel.setFillColor(marlColor(255, 255, 255));
    headingLabel.setBorderFlags(1);
    nameLabel.setText(L"Name:");
    nameLabel.setAlignment(AlignLeft);
    priceLabel.setText(L"Price:");
    priceLabel.setAlignment(AlignLeft);

    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        for (int width : {150, 10, F, 10, 100, 100, 100})
            panel->addColumn(width, -1);
        // The menu and the buttons span all ten rows. The selected list spans rows 5 to 7, and row
        // 7 is the one that fills, so the list takes up the height the fixed rows leave over.
        for (int height : {25, 25, 25, 25, 10, 25, 25, F, 10, 30})
            panel->addRow(height, -1);
        panel->addComponent(&categoryMenu, 0, 0, 1, 10, -1);
        panel->addComponent(&modifierButtons, 2, 0, 1, 10, -1);
        panel->addComponent(&headingLabel, 4, 0, 3, 1, -1);
        panel->addComponent(&nameLabel, 4, 1, 1, 1, -1);
        panel->addComponent(&customNameField, 5, 1, 2, 1, -1);
        panel->addComponent(&priceLabel, 4, 2, 1, 1, -1);
        panel->addComponent(&customPriceField, 5, 2, 1, 1, -1);
        panel->addComponent(&addCustomButton, 5, 3, 2, 1, -1);
        panel->addComponent(&selectedList, 4, 5, 3, 3, -1);
        panel->addComponent(&okButton, 5, 9, 1, 1, -1);
        panel->addComponent(&cancelButton, 6, 9, 1, 1, -1);
    }

    categoryMenu.setTitle(L"Category");
    categoryMenu.setSelectable(1);
    modifierButtons.setTitle(L"Available Modifiers");
    modifierButtons.setColumnCount(2);
    modifierButtons.setRowCount(8);
    selectedList.setTitle(L"Selected Modifiers");
    selectedList.setRowHeaderShown(0);
    selectedList.addColumn({.name = L"name", .caption = L"Name", .width = 200});
    // Editable, so a stored modifier can be given another price for this one choice without
    // changing the modifier itself.
    selectedList.addColumn({.name = L"price",
                            .caption = L"Price",
                            .width = 100,
                            .alignment = AlignCentreTop,
                            .editable = 1,
                            .type = kGridDecimal});
    NumberField price;
    price.negativeAllowed = true; // a discounting modifier, for those with the right
    price.emptyIsZero = true;     // a custom one without a price
    // The rule is tied to the column, for the cells edited in the list; the custom price field is
    // checked separately in addCustomModifier.
    selectedList.setColumnNumber(L"price", price);
    // The event's first text is the category key that loadCategories gave to addItem. Without a
    // selected item there is no category to load, so the buttons are left alone.
    categoryMenu.setAction([this](ActionEvent& event) {
        if (categoryMenu.getSelectedIndex() >= 0)
            loadModifiers(event.getText1());
    });
    // The action text is the modifier key that loadModifiers gave to addButton.
    modifierButtons.setAction([this](ActionEvent& event) { addChosenModifier(event.getActionText1()); });

    loadCategories();
    // Reset at each opening, so closing the window by any way other than OK does not report an
    // earlier acceptance.
    accepted = 0;
}

void App_ModifierSelectionDialog::loadCategories() {
    // Emptied first, so opening the window again does not list the categories twice, and a failed
    // query leaves an empty menu.
    categoryMenu.removeAllItems();
    RecordsetHandle recordset(RecordStore::database());
    if (!recordset.isValid())
        return;
    IDatabase* db = recordset.database();
    // Limits the menu to categories of modifiers; the same table is told apart by CategoryType.
    db->RecordsetAddFilterColumn(recordset.id(), marlString(L"CategoryType"), marlString(L"="),
                                 marlString(L"MODIFIER"), 0, 0);
    if (!db->RecordsetOpen(recordset.id(), CategoryRecord::tableName(), marlString(), 1))
        return;
    marlColor face;
    marlColor text;
    getThemeBackgroundColor(face);
    getThemeForegroundColor(text);
    // RecordsetMoveFirst yields zero when there is no row, so an empty result skips the body and
    // leaves the menu empty.
    for (int more = db->RecordsetMoveFirst(recordset.id()); more;
         more = db->RecordsetMoveNext(recordset.id())) {
        marlString uid;
        marlString name;
        db->RecordsetGetColumnValue(recordset.id(), marlString(L"marluid"), uid);
        db->RecordsetGetColumnValue(recordset.id(), marlString(L"Name"), name);
        categoryMenu.addItem(name, uid, marlString(), face, text);
    }
}

void App_ModifierSelectionDialog::loadModifiers(const marlString& categoryUid) {
    // The old buttons go before the query, so a failure leaves none instead of showing another
    // category's modifiers under the new selection.
    modifierButtons.removeAllButtons();
    RecordsetHandle recordset(RecordStore::database());
    if (!recordset.isValid())
        return;
    IDatabase* db = recordset.database();
    db->RecordsetAddFilterColumn(recordset.id(), marlString(L"CategoryID"), marlString(L"="), categoryUid, 0,
                                 0);
    if (!db->RecordsetOpen(recordset.id(), ModifierRecord::tableName(), marlString(), 1))
        return;
    marlColor face;
    marlColor text;
    getThemeBackgroundColor(face);
    getThemeForegroundColor(text);
    for (int more = db->RecordsetMoveFirst(recordset.id()); more;
         more = db->RecordsetMoveNext(recordset.id())) {
        marlString uid;
        marlString name;
        marlString price;
        db->RecordsetGetColumnValue(recordset.id(), marlString(L"marluid"), uid);
        db->RecordsetGetColumnValue(recordset.id(), marlString(L"Name"), name);
        db->RecordsetGetColumnValue(recordset.id(), marlString(L"Price"), price);
        modifierButtons.addButton(name, uid, marlString(), face, text);
        // The button shows only the name, so the price travels with it as a property under the
        // same key. addChosenModifier reads it back from there and needs no second query.
        modifierButtons.setButtonProperty(uid, L"price", price);
    }
}

// Works in two passes: the first only checks, the second copies. A refused row therefore leaves
// chosenModifiers and accepted untouched and the window open.
void App_ModifierSelectionDialog::acceptSelection() {
    const int64_t rows = selectedList.sourceGetRowCount();
    if (rows <= 0) {
        showWarningMessage(L"You did not select any modifiers", L"No selection made");
        return;
    }
    // Cells that break the column's number rule stop the acceptance here, before the loop below
    // turns their text into numbers.
    if (!selectedList.checkNumberCells())
        return;
    // A price below nothing would take money off the line: that is a discount, not a modifier.
    for (int64_t row = 0; row < rows; ++row) {
        marlString price;
        selectedList.getValueByColumnName(row, L"price", price);
        // Rounded before the comparison, so only a price that is negative in whole cents needs the
        // right: -0.004 becomes 0 and passes, while -0.01 is refused to a user without
        // DiscountOrders.
        if (roundToDecimals(price.toDouble(-1), 2) < 0 && !getUserRights().DiscountOrders) {
            ::showErrorMessage(this, kUnauthorizedText, kUnauthorizedTitle);
            return;
        }
    }
    // Replaces the previous choice; without this, accepting twice on the same dialog object would
    // add the rows again.
    chosenModifiers.clear();
    for (int64_t row = 0; row < rows; ++row) {
        marlString name;
        marlString price;
        selectedList.getValueByColumnName(row, L"name", name);
        selectedList.getValueByColumnName(row, L"price", price);
        // The price goes on as the cell's text, so a custom modifier without a price arrives as an
        // empty string and the caller has to read that as zero.
        chosenModifiers.emplace_back(name, price);
    }
    accepted = 1;
    closeWindow();
}

// chosenModifiers keeps whatever an earlier acceptance put there, so the caller must look at
// accepted before using it.
void App_ModifierSelectionDialog::cancel() {
    accepted = 0;
    closeWindow();
}

void App_ModifierSelectionDialog::addCustomModifier() {
    marlString name = customNameField.getText();
    // Trimmed before the test, so a name of blanks alone is refused too.
    name.trim();
    if (name.isEmpty()) {
        showWarningMessage(L"You did not enter a custom modifier name", L"Missing entry");
        return;
    }
    marlString price = customPriceField.getValue();
    price.trim();
    double value = 0.0;
    // A refused price leaves the list unchanged and the typed name in its field.
    if (!readNumberEntry(this, {L"Price", false, true}, price, value))
        return;
    const int64_t row = selectedList.sourceAppendRow(0);
    selectedList.setValueAt(row, L"name", name);
    // An empty price stays empty instead of turning into 0.00; the column's rule accepts that.
    // Anything else is stored with two decimals, so 2.5 becomes 2.50 and 1.239 becomes 1.24.
    selectedList.setValueAt(row, L"price",
                            price.isEmpty() ? price : marlString::fromDouble(roundToDecimals(value, 2), 2));
}

void App_ModifierSelectionDialog::addChosenModifier(const marlString& key) {
    if (categoryMenu.getSelectedIndex() < 0)
        return;
    marlString caption;
    marlString image;
    marlColor face;
    marlColor text;
    // A key that no longer belongs to a button adds nothing.
    if (!modifierButtons.getButtonInfo(key, caption, image, face, text))
        return;
    // Each press appends a row without looking for the same modifier, so pressing a button twice
    // lists it twice and both rows are handed over.
    const int64_t row = selectedList.sourceAppendRow(0);
    selectedList.setValueAt(row, L"name", caption);
    // Copied as the text read from the database, without the rounding a custom price gets.
    selectedList.setValueAt(row, L"price", modifierButtons.getButtonProperty(key, L"price"));
}
