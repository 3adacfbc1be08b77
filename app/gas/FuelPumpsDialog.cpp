/*
 * Keeps the setup list of fuel pumps in step with their records. Add and edit both run the modal
 * form, look for another pump with the typed number, save the record, and only then touch the
 * grid. A cancelled form, a duplicate or a failed save therefore leaves the list as it was.
 */
#include "FuelPumpsDialog.h"

#include "FuelPumpDialog.h"
#include "FuelPumpRecord.h"

FuelPumpsDialog::FuelPumpsDialog()
    : GasSetupListDialog({L"Fuel Pumps Setup", L"Fuel Pumps", L"fuel pump", 350},
                         {{.name = L"PumpNo", .caption = L"PumpNo"},
                          {.name = L"Description", .caption = L"Description", .width = 2},
                          {.name = L"itemid", .visible = 0}}) {
    // Called from this constructor's body, where virtual calls already reach this class's
    // overrides; during the base constructor they would not.
    loadList();
}

std::vector<marlString> FuelPumpsDialog::cells(const FuelPumpRecord& pump) {
    // The order must match the columns given to the constructor, with the hidden itemid last.
    return {pump.PumpNo, pump.Description, pump.marluid};
}

void FuelPumpsDialog::loadRows() {
    appendActiveRows<FuelPumpRecord>(cells);
}

RecordListDialog::Outcome FuelPumpsDialog::addEntry(marlString& errorText) {
    FuelPumpDialog form;
    form.showModal(this);
    if (form.acceptedFlag != 1)
        return Outcome::Unchanged;
    FuelPumpRecord existing;
    if (existing.loadByPumpNo(form.pumpNo))
        return refuseDuplicate(L"This fuel pump already exists", L"Duplicate fuel pump");
    FuelPumpRecord pump;
    pump.clear();
    pump.PumpNo = form.pumpNo;
    pump.Description = form.description;
    pump.Location = form.location;
    if (!pump.save(errorText))
        return Outcome::Failed;
    // The cells are built after the save, from the record as the save left it.
    appendRow(cells(pump));
    return Outcome::Saved;
}

RecordListDialog::Outcome FuelPumpsDialog::editEntry(const marlString& uid, int64_t row,
                                                     marlString& errorText) {
    FuelPumpRecord pump;
    if (!pump.loadByUid(uid))
        return Outcome::Unchanged;
    FuelPumpDialog form;
    form.pumpNo = pump.PumpNo;
    form.description = pump.Description;
    form.location = pump.Location;
    form.showModal(this);
    if (form.acceptedFlag != 1)
        return Outcome::Unchanged;
    FuelPumpRecord existing;
    // A pump that keeps its number finds itself here, so a match counts as a duplicate only when
    // its marluid differs. Changing just the description of pump 4 therefore passes.
    if (existing.loadByPumpNo(form.pumpNo) && !(existing.marluid == pump.marluid))
        return refuseDuplicate(L"Another fuel pump with the same number already exists",
                               L"Duplicate pump number");
    pump.PumpNo = form.pumpNo;
    pump.Description = form.description;
    pump.Location = form.location;
    if (!pump.save(errorText))
        return Outcome::Failed;
    writeRow(row, cells(pump));
    return Outcome::Saved;
}

bool FuelPumpsDialog::deleteEntry(const marlString& uid) {
    return FuelPumpRecord::deactivate(uid) != 0;
}
