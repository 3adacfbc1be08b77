#include "App_StoreSalesDialog.h"

#include "App_StoreSalesFormDialog.h"
#include "GasEntryLoad.h"
#include "GasGridColumns.h"
#include "GasStationStoreSaleRecord.h"
#include "ProductRecord.h"
#include "marlDates.h"

App_StoreSalesDialog::App_StoreSalesDialog(const marlString& day, const marlString& posCode)
    : GasDailyListDialog(day, posCode) {
    // The POS code is the product's SKU.
    if (!keyFilter.isEmpty()) {
        ProductRecord product;
        if (product.loadBySku(keyFilter))
            m_itemName = product.Name;
    }
    grid().addColumn(
        {.name = L"POSCode", .caption = L"Product<br>Code", .width = 2, .alignment = AlignCentre});
    grid().addColumn({.name = L"RegularPrice",
                      .caption = L"Regular<br>Price",
                      .alignment = AlignRight,
                      .type = kGridAmount});
    grid().addColumn(
        {.name = L"SalePrice", .caption = L"Sale<br>Price", .alignment = AlignRight, .type = kGridAmount});
    grid().addColumn(
        {.name = L"Quantity", .caption = L"Quantity", .alignment = AlignRight, .type = kGridAmount});
    grid().addColumn({.name = L"Amount", .caption = L"Amount", .alignment = AlignRight, .type = kGridAmount});
    grid().addColumn({.name = L"AdjustmentAmount",
                      .caption = L"Adjustment<br>Amount",
                      .alignment = AlignRight,
                      .type = kGridAmount});
    grid().addColumn({.name = L"itemid", .caption = L"itemid", .visible = 0});
    grid().addColumn({.name = L"TransactionID", .caption = L"TransactionID", .visible = 0});
    buildList(L"Store Sales", L"Sales of " + m_itemName + L" on " + formatDateForDisplay(entryDate), 900);
}

void App_StoreSalesDialog::showEntry(int64_t row, const GasStationStoreSaleRecord& entry) {
    grid().setValueAt(row, L"POSCode", entry.POSCode);
    grid().setValueAt(row, L"RegularPrice", gasAmountText(entry.RegularPrice));
    grid().setValueAt(row, L"SalePrice", gasAmountText(entry.SalePrice));
    grid().setValueAt(row, L"Quantity", gasAmountText(entry.Quantity));
    grid().setValueAt(row, L"Amount", gasAmountText(entry.Amount));
    grid().setValueAt(row, L"AdjustmentAmount", gasAmountText(entry.AdjustmentAmount));
    grid().setValueAt(row, L"itemid", entry.marluid);
    grid().setValueAt(row, L"TransactionID", entry.TransactionID);
}

void App_StoreSalesDialog::loadEntries() {
    forEachDailyEntry<GasStationStoreSaleRecord>(entryDate, L"POSCode", keyFilter,
                                                 [this](const GasStationStoreSaleRecord& entry) {
                                                     const int64_t row = grid().sourceAppendRow(0);
                                                     if (row < 0)
                                                         return;
                                                     showEntry(row, entry);
                                                     grid().sourceCommitRow();
                                                 });
}

int App_StoreSalesDialog::editEntry(const marlString& uid, int64_t row, marlString& errorText) {
    GasStationStoreSaleRecord entry;
    if (!entry.loadByUid(uid))
        return -1;
    App_StoreSalesFormDialog form;
    form.transactionId = entry.TransactionID;
    form.posCode = entry.POSCode;
    form.posCodeFormat = entry.POSCodeFormat;
    form.description = entry.Description;
    form.regularPrice = entry.RegularPrice;
    form.salePrice = entry.SalePrice;
    form.quantity = entry.Quantity;
    form.amount = entry.Amount;
    form.showModal(this);
    if (form.acceptedFlag != 1)
        return -1;
    entry.TransactionID = form.transactionId;
    entry.POSCode = form.posCode;
    entry.POSCodeFormat = form.posCodeFormat;
    entry.Description = form.description;
    entry.RegularPrice = form.regularPrice;
    entry.SalePrice = form.salePrice;
    entry.Quantity = form.quantity;
    entry.Amount = form.amount;
    entry.AdjustmentAmount = form.adjustmentAmount;
    int existed = 0;
    if (!entry.save(errorText, existed))
        return 0;
    showEntry(row, entry);
    return 1;
}

int App_StoreSalesDialog::removeEntry(const marlString& uid) {
    return GasStationStoreSaleRecord::remove(uid);
}
