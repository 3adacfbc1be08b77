#include "App_GasStationStorePurchasesDialog.h"

#include "App_StorePurchaseFormDialog.h"
#include "GasButtons.h"
#include "GasEntryLoad.h"
#include "GasGridColumns.h"
#include "GasStationStorePurchaseRecord.h"
#include "marlDates.h"
#include "marlTablePanel.h"

App_GasStationStorePurchasesDialog::App_GasStationStorePurchasesDialog(const marlString& day)
    : GasInvoiceDeskDialog(day, GasStationStorePurchaseRecord::tableName()) {
    buildControls();
    m_invoiceNo.setMaxLength(GasStationStorePurchaseRecord::columnWidth(L"InvoiceNo"));
}

App_GasStationStorePurchasesDialog::~App_GasStationStorePurchasesDialog() = default;

void App_GasStationStorePurchasesDialog::buildControls() {
    setTitle(L"Store Purchase Invoice");
    m_invoicesLabel.setText(L"Selected Date Invoices");
    m_selectedDateLabel.setText(L"SELECTED DATE:");
    m_vendorLabel.setText(L"Vendor: ");
    m_invoiceDateLabel.setText(L"INVOICE DATE:");
    m_invoiceNoLabel.setText(L"Invoice Number: ");
    m_totalLabel.setText(L"Total: ");
    setUpGasButton(m_editInvoice, L"Edit Invoice", L"edit.gif", [this] { openChosenInvoice(); });
    setUpGasButton(m_newInvoice, L"New Invoice", L"add.gif", [this] { startNewInvoice(); });
    setUpGasButton(m_changeDate, L"Change Date", L"calendar.gif", [this] { changeDate(); });
    setUpGasButton(m_addItem, L"Add Item", L"add.gif", [this] { addItem(); });
    setUpGasButton(m_editItem, L"Edit Item", L"edit.gif", [this] { editItem(); });
    // A purchase item has no delete.
    setUpGasButton(m_deleteItem, L"Delete Item", L"delete.gif", [] {});
    setUpGasButton(m_close, L"Close", L"cancel.gif", [this] {
        acceptedFlag = 0;
        closeWindow();
    });
    m_selectedDateField.setAlignment(AlignCentre);
    m_selectedDateField.setEnabled(0);
    m_invoiceDateField.setAlignment(AlignCentre);
    m_invoiceDateField.setEnabled(0);
    m_total.setAlignment(AlignRight);
    m_total.setEnabled(0);
    m_grid.setRowHeaderShown(0);
    m_grid.addColumn({.name = L"POSCode", .caption = L"POS Code"});
    m_grid.addColumn({.name = L"Description", .caption = L"Description", .width = 2});
    m_grid.addColumn(
        {.name = L"Quantity", .caption = L"Quantity", .alignment = AlignRight, .type = kGridAmount});
    m_grid.addColumn({.name = L"Amount", .caption = L"Amount", .alignment = AlignRight, .type = kGridAmount});
    m_grid.addColumn({.name = L"CostPerUnit",
                      .caption = L"Cost Per<br>Unit",
                      .alignment = AlignRight,
                      .type = kGridAmount});
    m_grid.addColumn({.name = L"itemid", .caption = L"itemid", .visible = 0});
    m_grid.addColumn({.name = L"InvoiceDate", .caption = L"InvoiceDate", .visible = 0});
    m_grid.addColumn({.name = L"InvoiceNo", .caption = L"InvoiceNo", .visible = 0});
    m_grid.addColumn({.name = L"SupplierID", .caption = L"SupplierID", .visible = 0});
    showDate();
    loadVendors();
    loadInvoiceList();
    startNewInvoice();
}

void App_GasStationStorePurchasesDialog::windowCreated(WindowEvent&) {
    marlTablePanel* panel = openDesk(640);
    if (panel == nullptr)
        return;
    for (int column : {160, 120, marlTablePanel::FILL, 130, 5, 130, 140, 120})
        panel->addColumn(column, -1);
    for (int row : {30, 2, 30, 30, 10, marlTablePanel::FILL, 10, 30, 30})
        panel->addRow(row, -1);
    panel->addComponent(&m_invoicesLabel, 0, 0, 1, 1, -1);
    panel->addComponent(&invoiceList(), 1, 0, 2, 1, -1);
    panel->addComponent(&m_editInvoice, 3, 0, 1, 1, -1);
    panel->addComponent(&m_newInvoice, 5, 0, 1, 1, -1);
    panel->addComponent(&m_selectedDateLabel, 6, 0, 1, 1, -1);
    panel->addComponent(&m_selectedDateField, 7, 0, 1, 1, -1);
    panel->addComponent(&m_vendorLabel, 0, 2, 1, 1, -1);
    panel->addComponent(&vendorList(), 1, 2, 2, 1, -1);
    panel->addComponent(&m_invoiceDateLabel, 6, 2, 1, 1, -1);
    panel->addComponent(&m_invoiceDateField, 7, 2, 1, 1, -1);
    panel->addComponent(&m_invoiceNoLabel, 0, 3, 1, 1, -1);
    panel->addComponent(&m_invoiceNo, 1, 3, 1, 1, -1);
    panel->addComponent(&m_changeDate, 7, 3, 1, 1, -1);
    panel->addComponent(&m_grid, 0, 5, 8, 1, -1);
    panel->addComponent(&m_addItem, 0, 7, 1, 1, -1);
    panel->addComponent(&m_editItem, 1, 7, 1, 1, -1);
    panel->addComponent(&m_deleteItem, 3, 7, 1, 1, -1);
    panel->addComponent(&m_totalLabel, 6, 7, 1, 1, -1);
    panel->addComponent(&m_total, 7, 7, 1, 1, -1);
    panel->addComponent(&m_close, 7, 8, 1, 1, -1);
}

void App_GasStationStorePurchasesDialog::startNewInvoice() {
    m_invoiceDateField.setText(formatDateForDisplay(selectedDate));
    m_invoiceNo.setEnabled(1);
    m_grid.sourceDeleteAllRows();
    m_grid.setTitle(L"New Purchase");
    m_changeDate.setVisible(0);
}

void App_GasStationStorePurchasesDialog::showItem(int64_t row, const GasStationStorePurchaseRecord& item) {
    m_grid.setValueAt(row, L"POSCode", item.POSCode);
    m_grid.setValueAt(row, L"Description", item.Description);
    // Fractions of a unit are bought too: two decimals, and a cost per unit for any quantity.
    m_grid.setValueAt(row, L"Quantity", gasAmountText(item.Quantity));
    m_grid.setValueAt(row, L"Amount", gasAmountText(item.Amount));
    m_grid.setValueAt(row, L"CostPerUnit",
                      gasAmountText(item.Quantity > 0.0 ? item.Amount / item.Quantity : 0.0));
    m_grid.setValueAt(row, L"itemid", item.marluid);
    m_grid.setValueAt(row, L"InvoiceDate", item.InvoiceDate);
    m_grid.setValueAt(row, L"InvoiceNo", item.InvoiceNo);
    m_grid.setValueAt(row, L"SupplierID", item.SupplierID);
}

int App_GasStationStorePurchasesDialog::loadInvoice(const marlString& supplierId,
                                                    const marlString& invoiceNo) {
    const std::vector<GasStationStorePurchaseRecord> items =
        loadInvoiceLines<GasStationStorePurchaseRecord>(supplierId, invoiceNo);
    if (items.empty())
        return 0;
    startNewInvoice();
    for (const GasStationStorePurchaseRecord& item : items) {
        const int64_t row = m_grid.sourceAppendRow(0);
        if (row < 0)
            continue;
        showItem(row, item);
        m_grid.sourceCommitRow();
    }
    vendorList().selectItemByKey(supplierId);
    m_invoiceDateField.setText(formatDateForDisplay(selectedDate));
    m_invoiceNo.setText(invoiceNo);
    m_invoiceNo.setEnabled(0);
    m_grid.setTitle(L"Vendor: " + vendorName(supplierId) + L" - Invoice: " + invoiceNo);
    m_changeDate.setVisible(1);
    return 1;
}

bool App_GasStationStorePurchasesDialog::saveItem(GasStationStorePurchaseRecord& item,
                                                  const App_StorePurchaseFormDialog& form) {
    item.POSCode = form.posCode;
    item.Description = form.description;
    item.Quantity = form.quantity;
    item.Amount = form.amount;
    marlString errorText;
    if (!item.save(errorText)) {
        showErrorMessage(errorText, marlString(L"Database Error"));
        return false;
    }
    return true;
}

void App_GasStationStorePurchasesDialog::addItem() {
    marlString invoiceNo;
    marlString vendor;
    if (!readInvoiceKey(m_invoiceNo.getText(), invoiceNo, vendor))
        return;
    App_StorePurchaseFormDialog form;
    form.showModal(this);
    if (form.acceptedFlag != 1)
        return;
    GasStationStorePurchaseRecord item;
    item.clear();
    item.InvoiceDate = selectedDate;
    item.InvoiceNo = invoiceNo;
    item.SupplierID = vendor;
    if (!saveItem(item, form))
        return;
    const int64_t row = m_grid.sourceAppendRow(0);
    if (row < 0)
        return;
    showItem(row, item);
    m_grid.sourceCommitRow();
}

void App_GasStationStorePurchasesDialog::editItem() {
    const int64_t row = m_grid.getSelectedRow();
    if (row < 0) {
        showWarningMessage(L"Please select the item you wish to edit", marlString());
        return;
    }
    marlString uid;
    if (m_grid.getValueByColumnName(row, marlString(L"itemid"), uid) == 0 || uid.isEmpty())
        return;
    GasStationStorePurchaseRecord item;
    if (!item.loadByUid(uid)) {
        showErrorMessage(L"Error retrieving record details for record ID: " + uid, marlString());
        return;
    }
    App_StorePurchaseFormDialog form;
    form.posCode = item.POSCode;
    form.description = item.Description;
    form.quantity = item.Quantity;
    form.amount = item.Amount;
    form.showModal(this);
    if (form.acceptedFlag != 1)
        return;
    if (!saveItem(item, form))
        return;
    showItem(row, item);
}

void App_GasStationStorePurchasesDialog::onDefaultAction() {
    acceptedFlag = 1;
    closeWindow();
}
