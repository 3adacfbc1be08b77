// Reads the day's rows of one daily-entry table: EntryDate equal to the day and, when the key is
// not empty, the key column equal to it; active rows of the current store location, the
// database's order. Also the lines of one purchase invoice.
#pragma once

#include <functional>
#include <vector>

#include "IDatabase.h"
#include "RecordStore.h"
#include "RecordsetHandle.h"
#include "marlString.h"

template <class Record>
void forEachDailyEntry(const marlString& entryDate, const wchar_t* keyColumn, const marlString& key,
                       const std::function<void(const Record&)>& visit) {
    IDatabase* db = RecordStore::database();
    RecordsetHandle recordset(db);
    if (!recordset.isValid())
        return;
    db->RecordsetAddFilterColumn(recordset.id(), marlString(L"EntryDate"), marlString(L"="), entryDate, 0, 0);
    if (!key.isEmpty())
        db->RecordsetAddFilterColumn(recordset.id(), marlString(keyColumn), marlString(L"="), key, 0, 0);
    if (db->RecordsetOpen(recordset.id(), Record::tableName(), marlString(), 1) == 0)
        return;
    for (int more = db->RecordsetMoveFirst(recordset.id()); more != 0;
         more = db->RecordsetMoveNext(recordset.id())) {
        Record record;
        if (record.readFrom(recordset.id()))
            visit(record);
    }
}

// The lines of one vendor's invoice in a purchase table, the database's order; none when it
// cannot be read.
template <class Record>
std::vector<Record> loadInvoiceLines(const marlString& supplierId, const marlString& invoiceNo) {
    std::vector<Record> lines;
    IDatabase* db = RecordStore::database();
    RecordsetHandle recordset(db);
    if (!recordset.isValid())
        return lines;
    db->RecordsetAddFilterColumn(recordset.id(), marlString(L"InvoiceNo"), marlString(L"="), invoiceNo, 0, 0);
    db->RecordsetAddFilterColumn(recordset.id(), marlString(L"SupplierID"), marlString(L"="), supplierId, 0,
                                 0);
    if (db->RecordsetOpen(recordset.id(), Record::tableName(), marlString(), 1) == 0)
        return lines;
    for (int more = db->RecordsetMoveFirst(recordset.id()); more != 0;
         more = db->RecordsetMoveNext(recordset.id())) {
        Record line;
        if (line.readFrom(recordset.id()))
            lines.push_back(line);
    }
    return lines;
}
