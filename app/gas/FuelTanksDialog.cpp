#include "FuelTanksDialog.h"

#include "FuelTankDialog.h"
#include "FuelTankRecord.h"
#include "IDatabase.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"

namespace {

// Everything the form edits; the key and the bookkeeping columns stay the record's.
void copyTankFields(FuelTankRecord& to, const FuelTankRecord& from) {
    to.TankNo = from.TankNo;
    to.Description = from.Description;
    to.FuelTypeID = from.FuelTypeID;
    to.TankType = from.TankType;
    to.TankVolume = from.TankVolume;
    to.DealerDailyPercentage = from.DealerDailyPercentage;
    to.DealerDailyVolume = from.DealerDailyVolume;
    to.FederalDailyPercentage = from.FederalDailyPercentage;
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
                         {{L"TankNo", L"Tank Number", 1, 1},
                          {L"Description", L"Description", 2, 1},
                          {L"itemid", L"", 1, 0}}) {
    loadList();
}

std::vector<marlString> FuelTanksDialog::cells(const FuelTankRecord& tank) {
    return {tank.TankNo, tank.Description, tank.marluid};
}

void FuelTanksDialog::loadRows() {
    IDatabase* db = RecordStore::database();
    RecordsetHandle recordset(db);
    if (!recordset.isValid())
        return;
    if (db->RecordsetOpen(recordset.id(), FuelTankRecord::tableName(), marlString(), 1) == 0)
        return;
    for (int more = db->RecordsetMoveFirst(recordset.id()); more != 0;
         more = db->RecordsetMoveNext(recordset.id())) {
        FuelTankRecord tank;
        if (tank.readFrom(recordset.id()))
            appendRow(cells(tank));
    }
}

int FuelTanksDialog::addEntry(marlString& errorText) {
    FuelTankDialog form;
    form.showModal(this);
    if (form.acceptedFlag != 1)
        return -1;
    FuelTankRecord existing;
    if (existing.loadByTankNo(form.values.TankNo))
        return refuseDuplicate(L"This fuel tank already exists", L"Duplicate fuel tank");
    FuelTankRecord tank;
    tank.clear();
    copyTankFields(tank, form.values);
    if (!tank.save(errorText))
        return 0;
    appendRow(cells(tank));
    return 1;
}

int FuelTanksDialog::editEntry(const marlString& uid, int64_t row, marlString& errorText) {
    FuelTankRecord tank;
    if (!tank.loadByUid(uid))
        return -1;
    FuelTankDialog form;
    copyTankFields(form.values, tank);
    form.showModal(this);
    if (form.acceptedFlag != 1)
        return -1;
    FuelTankRecord existing;
    if (existing.loadByTankNo(form.values.TankNo) && !(existing.marluid == tank.marluid))
        return refuseDuplicate(L"Another fuel tank with the same tank number already exists",
                               L"Duplicate fuel tank");
    copyTankFields(tank, form.values);
    if (!tank.save(errorText))
        return 0;
    writeRow(row, cells(tank));
    return 1;
}

int FuelTanksDialog::deactivateEntry(const marlString& uid) {
    return FuelTankRecord::deactivate(uid);
}
