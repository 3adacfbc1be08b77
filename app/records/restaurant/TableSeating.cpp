#include "TableSeating.h"

#include "FloorLayoutItemRecord.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "SqlParameters.h"
#include "marlSqlText.h"

#include <random>

namespace {

constexpr const wchar_t* kTaken = L"This table is no longer available";

// A mark no other counter can write: the claimed row carries it until the same transaction
// clears it, so reading it back tells whether this statement took the table.
marlString claimMark() {
    static std::random_device device;
    std::mt19937_64 generator(device());
    return L"claim-" + marlString::fromInt64(static_cast<int64_t>(generator() >> 1));
}

} // namespace

int claimAvailableTable(const marlString& tableUid, const marlString& status, const marlString& guestName,
                        int guestCount, marlString& errorText) {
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
    if (!RecordStore::executeWithValues(
            L"UPDATE " + FloorLayoutItemRecord::tableName() +
                L" SET Status=?, GuestName=?, GuestCount=?, OrderID=? WHERE marluid=? AND " + sqlActiveRow() +
                L" AND UPPER(COALESCE(Status, '')) IN ('', 'AVAILABLE')",
            claim))
        return RecordStore::failWithDatabaseError(errorText);
    FloorLayoutItemRecord stored;
    if (!stored.loadByUid(tableUid) || stored.OrderID.compare(mark) != 0) {
        errorText = kTaken;
        return 0;
    }
    SqlParameters clear;
    clear.addText(tableUid);
    if (!RecordStore::executeWithValues(
            L"UPDATE " + FloorLayoutItemRecord::tableName() + L" SET OrderID='' WHERE marluid=?", clear))
        return RecordStore::failWithDatabaseError(errorText);
    if (!transaction.commit())
        return RecordStore::failWithDatabaseError(errorText);
    return 1;
}

int writeTableState(const marlString& tableUid, const marlString& status, const marlString& guestName,
                    int guestCount, const marlString& orderUid, marlString& errorText) {
    SqlParameters values;
    values.addText(status);
    values.addText(guestName);
    values.addNumber(guestCount);
    values.addText(orderUid);
    values.addText(tableUid);
    if (!RecordStore::executeWithValues(
            L"UPDATE " + FloorLayoutItemRecord::tableName() +
                L" SET Status=?, GuestName=?, GuestCount=?, OrderID=? WHERE marluid=?",
            values))
        return RecordStore::failWithDatabaseError(errorText);
    return 1;
}

int releaseTableWithoutLines(const marlString& tableUid, marlString& errorText) {
    SqlParameters key;
    key.addText(tableUid);
    const marlString table = FloorLayoutItemRecord::tableName();
    if (!RecordStore::executeWithValues(
            L"UPDATE " + table +
                L" SET Status='Available', GuestName='', GuestCount=0, OrderID='' WHERE marluid=?"
                L" AND UPPER(COALESCE(Status, ''))='OCCUPIED' AND NOT EXISTS (SELECT 1 FROM OrderDetail"
                L" WHERE OrderDetail.OrderID=" +
                table + L".OrderID AND (OrderDetail.isactive IS NULL OR UPPER(OrderDetail.isactive)<>'N'))",
            key))
        return RecordStore::failWithDatabaseError(errorText);
    return 1;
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
