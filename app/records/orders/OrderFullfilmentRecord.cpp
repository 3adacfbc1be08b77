/*
 * Records goods handed over to a customer and keeps the stock in step with those entries, and
 * lists the orders that still have goods to hand over. save() writes the row and moves the stock
 * in one transaction, while saveRowOnly() writes the same row and leaves the stock to its caller.
 * Both work on a copy of the record and take over the new ids only once the write has succeeded.
 * loadUnshippedOrders() does not read these entries: it compares the ordered and shipped
 * quantities on the order lines themselves.
 */
#include "OrderFullfilmentRecord.h"

#include <vector>

#include "IDatabase.h"
#include "ProductRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordOperations.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "SqlParameters.h"
#include "StockAndBalance.h"
#include "StoredStockRow.h"
#include "marlApplication.h"
#include "marlDatabase.h"

namespace {

using R = OrderFullfilmentRecord;

// save() names the Quantity and SerialNumber columns again as text when it reads the stored row,
// so a column renamed here must be renamed there too.
constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"CustomerID", 40, &R::CustomerID),     textColumn(L"EmployeeID", 40, &R::EmployeeID),
    textColumn(L"OrderID", 40, &R::OrderID),           textColumn(L"ProductID", 40, &R::ProductID),
    textColumn(L"SerialNumber", 40, &R::SerialNumber), amountColumn(L"Quantity", &R::Quantity),
};
constexpr RecordIndex kIndexes[] = {{L"CustomerID"}, {L"OrderID"}, {L"ProductID"}, {L"SerialNumber"}};
constexpr RecordTable<R> kTable{L"OrderFullfilment", kColumns, kIndexes};

// Moves stock as the entry says, keeping the reason of a refusal: a unit that does not move as
// its stored row allows is refused, nothing written.
int moveStock(const marlString& productId, const marlString& serialNumber, double quantity,
              marlString& errorText) {
    // An entry without a product has no stock to move and a zero quantity changes nothing, so both
    // count as done. A positive quantity puts goods back, a negative one takes them out.
    if (productId.isEmpty() || quantity == 0.0)
        return 1;
    return ProductRecord::applyStockChange(productId, serialNumber, quantity, errorText);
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
    // Covers the row and both stock moves: each return before commit() leaves all of them
    // uncommitted.
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return RecordStore::failWithDatabaseError(errorText);
    // An empty marluid is what marks a new entry; it has no stored row, so nothing is read or put
    // back for it.
    const bool inserting = marluid.length() == 0;
    // What the stored entry took out, read under its lock: a correction takes back what the row
    // holds when it runs, not what this copy held.
    StoredStockRow stored;
    if (!inserting) {
        if (!lockStoredStockRow(kTable.name, L"Quantity", marluid, stored, errorText, {L"SerialNumber"}))
            return 0;
        if (!stored.found) {
            errorText = L"The shipment is no longer stored";
            return 0;
        }
    }
    // Who handed the goods over is whoever is logged in, not what the record was given.
    OrderFullfilmentRecord row = *this;
    row.EmployeeID = marlApplication::getInstance().getLoggedInUserId();
    if (!saveRecordRow(row, errorText, kTable))
        return 0;
    // The old quantity goes back before the new one is taken. An entry corrected from 5 to 3 moves
    // +5 and then -3, leaving 2 more in stock. For a serial-numbered unit the order matters: it is
    // still out from the first save and could not go out again before it came back. others[0] is
    // the SerialNumber asked for in the lock call.
    if (!inserting && !moveStock(stored.productId, stored.others[0], stored.quantity, errorText))
        return 0;
    if (!moveStock(ProductID, SerialNumber, -Quantity, errorText))
        return 0;
    if (!transaction.commit())
        return RecordStore::failWithDatabaseError(errorText);
    // Only after the commit: when a new entry is refused its marluid stays empty, so the next
    // attempt inserts again instead of looking for a row that was never stored.
    marluid = row.marluid;
    NativeID = row.NativeID;
    return 1;
}

// Opens no transaction of its own and moves no stock; using save() for such a shipment would take
// the goods out twice.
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
    // Unlike save(), this also hands the stored employee back to the record.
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
    // Added in the order of the question marks in the query: the status first, then the location.
    values.addText(L"VOIDED");
    values.addText(db->getLocationId());
    ReadOnlyCursor cursor;
    // The count covers only lines passing the WHERE clause: with lines ordered/shipped 2/2, 3/1
    // and 1/NULL, linesLeft is 2. An order whose lines are all shipped yields no row at all. The
    // COALESCE calls make a missing status count as not voided, a missing isactive as active and a
    // missing shipped quantity as 0. The outer join keeps orders that have no customer.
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
    // Columns are read by position, so these indexes must follow the SELECT list.
    while (cursor.moveNext()) {
        UnshippedOrder order;
        order.orderId = cursor.getColumnValueAt(0);
        order.number = cursor.getColumnValueAt(1);
        order.date = cursor.getColumnValueAt(2);
        order.customer = cursor.getColumnValueAt(3);
        order.linesLeft = cursor.getColumnValueAt(4).toInt();
        orders.push_back(order);
    }
    // The loop also ends when reading a row fails, so this tells a complete list from a broken
    // one. Orders read before the failure stay in the list, and the caller has to go by the return
    // value.
    const bool failed = cursor.hasFailed();
    if (failed)
        errorText = cursor.getLastError();
    cursor.close();
    return failed ? 0 : 1;
}
