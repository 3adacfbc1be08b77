#include "App_FuelPurchasesDialog.h"

#include <vector>

#include "BusinessSettingsRecord.h"
#include "FuelPurchaseRecord.h"
#include "FuelTypeRecord.h"
#include "GasButtons.h"
#include "GasEntryLoad.h"
#include "GasGridColumns.h"
#include "IDatabase.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "RecordsetHandle.h"
#include "marlDates.h"
#include "marlTablePanel.h"

namespace {

// The typed quantities, in the grid's order, then the two worked out.
const wchar_t* const kTypedColumns[] = {L"GrossVolume",      L"Volume",         L"CostPerGallon",
                                        L"FederalExciseTax", L"StateExciseTax", L"OtherStateTax",
                                        L"SalesTax"};

marlString sixDecimals(double value) {
    return marlString::fromDouble(value, 6);
}

} // namespace

App_FuelPurchasesDialog::App_FuelPurchasesDialog(const marlString& day)
    : GasInvoiceDeskDialog(day, FuelPurchaseRecord::tableName()) {
    buildControls();
    m_invoiceNo.setMaxLength(FuelPurchaseRecord::columnWidth(L"InvoiceNo"));
}

App_FuelPurchasesDialog::~App_FuelPurchasesDialog() = default;

void App_FuelPurchasesDialog::buildControls() {
    setTitle(L"Fuel Purchase Invoice");
    BusinessSettingsRecord settings;
    settings.loadOrCreate();
    m_unit = settings.VolumeUnit.isEmpty() ? marlString(L"Gallon") : settings.VolumeUnit;
    setUpGasButton(m_save, L"Save", L"ok.gif", [this] { saveInvoice(); });
    setUpGasButton(m_cancel, L"Cancel", L"cancel.gif", [this] { onCancel(); });
    setUpGasButton(m_editInvoice, L"Edit Invoice", L"edit.gif", [this] { openChosenInvoice(); });
    setUpGasButton(m_newInvoice, L"New Invoice", L"add.gif", [this] { startNewInvoice(); });
    setUpGasButton(m_modifyDate, L"Modify Invoice Date", L"calendar.gif", [this] { changeDate(); });
    m_modifyDate.setVisible(0);
    m_selectedDateLabel.setText(L"SELECTED DATE:");
    m_invoicesLabel.setText(L"SELECTED DATE INVOICES:");
    m_vendorLabel.setText(L"Vendor: ");
    m_invoiceNoLabel.setText(L"Invoice Number: ");
    m_invoiceDateLabel.setText(L"Invoice Date:");
    m_taxTotalLabel.setText(L"Tax Total: ");
    m_totalLabel.setText(L"Total: ");
    showDate();
    m_selectedDateField.setEnabled(0);
    m_invoiceDateField.setEnabled(0);
    m_total.setEnabled(0);
    m_taxTotal.setEnabled(0);
    m_grid.setCaption(L"Fuel Purchase");
    const int number = marlGroupedRowsDataEntry::kNumberType;
    m_grid.addColumn(L"GrossVolume", L"Gross<br>" + m_unit + L"s", 1, number, 100);
    m_grid.addColumn(L"Volume", L"Net<br>" + m_unit + L"s", 1, number, 100);
    m_grid.addColumn(L"CostPerGallon", L"Net Cost/<br>" + m_unit, 1, number, 100);
    m_grid.addColumn(L"FederalExciseTax", L"Federal<br>Excise Tax", 1, number, 100);
    m_grid.addColumn(L"StateExciseTax", L"State<br>Excise Tax", 1, number, 100);
    m_grid.addColumn(L"OtherStateTax", L"Other<br>State Tax", 1, number, 100);
    m_grid.addColumn(L"SalesTax", L"Sales Tax", 1, number, 100);
    m_grid.addColumn(L"TaxAmount", L"Tax Amount", 0, number, 100);
    m_grid.addColumn(L"TotalCostPerGallon", L"Total Cost/<br>" + m_unit, 0, number, 100);
    m_grid.setChangeAction([this](ChangeEvent& event) { recomputeRow(static_cast<int>(event.getRow())); });
    loadVendors();
    loadInvoiceList();
    startNewInvoice();
}

void App_FuelPurchasesDialog::windowCreated(WindowEvent&) {
    marlTablePanel* panel = openDesk(670);
    if (panel == nullptr)
        return;
    for (int column : {130, 140, 5, 210, marlTablePanel::FILL, 120, 120})
        panel->addColumn(column, -1);
    for (int row : {30, 2, 30, 10, marlTablePanel::FILL, 10, 30, 30, 30, 30})
        panel->addRow(row, -1);
    panel->addComponent(&m_selectedDateLabel, 0, 0, 1, 1, -1);
    panel->addComponent(&m_selectedDateField, 1, 0, 1, 1, -1);
    panel->addComponent(&m_invoicesLabel, 3, 0, 1, 1, -1);
    panel->addComponent(&invoiceList(), 4, 0, 3, 1, -1);
    panel->addComponent(&m_editInvoice, 5, 2, 1, 1, -1);
    panel->addComponent(&m_newInvoice, 6, 2, 1, 1, -1);
    panel->addComponent(&m_grid, 0, 4, 7, 1, -1);
    panel->addComponent(&m_vendorLabel, 0, 6, 1, 1, -1);
    panel->addComponent(&vendorList(), 1, 6, 3, 1, -1);
    panel->addComponent(&m_taxTotalLabel, 5, 6, 1, 1, -1);
    panel->addComponent(&m_taxTotal, 6, 6, 1, 1, -1);
    panel->addComponent(&m_invoiceNoLabel, 0, 7, 1, 1, -1);
    panel->addComponent(&m_invoiceNo, 1, 7, 1, 1, -1);
    panel->addComponent(&m_totalLabel, 5, 7, 1, 1, -1);
    panel->addComponent(&m_total, 6, 7, 1, 1, -1);
    panel->addComponent(&m_invoiceDateLabel, 0, 8, 1, 1, -1);
    panel->addComponent(&m_invoiceDateField, 1, 8, 1, 1, -1);
    panel->addComponent(&m_modifyDate, 2, 8, 2, 1, -1);
    panel->addComponent(&m_save, 5, 9, 1, 1, -1);
    panel->addComponent(&m_cancel, 6, 9, 1, 1, -1);
}

void App_FuelPurchasesDialog::startNewInvoice() {
    IDatabase* db = RecordStore::database();
    // The look-up for the same invoice runs under the write lock, so another station cannot store
    // it between the look-up and the write.
    RecordTransaction transaction(db);
    if (!transaction.isActive()) {
        refuseSave();
        return;
    }
    RecordsetHandle recordset(db);
    if (recordset.isValid()) {
        db->RecordsetAddFilterColumn(recordset.id(), marlString(L"IsActive"), marlString(L"<>"),
                                     marlString(L"N"), 0, 0);
        if (db->RecordsetOpen(recordset.id(), FuelTypeRecord::tableName(), marlString(), 1) != 0) {
            m_invoiceDateField.setText(formatDateForDisplay(selectedDate));
            m_invoiceNo.setEnabled(1);
            vendorList().setEnabled(1);
            m_grid.setCaption(L"New Gas Load");
            m_grid.removeAllRows();
            invoiceLoaded = 0;
            m_openSupplier = marlString();
            m_openInvoiceNo = marlString();
            marlColor background;
            marlColor text;
            // The component's colour getters are named the other way round: fill, then text.
            getForegroundColor(background);
            getBackgroundColor(text);
            for (int more = db->RecordsetMoveFirst(recordset.id()); more != 0;
                 more = db->RecordsetMoveNext(recordset.id())) {
                FuelTypeRecord type;
                if (!type.readFrom(recordset.id()))
                    continue;
                const int id = m_grid.addRow(type.marluid, type.Name, 0, background, text);
                if (id >= 0)
                    m_grid.addRowProperty(id, L"FuelTypeID", type.marluid);
            }
            m_grid.repaint();
            showTotals();
        }
    }
    m_modifyDate.setVisible(0);
}

bool App_FuelPurchasesDialog::readCell(int rowId, const wchar_t* column, marlString& text) {
    marlString key;
    marlString caption;
    return m_grid.getCellInfo(rowId, column, key, caption, text) != 0;
}

marlString App_FuelPurchasesDialog::cellText(int rowId, const wchar_t* column) {
    marlString text;
    readCell(rowId, column, text);
    return text;
}

int App_FuelPurchasesDialog::loadInvoice(const marlString& supplierId, const marlString& invoiceNo) {
    const std::vector<FuelPurchaseRecord> lines = loadInvoiceLines<FuelPurchaseRecord>(supplierId, invoiceNo);
    if (lines.empty())
        return 0;
    startNewInvoice();
    for (const FuelPurchaseRecord& line : lines) {
        int id = -1;
        // A grade no longer active has no row: its line is neither shown nor touched by the save.
        if (!m_grid.findRowIdByKey(line.FuelTypeID, id) || id < 0)
            continue;
        m_grid.addRowProperty(id, L"FuelTypeID", line.FuelTypeID);
        // Every fraction stored is shown, so that a re-save keeps it; the tax amount is money.
        const double values[] = {line.GrossVolume,      line.Volume,         line.CostPerGallon,
                                 line.FederalExciseTax, line.StateExciseTax, line.OtherStateTax,
                                 line.SalesTax,         line.TaxAmount,      line.TotalCostPerGallon};
        for (int column = 0; column < 9; ++column)
            m_grid.setCellValue(
                id, column, column == 7 ? gasAmountText(values[column]) : gasPlainNumberText(values[column]));
    }
    showTotals();
    invoiceLoaded = 1;
    m_openSupplier = supplierId;
    m_openInvoiceNo = invoiceNo;
    vendorList().selectItemByKey(supplierId);
    // The opened invoice stays its vendor's: "New Invoice" frees the choice again.
    vendorList().setEnabled(0);
    m_invoiceDateField.setText(formatDateForDisplay(selectedDate));
    m_invoiceNo.setText(invoiceNo);
    m_invoiceNo.setEnabled(0);
    m_grid.setCaption(L"Vendor: " + vendorName(supplierId) + L" - Invoice: " + invoiceNo);
    m_modifyDate.setVisible(1);
    return 1;
}

void App_FuelPurchasesDialog::recomputeRow(int rowId) {
    marlString volumeText;
    if (!readCell(rowId, L"Volume", volumeText))
        return;
    const double volume = volumeText.toDouble(-1);
    const double cost = cellText(rowId, L"CostPerGallon").toDouble(-1);
    const double federal = cellText(rowId, L"FederalExciseTax").toDouble(-1);
    const double state = cellText(rowId, L"StateExciseTax").toDouble(-1);
    const double other = cellText(rowId, L"OtherStateTax").toDouble(-1);
    const double sales = cellText(rowId, L"SalesTax").toDouble(-1);
    double taxAmount = volume * federal;
    taxAmount += volume * state;
    taxAmount += volume * other;
    taxAmount += volume * sales;
    double totalCost = federal;
    totalCost += cost;
    totalCost += state;
    totalCost += other;
    totalCost += sales;
    m_grid.setCellValueByKey(rowId, L"TaxAmount", gasAmountText(taxAmount));
    m_grid.setCellValueByKey(rowId, L"TotalCostPerGallon", gasPlainNumberText(totalCost));
    showTotals();
}

void App_FuelPurchasesDialog::showTotals() {
    std::vector<int> rowIds;
    m_grid.getDataRowIds(rowIds);
    double taxTotal = 0.0;
    double total = 0.0;
    // The sums of the amounts as the lines show them.
    for (int rowId : rowIds) {
        const double volume = cellText(rowId, L"Volume").toDouble(-1);
        taxTotal += roundToDecimals(cellText(rowId, L"TaxAmount").toDouble(-1), 2);
        total += roundToDecimals(volume * cellText(rowId, L"TotalCostPerGallon").toDouble(-1), 2);
    }
    m_taxTotal.setText(gasAmountText(taxTotal));
    m_total.setText(gasAmountText(total));
}

// The entry grid recomputes its own rows.
void App_FuelPurchasesDialog::dataChanged(ChangeEvent&) {}

void App_FuelPurchasesDialog::refuseSave() {
    showErrorMessage(marlString(L"Error committing the changes to the database"),
                     marlString(L"Error saving invoice"));
}

void App_FuelPurchasesDialog::saveInvoice() {
    marlString invoiceNo;
    marlString vendor;
    if (!readInvoiceKey(m_invoiceNo.getText(), invoiceNo, vendor))
        return;
    std::vector<int> rowIds;
    if (!m_grid.getDataRowIds(rowIds)) {
        showErrorMessage(marlString(L"Error saving the fuel invoice"), marlString(L"Unknown Error"));
        return;
    }
    if (rowIds.empty()) {
        showErrorMessage(
            marlString(L"You have not setup any fuel type(s), please do so before attempting to enter "
                       L"invoices in this system."),
            marlString(L"Unknown Error"));
        return;
    }
    if (!m_grid.checkNumberCells())
        return;
    // An opened invoice replaces its own lines: its vendor and number are kept.
    if (invoiceLoaded != 0) {
        vendor = m_openSupplier;
        invoiceNo = m_openInvoiceNo;
    }
    IDatabase* db = RecordStore::database();
    // The look-up for the same invoice runs under the write lock, so another station cannot store
    // it between the look-up and the write.
    RecordTransaction transaction(db);
    if (!transaction.isActive()) {
        refuseSave();
        return;
    }
    RecordsetHandle recordset(db);
    if (!recordset.isValid()) {
        refuseSave();
        return;
    }
    db->RecordsetAddFilterColumn(recordset.id(), marlString(L"SupplierID"), marlString(L"="), vendor, 0, 0);
    db->RecordsetAddFilterColumn(recordset.id(), marlString(L"InvoiceNo"), marlString(L"="), invoiceNo, 0, 0);
    if (db->RecordsetOpen(recordset.id(), FuelPurchaseRecord::tableName(), marlString(), 1) == 0) {
        refuseSave();
        return;
    }
    if (invoiceLoaded == 0 && db->RecordsetMoveFirst(recordset.id()) != 0) {
        FuelPurchaseRecord existing;
        existing.readFrom(recordset.id());
        showErrorMessage(L"Another invoice with the same invoice number and vendor was entered on " +
                             formatDateForDisplay(existing.InvoiceDate),
                         marlString(L"Error saving invoice"));
        return;
    }
    // Only the lines of the grades on the grid are replaced; a deactivated grade's line stays.
    for (int rowId : rowIds) {
        marlString fuelTypeId;
        m_grid.getRowProperty(rowId, L"FuelTypeID", fuelTypeId);
        RecordsetHandle lines(db);
        if (!lines.isValid()) {
            refuseSave();
            return;
        }
        db->RecordsetAddFilterColumn(lines.id(), marlString(L"SupplierID"), marlString(L"="), vendor, 0, 0);
        db->RecordsetAddFilterColumn(lines.id(), marlString(L"InvoiceNo"), marlString(L"="), invoiceNo, 0, 0);
        db->RecordsetAddFilterColumn(lines.id(), marlString(L"FuelTypeID"), marlString(L"="), fuelTypeId, 0,
                                     0);
        if (db->RecordsetOpen(lines.id(), FuelPurchaseRecord::tableName(), marlString(), 1) == 0 ||
            db->RecordsetDeleteAll(lines.id()) == 0) {
            refuseSave();
            return;
        }
    }
    for (int rowId : rowIds) {
        marlString volumeText;
        // An unreadable cell must not leave half an invoice behind.
        if (!readCell(rowId, L"Volume", volumeText)) {
            refuseSave();
            return;
        }
        if (volumeText.toDouble(-1) <= 0.0)
            continue;
        marlString fuelTypeId;
        m_grid.getRowProperty(rowId, L"FuelTypeID", fuelTypeId);
        if (db->RecordsetAddNew(recordset.id()) == 0) {
            refuseSave();
            return;
        }
        db->RecordsetSetColumnValue(recordset.id(), L"SupplierID", vendor);
        db->RecordsetSetColumnValue(recordset.id(), L"InvoiceNo", invoiceNo);
        db->RecordsetSetColumnValue(recordset.id(), L"InvoiceDate", selectedDate);
        db->RecordsetSetColumnValue(recordset.id(), L"FuelTypeID", fuelTypeId);
        for (const wchar_t* column : kTypedColumns)
            db->RecordsetSetColumnValue(recordset.id(), column,
                                        sixDecimals(cellText(rowId, column).toDouble(-1)));
        db->RecordsetSetColumnValue(recordset.id(), L"TaxAmount",
                                    sixDecimals(cellText(rowId, L"TaxAmount").toDouble(-1)));
        db->RecordsetSetColumnValue(recordset.id(), L"TotalCostPerGallon",
                                    sixDecimals(cellText(rowId, L"TotalCostPerGallon").toDouble(-1)));
        marlString uid;
        marlString nativeId;
        if (db->RecordsetUpdate(recordset.id(), uid, nativeId) == 0) {
            refuseSave();
            return;
        }
    }
    if (transaction.commit() == 0) {
        refuseSave();
        return;
    }
    acceptedFlag = 1;
    closeWindow();
}

void App_FuelPurchasesDialog::onDefaultAction() {
    saveInvoice();
}
