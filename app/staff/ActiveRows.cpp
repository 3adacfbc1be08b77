/*
 * Walks the rows of a table whose isActive is not "N" and whose columns equal the given values,
 * calling the visitor while the recordset stands on each row. columnText reads one column of that
 * current row, so it is meant for use inside the visitor.
 */
#include "ActiveRows.h"

#include "IDatabase.h"
#include "RecordStore.h"

void forEachActiveRow(const wchar_t* table, const std::vector<std::pair<const wchar_t*, marlString>>& equal,
                      const std::function<void(IDatabase& db, uint32_t id)>& visit,
                      const marlString& orderBy) {
    IDatabase* db = RecordStore::database();
    uint32_t id = 0;
    if (!db || !db->RecordsetCreate(id))
        return;
    db->RecordsetAddFilterColumn(id, L"isActive", L"<>", L"N", 0, 0);
    for (const auto& [column, value] : equal)
        db->RecordsetAddFilterColumn(id, column, L"=", value, 0, 0);
    if (db->RecordsetOpen(id, table, orderBy, 1) && db->RecordsetMoveFirst(id)) {
        do {
            visit(*db, id);
        } while (db->RecordsetMoveNext(id));
    }
    // Reached also when opening fails or no row matches, because the recordset already exists once
    // RecordsetCreate has succeeded.
    db->RecordsetClose(id);
}

marlString columnText(IDatabase& db, uint32_t id, const wchar_t* column) {
    marlString value;
    db.RecordsetGetColumnValue(id, column, value);
    return value;
}
