#include "ProductAddOnsDialog.h"

#include "IDatabase.h"
#include "ProductAddOnRecord.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "marlApplication.h"
#include "marlTablePanel.h"

namespace {

marlString imageFile(const wchar_t* name) {
    return marlApplication::getInstance().getImagesFolder() + L"/" + name;
}

} // namespace

ProductAddOnsDialog::ProductAddOnsDialog(const marlString& setName) : addOnSetName(setName) {}

ProductAddOnsDialog::~ProductAddOnsDialog() = default;

void ProductAddOnsDialog::windowCreated(WindowEvent&) {
    setTitle(L"Product Add-on Selection");
    setSize(500, 500);
    setCentered(1);
    result = 0;
    okButton.setText(L"OK");
    okButton.setImage(imageFile(L"ok.gif"), 1);
    okButton.setAction([this] { acceptChoices(); });
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(imageFile(L"cancel.gif"), 1);
    cancelButton.setAction([this] { cancelChoices(); });
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        panel->addColumn(marlTablePanel::FILL, -1);
        panel->addColumn(80, -1);
        panel->addColumn(80, -1);
        panel->addRow(marlTablePanel::FILL, -1);
        panel->addRow(10, -1);
        panel->addRow(30, -1);
        panel->addComponent(&choicesTable, 0, 0, 3, 1, -1);
        panel->addComponent(&okButton, 1, 2, 1, 1, -1);
        panel->addComponent(&cancelButton, 2, 2, 1, 1, -1);
    }
    choicesTable.setTitle(L"Add-on Selection");
    loadChoices();
}

void ProductAddOnsDialog::loadChoices() {
    if (addOnSetName.isEmpty())
        return;
    choicesTable.removeAllOptions();
    RecordsetHandle recordset(RecordStore::database());
    if (RecordStore::openMatching(recordset, ProductAddOnRecord::tableName(), RecordScope::Location,
                                  {ColumnValuePair(marlString(L"ProductAddOnName"), addOnSetName)}) !=
        RecordLookup::Found)
        return;
    do {
        ProductAddOnRecord row;
        if (!row.readFrom(recordset.id()))
            continue;
        choicesTable.addOption(row.GroupName, row.IsMultiSelect);
        choicesTable.addChoice(row.GroupName, row.AddOnName, row.AddOnDescription, row.marluid,
                               row.AddOnPrice, row.IsDefaultSelection, marlString());
    } while (recordset.database()->RecordsetMoveNext(recordset.id()));
}

// The buttons carry their own commands.
void ProductAddOnsDialog::actionPerformed(ActionEvent&) {}

void ProductAddOnsDialog::onDefaultAction() {
    acceptChoices();
}

void ProductAddOnsDialog::onCancel() {
    cancelChoices();
}

void ProductAddOnsDialog::acceptChoices() {
    selectedAddOns.clear();
    choicesTable.getCheckedRows(selectedAddOns);
    // The price as the table shows it.
    for (marlMultiOptionsCheckedRow& row : selectedAddOns)
        row.amount = roundToDecimals(row.amount, 2);
    result = 1;
    closeWindow();
}

void ProductAddOnsDialog::cancelChoices() {
    selectedAddOns.clear();
    result = 0;
    closeWindow();
}
