#include "App_CollectedTaxesDialog.h"

#include "App_CollectedTaxesFormDialog.h"
#include "CollectedTaxRecord.h"
#include "GasEntryLoad.h"
#include "GasGridColumns.h"
#include "marlDates.h"

App_CollectedTaxesDialog::App_CollectedTaxesDialog(const marlString& day, const marlString& key)
    : GasDailyListDialog(day, key) {
    grid().addColumn({.name = L"TaxID", .caption = L"TAX ID", .alignment = AlignCentre});
    grid().addColumn({.name = L"TaxableAmount",
                      .caption = L"Taxable<br>Amount",
                      .alignment = AlignRight,
                      .type = kGridAmount});
    grid().addColumn({.name = L"CollectedTaxAmount",
                      .caption = L"Collected<br>Tax Amount",
                      .alignment = AlignRight,
                      .type = kGridAmount});
    grid().addColumn({.name = L"itemid", .caption = L"itemid", .visible = 0});
    grid().addColumn({.name = L"TransactionID", .caption = L"TransactionID", .visible = 0});
    buildList(L"Collected Taxes", L"Collected Taxes on " + formatDateForDisplay(entryDate), 900);
}

void App_CollectedTaxesDialog::showEntry(int64_t row, const CollectedTaxRecord& entry) {
    grid().setValueAt(row, L"TaxID", entry.TaxID);
    grid().setValueAt(row, L"TaxableAmount", gasAmountText(entry.TaxableAmount));
    grid().setValueAt(row, L"CollectedTaxAmount", gasAmountText(entry.CollectedTaxAmount));
    grid().setValueAt(row, L"itemid", entry.marluid);
    grid().setValueAt(row, L"TransactionID", entry.TransactionID);
}

void App_CollectedTaxesDialog::loadEntries() {
    forEachDailyEntry<CollectedTaxRecord>(entryDate, L"TaxID", keyFilter,
                                          [this](const CollectedTaxRecord& entry) {
                                              const int64_t row = grid().sourceAppendRow(0);
                                              if (row < 0)
                                                  return;
                                              showEntry(row, entry);
                                              grid().sourceCommitRow();
                                          });
}

int App_CollectedTaxesDialog::editEntry(const marlString& uid, int64_t row, marlString& errorText) {
    CollectedTaxRecord entry;
    if (!entry.loadByUid(uid))
        return -1;
    App_CollectedTaxesFormDialog form;
    form.TransactionID = entry.TransactionID;
    form.TaxID = entry.TaxID;
    form.TaxableAmount = entry.TaxableAmount;
    form.CollectedTaxAmount = entry.CollectedTaxAmount;
    form.showModal(this);
    if (form.acceptedFlag != 1)
        return -1;
    entry.TransactionID = form.TransactionID;
    entry.TaxID = form.TaxID;
    entry.TaxableAmount = form.TaxableAmount;
    entry.CollectedTaxAmount = form.CollectedTaxAmount;
    int existed = 0;
    if (!entry.save(errorText, existed))
        return 0;
    showEntry(row, entry);
    return 1;
}

int App_CollectedTaxesDialog::removeEntry(const marlString& uid) {
    return CollectedTaxRecord::remove(uid);
}
