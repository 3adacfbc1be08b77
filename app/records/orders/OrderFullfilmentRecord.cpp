#include "OrderFullfilmentRecord.h"

#include <vector>

#include "IDatabase.h"
#include "ReadOnlyCursor.h"
#include "RecordOperations.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "SqlParameters.h"
#include "StockAndBalance.h"
#include "marlApplication.h"
#include "marlDatabase.h"

namespace {

using R = OrderFullfilmentRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"CustomerID", 40, &R::CustomerID),     textColumn(L"EmployeeID", 40, &R::EmployeeID),
    textColumn(L"OrderID", 40, &R::OrderID),           textColumn(L"ProductID", 40, &R::ProductID),
    textColumn(L"SerialNumber", 40, &R::SerialNumber), amountColumn(L"Quantity", &R::Quantity),
};
constexpr RecordIndex kIndexes[] = {{L"CustomerID"}, {L"OrderID"}, {L"ProductID"}, {L"SerialNumber"}};
constexpr RecordTable<R> kTable{L"OrderFullfilment", kColumns, kIndexes};

// What a stored row took out of stock, read inside the save's transaction.
struct StoredHandOver {
    marlString productId;
    marlString serialNumber;
    double quantity = 0.0;
};

RecordLookup readStoredHandOver(const marlString& uid, StoredHandOver& stored) {
    RecordsetHandle recordset(RecordStore::database());
    const RecordLookup lookup = RecordStore::openMatching(recordset, marlString(kTable.name), kTable.scope,
                                                          {ColumnValuePair(marlString(L"marluid"), uid)});
    if (lookup != RecordLookup::Found)
        return lookup;
    IDatabase* db = recordset.database();
    db->RecordsetGetColumnValue(recordset.id(), marlString(L"ProductID"), stored.productId);
    db->RecordsetGetColumnValue(recordset.id(), marlString(L"SerialNumber"), stored.serialNumber);
    db->RecordsetGetColumnDouble(recordset.id(), marlString(L"Quantity"), stored.quantity);
    return lookup;
}

} // namespace

OrderFullfilmentRecord::OrderFullfilmentRecord() {
    clear();
}

marlString OrderFullfilmentRecord::tableName() {
    return marlString(kTable.name);
}

int OrderFullfilmentRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int OrderFullfilmentRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int OrderFullfilmentRecord::save(marlString& errorText) {
    if (ProductID.length() == 0) {
        errorText = L"Product ID is not set";
        return 0;
    }
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return RecordStore::failWithDatabaseError(errorText);
    const bool inserting = marluid.length() == 0;
    StoredHandOver stored;
    if (!inserting && readStoredHandOver(marluid, stored) != RecordLookup::Found)
        return 0;
    // Who handed the goods over is whoever is logged in, not what the record was given.
    OrderFullfilmentRecord row = *this;
    row.EmployeeID = marlApplication::getInstance().getLoggedInUserId();
    if (!saveRecordRow(row, errorText, kTable))
        return 0;
    const bool moved =
        (inserting || adjustProductStock(stored.productId, stored.serialNumber, stored.quantity)) &&
        adjustProductStock(ProductID, SerialNumber, -Quantity);
    if (!moved || !transaction.commit())
        return RecordStore::failWithDatabaseError(errorText);
    marluid = row.marluid;
    NativeID = row.NativeID;
    return 1;
}

int OrderFullfilmentRecord::saveRowOnly(marlString& errorText) {
    if (ProductID.length() == 0) {
        errorText = L"Product ID is not set";
        return 0;
    }
    OrderFullfilmentRecord row = *this;
    row.EmployeeID = marlApplication::getInstance().getLoggedInUserId();
    if (!saveRecordRow(row, errorText, kTable))
        return 0;
    marluid = row.marluid;
    NativeID = row.NativeID;
    EmployeeID = row.EmployeeID;
    return 1;
}

int loadUnshippedOrders(std::vector<UnshippedOrder>& orders, marlString& errorText) {
    orders.clear();
    auto* db = RecordStore::sqlDatabase();
    if (db == nullptr) {
        errorText = L"No database is open.";
        return 0;
    }
    SqlParameters values;
    values.addText(L"VOIDED");
    values.addText(db->getLocationId());
    ReadOnlyCursor cursor;
    if (!db->runQuery(
            cursor,
            L"SELECT OrderHeader.marluid, OrderHeader.NativeID, OrderHeader.OrderDate, Customer.Name, "
            L"COUNT(OrderDetail.marluid) FROM OrderHeader JOIN OrderDetail ON "
            L"OrderDetail.OrderID=OrderHeader.marluid LEFT OUTER JOIN Customer ON "
            L"Customer.marluid=OrderHeader.CustomerID WHERE UPPER(COALESCE(OrderHeader.OrderStatus, "
            L"''))<>? AND OrderHeader.locationid=? AND UPPER(COALESCE(OrderHeader.isactive, 'Y'))<>'N' "
            L"AND UPPER(COALESCE(OrderDetail.isactive, 'Y'))<>'N' AND OrderDetail.OrderQuantity > "
            L"COALESCE(OrderDetail.ShippedQuantity, 0) GROUP BY OrderHeader.marluid, "
            L"OrderHeader.NativeID, OrderHeader.OrderDate, Customer.Name ORDER BY OrderHeader.NativeID",
            values)) {
        db->getLastError(errorText);
        return 0;
    }
    while (cursor.moveNext()) {
        UnshippedOrder order;
        order.orderId = cursor.getColumnValueAt(0);
        order.number = cursor.getColumnValueAt(1);
        order.date = cursor.getColumnValueAt(2);
        order.customer = cursor.getColumnValueAt(3);
        order.linesLeft = cursor.getColumnValueAt(4).toInt();
        orders.push_back(order);
    }
    const bool failed = cursor.hasFailed();
    if (failed)
        errorText = cursor.getLastError();
    cursor.close();
    return failed ? 0 : 1;
}
