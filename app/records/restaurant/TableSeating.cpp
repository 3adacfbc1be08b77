#include "TableSeating.h"

#include "FloorLayoutItemRecord.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "SqlParameters.h"
#include "marlDates.h"
#include "marlInstallation.h"
#include "marlRowKey.h"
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
// The name this till's seatings carry: its station name, which it keeps across a restart, so
// that it frees the tables it seated before a power cut at once; without one, a name of this run.
marlString thisStation() {
    const marlString name = marlInstallation::getInstance().getStationName();
    return name.isEmpty() ? marlString(rowKeyStationPart()) : name;
}

// Not seated by another station (a seating from before stations were recorded names none); takes
// this station's name as its value.
const wchar_t* const kNotSeatedElsewhere =
    L"(UPPER(COALESCE(Status, ''))<>'OCCUPIED' OR COALESCE(SeatedStation, '') IN ('', ?))";

// What a claim writes: the table's state, and who seated it when (empty once it is free).
struct TableState {
    marlString status;
    marlString guestName;
    int guestCount = 0;
    TableSeatedBy seatedBy;
};

// The test a claim's statement makes of the stored row, with its own bound values.
struct TableCondition {
    marlString sql;
    SqlParameters values;
};

// Seated here, now.
TableSeatedBy seatedHere() {
    TableSeatedBy here;
    here.station = thisStation();
    getCurrentTimestamp(here.at);
    return here;
}

// Writes the state only while the stored row meets the condition, which the statement itself
// tests, so two counters cannot both take one table. 1 when this statement took it; 0 with the
// row as another counter left it in `stored`, or with the database's reason in errorText.
int claimTable(const marlString& tableUid, const TableState& state, const TableCondition& condition,
               FloorLayoutItemRecord& stored, marlString& errorText) {
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return RecordStore::failWithDatabaseError(errorText);
    const marlString mark = claimMark();
    SqlParameters claim;
    claim.addText(state.status);
    claim.addText(state.guestName);
    claim.addNumber(state.guestCount);
    claim.addText(mark);
    claim.addText(state.seatedBy.station);
    claim.addText(state.seatedBy.at);
    claim.addText(tableUid);
    claim.append(condition.values);
    if (!RecordStore::executeWithValues(L"UPDATE " + FloorLayoutItemRecord::tableName() +
                                            L" SET Status=?, GuestName=?, GuestCount=?, OrderID=?, "
                                            L"SeatedStation=?, SeatedAt=? WHERE marluid=? AND " +
                                            sqlActiveRow() + L" AND " + condition.sql,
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
    if (claimTable(tableUid, {status, guestName, guestCount, seatedHere()},
                   {L"UPPER(COALESCE(Status, '')) IN ('', 'AVAILABLE')", SqlParameters()}, stored, errorText))
        return 1;
    if (errorText.isEmpty())
        errorText = kTaken;
    return 0;
}

int claimTableForNewOrder(const FloorLayoutItemRecord& table, marlString& errorText) {
    FloorLayoutItemRecord stored;
    if (claimTable(table.marluid, {L"Occupied", table.GuestName, table.GuestCount, seatedHere()},
                   {L"UPPER(COALESCE(Status, ''))<>'OCCUPIED' AND " + marlString(kNoOrder), SqlParameters()},
                   stored, errorText))
        return 1;
    if (errorText.isEmpty())
        errorText = stored.marluid.isEmpty()    ? kTaken
                    : !stored.OrderID.isEmpty() ? kHoldsOrder
                                                : kSeatedElsewhere;
    return 0;
}

int freeTableForOtherGuests(const marlString& tableUid, const TableSeatedBy* agreed,
                            TableSeatedBy& seatedElsewhere, marlString& errorText) {
    seatedElsewhere = TableSeatedBy();
    const marlString table = FloorLayoutItemRecord::tableName();
    // Seated and not ordered yet: freed at once by the station that seated it; by another only
    // for the seating the person was asked about, so a table seated again since is kept.
    TableCondition condition;
    condition.values.addText(thisStation());
    marlString seating = L"COALESCE(SeatedStation, '')=?";
    if (agreed != nullptr) {
        condition.values.addText(agreed->station);
        condition.values.addText(agreed->at);
        seating += L" OR (COALESCE(SeatedStation, '')=? AND COALESCE(SeatedAt, '')=?)";
    }
    condition.sql = L"(NOT (UPPER(COALESCE(Status, ''))='OCCUPIED' AND " + marlString(kNoOrder) + L") OR " +
                    seating + L") AND NOT EXISTS (SELECT 1 FROM OrderHeader WHERE OrderHeader.marluid=" +
                    table + L".OrderID AND " + sqlActiveRow(L"OrderHeader") +
                    L" AND UPPER(COALESCE(OrderHeader.OrderStatus, '')) NOT IN ('SETTLED', 'VOIDED'))";
    FloorLayoutItemRecord stored;
    if (claimTable(tableUid, {L"Available", marlString(), 0, TableSeatedBy()}, condition, stored, errorText))
        return 1;
    if (!errorText.isEmpty())
        return 0;
    if (stored.marluid.isEmpty()) {
        errorText = kTaken;
    } else if (!stored.OrderID.isEmpty()) {
        errorText = kHoldsOpenOrder;
    } else {
        errorText = kSeatedElsewhere;
        seatedElsewhere.station = stored.SeatedStation;
        seatedElsewhere.at = stored.SeatedAt;
        seatedElsewhere.seated = true;
    }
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
    values.addText(thisStation());
    values.addText(orderUid);
    // Guests another station seated here since (after freeing it) keep the table.
    if (!RecordStore::executeWithValues(L"UPDATE " + FloorLayoutItemRecord::tableName() +
                                            L" SET Status='Occupied', GuestName=?, GuestCount=?, OrderID=? "
                                            L"WHERE marluid=? AND ((" +
                                            kNoOrder + L" AND " + kNotSeatedElsewhere + L") OR OrderID=?)",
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
    values.addText(thisStation());
    const marlString table = FloorLayoutItemRecord::tableName();
    // A seating without order is given back only by its own station: another may have freed the
    // table and seated new guests meanwhile.
    if (!RecordStore::executeWithValues(
            L"UPDATE " + table +
                L" SET Status=?, GuestName=?, GuestCount=?, OrderID='' WHERE marluid=?"
                L" AND UPPER(COALESCE(Status, ''))='OCCUPIED' AND (NOT (" +
                kNoOrder + L") OR " + kNotSeatedElsewhere +
                L") AND NOT EXISTS (SELECT 1 FROM OrderDetail"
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
