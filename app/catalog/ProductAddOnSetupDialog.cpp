#include "ProductAddOnSetupDialog.h"

#include "App_Software.h"
#include "CatalogDialogParts.h"
#include "CatalogQueries.h"
#include "ProductAddOnRecord.h"
#include "TextFieldCheckBoxDialog.h"
#include "marlMessageBox.h"
#include "marlTablePanel.h"
#include "marlTextDialogs.h"

#include <cmath>

namespace {

constexpr int F = marlTablePanel::FILL;

// The prompt for a group or selection name, of at most the column's width, with its yes/no choice;
// false when cancelled.
bool askNameAndChoice(marlComponent* parent, const wchar_t* field, const wchar_t* choice,
                      const wchar_t* column, marlString& name, int& checked) {
    TextFieldCheckBoxDialog prompt;
    prompt.valueField.setMaxLength(ProductAddOnRecord::columnWidth(column));
    prompt.fieldLabel = field;
    prompt.checkBoxLabel = choice;
    prompt.textValue = name;
    prompt.optionChecked = checked;
    prompt.showModal(parent);
    if (prompt.result != 1)
        return false;
    name = prompt.textValue;
    checked = prompt.optionChecked;
    return true;
}

} // namespace

ProductAddOnSetupDialog::ProductAddOnSetupDialog() = default;

ProductAddOnSetupDialog::~ProductAddOnSetupDialog() = default;

void ProductAddOnSetupDialog::windowCreated(WindowEvent&) {
    setTitle(App_Software::getInstance().isRestaurantEdition() ? L"Item Add-on Setup"
                                                               : L"Product Add-on Setup");
    setSize(800, 600);
    setCentered(1);
    result = 0;
    prepareCatalogButton(newAddOnButton, L"New Add-on", L"add.gif", [this] { newAddOn(); });
    prepareCatalogButton(addGroupButton, L"Add Group", L"add.gif", [this] { addGroup(); });
    prepareCatalogButton(addSelectionButton, L"Add Selection to Selected Group", L"add.gif",
                         [this] { addSelectionToCurrentGroup(); });
    prepareCatalogButton(deleteGroupButton, L"Delete Group", L"delete.gif", [this] { deleteGroup(); });
    prepareCatalogButton(doneButton, L"Done", L"close.gif", [this] { applyPricesAndClose(); });
    prepareFormLabel(addOnNameLabel, L"Add-on Name:", false);
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        for (int width : {120, 250, 120, F, 80, 80})
            panel->addColumn(width, -1);
        for (int height : {30, 10, F, 10, 30})
            panel->addRow(height, -1);
        panel->addComponent(&addOnNameLabel, 0, 0, 1, 1, -1);
        panel->addComponent(&addOnCombo, 1, 0, 3, 1, -1);
        panel->addComponent(&newAddOnButton, 4, 0, 2, 1, -1);
        panel->addComponent(&groupsTable, 0, 2, 6, 1, -1);
        panel->addComponent(&addGroupButton, 0, 4, 1, 1, -1);
        panel->addComponent(&addSelectionButton, 1, 4, 1, 1, -1);
        panel->addComponent(&deleteGroupButton, 2, 4, 1, 1, -1);
        panel->addComponent(&doneButton, 5, 4, 1, 1, -1);
    }
    groupsTable.setTitle(L"Add-on Groups/Selections");
    groupsTable.setEditable(1);
    groupsTable.setListener(this, 1, 0);
    addOnCombo.removeAllItems();
    for (const marlString& name : ProductAddOnRecord::getDistinctNames())
        addOnCombo.addItem(name, name, 0);
    addOnCombo.setSelectionAction([this](SelectionEvent&) { loadAddOn(); });
}

// The add-on box loads its own set.
void ProductAddOnSetupDialog::selectionChanged(SelectionEvent&) {}

void ProductAddOnSetupDialog::loadAddOn() {
    groupsTable.removeAllOptions();
    const marlString name = addOnCombo.getSelectedText();
    if (name.isEmpty())
        return;
    for (const marlString& key : productAddOnKeys(name)) {
        ProductAddOnRecord selection;
        if (!selection.loadByUid(key))
            continue;
        groupsTable.addOption(selection.GroupName, selection.IsMultiSelect);
        groupsTable.addChoice(selection.GroupName, selection.AddOnName, selection.AddOnDescription,
                              selection.marluid, selection.AddOnPrice, selection.IsDefaultSelection,
                              marlString());
    }
    groupsTable.setTitle(name + L" selections");
}

void ProductAddOnSetupDialog::newAddOn() {
    marlString name;
    if (marlGetStringDialog::askString(this, L"Add-on Name:", name, 0, marlString(), -1, 0,
                                       ProductAddOnRecord::columnWidth(L"ProductAddOnName")) != 1 ||
        name.isEmpty())
        return;
    for (int i = 0; i < addOnCombo.getItemCount(); ++i) {
        marlString text;
        marlString key;
        addOnCombo.getItemAt(i, text, key);
        if (text.equalsIgnoreCase(name))
            return;
    }
    addOnCombo.addItem(name, name, 0);
    addOnCombo.selectItemByKey(name);
    groupsTable.removeAllOptions();
}

void ProductAddOnSetupDialog::addGroup() {
    const marlString addOn = addOnCombo.getSelectedText();
    if (addOn.isEmpty())
        return;
    marlString group;
    int multi = 0;
    if (!askNameAndChoice(this, L"Add-on Group Name", L"Multi-Selection", L"GroupName", group, multi))
        return;
    ProductAddOnRecord existing;
    if (existing.loadByNameAndGroup(addOn, group)) {
        ::showErrorMessage(
            this, L"The add-on group name (" + group + L") already exist under the product add-on " + addOn,
            marlString());
        return;
    }
    groupsTable.addOption(group, multi);
    groupsTable.repaint();
}

int ProductAddOnSetupDialog::addSelection(const marlString& group, int multi) {
    const marlString addOn = addOnCombo.getSelectedText();
    if (addOn.isEmpty())
        return 0;
    marlString name;
    int isDefault = 0;
    // The name is the selection's description too; of the two columns the name's is the narrower.
    if (!askNameAndChoice(this, L"Selection Name", L"Is Default Selection", L"AddOnName", name, isDefault))
        return 0;
    ProductAddOnRecord selection;
    selection.ProductAddOnName = addOn;
    selection.GroupName = group;
    selection.AddOnName = name;
    selection.AddOnDescription = name;
    selection.IsMultiSelect = multi;
    selection.IsDefaultSelection = isDefault;
    selection.AddOnPrice = 0;
    marlString error;
    if (!selection.save(error)) {
        ::showErrorMessage(this, L"Error adding the new selection to the selected group: " + error,
                           marlString());
        return 0;
    }
    groupsTable.addChoice(group, name, name, selection.marluid, 0.0, isDefault, marlString());
    groupsTable.repaint();
    return 1;
}

int ProductAddOnSetupDialog::addChoiceRequested(const marlString& group, int multi) {
    return addSelection(group, multi);
}

int ProductAddOnSetupDialog::editOptionRequested(marlString& group, int& multi) {
    const marlString addOn = addOnCombo.getSelectedText();
    if (addOn.isEmpty())
        return 0;
    if (groupsTable.countRowsWithKey(group) == 0) {
        ::showWarningMessage(
            this, L"The selected group does not have any selections, you cannot edit an empty group",
            marlString());
        return 0;
    }
    ProductAddOnRecord existing;
    if (!existing.loadByNameAndGroup(addOn, group)) {
        ::showErrorMessage(this, L"Error loading the addOn group info from the database", L"Database error");
        return 0;
    }
    marlString newName = group;
    int newMulti = multi;
    if (!askNameAndChoice(this, L"Add-on Group Name", L"Multi-Selection", L"GroupName", newName, newMulti))
        return 0;
    ProductAddOnRecord other;
    if (!newName.equalsIgnoreCase(group) && other.loadByNameAndGroup(addOn, newName)) {
        ::showErrorMessage(this,
                           L"This group name (" + newName + L") already exists under the selected add-on",
                           marlString());
        return 0;
    }
    if (!ProductAddOnRecord::updateGroup(addOn, group, newName, newMulti))
        return 0;
    group = newName;
    multi = newMulti;
    return 1;
}

void ProductAddOnSetupDialog::deleteGroup() {
    marlString group;
    int multi = 0;
    if (!groupsTable.getCurrentGroup(group, multi) || group.isEmpty()) {
        ::showErrorMessage(this, L"Please select the group you wish to delete",
                           L"No addOn group is currently selected");
        return;
    }
    const marlString addOn = addOnCombo.getSelectedText();
    if (addOn.isEmpty())
        return;
    if (::askQuestion(this, L"Are you sure you want to delete the selected addOn group?", L"Confirm Deletion",
                      QuestionYesNo) != AnswerYes)
        return;
    if (ProductAddOnRecord::deactivateByNameAndGroup(addOn, group)) {
        groupsTable.removeGroup(group);
        groupsTable.repaint();
    }
}

int ProductAddOnSetupDialog::canDeleteRow(const marlString&, const marlString& id, const marlString&) {
    if (id.isEmpty())
        return 0;
    if (::askQuestion(this, L"Delete selection?", L"Confirm Deletion", QuestionYesNo) != AnswerYes)
        return 0;
    return ProductAddOnRecord::deactivate(id);
}

int ProductAddOnSetupDialog::editChoiceRequested(marlString, const marlString&, const marlString&) {
    return 0;
}

int ProductAddOnSetupDialog::applyPricesAndClose() {
    for (int i = 0; i < groupsTable.getRowCount(); ++i) {
        marlString group, key, label, id, extra;
        int kind = 0;
        int checked = 0;
        double price = 0.0;
        if (!groupsTable.getRowValues(i, group, kind, key, label, id, price, checked, extra) || kind == 1)
            continue;
        ProductAddOnRecord selection;
        if (!selection.loadByUid(id) || std::fabs(price - selection.AddOnPrice) < 0.01)
            continue;
        selection.AddOnPrice = price;
        marlString error;
        // A refused price stays typed in the table with the reason shown.
        if (!selection.save(error)) {
            ::showErrorMessage(this, error, marlString());
            return 0;
        }
    }
    result = 1;
    closeWindow();
    return 1;
}

void ProductAddOnSetupDialog::onDefaultAction() {
    applyPricesAndClose();
}

void ProductAddOnSetupDialog::onCancel() {
    result = 0;
    closeWindow();
}

// The buttons run their own actions.
void ProductAddOnSetupDialog::actionPerformed(ActionEvent&) {}

void ProductAddOnSetupDialog::addSelectionToCurrentGroup() {
    marlString group;
    int multi = 0;
    if (!groupsTable.getCurrentGroup(group, multi) || group.isEmpty()) {
        ::showErrorMessage(this, L"Please select the group that you want to add the new selection to",
                           L"No add-on group is currently selected");
        return;
    }
    addSelection(group, multi);
}
