/*
 * Looks up products, orders and repairs, sums payments by reference and updates the recorded cost
 * of sold lines, each with one SQL statement. Values are bound to the question marks by position,
 * so a change to a statement's text must keep the order of the add calls. Rows are copied into
 * plain structs before the cursor closes. The queries reset their output arguments first, so a
 * false result leaves no old rows or sum behind. Two functions only return condition text for a
 * query on OrderDetail.
 */
#include "SalesScreenQueries.h"

#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "SettledSalesSql.h"
#include "SqlParameters.h"
#include "marlDatabase.h"
#include "marlSqlText.h"

bool findPlaceableProducts(const marlString& skuPart, const marlString& namePart, int limit,
                           std::vector<ProductMatch>& rows, bool& more) {
    rows.clear();
    more = false;
    const marlDatabase* db = RecordStore::sqlDatabase();
    if (db == nullptr)
        return false;
    // The patterns come first, so that the rows they leave out cost no more than the comparison.
    const int dialect = db->getLikeDialect();
    SqlParameters values;
    marlString where;
    // Text and value are added in the same step, so an empty part adds neither. With skuPart "A1"
    // and an empty namePart there is one LIKE on Sku, then the location, with two values bound.
    for (const auto& [column, text] : {std::pair{L"Sku", &skuPart}, std::pair{L"Name", &namePart}}) {
        if (text->isEmpty())
            continue;
        where += marlString(column) + L" LIKE ?" + sqlLikeEscapeClause(dialect) + L" AND ";
        // Escaping makes a typed % or _ match itself; the two outer % let the part stand anywhere
        // in the column.
        values.addText(L"%" + sqlEscapeLike(*text, dialect) + L"%");
    }
    values.addText(RecordStore::locationId());
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor,
                               L"SELECT Sku, Name, Price FROM Product WHERE " + where +
                                   L"locationid = ? AND " + sqlActiveRow(),
                               values))
        return false;
    while (cursor.moveNext()) {
        // Tested after a further row was fetched: with limit 2 and three matches, two rows are
        // kept and the third only sets more; with exactly two matches more stays false.
        if (static_cast<int>(rows.size()) == limit) {
            more = true;
            break;
        }
        rows.push_back(
            {cursor.getColumnValue(L"Sku"), cursor.getColumnValue(L"Name"), cursor.getColumnValue(L"Price")});
    }
    cursor.close();
    return true;
}

bool listNewOrders(std::vector<OpenOrderRow>& rows, marlString& error) {
    rows.clear();
    SqlParameters values;
    values.addText(L"New");
    values.addText(RecordStore::locationId());
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor,
                               L"SELECT * FROM OrderHeader WHERE OrderStatus = ? AND locationid = ? ORDER BY "
                               L"updatedatetime ASC, NativeID ASC",
                               values, &error))
        return false;
    while (cursor.moveNext())
        rows.push_back({cursor.getColumnValue(L"marluid"), cursor.getColumnValue(L"NativeID"),
                        cursor.getColumnValue(L"OrderType"), cursor.getColumnValue(L"OrderStatus")});
    cursor.close();
    return true;
}

// ReturnedToOwner is tested for NULL on its own, because a comparison with NULL is never true and
// would drop repairs whose flag is not set.
bool listOpenRepairOrders(const marlString& customerId, int maxRows, std::vector<OpenRepairRow>& rows) {
    rows.clear();
    SqlParameters values;
    values.addText(customerId);
    values.addText(RecordStore::locationId());
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(
            cursor,
            L"SELECT * FROM RepairOrder WHERE (ReturnedToOwner IS NULL OR UPPER(ReturnedToOwner)<>'Y') "
            L"AND RepairStatus IN ('Not Started','In Progress') AND CustomerID = ? AND locationid = ? "
            L"ORDER BY EntryDate DESC, NativeID DESC",
            values))
        return false;
    // The count is tested before the cursor moves, so no row is fetched beyond maxRows; a maxRows
    // of 0 gives an empty list and true.
    while (static_cast<int>(rows.size()) < maxRows && cursor.moveNext())
        rows.push_back({cursor.getColumnValue(L"NativeID"), cursor.getColumnValue(L"Description"),
                        cursor.getColumnValue(L"RepairStatus"), cursor.getColumnValue(L"EntryDate")});
    cursor.close();
    return true;
}

// A NULL ItemType counts as a sale. The text holds an OR without brackets of its own, so whoever
// joins it to other conditions with AND must bracket it.
marlString sqlOrderLineNotReturn() {
    return L"OrderDetail.ItemType IS NULL OR UPPER(OrderDetail.ItemType)<>'RETURN'";
}

// Written as NOT EXISTS, it also keeps a line whose order row is absent or has no status.
marlString sqlOrderLineOfStandingOrder() {
    return L"NOT EXISTS (SELECT 1 FROM OrderHeader WHERE OrderHeader.marluid=OrderDetail.OrderID AND "
           L"UPPER(OrderHeader.OrderStatus)='VOIDED')";
}

bool sumPaymentsByReference(const marlString& paymentType, const marlString& storedReference, double& total) {
    total = 0.0;
    SqlParameters values;
    values.addText(paymentType);
    values.addText(storedReference);
    values.addText(RecordStore::locationId());
    ReadOnlyCursor cursor;
    // A payment handed back, as one of a voided sale, is on the card again.
    if (!RecordStore::runQuery(
            cursor,
            L"SELECT SUM(PaymentAmount) AS amountUsed FROM OrderPayment WHERE PaymentType=? AND "
            L"PaymentReferenceNo=? AND locationid=? AND " +
                sqlActiveRow() + L" AND " + settledsql::chargedPayment() +
                L" AND NOT EXISTS (SELECT 1 FROM Refund WHERE Refund.OrderPaymentID=OrderPayment.marluid)",
            values))
        return false;
    if (cursor.moveNext())
        total = cursor.getColumnValue(L"amountUsed").toDouble(-1);
    // moveNext returns false at the end as well as on an error, so only hasFailed tells a real sum
    // from a broken read.
    const bool failed = cursor.hasFailed();
    cursor.close();
    if (failed)
        total = 0.0;
    return !failed;
}

bool setOrderLineCost(const marlString& lineUid, double cost) {
    marlDatabase* db = RecordStore::sqlDatabase();
    if (db == nullptr)
        return false;
    SqlParameters parameters;
    parameters.addNumber(cost);
    parameters.addText(lineUid);
    return db->executeStatement(L"UPDATE OrderDetail SET ProductCost = ? WHERE marluid = ?", parameters) != 0;
}

bool setProductLinesCost(const marlString& productId, const marlString& fromDate, const marlString& toDate,
                         double cost) {
    marlDatabase* db = RecordStore::sqlDatabase();
    if (db == nullptr)
        return false;
    SqlParameters parameters;
    parameters.addNumber(cost);
    parameters.addText(productId);
    parameters.addText(db->getLocationId());
    // The dates come last in both the text and the values, so leaving out either one does not
    // shift the marks before it.
    marlString sql = L"UPDATE OrderDetail SET ProductCost = ? WHERE ProductID = ? AND locationid = ? AND " +
                     sqlActiveRow();
    if (!fromDate.isEmpty()) {
        sql += L" AND LastUpdateDate >= ?";
        parameters.addText(fromDate);
    }
    if (!toDate.isEmpty()) {
        sql += L" AND LastUpdateDate <= ?";
        parameters.addText(toDate);
    }
    return db->executeStatement(sql, parameters) != 0;
}
