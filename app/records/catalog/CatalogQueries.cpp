/*
 * Answers the catalog's questions about products, categories, departments, suppliers, customer
 * balances and serial-numbered units, and makes a few direct changes to their rows. The public
 * functions supply SQL and values, and small local helpers or RecordStore run them. Values are
 * bound to question marks in the order they appear in the text, except in the stock and balance
 * reads, whose builders put them into the text. List reads return an empty list when the query
 * cannot run, while numeric reads and changes report failure. No transaction is opened here.
 */
#include "CatalogQueries.h"

#include "BusinessQueries.h"
#include "ConsignmentRecord.h"
#include "OrderFullfilmentRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "ReturnsRecord.h"
#include "SqlParameters.h"
#include "marlSqlText.h"

namespace {

// The order of the texts must be the order of the question marks in the statement, since nothing
// else ties a value to its place.
SqlParameters textValues(std::initializer_list<marlString> texts) {
    SqlParameters values;
    for (const marlString& text : texts)
        values.addText(text);
    return values;
}

// One column of every row.
std::vector<marlString> columnOf(const marlString& sql, const SqlParameters& values, const wchar_t* column) {
    // A query that could not run gives the same empty list as one without rows, so callers cannot
    // tell the two apart.
    std::vector<marlString> found;
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor, sql, values))
        return found;
    while (cursor.moveNext())
        found.push_back(cursor.getColumnValue(column));
    cursor.close();
    return found;
}

// The query must return columns called marluid and name, and may hold no question marks because no
// values are bound.
std::vector<KeyAndName> keysAndNames(const marlString& sql) {
    std::vector<KeyAndName> found;
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor, sql, SqlParameters()))
        return found;
    while (cursor.moveNext())
        found.push_back({cursor.getColumnValue(L"marluid"), cursor.getColumnValue(L"name")});
    cursor.close();
    return found;
}

// The first row's named column as a number.
bool readNumber(const marlString& sql, const SqlParameters& values, const wchar_t* column, double& number) {
    // Further rows are ignored, so the query should be narrowed to one row. Without a row, or when
    // the query cannot run, number keeps the caller's value and the result is false.
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor, sql, values))
        return false;
    const bool found = cursor.moveNext() != 0;
    if (found)
        number = cursor.getColumnValue(column).toDouble(-1);
    cursor.close();
    return found;
}

// A failed read gives -1 and no matches gives 0, so a caller must test for a negative count before
// taking the unit as unused.
long countOf(const marlString& sql, const SqlParameters& values) {
    long count = 0;
    return RecordStore::readCount(sql, values, count) ? count : -1;
}

// Newest first: the rows' keys or one column of the product's rows in the table.
std::vector<marlString> productRowsNewestFirst(const wchar_t* table, const wchar_t* column,
                                               const marlString& productId) {
    // Table and column go into the text as they are, because names cannot be bound as values; pass
    // constants here, not input.
    return columnOf(L"SELECT " + marlString(column) + L" FROM " + table + L" WHERE ProductID=? AND " +
                        sqlActiveRow() + L" ORDER BY updatedatetime DESC",
                    textValues({productId}), column);
}

} // namespace

std::vector<marlString> productPartKeys(const marlString& productId) {
    return productRowsNewestFirst(L"ProductPart", L"marluid", productId);
}

std::vector<marlString> productInventoryKeys(const marlString& productId) {
    return productRowsNewestFirst(L"ProductInventory", L"marluid", productId);
}

// Gives one description per costing row, not row keys, so equal descriptions appear more than
// once.
std::vector<marlString> productCostingDescriptions(const marlString& productId) {
    return productRowsNewestFirst(L"ProductCosting", L"Description", productId);
}

std::vector<ComboItemEntry> productComboItems(const marlString& productId) {
    std::vector<ComboItemEntry> items;
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor,
                               L"SELECT SubProductID, Quantity FROM ProductComboItem WHERE ProductID=? AND " +
                                   sqlActiveRow() + L" ORDER BY updatedatetime DESC",
                               textValues({productId})))
        return items;
    while (cursor.moveNext())
        items.push_back({cursor.getColumnValue(L"SubProductID"), cursor.getColumnValue(L"Quantity")});
    cursor.close();
    return items;
}

// NativeID is compared as a number among add-ons of the same CreatedDate, so 9 comes before 10; as
// text, 10 would come first.
std::vector<marlString> productAddOnKeys(const marlString& addOnName) {
    return columnOf(L"SELECT marluid FROM ProductAddOn WHERE ProductAddOnName=? AND " + sqlActiveRow() +
                        L" ORDER BY CreatedDate, CAST(NativeID AS INTEGER)",
                    textValues({addOnName}), L"marluid");
}

std::vector<marlString> categoryProductKeys(const marlString& categoryId) {
    return columnOf(L"SELECT marluid FROM Product WHERE CategoryID=? AND " + sqlActiveRow() +
                        L" ORDER BY SortOrder",
                    textValues({categoryId}), L"marluid");
}

// A category whose name is NULL is left out as well as System, because a comparison with NULL is
// not true in SQL.
std::vector<CategoryEntry> stockCategories() {
    std::vector<CategoryEntry> categories;
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor,
                               L"SELECT marluid, name, BackgroundColor, ForegroundColor FROM Category "
                               L"WHERE categorytype=? AND name<>? AND " +
                                   sqlActiveRow() + L" ORDER BY SortOrder",
                               textValues({L"STOCK", L"System"})))
        return categories;
    while (cursor.moveNext())
        categories.push_back({cursor.getColumnValue(L"marluid"), cursor.getColumnValue(L"name"),
                              cursor.getColumnValue(L"BackgroundColor"),
                              cursor.getColumnValue(L"ForegroundColor")});
    cursor.close();
    return categories;
}

// There is no ORDER BY, so the order of the departments is up to the database.
std::vector<KeyAndName> activeDepartments() {
    return keysAndNames(L"SELECT marluid, name FROM Department WHERE " + sqlActiveRow());
}

std::vector<KeyAndName> activeSuppliers() {
    return keysAndNames(L"SELECT marluid, name FROM Supplier WHERE " + sqlActiveRow() +
                        L" ORDER BY updatedatetime DESC");
}

// The product id must not be empty: the query would then cover all products and the first row
// would be taken as the answer. With 2 returned, -1 adjusted, 10 received and 4 sold the quantity
// is 7. A service has no row and gives false.
bool readProductCurrentInventory(const marlString& productId, double& quantity) {
    return readNumber(buildProductStockSql(productId), SqlParameters(), L"CurrentInventory", quantity);
}

bool readProductOnHand(const marlString& productId, double& quantity) {
    return readNumber(buildProductOnHandSql(productId), SqlParameters(), L"OnHand", quantity);
}

// Both dates are empty, so the balance covers the whole history. Sales of 100, returns of 20,
// payments of 50 and refunds of 10 give 100 - 20 - 50 + 10 = 40. An empty customer id would read
// the first of all customers.
bool readCustomerBalance(const marlString& customerId, double& balance) {
    return readNumber(buildCustomerAccountSql(customerId, marlString(), marlString()), SqlParameters(),
                      L"Balance", balance);
}

// Changes the serial in four tables, one statement each, and stops at the first failure. Tables
// already updated stay so unless the caller holds a transaction and rolls it back.
bool renameUnitSerial(const marlString& productId, const marlString& oldSerial, const marlString& newSerial) {
    for (const marlString& table : {marlString(L"OrderDetail"), ReturnsRecord::tableName(),
                                    OrderFullfilmentRecord::tableName(), ConsignmentRecord::tableName()}) {
        // The new serial comes first because SET stands before WHERE in the text.
        if (!RecordStore::executeWithValues(L"UPDATE " + table +
                                                L" SET SerialNumber=? WHERE SerialNumber=? AND ProductID=?",
                                            textValues({newSerial, oldSerial, productId})))
            return false;
    }
    return true;
}

// Counts order lines, not quantities: three lines of which one belongs to a voided order give 2.
// NOT EXISTS also keeps a line whose header is missing or has no status, which an inner join on
// the status would drop.
long countUnitKeptSales(const marlString& productId, const marlString& serial) {
    return countOf(L"SELECT COUNT(*) FROM OrderDetail d WHERE d.SerialNumber=? AND d.ProductID=? AND NOT "
                   L"EXISTS (SELECT 1 FROM OrderHeader h WHERE h.marluid=d.OrderID AND "
                   L"UPPER(h.OrderStatus)='VOIDED')",
                   textValues({serial, productId}));
}

long countUnitReturns(const marlString& productId, const marlString& serial) {
    return countOf(L"SELECT COUNT(*) FROM " + ReturnsRecord::tableName() +
                       L" WHERE SerialNumber=? AND ProductID=?",
                   textValues({serial, productId}));
}

// Deletes the rows outright. Lines that countUnitKeptSales counts are left in place, and the order
// lines are not touched when the first delete fails.
bool removeUnitFulfilmentsAndVoidedLines(const marlString& productId, const marlString& serial) {
    const SqlParameters unit = textValues({serial, productId});
    return RecordStore::executeWithValues(L"DELETE FROM " + OrderFullfilmentRecord::tableName() +
                                              L" WHERE SerialNumber=? AND ProductID=?",
                                          unit) &&
           RecordStore::executeWithValues(L"DELETE FROM OrderDetail WHERE SerialNumber=? AND ProductID=? AND "
                                          L"OrderID IN (SELECT marluid FROM OrderHeader WHERE "
                                          L"UPPER(OrderStatus)='VOIDED')",
                                          unit);
}

// Unlike productComboItems, this has no active-row condition, so it also removes rows which that
// read leaves out.
bool removeProductComboItems(const marlString& productId) {
    return RecordStore::executeWithValues(L"DELETE FROM ProductComboItem WHERE ProductID=?",
                                          textValues({productId})) != 0;
}

bool setProductConsignmentFlag(const marlString& productId, bool consigned) {
    return RecordStore::executeWithValues(L"UPDATE Product SET IsConsignment=? WHERE marluid=?",
                                          textValues({consigned ? L"Y" : L"N", productId})) != 0;
}

bool setProductInventoryQuantity(const marlString& uid, double quantity) {
    // Built by hand because textValues binds texts only, and the quantity has to go in as a
    // number.
    SqlParameters values;
    values.addNumber(quantity);
    values.addText(uid);
    // The quantity replaces the stored one and is not added to it: a row holding 5 that is set to
    // 3 then holds 3.
    return RecordStore::executeWithValues(L"UPDATE ProductInventory SET Quantity=? WHERE marluid=?",
                                          values) != 0;
}

// Takes a row key such as productInventoryKeys returns, not a product id.
bool removeProductInventoryRow(const marlString& uid) {
    return RecordStore::executeWithValues(L"DELETE FROM ProductInventory WHERE marluid=?",
                                          textValues({uid})) != 0;
}
