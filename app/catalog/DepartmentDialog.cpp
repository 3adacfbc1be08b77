#include "DepartmentDialog.h"

#include "CatalogDialogParts.h"
#include "RecordSelector.h"
#include "marlMessageBox.h"
#include "marlTablePanel.h"

namespace {
constexpr int F = marlTablePanel::FILL;
}

DepartmentDialog::DepartmentDialog(int edit, int select) : editMode(edit), selectMode(select) {
    setTitle(L"Department Setup");
    m_name.setMaxLength(80);
    prepareCatalogButton(m_edit, L"Edit Department", L"find.gif", this);
    prepareCatalogButton(m_delete, L"Delete", L"delete.gif", this);
    prepareCatalogButton(m_save, L"Save", L"ok.gif", this);
    prepareCatalogButton(m_saveAndClose, editMode ? L"Save and Close" : L"Save", L"ok.gif", this);
    prepareCatalogButton(m_close, L"Close", L"close.gif", this);
    prepareCatalogButton(m_select, L"Select", L"select.gif", this);
    m_delete.setEnabled(0);
}

DepartmentDialog::~DepartmentDialog() = default;

void DepartmentDialog::windowCreated(WindowEvent&) {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    prepareFormLabel(m_labels[0], L"Department Name:", false);
    prepareFormLabel(m_labels[1], L"Location in Store:", false);
    marlTablePanel* panel = getContentPanel();
    if (!panel)
        return;
    panel->setMargins(20, 20, 20, 20);
    for (int width : {180, 180, F, 100, 100})
        panel->addColumn(width, -1);
    int row = 0;
    if (editMode) {
        panel->addRow(30, -1);
        panel->addComponent(&m_edit, 1, row, 1, 1, -1);
        panel->addComponent(&m_delete, 4, row, 1, 1, -1);
        panel->addRow(10, -1);
        row += 2;
    }
    panel->addRow(25, -1);
    panel->addComponent(&m_labels[0], 0, row, 1, 1, -1);
    panel->addComponent(&m_name, 1, row++, 4, 1, -1);
    panel->addRow(25, -1);
    panel->addComponent(&m_labels[1], 0, row, 1, 1, -1);
    panel->addComponent(&m_location, 1, row++, 1, 1, -1);
    panel->addRow(30, -1);
    if (selectMode)
        panel->addComponent(&m_select, 0, row, 1, 1, -1);
    if (editMode) {
        panel->addComponent(&m_saveAndClose, 1, row, 2, 1, -1);
        panel->addComponent(&m_save, 3, row, 1, 1, -1);
    } else {
        panel->addComponent(&m_saveAndClose, 3, row, 1, 1, -1);
    }
    panel->addComponent(&m_close, 4, row, 1, 1, -1);
    setSize(500, 25 * (row + 5));
    setCentered(1);
    focusComponent(&m_name);
}

void DepartmentDialog::emptyForm() {
    workingDepartment.clear();
    m_name.setText(marlString());
    m_location.setText(marlString());
    focusComponent(&m_name);
}

void DepartmentDialog::saveDepartment(int closeAfter) {
    workingDepartment.Name = m_name.getText();
    workingDepartment.Location = m_location.getText();
    marlString error;
    if (!workingDepartment.save(error)) {
        ::showErrorMessage(this, error, L"Error saving the department");
        return;
    }
    if (closeAfter) {
        resultName = workingDepartment.Name;
        resultUid = workingDepartment.marluid;
        departmentSaved = 1;
        closeWindow();
        return;
    }
    emptyForm();
}

void DepartmentDialog::editDepartment() {
    RecordSelector selector;
    marlString key;
    marlString name;
    if (!selector.SelectDepartment(this, key, name))
        return;
    DepartmentRecord chosen;
    if (!chosen.loadByUid(key))
        return;
    workingDepartment = chosen;
    m_name.setText(workingDepartment.Name);
    m_location.setText(workingDepartment.Location);
    m_delete.setEnabled(1);
}

void DepartmentDialog::selectDepartment() {
    if (workingDepartment.marluid.isEmpty()) {
        ::showWarningMessage(this, L"No record is currently selected", L"Nothing selected");
        return;
    }
    resultUid = workingDepartment.marluid;
    resultName = workingDepartment.Name;
    departmentSaved = 1;
    closeWindow();
}

void DepartmentDialog::deleteDepartment() {
    if (workingDepartment.marluid.isEmpty())
        return;
    if (::askQuestion(this, L"Are you sure you want to permanently delete this department?",
                      L"Confirm Deletion", 5) != 1)
        return;
    if (!DepartmentRecord::deactivate(workingDepartment.marluid))
        return;
    ::showInformationMessage(this, L"Record deleted", marlString());
    emptyForm();
    m_delete.setEnabled(0);
}

void DepartmentDialog::onDefaultAction() {
    saveDepartment(1);
}

void DepartmentDialog::onCancel() {
    departmentSaved = 0;
    closeWindow();
}

void DepartmentDialog::actionPerformed(ActionEvent& event) {
    const int source = event.getSourceId();
    if (source == m_save.getId())
        saveDepartment(0);
    else if (source == m_saveAndClose.getId())
        saveDepartment(1);
    else if (source == m_close.getId())
        onCancel();
    else if (source == m_edit.getId())
        editDepartment();
    else if (source == m_select.getId())
        selectDepartment();
    else if (source == m_delete.getId())
        deleteDepartment();
}
