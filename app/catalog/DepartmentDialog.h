// Set-up of the store's departments: the admin panel maintains them, the product and employee
// editors add one and take it over.
#pragma once

#include "CatalogSetupButtons.h"
#include "DepartmentRecord.h"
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
    marlButton& editButton() { return m_buttons.edit; }
    marlButton& deleteButton() { return m_buttons.remove; }
    marlButton& saveButton() { return m_buttons.save; }
    marlButton& saveAndCloseButton() { return m_buttons.saveAndClose; }
    marlButton& closeButton() { return m_buttons.close; }
    marlButton& selectButton() { return m_buttons.select; }
    const DepartmentRecord& workingRecord() const { return workingDepartment; }

private:
    CatalogSetupResult result() { return {resultUid, resultName, departmentSaved}; }
    void emptyForm();

    int editMode = 0;
    int selectMode = 0;
    DepartmentRecord workingDepartment;

    marlLabel m_labels[2];
    marlTextField m_name;
    marlTextField m_location;
    CatalogSetupButtons m_buttons;
};
