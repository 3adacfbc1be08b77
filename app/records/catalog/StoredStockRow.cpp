/*
 * Reads one stock row by its id through a locking select and hands back its product, quantity and
 * any further columns. Table and column names are joined into the statement text, so they must be
 * fixed names from code; only the id is bound as a value.
 */
#include "StoredStockRow.h"

#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "SqlParameters.h"
#include "marlDatabase.h"

bool lockStoredStockRow(const wchar_t* table, const wchar_t* quantityColumn, const marlString& uid,
                        StoredStockRow& stored, marlString& errorText,
                        std::initializer_list<const wchar_t*> otherColumns) {
    marlDatabase* db = RecordStore::sqlDatabase();
    if (db == nullptr) {
        errorText = L"No database is open.";
        return false;
    }
    marlString columns = L"ProductID, " + marlString(quantityColumn);
    for (const wchar_t* column : otherColumns)
        columns += L", " + marlString(column);
    SqlParameters values;
    values.addText(uid);
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor, db->lockingSelectByUid(columns, marlString(table)), values,
                               &errorText))
        return false;
    stored.found = cursor.moveNext() != 0;
    if (stored.found) {
        stored.productId = cursor.getColumnValue(L"ProductID");
        stored.quantity = cursor.getColumnValue(quantityColumn).toDouble(-1);
        // Emptied first so that a reused result lines up by index with otherColumns.
        stored.others.clear();
        for (const wchar_t* column : otherColumns)
            stored.others.push_back(cursor.getColumnValue(column));
    }
    // Tells a row that is gone from a read that broke, since moveNext gives 0 for both.
    const bool failed = cursor.hasFailed();
    if (failed)
        errorText = cursor.getLastError();
    cursor.close();
    return !failed;
}
