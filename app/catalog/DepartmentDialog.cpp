#include "DepartmentDialog.h"

#include "CatalogDialogParts.h"
#include "RecordSelector.h"
#include "marlMessageBox.h"
#include "marlTablePanel.h"

DepartmentDialog::DepartmentDialog(int edit, int select) : editMode(edit), selectMode(select) {
    setTitle(L"Department Setup");
    // The fields stop taking keys where their columns end.
    m_name.setMaxLength(DepartmentRecord::columnWidth(L"Name"));
    m_location.setMaxLength(DepartmentRecord::columnWidth(L"Location"));
    m_buttons.prepare(L"Edit Department", editMode,
                      {.save = [this](int closeAfter) { saveDepartment(closeAfter); },
                       .close = [this] { onCancel(); },
                       .edit = [this] { editDepartment(); },
                       .select = [this] { selectDepartment(); },
                       .remove = [this] { deleteDepartment(); }});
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
    int row = m_buttons.layOutHead(*panel, editMode);
    panel->addRow(25, -1);
    panel->addComponent(&m_labels[0], 0, row, 1, 1, -1);
    panel->addComponent(&m_name, 1, row++, 4, 1, -1);
    panel->addRow(25, -1);
    panel->addComponent(&m_labels[1], 0, row, 1, 1, -1);
    panel->addComponent(&m_location, 1, row++, 1, 1, -1);
    m_buttons.layOutFoot(*this, *panel, row, editMode, selectMode, &m_name);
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
    result().afterSave(*this, closeAfter, workingDepartment.marluid, workingDepartment.Name,
                       [this] { emptyForm(); });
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
    m_buttons.remove.setEnabled(1);
}

void DepartmentDialog::selectDepartment() {
    result().select(*this, workingDepartment.marluid, workingDepartment.Name);
}

void DepartmentDialog::deleteDepartment() {
    if (workingDepartment.marluid.isEmpty())
        return;
    if (::askQuestion(this, L"Are you sure you want to permanently delete this department?",
                      L"Confirm Deletion", QuestionYesNo) != AnswerYes)
        return;
    if (!DepartmentRecord::deactivate(workingDepartment.marluid))
        return;
    ::showInformationMessage(this, L"Record deleted", marlString());
    emptyForm();
    m_buttons.remove.setEnabled(0);
}

void DepartmentDialog::onDefaultAction() {
    saveDepartment(1);
}

void DepartmentDialog::onCancel() {
    result().cancel(*this);
}

// Each button carries its own action; kept for the callers that name it.
void DepartmentDialog::actionPerformed(ActionEvent&) {}
