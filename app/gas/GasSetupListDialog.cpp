#include "GasSetupListDialog.h"

#include "GasGridColumns.h"
#include "IDatabase.h"
#include "RecordStore.h"
#include "ShellImages.h"
#include "marlTablePanel.h"

namespace {

void setUpButton(marlButton& button, const wchar_t* text, const wchar_t* image, marlActionHandler* handler) {
    button.setText(text);
    button.setImage(shellImagePath(image), 0);
    button.setActionHandler(handler);
}

} // namespace

GasSetupListDialog::GasSetupListDialog(const Texts& texts, const std::vector<Column>& columns)
    : m_texts(texts), m_columns(columns) {
    setUpButton(m_add, L"Add", L"add.gif", this);
    setUpButton(m_edit, L"Edit", L"edit.gif", this);
    setUpButton(m_delete, L"Delete", L"delete.gif", this);
    setUpButton(m_close, L"Close", L"close.gif", this);
    m_grid.setRowHeaderShown(0);
    m_grid.setTitle(m_texts.gridTitle);
    for (const Column& column : m_columns)
        addGasGridColumn(m_grid, column.name, column.caption, column.width, 0, 1, column.shown);
}

GasSetupListDialog::~GasSetupListDialog() = default;

void GasSetupListDialog::loadList() {
    loadRows();
}

void GasSetupListDialog::windowCreated(WindowEvent&) {
    setTitle(m_texts.title);
    setSize(600, m_texts.height);
    setCentered(1);
    acceptedFlag = 0;
    m_grid.setMouseHandler(this);
    marlTablePanel* panel = getContentPanel();
    if (panel == nullptr)
        return;
    panel->setMargins(20, 20, 20, 20);
    for (int column : {100, 100, 100, marlTablePanel::FILL, 100})
        panel->addColumn(column, -1);
    for (int row : {marlTablePanel::FILL, 10, 30})
        panel->addRow(row, -1);
    panel->addComponent(&m_grid, 0, 0, 5, 1, -1);
    panel->addComponent(&m_add, 0, 2, 1, 1, -1);
    panel->addComponent(&m_edit, 1, 2, 1, 1, -1);
    panel->addComponent(&m_delete, 2, 2, 1, 1, -1);
    panel->addComponent(&m_close, 4, 2, 1, 1, -1);
}

void GasSetupListDialog::setCells(int64_t row, const std::vector<marlString>& cells) {
    for (size_t i = 0; i < m_columns.size() && i < cells.size(); ++i)
        m_grid.setValueAt(row, m_columns[i].name, cells[i]);
}

void GasSetupListDialog::appendRow(const std::vector<marlString>& cells) {
    const int64_t row = m_grid.sourceAppendRow(0);
    if (row < 0)
        return;
    setCells(row, cells);
    m_grid.sourceCommitRow();
}

void GasSetupListDialog::writeRow(int64_t row, const std::vector<marlString>& cells) {
    setCells(row, cells);
}

int GasSetupListDialog::refuseDuplicate(const wchar_t* text, const wchar_t* title) {
    showErrorMessage(marlString(text), marlString(title));
    return -1;
}

// A refused write keeps the list as it was and says why: the user's entry is not stored.
void GasSetupListDialog::reportFailure(const marlString& errorText) {
    showErrorMessage(errorText, marlString(L"Database Error"));
}

void GasSetupListDialog::addNew() {
    marlString errorText;
    if (addEntry(errorText) == 0)
        reportFailure(errorText);
}

void GasSetupListDialog::editSelected() {
    const int64_t row = m_grid.getSelectedRow();
    if (row < 0) {
        showErrorMessage(L"Please select the " + marlString(m_texts.noun) + L" you wish to edit",
                         marlString(L"Nothing selected"));
        return;
    }
    marlString uid;
    if (m_grid.getValueByColumnName(row, marlString(L"itemid"), uid) == 0 || uid.isEmpty())
        return;
    marlString errorText;
    if (editEntry(uid, row, errorText) == 0)
        reportFailure(errorText);
}

void GasSetupListDialog::deleteSelected() {
    const int64_t row = m_grid.getSelectedRow();
    if (row < 0) {
        showErrorMessage(L"Please select the " + marlString(m_texts.noun) + L" you wish to delete",
                         marlString(L"Nothing selected"));
        return;
    }
    if (askQuestion(L"Are you sure you want to delete the selected " + marlString(m_texts.noun) + L"?",
                    L"Confirm Deletion", 5) != 1)
        return;
    marlString uid;
    if (m_grid.getValueByColumnName(row, marlString(L"itemid"), uid) == 0 || uid.isEmpty())
        return;
    if (deactivateEntry(uid) == 0) {
        marlString errorText;
        if (IDatabase* db = RecordStore::database())
            db->getLastError(errorText);
        reportFailure(errorText);
        return;
    }
    m_grid.deleteRow(row);
}

void GasSetupListDialog::actionPerformed(ActionEvent& event) {
    const int64_t source = event.getSourceId();
    if (source == m_add.getId()) {
        addNew();
    } else if (source == m_edit.getId()) {
        editSelected();
    } else if (source == m_delete.getId()) {
        deleteSelected();
    } else if (source == m_close.getId()) {
        acceptedFlag = 0;
        closeWindow();
    }
}

void GasSetupListDialog::mouseClicked(MouseEvent& event) {
    if (event.getClickCount() > 1)
        editSelected();
}

void GasSetupListDialog::onDefaultAction() {
    acceptedFlag = 1;
    closeWindow();
}

void GasSetupListDialog::onCancel() {
    acceptedFlag = 0;
    closeWindow();
}
