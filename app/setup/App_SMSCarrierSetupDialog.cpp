#include "App_SMSCarrierSetupDialog.h"

#include "IDatabase.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "SMSCarrierRecord.h"
#include "SetupGridColumns.h"
#include "SetupImages.h"
#include "SetupRights.h"
#include "marlMultipleInputDialog.h"
#include "marlTablePanel.h"

namespace {

constexpr int kYes = 1;
constexpr int kYesNo = 5;

} // namespace

App_SMSCarrierSetupDialog::App_SMSCarrierSetupDialog() {
    buildControls();
}

App_SMSCarrierSetupDialog::~App_SMSCarrierSetupDialog() = default;

void App_SMSCarrierSetupDialog::buildControls() {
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
    grid.setTitle(L"SMS Carriers");
    grid.setRowHeaderShown(0);
    addSetupTextColumn(grid, L"CarrierName", L"Carrier Name", 30, 0, 0);
    addSetupTextColumn(grid, L"Prefix", L"Prefix", 20, 0, 0);
    addSetupTextColumn(grid, L"EmailDomain", L"Email Domain", 50, 0, 0);
    addSetupTextColumn(grid, L"itemid", marlString(), 1, 0, 0, 0);

    RecordsetHandle recordset(RecordStore::database());
    if (RecordStore::openMatching(recordset, SMSCarrierRecord::tableName(), RecordScope::Location, {},
                                  marlString(), 1) != RecordLookup::Found)
        return;
    do {
        SMSCarrierRecord carrier;
        carrier.readFrom(recordset.id());
        showRow(grid.sourceAppendRow(0), carrier);
    } while (recordset.database()->RecordsetMoveNext(recordset.id()));
}

void App_SMSCarrierSetupDialog::windowCreated(WindowEvent&) {
    if (!holdsSetupRight(*this, &EmployeePermissionsRecord::EditSMSCarriers)) {
        closeWindow();
        return;
    }
    setSize(700, 500);
    setTitle(L"SMS Carrier Setup");
    setCentered(1);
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
    grid.setMouseHandler(this);
}

void App_SMSCarrierSetupDialog::showRow(int64_t row, const SMSCarrierRecord& carrier) {
    if (row < 0)
        return;
    grid.setValueAt(row, L"CarrierName", carrier.CarrierName);
    grid.setValueAt(row, L"Prefix", carrier.Prefix);
    grid.setValueAt(row, L"EmailDomain", carrier.EmailDomain);
    grid.setValueAt(row, L"itemid", carrier.marluid);
}

int App_SMSCarrierSetupDialog::askCarrier(marlString& name, marlString& prefix, marlString& domain) {
    if (!marlMultipleInputDialog::askThreeValues(
            this, L"Carrier Name: (ATT, Verizon, Sprint, T-mobile, etc)", name,
            L"Prefix: (In case the carrier requires a specific prefix to be pre-pended to the cell phone "
            L"number)",
            prefix, L"Email Domain: (txt.att.net, vtext.com, tmomail.net, etc)", domain, L"New Carrier", 1, 1,
            1, 600))
        return 0;
    if (name.isEmpty()) {
        showErrorMessage(L"Invalid carrier name", marlString());
        return 0;
    }
    if (domain.isEmpty()) {
        showErrorMessage(L"Invalid domain name", marlString());
        return 0;
    }
    return 1;
}

void App_SMSCarrierSetupDialog::addCarrier() {
    SMSCarrierRecord carrier;
    if (!askCarrier(carrier.CarrierName, carrier.Prefix, carrier.EmailDomain))
        return;
    marlString errorText;
    if (!carrier.save(errorText)) {
        showErrorMessage(errorText, marlString());
        return;
    }
    showRow(grid.sourceAppendRow(0), carrier);
    grid.repaint();
}

void App_SMSCarrierSetupDialog::editCarrier() {
    const int64_t row = grid.getSelectedRow();
    if (row < 0) {
        showErrorMessage(L"Please select a carrier", L"Nothing selected");
        return;
    }
    marlString uid;
    SMSCarrierRecord carrier;
    if (!grid.getValueByColumnName(row, L"itemid", uid) || uid.isEmpty() || !carrier.loadByUid(uid)) {
        showErrorMessage(L"Error retrieving the selected carrier information", marlString());
        return;
    }
    marlString name = carrier.CarrierName;
    marlString prefix = carrier.Prefix;
    marlString domain = carrier.EmailDomain;
    if (!askCarrier(name, prefix, domain))
        return;
    carrier.CarrierName = name;
    carrier.Prefix = prefix;
    carrier.EmailDomain = domain;
    marlString errorText;
    if (!carrier.save(errorText)) {
        showErrorMessage(errorText, marlString());
        return;
    }
    showRow(row, carrier);
    grid.repaint();
}

void App_SMSCarrierSetupDialog::deleteCarrier() {
    const int64_t row = grid.getSelectedRow();
    if (row < 0) {
        showErrorMessage(L"Please select the carrier you wish to delete", L"Nothing selected");
        return;
    }
    marlString uid;
    if (!grid.getValueByColumnName(row, L"itemid", uid) || uid.isEmpty()) {
        showErrorMessage(L"Error deleting the selected carrier information", marlString());
        return;
    }
    if (askQuestion(L"Are you sure you wish to delete the selected record?", L"Confirm Deletion", kYesNo) !=
        kYes)
        return;
    if (!SMSCarrierRecord::deactivate(uid)) {
        showErrorMessage(L"Error deleting the selected carrier information", marlString());
        return;
    }
    grid.deleteRow(row);
    grid.repaint();
}

void App_SMSCarrierSetupDialog::actionPerformed(ActionEvent& event) {
    const int64_t source = event.getSourceId();
    if (source == addButton.getId())
        addCarrier();
    else if (source == editButton.getId())
        editCarrier();
    else if (source == deleteButton.getId())
        deleteCarrier();
    else if (source == closeButton.getId())
        closeWindow();
}

void App_SMSCarrierSetupDialog::mouseClicked(MouseEvent& event) {
    if (event.getSourceId() == grid.getId() && event.getClickCount() >= 2)
        editCarrier();
}
