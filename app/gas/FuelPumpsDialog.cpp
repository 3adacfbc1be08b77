#include "FuelPumpsDialog.h"

#include "FuelPumpDialog.h"
#include "FuelPumpRecord.h"
#include "IDatabase.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"

FuelPumpsDialog::FuelPumpsDialog()
    : GasSetupListDialog(
          {L"Fuel Pumps Setup", L"Fuel Pumps", L"fuel pump", 350},
          {{L"PumpNo", L"PumpNo", 1, 1}, {L"Description", L"Description", 2, 1}, {L"itemid", L"", 1, 0}}) {
    loadList();
}

std::vector<marlString> FuelPumpsDialog::cells(const FuelPumpRecord& pump) {
    return {pump.PumpNo, pump.Description, pump.marluid};
}

void FuelPumpsDialog::loadRows() {
    IDatabase* db = RecordStore::database();
    RecordsetHandle recordset(db);
    if (!recordset.isValid())
        return;
    if (db->RecordsetOpen(recordset.id(), FuelPumpRecord::tableName(), marlString(), 1) == 0)
        return;
    for (int more = db->RecordsetMoveFirst(recordset.id()); more != 0;
         more = db->RecordsetMoveNext(recordset.id())) {
        FuelPumpRecord pump;
        if (pump.readFrom(recordset.id()))
            appendRow(cells(pump));
    }
}

int FuelPumpsDialog::addEntry(marlString& errorText) {
    FuelPumpDialog form;
    form.showModal(this);
    if (form.acceptedFlag != 1)
        return -1;
    FuelPumpRecord existing;
    if (existing.loadByPumpNo(form.pumpNo))
        return refuseDuplicate(L"This fuel pump already exists", L"Duplicate fuel pump");
    FuelPumpRecord pump;
    pump.clear();
    pump.PumpNo = form.pumpNo;
    pump.Description = form.description;
    pump.Location = form.location;
    if (!pump.save(errorText))
        return 0;
    appendRow(cells(pump));
    return 1;
}

int FuelPumpsDialog::editEntry(const marlString& uid, int64_t row, marlString& errorText) {
    FuelPumpRecord pump;
    if (!pump.loadByUid(uid))
        return -1;
    FuelPumpDialog form;
    form.pumpNo = pump.PumpNo;
    form.description = pump.Description;
    form.location = pump.Location;
    form.showModal(this);
    if (form.acceptedFlag != 1)
        return -1;
    FuelPumpRecord existing;
    if (existing.loadByPumpNo(form.pumpNo) && !(existing.marluid == pump.marluid))
        return refuseDuplicate(L"Another fuel pump with the same number already exists",
                               L"Duplicate pump number");
    pump.PumpNo = form.pumpNo;
    pump.Description = form.description;
    pump.Location = form.location;
    if (!pump.save(errorText))
        return 0;
    writeRow(row, cells(pump));
    return 1;
}

int FuelPumpsDialog::deactivateEntry(const marlString& uid) {
    return FuelPumpRecord::deactivate(uid);
}
