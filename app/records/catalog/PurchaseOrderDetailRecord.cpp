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
    amountColumn(L"ReceivedQuantity", &R::ReceivedQuantity),
    amountColumn(L"UnitCost", &R::UnitCost),
};
constexpr RecordIndex kIndexes[] = {{L"OrderID"}, {L"Name"}, {L"Sku"}};
constexpr RecordTable<R> kTable{L"PurchaseOrderDetail", kColumns, kIndexes};

const marlString kReceived(L"ReceivedQuantity");

// Received quantities are stored with 2 decimals; less than half a hundredth is no change.
bool isNoQuantity(double quantity) {
    return roundToDecimals(quantity, 2) == 0.0;
}

int writeReceived(const marlString& lineUid, double received) {
    marlString ignoredNativeId;
    marlString ignoredError;
    return RecordStore::updateRow(
        RecordStore::database(), PurchaseOrderDetailRecord::tableName(), kTable.scope, lineUid,
        {ColumnValuePair(kReceived, marlString::fromDouble(received, 2))}, ignoredNativeId, ignoredError);
}

} // namespace

marlString PurchaseOrderDetailRecord::tableName() {
    return marlString(kTable.name);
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
    PurchaseOrderDetailRecord line;
    {
        RecordsetHandle recordset(RecordStore::database());
        if (RecordStore::openMatching(recordset, tableName(), kTable.scope,
                                      {ColumnValuePair(marlString(L"marluid"), lineUid)}) !=
            RecordLookup::Found)
            return 0;
        line.readFrom(recordset.id());
    }
    return writeReceived(line.marluid, line.ReceivedQuantity + quantity);
}

int updateReceivedQuantities(const marlString& orderUid, const marlString& productId, double quantity) {
    if (isNoQuantity(quantity))
        return 1;
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return 0;
    std::vector<PurchaseOrderDetailRecord> lines;
    {
        RecordsetHandle recordset(RecordStore::database());
        const RecordLookup lookup =
            RecordStore::openMatching(recordset, PurchaseOrderDetailRecord::tableName(), kTable.scope,
                                      {ColumnValuePair(marlString(L"OrderID"), orderUid),
                                       ColumnValuePair(marlString(L"ProductID"), productId)},
                                      marlString(L"NativeID"), 0);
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
        if (!writeReceived(line.marluid, received + take))
            return 0;
        rest -= take;
    }
    return transaction.commit();
}
