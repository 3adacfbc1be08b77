#include "GasDailyListDialog.h"

#include "GasButtons.h"
#include "IDatabase.h"
#include "RecordStore.h"
#include "marlTablePanel.h"

GasDailyListDialog::GasDailyListDialog(const marlString& day, const marlString& key)
    : entryDate(day), keyFilter(key) {
    setUpGasButton(m_save, L"Save", L"ok.gif", [this] { onDefaultAction(); });
    setUpGasButton(m_close, L"Close", L"cancel.gif", [this] {
        acceptedFlag = 0;
        closeWindow();
    });
    setUpGasButton(m_edit, L"Edit", L"edit.gif", [this] { editSelected(); });
    setUpGasButton(m_delete, L"Delete", L"delete.gif", [this] { deleteSelected(); });
    m_grid.setRowHeaderShown(0);
}

GasDailyListDialog::~GasDailyListDialog() = default;

void GasDailyListDialog::buildList(const wchar_t* title, const marlString& gridTitle, int width) {
    setTitle(title);
    m_width = width;
    m_grid.setTitle(gridTitle);
    loadEntries();
}

void GasDailyListDialog::windowCreated(WindowEvent&) {
    setSize(m_width, 500);
    setCentered(1);
    acceptedFlag = 0;
    marlTablePanel* panel = getContentPanel();
    if (panel == nullptr)
        return;
    panel->setMargins(20, 20, 20, 20);
    for (int column : {120, 120, marlTablePanel::FILL, 120, 120})
        panel->addColumn(column, -1);
    for (int row : {marlTablePanel::FILL, 15, 30})
        panel->addRow(row, -1);
    panel->addComponent(&m_grid, 0, 0, 5, 1, -1);
    panel->addComponent(&m_edit, 0, 2, 1, 1, -1);
    panel->addComponent(&m_delete, 1, 2, 1, 1, -1);
    panel->addComponent(&m_close, 4, 2, 1, 1, -1);
}

void GasDailyListDialog::editSelected() {
    const int64_t row = m_grid.getSelectedRow();
    if (row < 0) {
        showWarningMessage(L"Please select the item you want to edit", marlString());
        return;
    }
    marlString uid;
    if (m_grid.getValueByColumnName(row, marlString(L"itemid"), uid) == 0 || uid.isEmpty())
        return;
    marlString errorText;
    // A failed save keeps the grid as it was and says why: the user's edit is not stored.
    if (editEntry(uid, row, errorText) == 0)
        showErrorMessage(errorText, marlString(L"Database Error"));
}

void GasDailyListDialog::deleteSelected() {
    const int64_t row = m_grid.getSelectedRow();
    if (row < 0) {
        showWarningMessage(L"Please select the item you want to delete", marlString());
        return;
    }
    if (askQuestion(L"Are you sure you want to delete the selected item?", L"Confirm Deletion",
                    QuestionYesNo) != AnswerYes)
        return;
    marlString uid;
    if (m_grid.getValueByColumnName(row, marlString(L"itemid"), uid) == 0 || uid.isEmpty())
        return;
    if (removeEntry(uid) == 0) {
        marlString errorText;
        if (IDatabase* db = RecordStore::database())
            db->getLastError(errorText);
        showErrorMessage(errorText, marlString(L"Database Error"));
        return;
    }
    m_grid.deleteRow(row);
}

void GasDailyListDialog::onDefaultAction() {
    acceptedFlag = 1;
    closeWindow();
}

void GasDailyListDialog::onCancel() {
    acceptedFlag = 0;
    closeWindow();
}
