// "Employee Setup": one employee's details, login, pay data, colours and picture, the rights on
// the Permissions tab and the services on their own tab. The details and rights are written only
// by Save (all or nothing); the services tab writes each change at once.
#pragma once

#include "EmployeePermissionsRecord.h"
#include "EmployeeRecord.h"
#include "marlButton.h"
#include "marlCheckBox.h"
#include "marlColorChart.h"
#include "marlComboBox.h"
#include "marlDateSelector.h"
#include "marlDialog.h"
#include "marlGridMemory.h"
#include "marlHandlers.h"
#include "marlLabel.h"
#include "marlMaskedField.h"
#include "marlMultiOptionsTable.h"
#include "marlNumberEntry.h"
#include "marlPicture.h"
#include "marlTabbedPane.h"
#include "marlTablePanel.h"
#include "marlTextField.h"

class EmployeeDialog : public marlDialog, public marlListHandler {
public:
    explicit EmployeeDialog(int unused = 0);
    ~EmployeeDialog() override;

    void windowCreated(WindowEvent& event) override;
    void actionPerformed(ActionEvent& event) override;
    void sideButtonPressed(marlComponent* source) override;

    void loadDepartments();
    void loadJobTitles();
    void showRecord();
    // False after a typed figure was refused.
    bool readForm();
    // 1 when the employee, its rights and (new) its schedule were written together.
    int saveEmployee(int closeAfterSaving);
    void closeWithoutSaving();
    // Loads a stored employee into the form as "Find Employee" does; 0 when not found.
    int findEmployee(const marlString& uid);
    // Sets one right's row in the permission table as a tick would.
    void setRightChecked(const marlString& key, int checked);
    void addService();
    void deleteSelectedService();

    EmployeeRecord& getRecord() { return m_record; }
    marlTextField& getFirstNameField() { return m_firstName; }
    marlTextField& getLastNameField() { return m_lastName; }
    marlTextField& getAddress1Field() { return m_address1; }
    marlTextField& getUserNameField() { return m_userName; }
    marlTextField& getPasswordField() { return m_password; }
    marlComboBox& getLocationBox() { return m_location; }
    marlComboBox& getJobTitleBox() { return m_jobTitle; }
    marlComboBox& getDepartmentBox() { return m_department; }
    marlComboBox& getManagerBox() { return m_manager; }
    marlComboBox& getGenderBox() { return m_gender; }
    marlComboBox& getSalaryBasisBox() { return m_salaryBasis; }
    marlMaskedField& getSalaryField() { return m_salary; }
    marlMaskedField& getCommissionField() { return m_commission; }
    marlCheckBox& getAdministratorBox() { return m_administrator; }
    marlCheckBox& getServiceStaffBox() { return m_serviceStaff; }
    marlMultiOptionsTable& getPermissionTable() { return m_permissions; }
    marlGridMemory& getServicesGrid() { return m_services; }
    marlTabbedPane& getTabs() { return m_tabs; }
    marlDateSelector& getBirthDate() { return m_birthDate; }
    marlDateSelector& getAnniversaryDate() { return m_anniversaryDate; }
    marlDateSelector& getHireDate() { return m_hireDate; }
    marlDateSelector& getTerminationDate() { return m_terminationDate; }
    marlPicture& getPicture() { return m_picture; }
    marlButton& getSaveButton() { return m_saveButton; }
    marlButton& getSaveCloseButton() { return m_saveCloseButton; }
    marlButton& getCloseButton() { return m_closeButton; }
    marlButton& getFindButton() { return m_findButton; }
    marlButton& getAddServiceButton() { return m_addServiceButton; }
    marlButton& getDeleteServiceButton() { return m_deleteServiceButton; }
    // The employee's picture file; empty for a new employee or a number that is not all digits.
    marlString pictureFile() const;

private:
    void buildControls();
    void loadManagers();
    void loadLocations();
    void showPermissions();
    void showServices();
    void collectRights(EmployeePermissionsRecord& rights) const;
    int writeEmployee(bool isNew, marlString& error);

    EmployeeRecord m_record;

    marlButton m_findButton;
    marlButton m_saveButton;
    marlButton m_saveCloseButton;
    marlButton m_closeButton;
    marlButton m_addServiceButton;
    marlButton m_deleteServiceButton;

    marlTabbedPane m_tabs;
    marlTablePanel m_detailTab;
    marlTablePanel m_detailLeft;
    marlTablePanel m_detailRight;
    marlTablePanel m_permissionsTab;
    marlTablePanel m_servicesTab;

    marlLabel m_firstNameLabel, m_lastNameLabel, m_middleNameLabel, m_jobTitleLabel, m_address1Label,
        m_address2Label, m_emailLabel, m_telephoneLabel, m_mobileLabel, m_genderLabel, m_departmentLabel,
        m_locationLabel, m_managerLabel, m_userNameLabel, m_passwordLabel, m_backgroundLabel,
        m_textColorLabel, m_birthLabel, m_anniversaryLabel, m_hireLabel, m_terminationLabel, m_salaryLabel,
        m_salaryBasisLabel, m_taxIdLabel, m_commissionLabel;

    marlTextField m_firstName, m_lastName, m_middleName, m_address1, m_address2, m_email, m_userName,
        m_password, m_taxId;
    marlMaskedField m_telephone, m_mobile, m_salary, m_commission;
    marlComboBox m_jobTitle, m_gender, m_department, m_location, m_manager, m_salaryBasis;
    marlCheckBox m_serviceStaff;
    marlColorChooserField m_backgroundColor, m_textColor;
    marlDateSelector m_birthDate, m_anniversaryDate, m_hireDate, m_terminationDate;
    // A date that came empty stays empty unless the user changes its selector.
    bool m_birthEmpty = false, m_anniversaryEmpty = false, m_hireEmpty = false, m_terminationEmpty = false;
    marlPicture m_picture;
    marlGridMemory m_services;
    marlCheckBox m_administrator;
    marlMultiOptionsTable m_permissions;
};
