#include "App_FuelSalesDialog.h"

#include "App_FuelSalesFormDialog.h"
#include "FuelSaleRecord.h"
#include "FuelTypeRecord.h"
#include "GasEntryLoad.h"
#include "GasGridColumns.h"
#include "marlDates.h"

App_FuelSalesDialog::App_FuelSalesDialog(const marlString& day, const marlString& fuelTypeId)
    : GasDailyListDialog(day, fuelTypeId) {
    if (!keyFilter.isEmpty()) {
        FuelTypeRecord type;
        if (type.loadByUid(keyFilter)) {
            m_fuelTypeName = type.Name;
            m_mappedGrade = type.MappedFuelGradeID;
            m_mappedGrade.trim();
        }
    }
    grid().addColumn(
        {.name = L"PositionID", .caption = L"Position ID/Pump Number", .width = 2, .alignment = AlignCentre});
    grid().addColumn(
        {.name = L"Gallons", .caption = L"Gallons", .alignment = AlignRight, .type = kGridAmount});
    grid().addColumn({.name = L"Amount", .caption = L"Amount", .alignment = AlignRight, .type = kGridAmount});
    grid().addColumn({.name = L"itemid", .caption = L"itemid", .visible = 0});
    grid().addColumn({.name = L"fueltypeid", .caption = L"fueltypeid", .visible = 0});
    buildList(L"Fuel Sales", L"Sales of " + m_fuelTypeName + L" on " + formatDateForDisplay(entryDate), 600);
}

void App_FuelSalesDialog::showEntry(int64_t row, const FuelSaleRecord& entry) {
    grid().setValueAt(row, L"PositionID", entry.PositionID);
    grid().setValueAt(row, L"Gallons", gasAmountText(entry.Gallons));
    grid().setValueAt(row, L"Amount", gasAmountText(entry.Amount));
    grid().setValueAt(row, L"itemid", entry.marluid);
    grid().setValueAt(row, L"fueltypeid", keyFilter);
}

void App_FuelSalesDialog::loadEntries() {
    auto append = [this](const FuelSaleRecord& entry) {
        const int64_t row = grid().sourceAppendRow(0);
        if (row < 0)
            return;
        showEntry(row, entry);
        grid().sourceCommitRow();
    };
    forEachDailyEntry<FuelSaleRecord>(entryDate, L"FuelTypeID", keyFilter, append);
    if (!keyFilter.isEmpty() && !m_mappedGrade.isEmpty() && m_mappedGrade.compare(keyFilter) != 0)
        forEachDailyEntry<FuelSaleRecord>(entryDate, L"FuelTypeID", m_mappedGrade, append);
}

int App_FuelSalesDialog::editEntry(const marlString& uid, int64_t row, marlString& errorText) {
    FuelSaleRecord entry;
    if (!entry.loadByUid(uid))
        return -1;
    App_FuelSalesFormDialog form;
    form.positionId = entry.PositionID;
    form.fuelTypeId = entry.FuelTypeID;
    form.gallons = entry.Gallons;
    form.amount = entry.Amount;
    form.showModal(this);
    if (form.acceptedFlag != 1)
        return -1;
    entry.PositionID = form.positionId;
    entry.FuelTypeID = form.fuelTypeId;
    entry.Gallons = form.gallons;
    entry.Amount = form.amount;
    int existed = 0;
    if (!entry.save(errorText, existed))
        return 0;
    showEntry(row, entry);
    return 1;
}

int App_FuelSalesDialog::removeEntry(const marlString& uid) {
    return FuelSaleRecord::remove(uid);
}
