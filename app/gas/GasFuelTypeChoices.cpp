#include "GasFuelTypeChoices.h"

#include "FuelTypeRecord.h"
#include "IDatabase.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "marlComboBox.h"

void fillFuelTypeChoices(marlComboBox& combo) {
    combo.removeAllItems();
    IDatabase* db = RecordStore::database();
    RecordsetHandle recordset(db);
    if (!recordset.isValid())
        return;
    db->RecordsetAddFilterColumn(recordset.id(), marlString(L"IsActive"), marlString(L"<>"), marlString(L"N"),
                                 0, 0);
    if (db->RecordsetOpen(recordset.id(), FuelTypeRecord::tableName(), marlString(), 1) == 0)
        return;
    for (int more = db->RecordsetMoveFirst(recordset.id()); more != 0;
         more = db->RecordsetMoveNext(recordset.id())) {
        FuelTypeRecord type;
        if (type.readFrom(recordset.id()))
            combo.addItem(type.Name, type.marluid, 0);
    }
}
