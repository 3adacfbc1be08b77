/*
 * Maintains the setup list of fuel tanks, moving whole sets of tank values between the records and
 * the entry form with one copy routine. Each add or edit goes from form to duplicate check to save
 * to grid, and stops at the first step that does not succeed. The form works on its own
 * FuelTankRecord, so the loaded tank changes only after acceptance and the duplicate check.
 */
#include "FuelTanksDialog.h"

#include "FuelTankDialog.h"
#include "FuelTankRecord.h"

namespace {

// Everything the form edits; the key and the bookkeeping columns stay the record's.
void copyTankFields(FuelTankRecord& to, const FuelTankRecord& from) {
    // Used in both directions: record to form before an edit, form to record before a save. A
    // member added to the form must be added here too, or its typed value never reaches the saved
    // record.
    to.TankNo = from.TankNo;
    to.Description = from.Description;
    to.FuelTypeID = from.FuelTypeID;
    to.TankType = from.TankType;
    to.TankVolume = from.TankVolume;
    to.DealerDailyPercentage = from.DealerDailyPercentage;
    to.DealerDailyVolume = from.DealerDailyVolume;
    to.FederalDailyPercentage = from.FederalDailyPercentage;
    // The form has no field for this one, so an edit brings back the value it was given.
    to.FederalDailyVolume = from.FederalDailyVolume;
    to.LocalDailyPercentage = from.LocalDailyPercentage;
    to.LocalDailyVolume = from.LocalDailyVolume;
    to.MaximumWater = from.MaximumWater;
    to.OilDailyPercentage = from.OilDailyPercentage;
    to.OilDailyVolume = from.OilDailyVolume;
    to.Position = from.Position;
    to.Depth = from.Depth;
    to.InitialInventory = from.InitialInventory;
}

} // namespace

FuelTanksDialog::FuelTanksDialog()
    : GasSetupListDialog({L"Fuel Tanks Setup", L"Fuel Tanks", L"fuel tank", 400},
                         {{.name = L"TankNo", .caption = L"Tank Number"},
                          {.name = L"Description", .caption = L"Description", .width = 2},
                          {.name = L"itemid", .visible = 0}}) {
    loadList();
}

std::vector<marlString> FuelTanksDialog::cells(const FuelTankRecord& tank) {
    // One cell per column, in the constructor's order; the marluid goes into the hidden itemid
    // column.
    return {tank.TankNo, tank.Description, tank.marluid};
}

void FuelTanksDialog::loadRows() {
    appendActiveRows<FuelTankRecord>(cells);
}

RecordListDialog::Outcome FuelTanksDialog::addEntry(marlString& errorText) {
    FuelTankDialog form;
    form.showModal(this);
    if (form.acceptedFlag != 1)
        return Outcome::Unchanged;
    FuelTankRecord existing;
    // Checked after the form closes, so a duplicate ends the add and the typed values are dropped
    // with the form.
    if (existing.loadByTankNo(form.values.TankNo))
        return refuseDuplicate(L"This fuel tank already exists", L"Duplicate fuel tank");
    FuelTankRecord tank;
    // Clears the members copyTankFields leaves alone before the new tank is saved.
    tank.clear();
    copyTankFields(tank, form.values);
    if (!tank.save(errorText))
        return Outcome::Failed;
    appendRow(cells(tank));
    return Outcome::Saved;
}

RecordListDialog::Outcome FuelTanksDialog::editEntry(const marlString& uid, int64_t row,
                                                     marlString& errorText) {
    FuelTankRecord tank;
    if (!tank.loadByUid(uid))
        return Outcome::Unchanged;
    FuelTankDialog form;
    copyTankFields(form.values, tank);
    form.showModal(this);
    if (form.acceptedFlag != 1)
        return Outcome::Unchanged;
    FuelTankRecord existing;
    // The tank being edited may be the one found under its own number; only a match with a
    // different marluid is refused.
    if (existing.loadByTankNo(form.values.TankNo) && !(existing.marluid == tank.marluid))
        return refuseDuplicate(L"Another fuel tank with the same tank number already exists",
                               L"Duplicate fuel tank");
    copyTankFields(tank, form.values);
    if (!tank.save(errorText))
        return Outcome::Failed;
    writeRow(row, cells(tank));
    return Outcome::Saved;
}

bool FuelTanksDialog::deleteEntry(const marlString& uid) {
    return FuelTankRecord::deactivate(uid) != 0;
}
