#include "TableSeating.h"

#include "FloorLayoutItemRecord.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "SqlParameters.h"
#include "marlSqlText.h"

#include <random>

namespace {

constexpr const wchar_t* kTaken = L"This table is no longer available";
constexpr const wchar_t* kSeatedElsewhere =
    L"This table has been seated at another station and its order is not saved yet";
constexpr const wchar_t* kHoldsOrder =
    L"This table holds an order saved at another station, click the table again to open it";
constexpr const wchar_t* kHoldsOpenOrder =
    L"This table holds an open order; settle or void the order before the table is made available";
constexpr const wchar_t* kNamesAnotherOrder =
    L"This table holds another order now; this order is kept under Open Orders";

// A mark no other counter can write: the claimed row carries it until the same transaction
// clears it, so reading it back tells whether this statement took the table.
marlString claimMark() {
    static std::random_device device;
    std::mt19937_64 generator(device());
    return L"claim-" + marlString::fromInt64(static_cast<int64_t>(generator() >> 1));
}

const wchar_t* const kNoOrder = L"COALESCE(OrderID, '')=''";

// Writes the state only while the stored row meets the condition, which the statement itself
// tests, so two counters cannot both take one table. 1 when this statement took it; 0 with the
// row as another counter left it in `stored`, or with the database's reason in errorText.
int claimTable(const marlString& tableUid, const marlString& status, const marlString& guestName,
               int guestCount, const marlString& condition, FloorLayoutItemRecord& stored,
               marlString& errorText) {
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return RecordStore::failWithDatabaseError(errorText);
    const marlString mark = claimMark();
    SqlParameters claim;
    claim.addText(status);
    claim.addText(guestName);
    claim.addNumber(guestCount);
    claim.addText(mark);
    claim.addText(tableUid);
    if (!RecordStore::executeWithValues(L"UPDATE " + FloorLayoutItemRecord::tableName() +
                                            L" SET Status=?, GuestName=?, GuestCount=?, OrderID=? WHERE "
                                            L"marluid=? AND " +
                                            sqlActiveRow() + L" AND " + condition,
                                        claim))
        return RecordStore::failWithDatabaseError(errorText);
    if (!stored.loadByUid(tableUid) || stored.OrderID.compare(mark) != 0)
        return 0;
    SqlParameters clear;
    clear.addText(tableUid);
    if (!RecordStore::executeWithValues(
            L"UPDATE " + FloorLayoutItemRecord::tableName() + L" SET OrderID='' WHERE marluid=?", clear))
        return RecordStore::failWithDatabaseError(errorText);
    if (!transaction.commit())
        return RecordStore::failWithDatabaseError(errorText);
    return 1;
}

} // namespace

int claimAvailableTable(const marlString& tableUid, const marlString& status, const marlString& guestName,
                        int guestCount, marlString& errorText) {
    FloorLayoutItemRecord stored;
    if (claimTable(tableUid, status, guestName, guestCount,
                   L"UPPER(COALESCE(Status, '')) IN ('', 'AVAILABLE')", stored, errorText))
        return 1;
    if (errorText.isEmpty())
        errorText = kTaken;
    return 0;
}

int claimTableForNewOrder(const FloorLayoutItemRecord& table, marlString& errorText) {
    FloorLayoutItemRecord stored;
    if (claimTable(table.marluid, L"Occupied", table.GuestName, table.GuestCount,
                   L"UPPER(COALESCE(Status, ''))<>'OCCUPIED' AND " + marlString(kNoOrder), stored, errorText))
        return 1;
    if (errorText.isEmpty())
        errorText = stored.marluid.isEmpty()    ? kTaken
                    : !stored.OrderID.isEmpty() ? kHoldsOrder
                                                : kSeatedElsewhere;
    return 0;
}

int freeTableForOtherGuests(const marlString& tableUid, marlString& errorText) {
    const marlString table = FloorLayoutItemRecord::tableName();
    const marlString condition =
        L"NOT (UPPER(COALESCE(Status, ''))='OCCUPIED' AND " + marlString(kNoOrder) +
        L") AND NOT EXISTS (SELECT 1 FROM OrderHeader WHERE OrderHeader.marluid=" + table + L".OrderID AND " +
        sqlActiveRow(L"OrderHeader") +
        L" AND UPPER(COALESCE(OrderHeader.OrderStatus, '')) NOT IN ('SETTLED', 'VOIDED'))";
    FloorLayoutItemRecord stored;
    if (claimTable(tableUid, L"Available", marlString(), 0, condition, stored, errorText))
        return 1;
    if (errorText.isEmpty())
        errorText = stored.marluid.isEmpty()    ? kTaken
                    : !stored.OrderID.isEmpty() ? kHoldsOpenOrder
                                                : kSeatedElsewhere;
    return 0;
}

int nameTableOrder(const marlString& tableUid, const marlString& guestName, int guestCount,
                   const marlString& orderUid, marlString& errorText) {
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return RecordStore::failWithDatabaseError(errorText);
    SqlParameters values;
    values.addText(guestName);
    values.addNumber(guestCount);
    values.addText(orderUid);
    values.addText(tableUid);
    values.addText(orderUid);
    if (!RecordStore::executeWithValues(L"UPDATE " + FloorLayoutItemRecord::tableName() +
                                            L" SET Status='Occupied', GuestName=?, GuestCount=?, OrderID=? "
                                            L"WHERE marluid=? AND (" +
                                            kNoOrder + L" OR OrderID=?)",
                                        values))
        return RecordStore::failWithDatabaseError(errorText);
    FloorLayoutItemRecord stored;
    if (!stored.loadByUid(tableUid)) {
        errorText = kTaken;
        return 0;
    }
    if (stored.OrderID.compare(orderUid) != 0) {
        errorText = kNamesAnotherOrder;
        return 0;
    }
    if (!transaction.commit())
        return RecordStore::failWithDatabaseError(errorText);
    return 1;
}

int freeTableOfOrder(const marlString& tableUid, const marlString& orderUid, marlString& errorText) {
    SqlParameters values;
    values.addText(tableUid);
    values.addText(orderUid);
    if (!RecordStore::executeWithValues(
            L"UPDATE " + FloorLayoutItemRecord::tableName() +
                L" SET Status='Available', GuestName='', GuestCount=0, OrderID='' "
                L"WHERE marluid=? AND (" +
                kNoOrder + L" OR OrderID=?)",
            values))
        return RecordStore::failWithDatabaseError(errorText);
    return 1;
}

int returnTableWithoutLines(const marlString& tableUid, const marlString& status, const marlString& guestName,
                            int guestCount, marlString& errorText) {
    SqlParameters values;
    values.addText(status);
    values.addText(guestName);
    values.addNumber(guestCount);
    values.addText(tableUid);
    const marlString table = FloorLayoutItemRecord::tableName();
    if (!RecordStore::executeWithValues(
            L"UPDATE " + table +
                L" SET Status=?, GuestName=?, GuestCount=?, OrderID='' WHERE marluid=?"
                L" AND UPPER(COALESCE(Status, ''))='OCCUPIED' AND NOT EXISTS (SELECT 1 FROM OrderDetail"
                L" WHERE OrderDetail.OrderID=" +
                table + L".OrderID AND (OrderDetail.isactive IS NULL OR UPPER(OrderDetail.isactive)<>'N'))",
            values))
        return RecordStore::failWithDatabaseError(errorText);
    return 1;
}

int releaseTableWithoutLines(const marlString& tableUid, marlString& errorText) {
    return returnTableWithoutLines(tableUid, L"Available", marlString(), 0, errorText);
}

int writeTableLayout(const FloorLayoutItemRecord& table, marlString& errorText) {
    if (table.Name.isEmpty()) {
        errorText = L"Name is not set";
        return 0;
    }
    if (table.ActionName.isEmpty()) {
        errorText = L"Action Name is not set";
        return 0;
    }
    FloorLayoutItemRecord other;
    if (other.loadByActionName(table.ActionName) && !other.marluid.equalsIgnoreCase(table.marluid)) {
        errorText = L"This action name is already assigned to another record";
        return 0;
    }
    SqlParameters values;
    values.addText(table.Name);
    values.addText(table.ActionName);
    values.addText(table.ImagePath);
    values.addText(table.BackgroundColor.toText());
    values.addText(table.ForegroundColor.toText());
    values.addNumber(table.StartRow);
    values.addNumber(table.StartColumn);
    values.addNumber(table.RowSpan);
    values.addNumber(table.ColumnSpan);
    values.addText(table.marluid);
    if (!RecordStore::executeWithValues(L"UPDATE " + FloorLayoutItemRecord::tableName() +
                                            L" SET Name=?, ActionName=?, ImagePath=?, BackgroundColor=?,"
                                            L" ForegroundColor=?, StartRow=?, StartColumn=?, RowSpan=?,"
                                            L" ColumnSpan=? WHERE marluid=?",
                                        values))
        return RecordStore::failWithDatabaseError(errorText);
    return 1;
}

int writeTablePlace(const marlString& tableUid, int row, int column, int columnSpan, int rowSpan) {
    SqlParameters values;
    values.addNumber(row);
    values.addNumber(column);
    values.addNumber(columnSpan);
    values.addNumber(rowSpan);
    values.addText(tableUid);
    return RecordStore::executeWithValues(L"UPDATE " + FloorLayoutItemRecord::tableName() +
                                              L" SET StartRow=?, StartColumn=?, ColumnSpan=?, RowSpan=?"
                                              L" WHERE marluid=?",
                                          values);
}
