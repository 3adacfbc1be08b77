/*
 * Looks up the refunds, payments, history and products that a sale needs, and voids an order
 * together with its hold on a table. Ids are bound as parameters, in the order of their
 * placeholders. Failures are reported in different ways: refundedTotalOfOrder returns false with a
 * text, orderPaymentCount returns -1, and the history, SKU and category lookups give an empty
 * result, the same as when nothing matches. The void is the one operation here that writes, and it
 * does so in a transaction.
 */
#include "SaleQueries.h"

#include "FloorLayoutItemRecord.h"
#include "IDatabase.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "RecordsetHandle.h"
#include "SettledSalesSql.h"
#include "SqlParameters.h"
#include "marlSqlText.h"

// Counts every active refund of the order, at any location, whether or not it hands back a stored
// payment: 5.00 of change and a payment of 20.00 handed back give 25.00. An empty order id
// succeeds with 0.
bool refundedTotalOfOrder(const marlString& orderId, double& refunded, marlString& error) {
    refunded = 0.0;
    if (orderId.isEmpty())
        return true;
    SqlParameters values;
    values.addText(orderId);
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(
            cursor, L"SELECT SUM(RefundAmount) AS refunded FROM Refund WHERE OrderID=? AND " + sqlActiveRow(),
            values, &error))
        return false;
    if (cursor.moveNext())
        refunded = cursor.getColumnValue(L"refunded").toDouble(-1);
    const bool failed = cursor.hasFailed();
    if (failed) {
        refunded = 0.0;
        error = cursor.getLastError();
    }
    cursor.close();
    return !failed;
}

// A negative result means that the count could not be read; 0 is a real answer, an order without
// active payments.
int orderPaymentCount(const marlString& orderId) {
    SqlParameters values;
    values.addText(orderId);
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor,
                               L"SELECT COUNT(*) AS payments FROM " + OrderPaymentRecord::tableName() +
                                   L" WHERE OrderID=? AND " + sqlActiveRow(),
                               values) ||
        !cursor.moveNext())
        return -1;
    const int count = cursor.getColumnValue(L"payments").toInt();
    cursor.close();
    return count;
}

std::vector<CustomerHistoryLine> customerHistoryLines(const marlString& customerId, bool services,
                                                      int limit) {
    std::vector<CustomerHistoryLine> lines;
    SqlParameters values;
    values.addText(customerId);
    values.addText(RecordStore::locationId());
    // The inner join leaves out lines whose product row no longer exists. A product with no
    // service flag counts as goods, which needs the NULL test because a comparison with NULL is
    // not true.
    const marlString sql =
        marlString(L"SELECT OrderDetail.LastUpdateDate AS LastUpdateDate, OrderDetail.Name AS Name, "
                   L"OrderDetail.OrderQuantity AS OrderQuantity, OrderDetail.UnitPrice AS UnitPrice, "
                   L"OrderDetail.ItemType AS ItemType, OrderDetail.ProductID AS ProductID FROM OrderDetail "
                   L"INNER JOIN Product ON Product.marluid = OrderDetail.ProductID WHERE "
                   L"OrderDetail.CustomerID=? AND OrderDetail.locationid=? AND ") +
        sqlActiveRow(L"OrderDetail") + L" AND " + settledsql::chargedLine() + L" AND " +
        (services ? L"Product.IsServiceProduct='Y'"
                  : L"(Product.IsServiceProduct IS NULL OR "
                    L"Product.IsServiceProduct<>'Y')") +
        L" ORDER BY OrderDetail.updatedatetime DESC, OrderDetail.NativeID DESC";
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor, sql, values))
        return lines;
    // The limit is applied here and not in the SQL. The size is tested before the cursor moves, so
    // a limit of 2 over five rows fetches two, and a limit of 0 or less fetches none.
    while (static_cast<int>(lines.size()) < limit && cursor.moveNext()) {
        CustomerHistoryLine line;
        line.lastUpdateDate = cursor.getColumnValue(L"LastUpdateDate");
        line.name = cursor.getColumnValue(L"Name");
        line.orderQuantity = cursor.getColumnValue(L"OrderQuantity");
        line.unitPrice = cursor.getColumnValue(L"UnitPrice");
        // Any type other than RETURN, an empty one included, is shown as a sale.
        line.itemType =
            cursor.getColumnValue(L"ItemType").equalsIgnoreCaseChars(L"RETURN") ? L"RETURN" : L"SALE";
        line.productId = cursor.getColumnValue(L"ProductID");
        lines.push_back(std::move(line));
    }
    cursor.close();
    return lines;
}

int voidOrderAndReleaseTable(const marlString& orderId) {
    marlString ignored;
    return voidOrderAndReleaseTable(orderId, ignored);
}

int voidOrderAndReleaseTable(const marlString& orderId, marlString& errorText, const marlString& seenStamp) {
    errorText = marlString();
    // Returns 0 with errorText left empty, so a caller cannot rely on a text for every refusal.
    if (orderId.isEmpty())
        return 0;
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return RecordStore::failWithDatabaseError(errorText);
    // Voiding and freeing the table share the transaction: if the table cannot be freed, the
    // commit below is not reached and the void is not committed on its own.
    if (!voidOrder(orderId, errorText, seenStamp))
        return 0;
    if (!FloorLayoutItemRecord::freeOrderTable(orderId) || !transaction.commit())
        return RecordStore::failWithDatabaseError(errorText);
    return 1;
}

marlString productUidBySku(const marlString& sku, const marlString& excludedCategoryId) {
    if (sku.isEmpty())
        return marlString();
    // The bare column against bound values, so that the Sku index answers and one prepared
    // statement serves every scan.
    marlString sql = L"SELECT marluid FROM " + ProductRecord::tableName() +
                     L" WHERE Sku=? AND locationid=? AND " + sqlActiveRow();
    SqlParameters parameters;
    parameters.addText(sku);
    parameters.addText(RecordStore::locationId());
    // The added placeholder comes last in the statement, so its value must be bound after the
    // other two. The NULL test keeps products without a category, which the inequality alone would
    // drop.
    if (!excludedCategoryId.isEmpty()) {
        sql += L" AND (CategoryID IS NULL OR CategoryID<>?)";
        parameters.addText(excludedCategoryId);
    }
    ReadOnlyCursor cursor;
    // When several active products share the SKU, the first by NativeID is taken, so repeated
    // scans agree.
    if (!RecordStore::runQuery(cursor, sql + L" ORDER BY NativeID", parameters) || !cursor.moveNext())
        return marlString();
    const marlString uid = cursor.getColumnValueAt(0);
    cursor.close();
    return uid;
}

namespace {

// Reads every matching row of this location into records, ordered by SortOrder. Record needs a
// readFrom that takes a recordset id and returns zero for a row to be skipped.
template <typename Record>
std::vector<Record> readMatching(const marlString& table, const std::vector<ColumnValuePair>& terms) {
    std::vector<Record> records;
    RecordsetHandle recordset(RecordStore::database());
    if (RecordStore::openMatching(recordset, table, RecordScope::Location, terms, L"SortOrder", 1) !=
        RecordLookup::Found)
        return records;
    // Found means that the recordset already stands on its first row, so the row is read before
    // moving on; moving first would lose it.
    do {
        Record record;
        if (record.readFrom(recordset.id()))
            records.push_back(std::move(record));
    } while (recordset.database()->RecordsetMoveNext(recordset.id()));
    return records;
}

} // namespace

std::vector<CategoryRecord> saleStockCategories() {
    return readMatching<CategoryRecord>(CategoryRecord::tableName(),
                                        {ColumnValuePair(marlString(L"CategoryType"), marlString(L"STOCK"))});
}

std::vector<ProductRecord> productsOfCategory(const marlString& categoryId) {
    return readMatching<ProductRecord>(ProductRecord::tableName(),
                                       {ColumnValuePair(marlString(L"CategoryID"), categoryId)});
}
