/*
 * Edits one modifier of a category, or makes a new one when modifierUid is empty. windowCreated
 * lays out the controls and reads the stored name and price; saveModifier and deleteModifier then
 * write to the database themselves and close the window. The caller learns the outcome from the
 * fields left behind: result is 1 only after a save, with modifierUid holding the saved key, and
 * deleted is 1 only after a deletion.
 */
#include "App_ModifierDetailDialog.h"

#include "IDatabase.h"
#include "ModifierRecord.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "ShellImages.h"
#include "marlMessageBox.h"
#include "marlNumberEntry.h"
#include "marlTablePanel.h"

namespace {
constexpr int F = marlTablePanel::FILL;
}

App_ModifierDetailDialog::App_ModifierDetailDialog(const marlString& category, const marlString& modifier)
    : categoryUid(category), modifierUid(modifier) {
    nameField.setMaxLength(ModifierRecord::columnWidth(L"Name"));
    priceField.setHoldsNumber(1);
}

App_ModifierDetailDialog::~App_ModifierDetailDialog() = default;

void App_ModifierDetailDialog::windowCreated(WindowEvent&) {
    setSize(400, 200);
    setTitle(L"Modifier");
    setCentered(1);
    result = 0;
    okButton.setText(L"OK");
    okButton.setImage(shellImagePath(L"ok.gif"), 1);
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(shellImagePath(L"cancel.gif"), 1);
    deleteButton.setText(L"Delete");
    deleteButton.setImage(shellImagePath(L"delete.gif"), 1);
    okButton.setAction([this] { saveModifier(); });
    cancelButton.setAction([this] {
        result = 0;
        closeWindow();
    });
    deleteButton.setAction([this] { deleteModifier(); });
    nameLabel.setText(L"Modifier Name:");
    nameLabel.setAlignment(AlignRight);
    priceLabel.setText(L"Price:");
    priceLabel.setAlignment(AlignRight);
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        for (int width : {140, 100, F, 90, 90})
            panel->addColumn(width, -1);
        for (int height : {30, 30, 10, 30})
            panel->addRow(height, -1);
        panel->addComponent(&nameLabel, 0, 0, 1, 1, -1);
        panel->addComponent(&nameField, 1, 0, 4, 1, -1);
        panel->addComponent(&priceLabel, 0, 1, 1, 1, -1);
        panel->addComponent(&priceField, 1, 1, 1, 1, -1);
        // A new modifier has no stored row to delete, so its window gets no Delete button.
        if (!modifierUid.isEmpty())
            panel->addComponent(&deleteButton, 1, 3, 1, 1, -1);
        panel->addComponent(&okButton, 3, 3, 1, 1, -1);
        panel->addComponent(&cancelButton, 4, 3, 1, 1, -1);
    }

    RecordsetHandle recordset(RecordStore::database());
    // Skipped for a new modifier, whose fields start out empty.
    if (recordset.isValid() && !modifierUid.isEmpty()) {
        IDatabase* db = recordset.database();
        // The filters must be in place before RecordsetOpen, which runs with them. The row is
        // asked for by its own key and by its category.
        db->RecordsetAddFilterColumn(recordset.id(), marlString(L"marluid"), marlString(L"="), modifierUid, 0,
                                     0);
        db->RecordsetAddFilterColumn(recordset.id(), marlString(L"CategoryID"), marlString(L"="), categoryUid,
                                     0, 0);
        // When nothing is opened or found, the fields and the loaded values stay empty, and no
        // message appears at this point.
        if (db->RecordsetOpen(recordset.id(), ModifierRecord::tableName(), marlString(), 1) &&
            db->RecordsetMoveFirst(recordset.id())) {
            db->RecordsetGetColumnValue(recordset.id(), marlString(L"Name"), loadedName);
            db->RecordsetGetColumnValue(recordset.id(), marlString(L"Price"), loadedPrice);
            nameField.setText(loadedName);
            priceField.setText(loadedPrice);
        }
    }
    deleted = 0;
}

void App_ModifierDetailDialog::saveModifier() {
    if (nameField.getText().isEmpty()) {
        showWarningMessage(L"Please enter the modifier name", L"Error");
        return;
    }
    double price = 0.0;
    // A price that is refused ends the save here, before any record is touched, and the window
    // stays open with the entry.
    if (!readNumberEntry(this, {L"Price", false, true}, priceField.getValue(), price))
        return;
    ModifierRecord modifier;
    // The stored row is loaded first so that columns not shown here keep their values. If it
    // cannot be loaded the save is given up, since going on would save a record that is not the
    // one opened. A new modifier skips the load.
    if (!modifierUid.isEmpty() && !modifier.loadByUid(modifierUid)) {
        showErrorMessage(L"Error retrieving the original modifier record in order to update it",
                         marlString());
        return;
    }
    marlString name = nameField.getText();
    modifier.Name = name.trim();
    modifier.CategoryID = categoryUid;
    modifier.Price = price;
    marlString error;
    // On failure the window stays open and result stays 0, so the user can correct the entry and
    // try again.
    if (!modifier.save(error)) {
        showErrorMessage(error, L"Error");
        return;
    }
    // For a new modifier this is how the caller gets its key. It is set together with result
    // before the window closes, so both are ready when the caller looks.
    modifierUid = modifier.marluid;
    result = 1;
    closeWindow();
}

void App_ModifierDetailDialog::deleteModifier() {
    if (askQuestion(L"Are you sure you want to delete this modifier?", L"Confirm Deletion", QuestionYesNo) !=
        AnswerYes)
        return;
    // If the step fails, the window stays open and deleted stays 0.
    if (!ModifierRecord::deactivate(modifierUid))
        return;
    deleted = 1;
    // A caller that looks only at result must not take a deletion for a save, so the two outcomes
    // are kept in separate flags.
    result = 0;
    closeWindow();
}
