#include "GasInvoiceDeskDialog.h"

#include "EmployeePermissionsRecord.h"
#include "GasInvoiceQueries.h"
#include "IDatabase.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "ShellSlots.h"
#include "SupplierRecord.h"
#include "UserRights.h"
#include "marlCalendarDialogs.h"
#include "marlDates.h"
#include "marlTablePanel.h"

namespace {

constexpr int kMaxInvoices = 100000;

} // namespace

GasInvoiceDeskDialog::GasInvoiceDeskDialog(const marlString& day, const marlString& purchaseTable)
    : selectedDate(day), m_table(purchaseTable) {}

GasInvoiceDeskDialog::~GasInvoiceDeskDialog() = default;

void GasInvoiceDeskDialog::offerNewVendor() {
    const bool offered = getUserRights().EditSuppliers && shellSlots().newSupplierForm.isSet();
    m_vendors.setSideButtonShown(offered ? 1 : 0);
    if (offered)
        m_vendors.setListHandler(this);
}

void GasInvoiceDeskDialog::loadVendors() {
    m_vendors.removeAllItems();
    IDatabase* db = RecordStore::database();
    RecordsetHandle recordset(db);
    if (!recordset.isValid())
        return;
    db->RecordsetAddFilterColumn(recordset.id(), marlString(L"isActive"), marlString(L"<>"), marlString(L"N"),
                                 0, 0);
    if (db->RecordsetOpen(recordset.id(), SupplierRecord::tableName(), marlString(), 1) == 0)
        return;
    for (int more = db->RecordsetMoveFirst(recordset.id()); more != 0;
         more = db->RecordsetMoveNext(recordset.id())) {
        SupplierRecord supplier;
        if (supplier.readFrom(recordset.id()))
            m_vendors.addItem(supplier.Name, supplier.marluid, 0);
    }
}

void GasInvoiceDeskDialog::loadInvoiceList() {
    m_invoices.removeAllItems();
    // Every invoice of the day, whatever its rows' isactive.
    for (const GasInvoiceKey& invoice : loadDayInvoices(m_table, selectedDate, kMaxInvoices)) {
        const marlString& supplierId = invoice.supplierId;
        const marlString& invoiceNo = invoice.invoiceNo;
        m_invoices.addItem(L"Supplier: " + vendorName(supplierId) + L" - Invoice " + invoiceNo,
                           invoiceKey(supplierId, invoiceNo), 0);
    }
}

marlString GasInvoiceDeskDialog::vendorName(const marlString& supplierId) const {
    for (int i = 0; i < m_vendors.getItemCount(); ++i) {
        marlString text;
        marlString key;
        m_vendors.getItemAt(i, text, key);
        if (key == supplierId)
            return text;
    }
    marlString name;
    if (RecordStore::readKeyedValue(SupplierRecord::tableName(), L"Name", supplierId, name) &&
        !name.isEmpty())
        return name;
    return supplierId;
}

marlString GasInvoiceDeskDialog::invoiceKey(const marlString& supplierId, const marlString& invoiceNo) {
    return supplierId + L"_" + invoiceNo;
}

bool GasInvoiceDeskDialog::splitInvoiceKey(const marlString& key, marlString& supplierId,
                                           marlString& invoiceNo) {
    const int at = key.indexOf(L"_", 0, true);
    if (at <= 0 || at + 1 >= key.length())
        return false;
    supplierId = key.left(at);
    invoiceNo = key.mid(at + 1, key.length() - at - 1);
    return true;
}

marlString GasInvoiceDeskDialog::selectedVendor() const {
    marlString text;
    marlString key;
    if (m_vendors.getSelectedIndex() >= 0)
        m_vendors.getItemAt(m_vendors.getSelectedIndex(), text, key);
    return key;
}

marlTablePanel* GasInvoiceDeskDialog::openDesk(int height) {
    setSize(1200, height);
    setCentered(1);
    acceptedFlag = 0;
    offerNewVendor();
    marlTablePanel* panel = getContentPanel();
    if (panel != nullptr)
        panel->setMargins(20, 20, 20, 20);
    return panel;
}

bool GasInvoiceDeskDialog::readInvoiceKey(const marlString& typedNumber, marlString& invoiceNo,
                                          marlString& vendor) {
    invoiceNo = typedNumber;
    invoiceNo.trim();
    if (invoiceNo.isEmpty()) {
        showErrorMessage(marlString(L"Please enter the invoice number"), marlString());
        return false;
    }
    vendor = selectedVendor();
    if (vendor.isEmpty()) {
        showErrorMessage(marlString(L"Please select a vendor"), marlString());
        return false;
    }
    return true;
}

void GasInvoiceDeskDialog::sideButtonPressed(marlComponent* source) {
    if (source != &m_vendors)
        return;
    const NewSupplierForm& form = shellSlots().newSupplierForm.get();
    if (!form)
        return;
    marlString key;
    marlString name;
    const int saved = form(this, key, name);
    loadVendors();
    if (saved == 1 && !key.isEmpty())
        m_vendors.selectItemByKey(key);
}

void GasInvoiceDeskDialog::onCancel() {
    acceptedFlag = 0;
    closeWindow();
}

void GasInvoiceDeskDialog::showDate() {
    m_selectedDateField.setText(formatDateForDisplay(selectedDate));
    m_invoiceDateField.setText(formatDateForDisplay(selectedDate));
}

void GasInvoiceDeskDialog::changeDate() {
    marlString date;
    int day = 0;
    int month = 0;
    int year = 0;
    if (!marlCalendarDialog::askDate(this, date, day, month, year, L"Invoice Date"))
        return;
    selectedDate = date;
    showDate();
    loadInvoiceList();
}

void GasInvoiceDeskDialog::openChosenInvoice() {
    const marlString key = m_invoices.getSelectedIndex() >= 0 ? m_invoices.getSelectedKey() : marlString();
    if (key.isEmpty()) {
        showErrorMessage(marlString(L"Please select the invoice you wish to view or modify"),
                         marlString(L"Nothing selected"));
        return;
    }
    marlString supplierId;
    marlString invoiceNo;
    if (!splitInvoiceKey(key, supplierId, invoiceNo)) {
        showErrorMessage(marlString(L"Error retrieving selected invoice"), marlString());
        return;
    }
    loadInvoice(supplierId, invoiceNo);
}
