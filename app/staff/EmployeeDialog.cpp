/*
 * Lets a user find, create and edit an employee with permissions and services. m_record is the
 * state behind the window: showRecord copies it to the controls, readForm copies them back, and an
 * empty marluid means a new employee. The constructor builds the controls and most lists;
 * windowCreated places them, loads the locations and shows the record. Save runs its checks, then
 * writeEmployee stores the employee, the permissions and, for a new one, seven schedule rows in
 * one transaction. Services are stored and deleted at once, apart from Save, so they need an
 * employee already stored.
 */
#include "EmployeeDialog.h"

#include <algorithm>
#include <vector>

#include "ActiveRows.h"
#include "App_Software.h"
#include "BusinessProfileStore.h"
#include "BusinessSettingsRecord.h"
#include "EmployeePermissionsRecord.h"
#include "EmployeeRecord.h"
#include "EmployeeRights.h"
#include "EmployeeScheduleRecord.h"
#include "EmployeeServiceRecord.h"
#include "IDatabase.h"
#include "RecordColumn.h"
#include "RecordSelector.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "ShellSlots.h"
#include "StaffQueries.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDates.h"
#include "marlInstallation.h"
#include "marlNumberEntry.h"

namespace {

marlString imagePath(const wchar_t* fileName) {
    return marlApplication::getInstance().getImagesFolder() + getPathSeparator() + fileName;
}

// The test for empty is needed because all_of is true for an empty range. Only 0 to 9 pass, so 57
// is accepted while -1, 5.7 and 5/7 are not.
bool allDigits(const marlString& text) {
    const std::wstring& value = text.str();
    return !value.empty() &&
           std::all_of(value.begin(), value.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; });
}

// Empty entry first only when rows follow it.
void addSortedEntries(marlComboBox& box, const std::vector<std::pair<marlString, marlString>>& entries) {
    // Replaces the whole content, so a loader can run again after its list was edited elsewhere.
    box.removeAllItems();
    if (entries.empty())
        return;
    // The blank entry carries an empty key. Choosing it is how a user clears the field, because
    // readForm then stores that empty key.
    box.addItem(marlString(), marlString(), 1);
    for (const auto& [text, key] : entries)
        box.addItem(text, key, 1);
}

// An empty or unlisted key must remove the selection explicitly; otherwise the choice of the
// employee shown before would stay. readForm reads index -1 as an empty key.
void selectKey(marlComboBox& box, const marlString& key) {
    if (key.isEmpty() || !box.selectItemByKey(key))
        box.setSelectedIndex(-1);
}

// Copies both texts because trim changes its object and the arguments are const. An hour of " 9"
// and a minute of "30" reach makeTimeText as 9 and 30.
marlString timeFrom(const marlString& hour, const marlString& minute) {
    marlString out;
    makeTimeText(out, static_cast<int>(marlString(hour).trim().toLong()),
                 static_cast<int>(marlString(minute).trim().toLong()));
    return out;
}

// A selector has a date to give even when the record has none, so the flag decides. Without it,
// saving an employee with no birth date would store whatever the selector shows.
void takeDate(marlDateSelector& selector, bool keptEmpty, marlString& column) {
    column = keptEmpty ? marlString() : selector.getDate();
}

} // namespace

EmployeeDialog::EmployeeDialog(int) {
    // Clears the record first, so the window opens on a new employee unless findEmployee runs.
    m_record.clear();
    buildControls();
}

EmployeeDialog::~EmployeeDialog() = default;

// Prepares each control and fills the lists that do not depend on the employee. It runs once, from
// the constructor; nothing is placed until windowCreated.
void EmployeeDialog::buildControls() {
    const std::pair<marlButton*, std::pair<const wchar_t*, const wchar_t*>> buttons[] = {
        {&m_saveButton, {L"Save", L"ok.gif"}},
        {&m_saveCloseButton, {L"Save and Close", L"ok.gif"}},
        {&m_closeButton, {L"Close", L"close.gif"}},
        {&m_findButton, {L"Find Employee", L"find.gif"}},
        {&m_addServiceButton, {L"Add Service", L"add.gif"}},
        {&m_deleteServiceButton, {L"Delete Service", L"delete.gif"}},
    };
    for (const auto& [button, look] : buttons) {
        button->setText(look.first);
        button->setImage(imagePath(look.second), 0);
    }
    // The argument decides what follows a successful save: 0 empties the form for the next
    // employee, 1 closes the window.
    m_saveButton.setAction([this] { saveEmployee(0); });
    m_saveCloseButton.setAction([this] { saveEmployee(1); });
    m_closeButton.setAction([this] { closeWithoutSaving(); });
    m_findButton.setAction([this] {
        marlString key, text;
        RecordSelector selector;
        // A cancelled selection leaves the form as it is.
        if (selector.SelectEmployee(this, key, text))
            findEmployee(key);
    });
    m_addServiceButton.setAction([this] { addService(); });
    m_deleteServiceButton.setAction([this] { deleteSelectedService(); });
    m_permissions.setTitle(L"Employee Permissions");

    const std::pair<marlLabel*, const wchar_t*> labels[] = {
        {&m_firstNameLabel, L"First Name:"},
        {&m_lastNameLabel, L"Last Name:"},
        {&m_middleNameLabel, L"Middle Name:"},
        {&m_jobTitleLabel, L"Job Title:"},
        {&m_address1Label, L"Address Line 1:"},
        {&m_address2Label, L"Address Line 2:"},
        {&m_emailLabel, L"Email Address:"},
        {&m_telephoneLabel, L"Telephone:"},
        {&m_mobileLabel, L"Mobile Phone:"},
        {&m_genderLabel, L"Gender:"},
        {&m_departmentLabel, L"Department:"},
        {&m_locationLabel, L"Store Location:"},
        {&m_managerLabel, L"Manager:"},
        {&m_userNameLabel, L"Login User Name:"},
        {&m_passwordLabel, L"Password:"},
        {&m_backgroundLabel, L"Background Color:"},
        {&m_textColorLabel, L"Text Color:"},
        {&m_birthLabel, L"Date of Birth:"},
        {&m_anniversaryLabel, L"Anniversary Date:"},
        {&m_hireLabel, L"HireDate:"},
        {&m_terminationLabel, L"Termination Date:"},
        {&m_salaryLabel, L"Salary:"},
        {&m_salaryBasisLabel, L"Salary Basis:"},
        {&m_taxIdLabel, L"Tax ID:"},
        {&m_commissionLabel, L"Commission Rate(%: 0-100):"},
    };
    for (const auto& [label, text] : labels) {
        label->setText(text);
        label->setAlignment(AlignLeft);
    }
    // The fields a save cannot do without.
    for (marlLabel* label : {&m_firstNameLabel, &m_lastNameLabel, &m_locationLabel})
        label->setTextColor(marlColor(158, 0, 0));

    // An empty password becomes the installation's default one only where there is one.
    if (!marlInstallation::getInstance().getValue(L"DefaultEmployeePassword").isEmpty())
        m_password.setHintText(L"Empty: default password");
    m_password.setPasswordMode();
    m_backgroundColor.setColor(marlColor(255, 255, 255));
    m_textColor.setColor(marlColor(0, 0, 0));

    // Each field stops taking keys where its column ends, so a save never cuts what was typed.
    const std::pair<marlTextField*, const wchar_t*> columns[] = {
        {&m_firstName, L"FirstName"},   {&m_lastName, L"LastName"},     {&m_middleName, L"MiddleName"},
        {&m_address1, L"AddressLine1"}, {&m_address2, L"AddressLine2"}, {&m_email, L"Email"},
        {&m_userName, L"UserName"},     {&m_password, L"Password"},     {&m_taxId, L"TaxID"},
    };
    for (const auto& [field, column] : columns)
        field->setMaxLength(EmployeeRecord::columnWidth(column));
    m_salary.setHoldsNumber(1);
    m_commission.setHoldsNumber(1);

    // The result is not checked because a missing mask has a fallback below. The mask is in place
    // before showRecord puts any number into the fields.
    BusinessSettingsRecord settings;
    settings.loadOrCreate();
    const marlString mask =
        settings.TelephoneMask.isEmpty() ? marlString(L"(###) ###-####") : settings.TelephoneMask;
    m_telephone.setMask(mask);
    m_mobile.setMask(mask);

    m_administrator.setText(L"Is Administrator");
    // Ticking the box checks every permission, but unticking leaves them as they are. The box
    // itself is stored as a separate flag by collectRights.
    m_administrator.setAction([this] {
        if (m_administrator.isChecked())
            m_permissions.setAllChecked(1);
    });
    // Loads the file again for the employee now shown, by the same path that showRecord uses.
    m_picture.setAction([this] { m_picture.setImageFile(pictureFile(), 1); });
    m_serviceStaff.setText(L"Is Service Staff");
    // A date touched is a date set.
    const std::pair<marlDateSelector*, bool*> dates[] = {{&m_birthDate, &m_birthEmpty},
                                                         {&m_anniversaryDate, &m_anniversaryEmpty},
                                                         {&m_hireDate, &m_hireEmpty},
                                                         {&m_terminationDate, &m_terminationEmpty}};
    // The lambda copies the pointer to the dialog's flag. It must not refer to the loop's own
    // variables, which are gone when the action runs.
    for (const auto& [date, empty] : dates)
        date->setAction([empty] { *empty = false; });

    // Both side buttons open dialogs plugged in through shellSlots, so a button is shown only when
    // its dialog is set. The presses arrive in sideButtonPressed, through the list handler set
    // below.
    const bool jobTitles = shellSlots().genericTypesDialog.isSet();
    const bool departments = shellSlots().departmentDialog.isSet();
    m_jobTitle.removeAllItems();
    m_jobTitle.setSideButtonShown(jobTitles ? 1 : 0);
    m_jobTitle.setListHandler(this);
    m_department.removeAllItems();
    m_department.setSideButtonShown(departments ? 1 : 0);
    m_department.setListHandler(this);

    m_gender.addItem(L"Female", L"F", 1);
    m_gender.addItem(L"Male", L"M", 1);
    // The second text is the key stored in SalaryBasis, so existing employees depend on its
    // spelling. Captions can change freely; keys cannot.
    const std::pair<const wchar_t*, const wchar_t*> bases[] = {
        {L"", L""},
        {L"Hourly", L"Hourly"},
        {L"Daily", L"DAILY"},
        {L"Weekly", L"WEEKLY"},
        {L"Bi-Weekly", L"BIWEEKLY"},
        {L"Semi-Monthly", L"SEMIMONTHLY"},
        {L"Monthly", L"MONTHLY"},
        {L"Quarterly", L"QUARTERLY"},
        {L"Semi-Annually", L"SEMIANNUALLY"},
        {L"Annually", L"ANNUALLY"},
    };
    for (const auto& [text, key] : bases)
        m_salaryBasis.addItem(text, key, 0);

    m_services.setRowHeaderShown(0);
    m_services.addColumn(
        {.name = L"ProductName", .caption = L"Service", .width = 2, .alignment = AlignCentre});
    // The two hidden columns carry the keys that the service methods work with: ProductID to match
    // names and refuse duplicates, RecordID to delete the stored row.
    m_services.addColumn({.name = L"ProductID", .caption = L"ServiceID", .visible = 0});
    m_services.addColumn({.name = L"RecordID", .caption = L"RecordID", .visible = 0});

    // These lists must be filled before showRecord runs, since selectKey can only select an entry
    // that is already there. Locations follow in windowCreated for the same reason.
    loadManagers();
    loadDepartments();
    loadJobTitles();
}

// Offers the active employees, each with its marluid as key, which is what ManagerID holds. It
// runs once per dialog, so the list shows the employees as they were at opening.
void EmployeeDialog::loadManagers() {
    std::vector<std::pair<marlString, marlString>> entries;
    forEachActiveRow(L"Employee", {}, [&](IDatabase& db, uint32_t id) {
        entries.emplace_back(columnText(db, id, L"FirstName") + L" " + columnText(db, id, L"LastName"),
                             columnText(db, id, L"marluid"));
    });
    addSortedEntries(m_manager, entries);
}

// Runs at construction and again after the department dialog reports a change.
void EmployeeDialog::loadDepartments() {
    std::vector<std::pair<marlString, marlString>> entries;
    forEachActiveRow(L"Department", {}, [&](IDatabase& db, uint32_t id) {
        entries.emplace_back(columnText(db, id, L"name"), columnText(db, id, L"marluid"));
    });
    addSortedEntries(m_department, entries);
}

// Job titles share the GenericType table with other kinds of entry, and TypeName picks them out.
// The same JobTitleType text is passed to the dialog in sideButtonPressed; if the two differed,
// titles added there would not appear here.
void EmployeeDialog::loadJobTitles() {
    std::vector<std::pair<marlString, marlString>> entries;
    forEachActiveRow(
        L"GenericType", {{L"TypeName", marlString(L"JobTitleType")}}, [&](IDatabase& db, uint32_t id) {
            entries.emplace_back(columnText(db, id, L"TypeText"), columnText(db, id, L"marluid"));
        });
    addSortedEntries(m_jobTitle, entries);
}

// The key is the location's code, not a marluid, because LocationNumber stores the code: code 12
// named North appears as "12 - North" and is stored as 12. There is no blank entry, as a save
// needs a location. Without a database the list stays empty and saveEmployee stops at its location
// check.
void EmployeeDialog::loadLocations() {
    m_location.removeAllItems();
    marlDatabase* database = RecordStore::sqlDatabase();
    if (!database)
        return;
    std::vector<BusinessLocation> locations;
    getBusinessLocations(*database, locations);
    for (const BusinessLocation& location : locations)
        m_location.addItem(location.code + L" - " + location.name, location.code, 0);
}

void EmployeeDialog::windowCreated(WindowEvent&) {
    setTitle(L"Employee Setup");
    setSize(800, 700);
    setCentered(1);
    if (marlTablePanel* panel = getContentPanel()) {
        panel->setMargins(20, 20, 20, 20);
        // Seven columns and thirteen rows. Row 0 holds Find, row 1 is a gap, rows 2 to 10 take the
        // nine labelled fields, and the tabs fill row 12 across all columns.
        for (int width : {180, 100, 100, marlTablePanel::FILL, 100, 100, 140})
            panel->addColumn(width, -1);
        for (int height : {30, 10, 25, 25, 25, 25, 25, 25, 25, 25, 25, 30, 300})
            panel->addRow(height, -1);
        panel->addComponent(&m_findButton, 1, 0, 2, 1, -1);
        panel->addComponent(&m_picture, 6, 0, 1, 6, -1);
        // The number is how many columns the control spans from column 1. Job Title spans two and
        // so leaves columns 4 and 5 of its row free for the service staff box, which is placed at
        // row 5 below.
        const std::pair<marlLabel*, std::pair<marlComponent*, int>> rows[] = {
            {&m_firstNameLabel, {&m_firstName, 2}},   {&m_lastNameLabel, {&m_lastName, 2}},
            {&m_middleNameLabel, {&m_middleName, 1}}, {&m_jobTitleLabel, {&m_jobTitle, 2}},
            {&m_address1Label, {&m_address1, 4}},     {&m_address2Label, {&m_address2, 4}},
            {&m_emailLabel, {&m_email, 3}},           {&m_telephoneLabel, {&m_telephone, 2}},
            {&m_mobileLabel, {&m_mobile, 2}},
        };
        // Starts under the Find row and the gap. The order of the pairs above is the order on
        // screen, so moving a pair also moves what stands beside the service staff box.
        int row = 2;
        for (const auto& [label, control] : rows) {
            panel->addComponent(label, 0, row, 1, 1, -1);
            panel->addComponent(control.first, 1, row, control.second, 1, -1);
            ++row;
        }
        panel->addComponent(&m_serviceStaff, 4, 5, 2, 1, -1);
        panel->addComponent(&m_saveButton, 6, 8, 1, 1, -1);
        panel->addComponent(&m_saveCloseButton, 6, 9, 1, 1, -1);
        panel->addComponent(&m_closeButton, 6, 10, 1, 1, -1);
        panel->addComponent(&m_tabs, 0, 12, 7, 1, -1);
    }

    m_detailTab.addColumn(marlTablePanel::FILL, -1);
    m_detailTab.addColumn(marlTablePanel::FILL, -1);
    m_detailTab.addRow(marlTablePanel::FILL, -1);
    m_detailTab.addComponent(&m_detailLeft, 0, 0, 1, 1, -1);
    m_detailTab.addComponent(&m_detailRight, 1, 0, 1, 1, -1);
    const std::pair<marlTablePanel*, int> halves[] = {{&m_detailLeft, 140}, {&m_detailRight, 180}};
    for (const auto& [half, labelWidth] : halves) {
        half->setMargins(10, 10, 10, 10);
        half->addColumn(labelWidth, -1);
        half->addColumn(marlTablePanel::FILL, -1);
        // Eight rows for the eight pairs in each of the arrays below. The loop that places them
        // also counts to 8, so a ninth field needs all of these changed together.
        for (int i = 0; i < 8; ++i)
            half->addRow(30, -1);
    }
    const std::pair<marlLabel*, marlComponent*> left[] = {
        {&m_genderLabel, &m_gender},
        {&m_departmentLabel, &m_department},
        {&m_locationLabel, &m_location},
        {&m_managerLabel, &m_manager},
        {&m_userNameLabel, &m_userName},
        {&m_passwordLabel, &m_password},
        {&m_backgroundLabel, &m_backgroundColor},
        {&m_textColorLabel, &m_textColor},
    };
    const std::pair<marlLabel*, marlComponent*> right[] = {
        {&m_birthLabel, &m_birthDate}, {&m_anniversaryLabel, &m_anniversaryDate},
        {&m_hireLabel, &m_hireDate},   {&m_terminationLabel, &m_terminationDate},
        {&m_salaryLabel, &m_salary},   {&m_salaryBasisLabel, &m_salaryBasis},
        {&m_taxIdLabel, &m_taxId},     {&m_commissionLabel, &m_commission},
    };
    for (int i = 0; i < 8; ++i) {
        m_detailLeft.addComponent(left[i].first, 0, i, 1, 1, -1);
        m_detailLeft.addComponent(left[i].second, 1, i, 1, 1, -1);
        m_detailRight.addComponent(right[i].first, 0, i, 1, 1, -1);
        m_detailRight.addComponent(right[i].second, 1, i, 1, 1, -1);
    }

    for (int width : {25, marlTablePanel::FILL, 25})
        m_permissionsTab.addColumn(width, -1);
    for (int height : {25, 5, marlTablePanel::FILL})
        m_permissionsTab.addRow(height, -1);
    m_permissionsTab.addComponent(&m_administrator, 1, 0, 1, 1, -1);
    m_permissionsTab.addComponent(&m_permissions, 1, 2, 1, 1, -1);

    for (int width : {25, marlTablePanel::FILL, 130, 130, 25})
        m_servicesTab.addColumn(width, -1);
    for (int height : {30, 10, marlTablePanel::FILL})
        m_servicesTab.addRow(height, -1);
    m_servicesTab.addComponent(&m_addServiceButton, 2, 0, 1, 1, -1);
    m_servicesTab.addComponent(&m_deleteServiceButton, 3, 0, 1, 1, -1);
    m_servicesTab.addComponent(&m_services, 1, 2, 3, 1, -1);

    m_tabs.addTab(L"Detail", 1, &m_detailTab, 0, marlString());
    m_tabs.addTab(L"Permissions", 2, &m_permissionsTab, 0, marlString());
    m_tabs.addTab(L"Services Performed by Employee", 3, &m_servicesTab, 0, marlString());

    // Must come before showRecord, which selects the employee's location in this list.
    loadLocations();
    showRecord();
}

// Gives an empty path for an employee not stored yet or a NativeID that is not a plain number. A
// stored employee with NativeID 57 gets employee_57.gif in the images folder.
marlString EmployeeDialog::pictureFile() const {
    // The number becomes part of a path: only a plain number may.
    if (m_record.marluid.isEmpty() || !allDigits(m_record.NativeID))
        return marlString();
    return marlApplication::getInstance().getImagesFolder() + getPathSeparator() + L"employee_" +
           m_record.NativeID + L".gif";
}

// Overwrites every control from m_record, so nothing of the employee shown before remains. With a
// cleared record it produces the blank form for a new one.
void EmployeeDialog::showRecord() {
    m_firstName.setText(m_record.FirstName);
    m_lastName.setText(m_record.LastName);
    m_middleName.setText(m_record.MiddleName);
    m_address1.setText(m_record.AddressLine1);
    m_address2.setText(m_record.AddressLine2);
    m_email.setText(m_record.Email);
    m_userName.setText(m_record.UserName);
    m_password.setText(m_record.Password);
    m_taxId.setText(m_record.TaxID);
    m_telephone.setText(m_record.Telephone);
    m_mobile.setText(m_record.MobilePhone);
    // readForm takes the numbers back from these fields, so what is shown with two decimals is
    // what an unchanged save stores: 1250.5 appears as 1250.50.
    m_salary.setText(marlString::fromDouble(m_record.Salary, 2));
    m_commission.setText(marlString::fromDouble(m_record.CommissionRate, 2));

    m_birthDate.setDate(m_record.DateOfBirth);
    m_hireDate.setDate(m_record.HireDate);
    m_anniversaryDate.setDate(m_record.AnniversaryDate);
    // Gives the selector a fixed date to display when there is none. It is never taken as the
    // termination date unless the user touches the selector, because m_terminationEmpty makes
    // takeDate return an empty text.
    m_terminationDate.setDate(m_record.TerminationDate.isEmpty() ? marlString(L"19700101")
                                                                 : m_record.TerminationDate);
    // Set after the setDate calls, so the flags follow the record even if setting a date ran the
    // selectors' actions.
    m_birthEmpty = m_record.DateOfBirth.isEmpty();
    m_hireEmpty = m_record.HireDate.isEmpty();
    m_anniversaryEmpty = m_record.AnniversaryDate.isEmpty();
    m_terminationEmpty = m_record.TerminationDate.isEmpty();

    selectKey(m_jobTitle, m_record.TitleID);
    selectKey(m_gender, m_record.Gender);
    selectKey(m_manager, m_record.ManagerID);
    selectKey(m_department, m_record.DepartmentID);
    selectKey(m_location, m_record.LocationNumber);
    selectKey(m_salaryBasis, m_record.SalaryBasis);

    m_administrator.setChecked(m_record.IsAdministrator ? 1 : 0);
    m_serviceStaff.setChecked(m_record.IsServiceStaff ? 1 : 0);
    m_backgroundColor.setColor(m_record.BackgroundColor);
    m_textColor.setColor(m_record.ForegroundColor);

    const marlString picture = pictureFile();
    m_picture.setImageFile(picture, 1);

    // Follows the administrator box, whose action can check all permissions. Rebuilding the list
    // afterwards makes it show the stored rights.
    showPermissions();
    showServices();
}

// Rebuilds the list from the stored permissions. A new employee, or one without a permissions
// record, gets the state that clear() leaves.
void EmployeeDialog::showPermissions() {
    EmployeePermissionsRecord rights;
    rights.clear();
    if (!m_record.marluid.isEmpty() && !rights.loadByEmployeeId(m_record.marluid))
        rights.clear();
    m_permissions.removeAllOptions();
    m_permissions.addOption(L"Permissions", 1);
    // Each entry of employeeRights() holds a pointer to its flag in the record. The same table
    // drives this list, setRightChecked and collectRights, so a right added to it appears in all
    // three.
    for (const EmployeeRight& right : employeeRights())
        m_permissions.addChoice(L"Permissions", right.key, right.label, right.key, 0.0,
                                rights.*right.flag ? 1 : 0, marlString());
}

// Changes one box by rebuilding the list with the other boxes as they were. It affects the screen
// only; the change is stored by the next save.
void EmployeeDialog::setRightChecked(const marlString& key, int checked) {
    std::vector<marlCheckedChoice> rows;
    // The checked rows must be read before removeAllOptions drops them.
    m_permissions.getCheckedRows(rows);
    m_permissions.removeAllOptions();
    m_permissions.addOption(L"Permissions", 1);
    for (const EmployeeRight& right : employeeRights()) {
        bool on = std::any_of(rows.begin(), rows.end(), [&](const marlCheckedChoice& row) {
            return row.key.equalsIgnoreCaseChars(right.key);
        });
        if (key.equalsIgnoreCaseChars(right.key))
            on = checked != 0;
        m_permissions.addChoice(L"Permissions", right.key, right.label, right.key, 0.0, on ? 1 : 0,
                                marlString());
    }
}

// Works in two passes: first one row for each service with an empty name, then the names, fetched
// with a single call for all the collected products. A new employee has an empty grid.
void EmployeeDialog::showServices() {
    m_services.removeAllRows();
    if (m_record.marluid.isEmpty())
        return;
    std::vector<marlString> productKeys;
    forEachActiveRow(L"EmployeeService", {{L"EmployeeID", m_record.marluid}},
                     [&](IDatabase& db, uint32_t id) {
                         const int64_t row = m_services.sourceAppendRow(0);
                         const marlString productId = columnText(db, id, L"ProductID");
                         m_services.setValueAt(row, L"RecordID", columnText(db, id, L"marluid"));
                         m_services.setValueAt(row, L"ProductID", productId);
                         m_services.setValueAt(row, L"ProductName", marlString());
                         productKeys.push_back(productId);
                     });
    // A product that is not among the returned names leaves its row without a name, but the row
    // stays listed and can still be deleted through its RecordID.
    for (const KeyAndName& product : activeProductNames(productKeys)) {
        for (int64_t row = 0; row < m_services.sourceGetRowCount(); ++row) {
            marlString productId;
            m_services.getValueByColumnName(row, L"ProductID", productId);
            if (productId.equalsIgnoreCase(product.key)) {
                marlString shown;
                m_services.getValueByColumnName(row, L"ProductName", shown);
                // A name already filled in is kept if the same product comes back a second time.
                if (shown.isEmpty())
                    m_services.setValueAt(row, L"ProductName", product.name);
                break;
            }
        }
    }
}

// Copies the controls into m_record and fills in a missing user name and password. Only the
// numbers can be refused here, so they are read first, into locals: a false return leaves m_record
// untouched.
bool EmployeeDialog::readForm() {
    double commission = 0.0;
    double salary = 0.0;
    // The two reads run in order, and a refused commission rate skips the salary, so the user
    // deals with one field at a time. The 100.0 is the upper limit that the field's label
    // announces.
    if (!readNumberEntry(this, {L"Commission Rate", false, true, false, 100.0}, m_commission.getValue(),
                         commission) ||
        !readNumberEntry(this, {L"Salary", false, true}, m_salary.getValue(), salary))
        return false;
    m_record.FirstName = m_firstName.getText();
    m_record.LastName = m_lastName.getText();
    m_record.MiddleName = m_middleName.getText();
    m_record.AddressLine1 = m_address1.getText();
    m_record.AddressLine2 = m_address2.getText();
    m_record.Email = m_email.getText();
    m_record.UserName = m_userName.getText();
    m_record.Password = m_password.getText();
    m_record.TaxID = m_taxId.getText();
    m_record.Telephone = m_telephone.getValue();
    m_record.MobilePhone = m_mobile.getValue();
    takeDate(m_birthDate, m_birthEmpty, m_record.DateOfBirth);
    takeDate(m_hireDate, m_hireEmpty, m_record.HireDate);
    takeDate(m_anniversaryDate, m_anniversaryEmpty, m_record.AnniversaryDate);
    takeDate(m_terminationDate, m_terminationEmpty, m_record.TerminationDate);
    m_record.TitleID = m_jobTitle.getSelectedIndex() >= 0 ? m_jobTitle.getSelectedKey() : marlString();
    m_record.Gender = m_gender.getSelectedIndex() >= 0 ? m_gender.getSelectedKey() : marlString();
    m_record.ManagerID = m_manager.getSelectedIndex() >= 0 ? m_manager.getSelectedKey() : marlString();
    m_record.DepartmentID =
        m_department.getSelectedIndex() >= 0 ? m_department.getSelectedKey() : marlString();
    m_record.LocationNumber = m_location.getSelectedIndex() >= 0 ? m_location.getSelectedKey() : marlString();
    m_record.SalaryBasis =
        m_salaryBasis.getSelectedIndex() >= 0 ? m_salaryBasis.getSelectedKey() : marlString();
    m_record.CommissionRate = commission;
    m_record.Salary = salary;
    m_record.IsAdministrator = m_administrator.isChecked() ? 1 : 0;
    m_record.IsServiceStaff = m_serviceStaff.isChecked() ? 1 : 0;
    m_record.BackgroundColor = m_backgroundColor.getColor();
    m_record.ForegroundColor = m_textColor.getColor();

    m_record.UserName.trim();
    // Proposes the first letter of the first name plus the last name: Jane Smith becomes JSmith.
    // The result is cut to the column because it does not pass through the field's own length
    // limit. Trimming comes first so that a name of blanks counts as empty.
    if (m_record.UserName.isEmpty())
        m_record.UserName = cutToColumnWidth(m_record.FirstName.left(1) + m_record.LastName,
                                             EmployeeRecord::columnWidth(L"UserName"));
    m_record.Password.trim();
    // Without a default in the installation the password stays empty, and saveEmployee refuses it.
    if (m_record.Password.isEmpty())
        m_record.Password = marlInstallation::getInstance().getValue(L"DefaultEmployeePassword");
    return true;
}

// Translates the ticked boxes into flags for both the grant check and the save. getCheckedRows
// reports ticked rows only, so every listed flag is set to 0 first; otherwise a right just
// unticked would keep its loaded value. Flags outside employeeRights() keep what the caller
// loaded, except IsAdministrator, which has its own box.
void EmployeeDialog::collectRights(EmployeePermissionsRecord& rights) const {
    std::vector<marlCheckedChoice> checked;
    m_permissions.getCheckedRows(checked);
    for (const EmployeeRight& right : employeeRights())
        rights.*right.flag = 0;
    for (const marlCheckedChoice& row : checked)
        for (const EmployeeRight& right : employeeRights())
            if (row.key.equalsIgnoreCaseChars(right.key))
                rights.*right.flag = 1;
    rights.IsAdministrator = m_administrator.isChecked() ? 1 : 0;
}

// Stores everything that belongs to one save. Each failure returns 0 before the commit, so no part
// of the save is committed, and error carries the text for saveEmployee to show.
int EmployeeDialog::writeEmployee(bool isNew, marlString& error) {
    IDatabase* db = RecordStore::database();
    RecordTransaction transaction(db);
    if (!transaction.isActive()) {
        error = L"The database would not begin the save";
        return 0;
    }
    // The employee goes first because the permissions and schedule rows refer to its marluid,
    // which a new employee gets from this save.
    if (!m_record.save(error))
        return 0;

    EmployeePermissionsRecord rights;
    // Loading the stored record makes the save below an update and keeps values the dialog does
    // not show. Only an employee without one gets a fresh record tied to its key.
    if (!rights.loadByEmployeeId(m_record.marluid)) {
        rights.clear();
        rights.EmployeeID = m_record.marluid;
    }
    collectRights(rights);
    if (!rights.save(error))
        return 0;

    // Existing employees keep the schedule they have; only a new one starts from the business
    // hours. If the settings cannot be loaded, the employee is stored without schedule rows and
    // the save still succeeds.
    if (isNew) {
        BusinessSettingsRecord settings;
        if (settings.loadOrCreate()) {
            const std::pair<const wchar_t*, std::pair<const marlString*, const marlString*>> days[] = {
                {L"Sunday", {&settings.SundayStartHour, &settings.SundayStartMinute}},
                {L"Monday", {&settings.MondayStartHour, &settings.MondayStartMinute}},
                {L"Tuesday", {&settings.TuesdayStartHour, &settings.TuesdayStartMinute}},
                {L"Wednesday", {&settings.WednesdayStartHour, &settings.WednesdayStartMinute}},
                {L"Thursday", {&settings.ThursdayStartHour, &settings.ThursdayStartMinute}},
                {L"Friday", {&settings.FridayStartHour, &settings.FridayStartMinute}},
                {L"Saturday", {&settings.SaturdayStartHour, &settings.SaturdayStartMinute}},
            };
            // Must list the days in the same order as the start times above, since the loop pairs
            // the two arrays by index.
            const std::pair<const marlString*, const marlString*> ends[] = {
                {&settings.SundayEndHour, &settings.SundayEndMinute},
                {&settings.MondayEndHour, &settings.MondayEndMinute},
                {&settings.TuesdayEndHour, &settings.TuesdayEndMinute},
                {&settings.WednesdayEndHour, &settings.WednesdayEndMinute},
                {&settings.ThursdayEndHour, &settings.ThursdayEndMinute},
                {&settings.FridayEndHour, &settings.FridayEndMinute},
                {&settings.SaturdayEndHour, &settings.SaturdayEndMinute},
            };
            for (int day = 0; day < 7; ++day) {
                EmployeeScheduleRecord schedule;
                schedule.clear();
                schedule.EmployeeID = m_record.marluid;
                // Day numbers start at 1 with Sunday, so Monday, index 1, is stored as 2. With
                // Monday hours from 9:30, makeTimeText gets 9 and 30 for that row.
                schedule.DayNumber = day + 1;
                schedule.DayName = days[day].first;
                schedule.StartTime = timeFrom(*days[day].second.first, *days[day].second.second);
                schedule.EndTime = timeFrom(*ends[day].first, *ends[day].second);
                if (!schedule.save(error))
                    return 0;
            }
        }
    }
    if (!transaction.commit()) {
        // A failed commit may come with no text, and the error box needs one.
        if (error.isEmpty())
            error = L"The database would not store the save";
        return 0;
    }
    return 1;
}

// Returns 1 only when everything was stored. The checks themselves write nothing to the database,
// but readForm has by then put the form's values into m_record, so a refused save leaves the
// record holding the user's input. The controls keep it as well, ready for another try.
int EmployeeDialog::saveEmployee(int closeAfterSaving) {
    const EmployeePermissionsRecord& editor = getUserRights();
    if (!editor.EditEmployees) {
        showErrorMessage(kUnauthorizedText, kUnauthorizedTitle);
        return 0;
    }
    // A copy, so that the grant check further down uses the rights as they stood when the save
    // began, whatever happens to the referenced record meanwhile.
    const EmployeePermissionsRecord editorRights = editor;
    if (!readForm())
        return 0;
    if (m_record.Password.isEmpty()) {
        showErrorMessage(L"Please enter a password", marlString());
        return 0;
    }
    // Who may grant what is decided before anything is written.
    EmployeePermissionsRecord stored;
    stored.clear();
    bool storedAdministrator = false;
    if (!m_record.marluid.isEmpty()) {
        stored.loadByEmployeeId(m_record.marluid);
        // Read from the database again because m_record no longer tells: readForm has already
        // replaced its IsAdministrator with the box on the form.
        EmployeeRecord before;
        if (before.loadByUid(m_record.marluid))
            storedAdministrator = before.IsAdministrator != 0;
    }
    EmployeePermissionsRecord wanted;
    wanted.clear();
    collectRights(wanted);
    // Compares three things: what the editor holds, what the employee has stored and what the form
    // asks for. For a new employee the stored side is a cleared record and no administrator flag.
    if (!mayGrantRights(editorRights, stored, storedAdministrator, wanted)) {
        showErrorMessage(kUnauthorizedText, kUnauthorizedTitle);
        return 0;
    }

    // Trims a copy, so the check also catches a location of blanks without changing the record.
    if (marlString(m_record.LocationNumber).trim().isEmpty()) {
        showErrorMessage(L"Please select a store location", L"Missing selection");
        return 0;
    }
    // Must be taken before writing, because a successful save fills in marluid and the record then
    // no longer looks new.
    const bool isNew = m_record.marluid.isEmpty();
    EmployeeRecord other;
    // Finding this very employee under the name is no clash, hence the comparison of keys. A new
    // employee has an empty marluid, so any employee found with that name stops the save.
    if (other.loadByUserName(m_record.UserName) && !other.marluid.equalsIgnoreCase(m_record.marluid)) {
        // This employee's own (generated) name; never the other employee's password.
        m_userName.setText(m_record.UserName);
        showErrorMessage(
            L"The user name ( " + m_record.UserName +
                L" ) is already used by another employee, please enter a different user name and "
                L"click Save again",
            marlString());
        return 0;
    }
    // Only a warning: the save goes on afterwards.
    if (App_Software::getInstance().isSalonEdition() && !m_serviceStaff.isChecked())
        showWarningMessage(
            L"Warning: Because you did not check the \"Is Stylist\" option, this employee will not "
            L"appear on the schedule screen.",
            marlString());

    marlString error;
    if (!writeEmployee(isNew, error)) {
        // The record may have received its keys before a later step failed, and nothing was
        // committed. Left in place, they would make the next Save treat the employee as existing
        // and skip the schedule rows.
        if (isNew) {
            m_record.marluid = marlString();
            m_record.NativeID = marlString();
        }
        showErrorMessage(error, L"Error saving the employee");
        return 0;
    }
    // The saved rights hold at once for whoever is logged in.
    invalidateUserRights();

    if (closeAfterSaving) {
        closeWindow();
        return 1;
    }
    // Continues with a blank form for the next new employee. To go on working with the one just
    // saved, for example to add services, it has to be found again.
    m_record.clear();
    showRecord();
    focusComponent(&m_firstName);
    return 1;
}

void EmployeeDialog::closeWithoutSaving() {
    closeWindow();
}

// Loads into a local record, so an unknown uid leaves both the form and m_record as they are. On
// success the found employee replaces whatever was typed.
int EmployeeDialog::findEmployee(const marlString& uid) {
    EmployeeRecord found;
    if (uid.isEmpty() || !found.loadByUid(uid))
        return 0;
    m_record = found;
    showRecord();
    return 1;
}

// Stores the service at once and only then adds its row, so the grid does not list a service that
// failed to save.
void EmployeeDialog::addService() {
    if (m_record.marluid.isEmpty()) {
        showWarningMessage(L"Services can ONLY be added to an exiting employee", marlString());
        return;
    }
    marlString key, name;
    RecordSelector selector;
    if (!selector.SelectService(this, key, name) || key.isEmpty())
        return;
    // The grid already lists the employee's active services, so looking through its rows is enough
    // to refuse a second copy. Keys are compared without regard to case.
    for (int64_t row = 0; row < m_services.sourceGetRowCount(); ++row) {
        marlString listed;
        m_services.getValueByColumnName(row, L"ProductID", listed);
        if (listed.equalsIgnoreCase(key)) {
            showErrorMessage(L"Selected service has already been added to this employee", marlString());
            return;
        }
    }
    EmployeeServiceRecord service;
    service.clear();
    service.EmployeeID = m_record.marluid;
    service.ProductID = key;
    marlString error;
    if (!service.save(error)) {
        showErrorMessage(error, L"Error adding selected service");
        return;
    }
    const int64_t row = m_services.sourceAppendRow(0);
    // The save has given the record its marluid. Keeping it in the row lets deleteSelectedService
    // remove this service without reloading the grid.
    m_services.setValueAt(row, L"RecordID", service.marluid);
    m_services.setValueAt(row, L"ProductID", key);
    m_services.setValueAt(row, L"ProductName", name);
    m_services.repaint();
}

// Deletes the stored record first and the row second, so a refused delete leaves the service
// visible.
void EmployeeDialog::deleteSelectedService() {
    const int64_t row = m_services.getSelectedRow();
    // The upper limit matters too, since a selected index could lie beyond the rows that are left.
    if (row < 0 || row >= m_services.sourceGetRowCount()) {
        showWarningMessage(L"Please select the service you wish to delete", marlString());
        return;
    }
    marlString name, uid;
    m_services.getValueByColumnName(row, L"ProductName", name);
    m_services.getValueByColumnName(row, L"RecordID", uid);
    if (askQuestion(L"Delete the service " + name + L"?", L"Confirm Deletion", QuestionYesNo) != AnswerYes)
        return;
    if (!EmployeeServiceRecord::remove(uid)) {
        showErrorMessage(L"Error deleting selected service", marlString());
        return;
    }
    m_services.deleteRow(row);
    const int64_t count = m_services.sourceGetRowCount();
    // Deleting the last of three rows, index 2, leaves two rows, so the selection moves to index
    // 1. With no rows left there is nothing to select.
    if (count > 0 && m_services.getSelectedRow() >= count)
        m_services.setSelectedRow(count - 1);
    m_services.repaint();
}

// The controls run their own actions.
void EmployeeDialog::actionPerformed(ActionEvent&) {}

// Opens the dialog behind the button that was pressed and then refills its list, so new entries
// can be chosen at once. An unset slot does nothing.
void EmployeeDialog::sideButtonPressed(marlComponent* source) {
    if (source == &m_jobTitle) {
        if (const GenericTypesDialogFunction& open = shellSlots().genericTypesDialog.get()) {
            open(*this, L"JobTitleType", L"Job Titles", L"Title", 600, 400);
            // Job titles are reloaded after every visit, while departments are reloaded only when
            // their dialog returns a true result.
            loadJobTitles();
        }
    } else if (source == &m_department) {
        if (const DepartmentDialogFunction& open = shellSlots().departmentDialog.get())
            if (open(*this))
                loadDepartments();
    }
}
