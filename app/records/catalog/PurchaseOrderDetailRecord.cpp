#include "PurchaseOrderDetailRecord.h"

#include <algorithm>

#include "RecordOperations.h"
#include "RecordTransaction.h"

namespace {

using R = PurchaseOrderDetailRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"OrderID", 40, &R::OrderID),
    textColumn(L"Sku", 40, &R::Sku),
    textColumn(L"SupplierSku", 30, &R::SupplierSku),
    textColumn(L"ProductID", 40, &R::ProductID),
    textColumn(L"Name", 60, &R::Name),
    amountColumn(L"OrderQuantity", &R::OrderQuantity),
    // Receiving moves it in place (addReceivedQuantity, updateReceivedQuantities); the order's
    // saves write their lines anew with what the stored lines had received.
    amountColumn(L"ReceivedQuantity", &R::ReceivedQuantity),
    amountColumn(L"UnitCost", &R::UnitCost),
};
constexpr RecordIndex kIndexes[] = {{L"OrderID"}, {L"Name"}, {L"Sku"}};
constexpr RecordTable<R> kTable{L"PurchaseOrderDetail", kColumns, kIndexes};

// Received quantities are stored with 2 decimals; less than half a hundredth is no change.
constexpr int kReceivedDecimals = 2;
bool isNoQuantity(double quantity) {
    return roundToDecimals(quantity, kReceivedDecimals) == 0.0;
}

// Adds to what the line received, on the stored value: a receipt another station stored since
// the line was read still counts.
int moveReceived(const marlString& lineUid, double quantity) {
    return RecordStore::moveCounter(PurchaseOrderDetailRecord::tableName(), marlString(L"ReceivedQuantity"),
                                    lineUid, quantity, kReceivedDecimals);
}

} // namespace

marlString PurchaseOrderDetailRecord::tableName() {
    return marlString(kTable.name);
}

int PurchaseOrderDetailRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int PurchaseOrderDetailRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int PurchaseOrderDetailRecord::readFrom(uint32_t recordsetId) {
    *this = PurchaseOrderDetailRecord();
    readRecordColumns(*this, recordsetId, kTable);
    NativeID = marlString();
    return 1;
}

std::vector<ColumnValuePair> PurchaseOrderDetailRecord::columnValues() const {
    return recordColumnValues(*this, kTable);
}

int PurchaseOrderDetailRecord::addReceivedQuantity(const marlString& lineUid, double quantity) {
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return 0;
    PurchaseOrderDetailRecord line;
    {
        RecordsetHandle recordset(RecordStore::database());
        if (RecordStore::openMatching(recordset, tableName(), kTable.scope,
                                      {ColumnValuePair(marlString(L"marluid"), lineUid)}) !=
            RecordLookup::Found)
            return 0;
        line.readFrom(recordset.id());
    }
    // The order first, as its saves take it: a save that writes its lines anew meanwhile has
    // either counted this receipt or left no such line.
    if (RecordStore::lockRow(marlString(L"PurchaseOrderHeader"), line.OrderID) == RecordLookup::Failed ||
        RecordStore::lockRow(tableName(), lineUid) != RecordLookup::Found)
        return 0;
    return moveReceived(lineUid, quantity) && transaction.commit();
}

int updateReceivedQuantities(const marlString& orderUid, const marlString& productId, double quantity) {
    if (isNoQuantity(quantity))
        return 1;
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return 0;
    // The order first, so that the lines read are the lines its saves left.
    if (RecordStore::lockRow(marlString(L"PurchaseOrderHeader"), orderUid) == RecordLookup::Failed)
        return 0;
    std::vector<PurchaseOrderDetailRecord> lines;
    {
        RecordsetHandle recordset(RecordStore::database());
        const RecordLookup lookup =
            RecordStore::openMatching(recordset, PurchaseOrderDetailRecord::tableName(), kTable.scope,
                                      {ColumnValuePair(marlString(L"OrderID"), orderUid),
                                       ColumnValuePair(marlString(L"ProductID"), productId)},
                                      marlString(L"NativeID"), 1);
        if (lookup == RecordLookup::Failed)
            return 0;
        if (lookup == RecordLookup::Found) {
            do {
                lines.emplace_back();
                lines.back().readFrom(recordset.id());
            } while (recordset.database()->RecordsetMoveNext(recordset.id()));
        }
    }
    double rest = quantity;
    for (const PurchaseOrderDetailRecord& line : lines) {
        if (isNoQuantity(rest))
            break;
        const double received = line.ReceivedQuantity;
        const double take =
            rest > 0 ? std::min(line.OrderQuantity - received, rest) : std::max(-received, rest);
        if ((rest > 0 && take <= 0) || (rest < 0 && take >= 0) || isNoQuantity(take))
            continue;
        if (!moveReceived(line.marluid, take))
            return 0;
        rest -= take;
    }
    return transaction.commit();
}
