// Set-up of the store's departments: the admin panel maintains them, the product and employee
// editors add one and take it over.
#pragma once

#include "DepartmentRecord.h"
#include "marlButton.h"
#include "marlDialog.h"
#include "marlLabel.h"
#include "marlTextField.h"

class DepartmentDialog : public marlDialog {
public:
    DepartmentDialog(int editMode, int selectMode);
    ~DepartmentDialog() override;

    void windowCreated(WindowEvent& event) override;
    void onDefaultAction() override;
    void onCancel() override;
    void actionPerformed(ActionEvent& event) override;

    void saveDepartment(int closeAfter);
    void editDepartment();
    void selectDepartment();
    void deleteDepartment();

    marlString resultUid;
    marlString resultName;
    int departmentSaved = 0;

    marlTextField& nameField() { return m_name; }
    marlTextField& locationField() { return m_location; }
    marlButton& editButton() { return m_edit; }
    marlButton& deleteButton() { return m_delete; }
    marlButton& saveButton() { return m_save; }
    marlButton& saveAndCloseButton() { return m_saveAndClose; }
    marlButton& closeButton() { return m_close; }
    marlButton& selectButton() { return m_select; }
    const DepartmentRecord& workingRecord() const { return workingDepartment; }

private:
    void emptyForm();

    int editMode = 0;
    int selectMode = 0;
    DepartmentRecord workingDepartment;

    marlLabel m_labels[2];
    marlTextField m_name;
    marlTextField m_location;
    marlButton m_edit;
    marlButton m_delete;
    marlButton m_save;
    marlButton m_saveAndClose;
    marlButton m_close;
    marlButton m_select;
};
