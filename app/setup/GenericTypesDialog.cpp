#include "GenericTypesDialog.h"

#include "GenericTypeRecord.h"
#include "IDatabase.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "SetupGridColumns.h"
#include "SetupImages.h"
#include "marlTablePanel.h"
#include "marlTextDialogs.h"

namespace {

constexpr int kYes = 1;
constexpr int kYesNo = 5;

// The record's own refusal, else what the database said.
marlString failureText(const marlString& errorText) {
    if (errorText.length() > 0)
        return errorText;
    marlString databaseText;
    RecordStore::failWithDatabaseError(databaseText);
    return databaseText;
}

} // namespace

GenericTypesDialog::GenericTypesDialog(const marlString& listName, const marlString& title,
                                       const marlString& entryWord)
    : m_listName(listName), m_title(title), m_entryWord(entryWord) {
    setSize(600, 400);
    setTitle(marlString());
    loadItems();
}

GenericTypesDialog::~GenericTypesDialog() = default;

void GenericTypesDialog::loadItems() {
    setTitle(m_title);
    grid.setRowHeaderShown(0);
    addSetupTextColumn(grid, L"itemid", L"itemid", 0, 0, 0, 0);
    addSetupTextColumn(grid, L"typename", L"typename", 0, 0, 0, 0);
    addSetupTextColumn(grid, L"TypeText", m_entryWord, 1, 0, 0);

    RecordsetHandle recordset(RecordStore::database());
    // Oldest first: the order the entries were made in.
    if (RecordStore::openMatching(recordset, GenericTypeRecord::tableName(), RecordScope::Location,
                                  {{marlString(L"TypeName"), m_listName}}, marlString(L"NativeID"),
                                  1) != RecordLookup::Found)
        return;
    do {
        GenericTypeRecord record;
        record.readFrom(recordset.id());
        const int64_t row = grid.sourceAppendRow(0);
        if (row < 0)
            continue;
        grid.setValueAt(row, L"itemid", record.marluid);
        grid.setValueAt(row, L"TypeName", record.TypeName);
        grid.setValueAt(row, L"TypeText", record.TypeText);
    } while (recordset.database()->RecordsetMoveNext(recordset.id()));
}

void GenericTypesDialog::windowCreated(WindowEvent&) {
    setCentered(1);
    addButton.setText(L"Add");
    addButton.setImage(setupImagePath(L"add.gif"), 0);
    editButton.setText(L"Edit");
    editButton.setImage(setupImagePath(L"edit.gif"), 0);
    deleteButton.setText(L"Delete");
    deleteButton.setImage(setupImagePath(L"delete.gif"), 0);
    closeButton.setText(L"Close");
    closeButton.setImage(setupImagePath(L"close.gif"), 0);
    for (marlButton* button : {&addButton, &editButton, &deleteButton, &closeButton})
        button->setActionHandler(this);
    grid.setMouseHandler(this);

    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    panel->setMargins(20, 20, 20, 20);
    for (int width : {100, 100, 100, marlTablePanel::FILL, 100})
        panel->addColumn(width, -1);
    for (int height : {marlTablePanel::FILL, 10, 30})
        panel->addRow(height, -1);
    panel->addComponent(&grid, 0, 0, 5, 1, -1);
    panel->addComponent(&addButton, 0, 2, 1, 1, -1);
    panel->addComponent(&editButton, 1, 2, 1, 1, -1);
    panel->addComponent(&deleteButton, 2, 2, 1, 1, -1);
    panel->addComponent(&closeButton, 4, 2, 1, 1, -1);
}

void GenericTypesDialog::addItem() {
    marlString text;
    if (!marlGetStringDialog::askString(this, m_entryWord, text, 0, L"Add " + m_entryWord, -1, 400))
        return;
    GenericTypeRecord record;
    record.TypeName = m_listName;
    record.TypeText = text;
    marlString errorText;
    if (!record.save(errorText)) {
        showErrorMessage(failureText(errorText), marlString());
        return;
    }
    const int64_t row = grid.sourceAppendRow(0);
    if (row < 0)
        return;
    grid.setValueAt(row, L"itemid", record.marluid);
    grid.setValueAt(row, L"TypeName", record.TypeName);
    grid.setValueAt(row, L"TypeText", record.TypeText);
    grid.repaint();
}

void GenericTypesDialog::editSelectedItem() {
    const int64_t row = grid.getSelectedRow();
    if (row < 0) {
        showErrorMessage(L"Please select the item you wish to edit", L"Nothing selected");
        return;
    }
    marlString uid;
    marlString text;
    grid.getValueByColumnName(row, L"itemid", uid);
    grid.getValueByColumnName(row, L"TypeText", text);
    GenericTypeRecord record;
    if (!record.loadByUid(uid))
        return;
    if (!marlGetStringDialog::askString(this, m_entryWord, text, 0, L"Edit " + m_entryWord, -1, 400))
        return;
    record.TypeText = text;
    marlString errorText;
    if (!record.save(errorText)) {
        showErrorMessage(failureText(errorText), marlString());
        return;
    }
    grid.setValueAt(row, L"TypeText", record.TypeText);
    grid.repaint();
}

void GenericTypesDialog::deleteSelectedItem() {
    const int64_t row = grid.getSelectedRow();
    if (row < 0) {
        showErrorMessage(L"Please select the item you wish to delete", L"Nothing selected");
        return;
    }
    if (askQuestion(L"Are you sure you want to delete the selected item?", L"Confirm Deletion", kYesNo) !=
        kYes)
        return;
    marlString uid;
    grid.getValueByColumnName(row, L"itemid", uid);
    if (!GenericTypeRecord::remove(uid)) {
        showErrorMessage(failureText(marlString()), marlString());
        return;
    }
    grid.deleteRow(row);
    grid.repaint();
}

void GenericTypesDialog::actionPerformed(ActionEvent& event) {
    const int64_t source = event.getSourceId();
    if (source == addButton.getId())
        addItem();
    else if (source == editButton.getId())
        editSelectedItem();
    else if (source == deleteButton.getId())
        deleteSelectedItem();
    else if (source == closeButton.getId())
        closeWindow();
}

void GenericTypesDialog::mouseClicked(MouseEvent& event) {
    if (event.getSourceId() == grid.getId())
        editSelectedItem();
}

void GenericTypesDialog::onDefaultAction() {
    closeWindow();
}

void GenericTypesDialog::onCancel() {
    closeWindow();
}
