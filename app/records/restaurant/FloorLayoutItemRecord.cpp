/*
 * Maps one tile of the floor plan to a row that holds both its layout (position, span, colours,
 * image) and its seating (status, guests, order). One column list drives table definition,
 * clearing, reading and full saves. A save writes the tile as a whole after checking its names,
 * while freeOrderTable updates only seating columns directly in the database. A record already in
 * memory therefore does not see a table being freed until it is loaded again.
 */
#include "FloorLayoutItemRecord.h"

#include "RecordOperations.h"
#include "RecordStore.h"
#include "SqlParameters.h"

namespace {

using R = FloorLayoutItemRecord;

// GuestCount is the last field but its column comes before GuestName.
constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"Name", 30, &R::Name),
    textColumn(L"ActionName", 30, &R::ActionName),
    textColumn(L"ImagePath", 255, &R::ImagePath),
    colourColumn(L"BackgroundColor", 15, &R::BackgroundColor),
    colourColumn(L"ForegroundColor", 15, &R::ForegroundColor),
    wholeNumberColumn(L"StartRow", 0, &R::StartRow),
    wholeNumberColumn(L"StartColumn", 0, &R::StartColumn),
    wholeNumberColumn(L"RowSpan", 0, &R::RowSpan),
    wholeNumberColumn(L"ColumnSpan", 0, &R::ColumnSpan),
    textColumn(L"Status", 30, &R::Status),
    wholeNumberColumn(L"GuestCount", 0, &R::GuestCount),
    textColumn(L"GuestName", 30, &R::GuestName),
    textColumn(L"OrderID", 40, &R::OrderID),
    textColumn(L"SeatedStation", 20, &R::SeatedStation),
    textColumn(L"SeatedAt", 14, &R::SeatedAt),
};
constexpr RecordTable<R> kTable{L"FloorLayoutItem", kColumns, {}};

} // namespace

FloorLayoutItemRecord::FloorLayoutItemRecord() {
    clear();
}

marlString FloorLayoutItemRecord::tableName() {
    return marlString(kTable.name);
}

int FloorLayoutItemRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int FloorLayoutItemRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int FloorLayoutItemRecord::deactivate(const marlString& uid) {
    // The row is marked inactive rather than removed.
    return RecordStore::deactivateRow(tableName(), uid);
}

// The WHERE clause decides by the order the row holds now, not by what a caller loaded earlier. If
// the table was seated again with another order, no row matches and the new seating stays.
int FloorLayoutItemRecord::freeOrderTable(const marlString& orderId) {
    SqlParameters order;
    order.addText(orderId);
    return RecordStore::executeWithValues(
        L"UPDATE " + tableName() +
            L" SET Status='Available', GuestName='', GuestCount=0, OrderID=''"
            L" WHERE OrderID=?",
        order);
}

int FloorLayoutItemRecord::clear() {
    // Must run before the assignments below, which replace the generic defaults: the grid counts
    // from 1, and a new tile covers a single cell and is free to seat.
    clearRecordColumns(*this, kTable);
    BackgroundColor = marlColor(255, 255, 255);
    ForegroundColor = marlColor(0, 0, 0);
    StartRow = 1;
    StartColumn = 1;
    RowSpan = 1;
    ColumnSpan = 1;
    Status = L"Available";
    return 1;
}

int FloorLayoutItemRecord::readFrom(uint32_t recordsetId) {
    // The defaults set here remain for a field that the read leaves untouched.
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int FloorLayoutItemRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

// Finds the table at which an open order sits; once freeOrderTable has emptied OrderID, the order
// no longer leads to a table.
int FloorLayoutItemRecord::loadByOrderId(const marlString& orderId) {
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"OrderID"), orderId)});
}

int FloorLayoutItemRecord::loadByActionName(const marlString& actionName) {
    return loadRecordWhere(*this, kTable, {ColumnValuePair(marlString(L"ActionName"), actionName)});
}

// Stops at the first failed check, with the reason in errorText and nothing written.
int FloorLayoutItemRecord::save(marlString& errorText) {
    if (Name.length() == 0) {
        errorText = L"Name is not set";
        return 0;
    }
    if (ActionName.length() == 0) {
        errorText = L"Action Name is not set";
        return 0;
    }
    FloorLayoutItemRecord other;
    // Finding the name is not enough to refuse it, since an existing tile finds its own row. Only
    // a different marluid is a clash: a tile saved again under its own action name passes, while a
    // new tile taking that name is refused.
    if (other.loadByActionName(ActionName) && !other.marluid.equalsIgnoreCase(marluid)) {
        errorText = L"This action name is already assigned to another record";
        return 0;
    }
    return saveRecordRow(*this, errorText, kTable);
}
