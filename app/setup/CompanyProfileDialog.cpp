#include "CompanyProfileDialog.h"

#include <vector>

#include "BusinessProfileStore.h"
#include "FixedBusinessProfile.h"
#include "SetupGridColumns.h"
#include "SetupImages.h"
#include "SetupRights.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlFont.h"

namespace {

marlDatabase* applicationDatabase() {
    return dynamic_cast<marlDatabase*>(marlApplication::getInstance().getDatabase());
}

} // namespace

CompanyProfilePanel::CompanyProfilePanel() {
    buildContents();
}

CompanyProfilePanel::~CompanyProfilePanel() = default;

void CompanyProfilePanel::buildContents() {
    saveButton.setText(L"Save");
    saveButton.setImage(setupImagePath(L"save.gif"), 0);
    saveButton.setActionHandler(this);
    cancelButton.setText(L"Cancel");
    cancelButton.setImage(setupImagePath(L"cancel.gif"), 0);
    cancelButton.setActionHandler(this);
    for (marlLabel* label : {&businessName, &addressLine1, &addressLine2}) {
        label->setAlignment(0);
        label->setFont(getDefaultFontName(), getDefaultFontSize() + 1, 1, 0);
    }
    note.setText(L"You can edit the information below");
    note.setTextColor(marlColor(0, 0, 255));
    telephoneCaption.setText(L"Telephone:");
    faxCaption.setText(L"Fax:");
    emailCaption.setText(L"Email Address:");
    telephone.setMaxLength(kTelephoneLength);
    fax.setMaxLength(kFaxLength);
    email.setMaxLength(kEmailLength);

    for (int width : {130, 100, 60, FILL, 100, 100})
        addColumn(width, -1);
    for (int height : {30, 30, 30, 30, 30, 30, 30, 10, 30, 20, FILL})
        addRow(height, -1);
    addComponent(&businessName, 1, 0, 5, 1, -1);
    addComponent(&addressLine1, 1, 1, 5, 1, -1);
    addComponent(&addressLine2, 1, 2, 5, 1, -1);
    addComponent(&note, 0, 3, 6, 1, -1);
    addComponent(&telephoneCaption, 0, 4, 1, 1, -1);
    addComponent(&telephone, 1, 4, 2, 1, -1);
    addComponent(&faxCaption, 0, 5, 1, 1, -1);
    addComponent(&fax, 1, 5, 2, 1, -1);
    addComponent(&emailCaption, 0, 6, 1, 1, -1);
    addComponent(&email, 1, 6, 3, 1, -1);
    addComponent(&saveButton, 4, 8, 1, 1, -1);
    addComponent(&cancelButton, 5, 8, 1, 1, -1);
    addComponent(&locations, 0, 10, 6, 1, -1);

    locations.setTitle(L"Locations");
    locations.setRowHeaderShown(0);
    addSetupTextColumn(locations, L"LocationNumber", L"Location<br>Number", 1, 4, 0);
    addSetupTextColumn(locations, L"Address", L"Address", 3, 0, 0);
    addSetupTextColumn(locations, L"Telephone", L"Telephone", 1, 4, 0);
    addSetupTextColumn(locations, L"Email", L"Email", 2, 4, 0);

    marlDatabase* database = applicationDatabase();
    if (database) {
        FixedBusinessProfile profile;
        getBusinessProfile(*database, profile);
        businessName.setText(fixedFieldText(profile.companyName));
        addressLine1.setText(fixedFieldText(profile.address));
        addressLine2.setText(fixedFieldText(profile.address2));
        telephone.setText(fixedFieldText(profile.telephone));
        fax.setText(fixedFieldText(profile.fax));
        email.setText(fixedFieldText(profile.email));

        locations.removeAllRows();
        std::vector<BusinessLocation> stored;
        getBusinessLocations(*database, stored);
        for (const BusinessLocation& location : stored) {
            const int64_t row = locations.sourceAppendRow(0);
            if (row < 0)
                continue;
            locations.setValueAt(row, L"LocationNumber", location.code);
            locations.setValueAt(row, L"Address", location.address);
            locations.setValueAt(row, L"Telephone", location.telephone);
            locations.setValueAt(row, L"Email", location.email);
        }
    }
    m_loadedTelephone = telephone.getText();
    m_loadedFax = fax.getText();
    m_loadedEmail = email.getText();
}

int CompanyProfilePanel::saveContactDetails() {
    // Exact comparison: a change of letter case is a change the user asked for.
    if (telephone.getText().str() == m_loadedTelephone.str() && fax.getText().str() == m_loadedFax.str() &&
        email.getText().str() == m_loadedEmail.str())
        return 1;
    marlDatabase* database = applicationDatabase();
    if (!database)
        return 1;
    FixedBusinessProfile profile;
    if (!getBusinessProfile(*database, profile))
        return 1;
    setFixedField(profile.telephone, telephone.getText());
    setFixedField(profile.fax, fax.getText());
    setFixedField(profile.email, email.getText());
    if (!saveFixedBusinessProfile(*database, profile)) {
        showWarningMessage(L"Error saving the information to the database", L"Database error");
        return 1;
    }
    closeWindow();
    return 1;
}

void CompanyProfilePanel::actionPerformed(ActionEvent& event) {
    if (event.getSourceId() == saveButton.getId())
        saveContactDetails();
    else if (event.getSourceId() == cancelButton.getId())
        closeWindow();
}

CompanyProfileDialog::CompanyProfileDialog() = default;

CompanyProfileDialog::~CompanyProfileDialog() = default;

void CompanyProfileDialog::windowCreated(WindowEvent&) {
    result = 0;
    if (!holdsSetupRight(*this, &EmployeePermissionsRecord::EditBusinessSettings)) {
        closeWindow();
        return;
    }
    setSize(700, 600);
    setCentered(1);
    setTitle(L"Business Profile");
    marlTablePanel* content = getContentPanel();
    if (!content)
        return;
    content->setMargins(10, 10, 10, 10);
    content->addColumn(marlTablePanel::FILL, -1);
    content->addRow(marlTablePanel::FILL, -1);
    content->addComponent(&panel, 0, 0, 1, 1, -1);
}

void CompanyProfileDialog::accept() {
    result = 1;
    closeWindow();
}

void CompanyProfileDialog::actionPerformed(ActionEvent& event) {
    if (event.getCode() == 1)
        accept();
    else if (event.getCode() == 2)
        closeWindow();
}

void CompanyProfileDialog::onDefaultAction() {
    accept();
}

void CompanyProfileDialog::onCancel() {
    closeWindow();
}
