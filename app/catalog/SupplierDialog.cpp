#include "SupplierDialog.h"

#include "App_Software.h"
#include "BusinessSettingsRecord.h"
#include "CatalogDialogParts.h"
#include "EmployeePermissionsRecord.h"
#include "RecordSelector.h"
#include "UserRights.h"
#include "marlMessageBox.h"
#include "marlTablePanel.h"

#include <utility>

namespace {
constexpr int F = marlTablePanel::FILL;

bool mayEditSuppliers() {
    return getUserRights().EditSuppliers != 0;
}
} // namespace

SupplierDialog::SupplierDialog(int saveSelect) : saveSelectMode(saveSelect) {
    const bool cellular = App_Software::getInstance().isCellularEdition();
    setTitle(cellular ? L"Supplier and Carriers Setup" : L"Supplier Setup");
    // Each field stops taking keys where its column ends, so a save never cuts what was typed.
    const std::pair<marlTextField*, const wchar_t*> columns[] = {
        {&m_name, L"Name"},
        {&m_contactName, L"ContactName"},
        {&m_address1, L"AddressLine1"},
        {&m_address2, L"AddressLine2"},
        {&m_website, L"Website"},
        {&m_email, L"ContactEmail"},
        {&m_accountNumber, L"AccountNumber"},
    };
    for (const auto& [field, column] : columns)
        field->setMaxLength(SupplierRecord::columnWidth(column));
    for (const wchar_t* term : {L"NONE", L"NET-15", L"NET-30", L"NET-45", L"NET-60", L"NET-75", L"NET-90"})
        m_paymentTerm.addItem(term, term, 0);
    BusinessSettingsRecord settings;
    settings.loadOrCreate();
    m_telephone.setMask(settings.TelephoneMask);
    prepareCatalogButton(m_find, cellular ? L"Find Supplier/Carrier" : L"Find Supplier", L"find.gif",
                         [this] { findSupplier(); });
    prepareCatalogButton(m_saveAndClose, saveSelectMode ? L"Save/Select" : L"Save and Close", L"ok.gif",
                         [this] { saveSupplier(1); });
    prepareCatalogButton(m_save, L"Save", L"ok.gif", [this] { saveSupplier(0); });
    prepareCatalogButton(m_close, saveSelectMode ? L"Cancel" : L"Close", L"close.gif",
                         [this] { onCancel(); });
}

SupplierDialog::~SupplierDialog() = default;

void SupplierDialog::windowCreated(WindowEvent&) {
    setHandlesEnterKey(1);
    setHandlesEscapeKey(1);
    const wchar_t* texts[] = {L"Name:",           L"Contact Telephone:", L"Contact Name:",
                              L"Address Line 1:", L"Address Line 2:",    L"Website:",
                              L"Contact Email:",  L"Payment Term:",      L"Account Number:"};
    marlComponent* fields[] = {&m_name,    &m_telephone, &m_contactName, &m_address1,     &m_address2,
                               &m_website, &m_email,     &m_paymentTerm, &m_accountNumber};
    for (int i = 0; i < 9; ++i)
        prepareFormLabel(m_labels[i], texts[i], i == 0);
    marlTablePanel* panel = getContentPanel();
    if (panel) {
        panel->setMargins(20, 20, 20, 20);
        // The second column holds the find button, whose cellular caption is the longest.
        for (int width : {180, 170, F, 120, 120})
            panel->addColumn(width, -1);
        int row = 0;
        panel->addRow(30, -1);
        panel->addComponent(&m_find, 1, row, 1, 1, -1);
        panel->addRow(10, -1);
        row += 2;
        for (int i = 0; i < 9; ++i) {
            panel->addRow(25, -1);
            panel->addComponent(&m_labels[i], 0, row, 1, 1, -1);
            const int span = (fields[i] == &m_telephone || fields[i] == &m_paymentTerm) ? 1 : 4;
            panel->addComponent(fields[i], 1, row++, span, 1, -1);
        }
        panel->addRow(F, -1);
        panel->addRow(30, -1);
        row += 1;
        panel->addComponent(&m_saveAndClose, 1, row, 2, 1, -1);
        if (!saveSelectMode)
            panel->addComponent(&m_save, 3, row, 1, 1, -1);
        panel->addComponent(&m_close, 4, row, 1, 1, -1);
    }
    setSize(600, 425);
    setCentered(1);
    showSupplier();
    focusComponent(&m_name);
}

int SupplierDialog::getSavedSupplier(marlString& uid, marlString& name) const {
    if (resultUid.isEmpty())
        return 0;
    uid = resultUid;
    name = resultName;
    return 1;
}

void SupplierDialog::showSupplier() {
    if (!workingSupplier.marluid.isEmpty()) {
        resultUid = workingSupplier.marluid;
        resultName = workingSupplier.Name;
    }
    m_name.setText(workingSupplier.Name);
    m_telephone.setText(workingSupplier.ContactTelephone);
    m_contactName.setText(workingSupplier.ContactName);
    m_address1.setText(workingSupplier.AddressLine1);
    m_address2.setText(workingSupplier.AddressLine2);
    m_website.setText(workingSupplier.Website);
    m_email.setText(workingSupplier.ContactEmail);
    if (workingSupplier.PaymentTerm.isEmpty() || !m_paymentTerm.selectItemByKey(workingSupplier.PaymentTerm))
        m_paymentTerm.setSelectedIndex(-1);
    m_accountNumber.setText(workingSupplier.AccountNumber);
}

void SupplierDialog::collectForm() {
    workingSupplier.Name = m_name.getText();
    workingSupplier.ContactTelephone = m_telephone.getValue();
    workingSupplier.ContactName = m_contactName.getText();
    workingSupplier.AddressLine1 = m_address1.getText();
    workingSupplier.AddressLine2 = m_address2.getText();
    workingSupplier.Website = m_website.getText();
    workingSupplier.ContactEmail = m_email.getText();
    workingSupplier.PaymentTerm =
        m_paymentTerm.getSelectedIndex() >= 0 ? m_paymentTerm.getSelectedKey() : marlString();
    workingSupplier.AccountNumber = m_accountNumber.getText();
}

void SupplierDialog::saveSupplier(int closeAfter) {
    collectForm();
    if (!mayEditSuppliers()) {
        ::showErrorMessage(this, kUnauthorizedText, kUnauthorizedTitle);
        return;
    }
    marlString error;
    if (!workingSupplier.save(error)) {
        ::showErrorMessage(this, error, L"Error saving the supplier");
        return;
    }
    resultUid = workingSupplier.marluid;
    resultName = workingSupplier.Name;
    if (closeAfter) {
        supplierSaved = 1;
        closeWindow();
        return;
    }
    workingSupplier.clear();
    showSupplier();
    focusComponent(&m_name);
}

void SupplierDialog::findSupplier() {
    // Loading a supplier lets the user change it.
    if (!mayEditSuppliers()) {
        ::showErrorMessage(this, kUnauthorizedText, kUnauthorizedTitle);
        return;
    }
    RecordSelector selector;
    marlString key;
    marlString name;
    if (!selector.SelectSupplier(this, key, name, 0))
        return;
    SupplierRecord chosen;
    if (!chosen.loadByUid(key))
        return;
    workingSupplier = chosen;
    showSupplier();
}

void SupplierDialog::onDefaultAction() {
    saveSupplier(1);
}

void SupplierDialog::onCancel() {
    supplierSaved = 0;
    closeWindow();
}

// The controls run their own actions.
void SupplierDialog::actionPerformed(ActionEvent&) {}
