/*
 * Looks up one order's status with a bound query, without loading the order.
 */
#include "RestaurantTableQueries.h"

#include "OrderHeaderRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "SqlParameters.h"
#include "marlSqlText.h"

bool readActiveOrderStatus(const marlString& orderUid, marlString& status) {
    // Bound in the order of the question marks: the order's key first, then the location.
    SqlParameters key;
    key.addText(orderUid);
    key.addText(RecordStore::locationId());
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor,
                               L"SELECT OrderStatus FROM " + OrderHeaderRecord::tableName() +
                                   L" WHERE marluid = ? AND locationid = ? AND " + sqlActiveRow(),
                               key) ||
        !cursor.moveNext())
        return false;
    status = cursor.getColumnValue(L"OrderStatus");
    return true;
}
