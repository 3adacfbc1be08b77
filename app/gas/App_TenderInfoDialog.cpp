/*
 * Shows one day's tender records in a grid and lets the user edit or delete each of them. The
 * constructor lays out the columns and titles, and loadEntries then walks the day's records and
 * fills one row per record through showEntry. An edit loads the record afresh by its uid, passes
 * its values through a modal form and back, saves it, and redraws the same row through showEntry
 * again.
 */
#include "App_TenderInfoDialog.h"

#include "App_TenderInfoFormDialog.h"
#include "GasEntryLoad.h"
#include "GasGridColumns.h"
#include "TenderInfoRecord.h"
#include "marlDates.h"

App_TenderInfoDialog::App_TenderInfoDialog(const marlString& day, const marlString& key)
    : GasDailyListDialog(day, key) {
    grid().addColumn(
        {.name = L"TenderName", .caption = L"Tender Type", .width = 2, .alignment = AlignCentre});
    grid().addColumn({.name = L"Amount", .caption = L"Amount", .alignment = AlignRight, .type = kGridAmount});
    // Hidden column that carries the record's marluid, so a row can be traced to its record. The
    // column names here must match those used in showEntry.
    grid().addColumn({.name = L"itemid", .caption = L"itemid", .visible = 0});
    buildList(L"Tender Information", L"Tenders Received on " + formatDateForDisplay(entryDate), 900);
}

void App_TenderInfoDialog::showEntry(int64_t row, const TenderInfoRecord& entry) {
    grid().setValueAt(row, L"TenderName", entry.TenderName);
    grid().setValueAt(row, L"Amount", gasAmountText(entry.Amount));
    grid().setValueAt(row, L"itemid", entry.marluid);
}

void App_TenderInfoDialog::loadEntries() {
    forEachDailyEntry<TenderInfoRecord>(entryDate, L"TenderName", keyFilter,
                                        [this](const TenderInfoRecord& entry) {
                                            // A negative row means that no row was added, so that
                                            // entry is skipped and the walk goes on. The cells are
                                            // filled before the row is committed.
                                            const int64_t row = grid().sourceAppendRow(0);
                                            if (row < 0)
                                                return;
                                            showEntry(row, entry);
                                            grid().sourceCommitRow();
                                        });
}

int App_TenderInfoDialog::editEntry(const marlString& uid, int64_t row, marlString& errorText) {
    TenderInfoRecord entry;
    // The result is -1 when nothing was changed (record not found or form not accepted), 0 when
    // the save failed, and 1 when it was saved.
    if (!entry.loadByUid(uid))
        return -1;
    App_TenderInfoFormDialog form;
    form.TenderName = entry.TenderName;
    form.Amount = entry.Amount;
    form.CardType = entry.CardType;
    form.AuthorizationResponseCode = entry.AuthorizationResponseCode;
    form.ApprovalReferenceCode = entry.ApprovalReferenceCode;
    form.ApprovalDate = entry.ApprovalDate;
    form.ApprovalTime = entry.ApprovalTime;
    form.AccountNumber = entry.AccountNumber;
    form.AccountFirstName = entry.AccountFirstName;
    form.AccountLastName = entry.AccountLastName;
    form.showModal(this);
    if (form.acceptedFlag != 1)
        return -1;
    // The record is touched only after acceptance. AccountNumber comes back as the plain number,
    // not as the mask shown on screen.
    entry.TenderName = form.TenderName;
    entry.Amount = form.Amount;
    entry.CardType = form.CardType;
    entry.AuthorizationResponseCode = form.AuthorizationResponseCode;
    entry.ApprovalReferenceCode = form.ApprovalReferenceCode;
    entry.ApprovalDate = form.ApprovalDate;
    entry.ApprovalTime = form.ApprovalTime;
    entry.AccountNumber = form.AccountNumber;
    entry.AccountFirstName = form.AccountFirstName;
    entry.AccountLastName = form.AccountLastName;
    int existed = 0;
    if (!entry.save(errorText, existed))
        return 0;
    showEntry(row, entry);
    return 1;
}

int App_TenderInfoDialog::removeEntry(const marlString& uid) {
    return TenderInfoRecord::remove(uid);
}
