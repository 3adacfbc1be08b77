/*
 * Serves the kitchen board: it lists the order lines still to be made, lists their add-ons, and
 * marks one unit of a line as done. Both lists share one join condition and one set of parameters,
 * so they select by the same rules. Quantities are compared in SQL first and then reduced to whole
 * units in memory. Marking runs in a transaction that locks the order before it changes the line,
 * and reports how many units are left.
 */
#include "KitchenQueries.h"

#include <cmath>

#include "ReadOnlyCursor.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "SqlParameters.h"
#include "marlDatabase.h"
#include "marlSqlText.h"

namespace {

// The same joins and filters serve the lines and their add-ons.
constexpr const wchar_t* kOpenLineJoin =
    L" FROM OrderDetail d INNER JOIN OrderHeader h ON h.marluid = d.OrderID";

// COALESCE keeps rows with a null: a null ItemType compared directly with <> would be unknown and
// drop the line. The text starts with a space and has no leading AND, so it can follow either
// WHERE or AND.
marlString openLineFilter() {
    return L" COALESCE(d.ItemType, '') <> ? AND COALESCE(d.FullfilledQuantity, 0) < d.OrderQuantity"
           L" AND d.locationid = ? AND COALESCE(h.OrderStatus, '') <> ? AND " +
           sqlActiveRow(L"d") + L" AND " + sqlActiveRow(L"h");
}

// The values must stay in the order of the question marks in openLineFilter: item type, location,
// order status.
SqlParameters openLineParameters() {
    SqlParameters parameters;
    parameters.addText(L"RETURN");
    parameters.addText(RecordStore::locationId());
    parameters.addText(L"Voided");
    return parameters;
}

int wholeCount(const marlString& text) {
    // Rounds down, so 2.5 counts as 2 whole units.
    return static_cast<int>(std::floor(text.toDouble(-1)));
}

// Each quantity is rounded down before subtracting; the cursor's query must select both columns
// under these names.
int remainingOf(ReadOnlyCursor& cursor) {
    return wholeCount(cursor.getColumnValue(L"OrderQuantity")) -
           wholeCount(cursor.getColumnValue(L"FullfilledQuantity"));
}

} // namespace

std::vector<KitchenOpenLine> loadKitchenOpenLines() {
    std::vector<KitchenOpenLine> lines;
    ReadOnlyCursor cursor;
    // A failed query gives an empty list, the same result as no open lines. Lines changed longest
    // ago come first, and NativeID settles ties.
    if (!RecordStore::runQuery(
            cursor,
            marlString(L"SELECT d.marluid, h.NativeID AS OrderNumber, h.TableName, d.OrderID,"
                       L" d.Name, d.OrderQuantity, d.FullfilledQuantity") +
                kOpenLineJoin + L" WHERE" + openLineFilter() + L" ORDER BY d.updatedatetime, d.NativeID",
            openLineParameters()))
        return lines;
    while (cursor.moveNext()) {
        const int remaining = remainingOf(cursor);
        // The SQL filter lets fractions through: 1.5 ordered and 1 fulfilled is still open there,
        // but 1 - 1 leaves no whole unit to make.
        if (remaining < 1)
            continue;
        lines.push_back({cursor.getColumnValue(L"marluid"), cursor.getColumnValue(L"OrderID"),
                         cursor.getColumnValue(L"OrderNumber"), cursor.getColumnValue(L"TableName"),
                         cursor.getColumnValue(L"Name"), remaining});
    }
    return lines;
}

// One statement for every listed line's add-ons, joined on the line's key.
std::vector<KitchenLineAddOn> loadKitchenOpenLineAddOns() {
    std::vector<KitchenLineAddOn> addOns;
    ReadOnlyCursor cursor;
    // The condition on the add-on itself takes no parameter, so the three shared values still line
    // up with their question marks. A caller matches an add-on to its line by OrderDetailID, which
    // equals the line's marluid.
    if (!RecordStore::runQuery(
            cursor,
            marlString(L"SELECT d.OrderID, a.OrderDetailID, a.Description FROM OrderDetailAddOn a"
                       L" INNER JOIN OrderDetail d ON d.marluid = a.OrderDetailID"
                       L" INNER JOIN OrderHeader h ON h.marluid = d.OrderID"
                       L" WHERE ") +
                sqlActiveRow(L"a") + L" AND" + openLineFilter() + L" ORDER BY a.NativeID",
            openLineParameters()))
        return addOns;
    while (cursor.moveNext())
        addOns.push_back({cursor.getColumnValue(L"OrderID"), cursor.getColumnValue(L"OrderDetailID"),
                          cursor.getColumnValue(L"Description")});
    return addOns;
}

// Adds one finished unit to the line. Each false return comes before or from the commit, so
// `remaining` is meaningful only when the result is true.
bool markKitchenItemDone(const marlString& lineId, int& remaining) {
    marlDatabase* db = RecordStore::sqlDatabase();
    if (db == nullptr)
        return false;
    RecordTransaction transaction(db);
    if (!transaction.isActive())
        return false;
    SqlParameters key;
    key.addText(lineId);
    marlString orderId;
    {
        // The inner scope ends this cursor before the lock and the update run on the same
        // transaction.
        ReadOnlyCursor cursor;
        if (!RecordStore::runQuery(cursor, L"SELECT OrderID FROM OrderDetail WHERE marluid = ?", key))
            return false;
        if (cursor.moveNext())
            orderId = cursor.getColumnValue(L"OrderID");
        const bool failed = cursor.hasFailed();
        cursor.close();
        if (failed)
            return false;
    }
    // The order first, as its saves take it: a save that writes the order's lines anew carries
    // this mark over, or finds it made on a line that it has already replaced.
    if (!orderId.isEmpty() && RecordStore::lockRow(L"OrderHeader", orderId) == RecordLookup::Failed)
        return false;
    // The limit is tested inside the statement, so a repeated tap cannot exceed the order. With 3
    // ordered and 2 done, 2 + 1 <= 3 holds and 3 is stored; the next call tests 4 <= 3, changes
    // nothing and still succeeds with 0 remaining.
    if (!RecordStore::executeWithValues(L"UPDATE OrderDetail SET FullfilledQuantity ="
                                        L" COALESCE(FullfilledQuantity, 0) + 1 WHERE marluid = ?"
                                        L" AND COALESCE(FullfilledQuantity, 0) + 1 <= OrderQuantity",
                                        key))
        return false;
    // Read as stored now, past what this transaction saw first.
    ReadOnlyCursor cursor;
    // A line that no longer exists yields no row here, so the call returns false without
    // committing.
    if (!db->runQuery(cursor,
                      db->lockingSelectByUid(marlString(L"OrderQuantity, FullfilledQuantity"),
                                             marlString(L"OrderDetail")),
                      key) ||
        !cursor.moveNext())
        return false;
    remaining = remainingOf(cursor);
    cursor.close();
    return transaction.commit() != 0;
}
