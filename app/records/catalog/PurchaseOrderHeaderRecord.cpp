/*
 * Stores purchase orders as one header row plus one row per line, and reads them back by key or by
 * order number. The column table near the top drives defining, clearing, saving and loading the
 * header, while the lines go through PurchaseOrderDetailRecord. A save runs in a fixed order
 * inside one transaction: lock the stored order, write the header, total and delete the old lines,
 * then insert the new ones with the received quantities carried over. The object learns its key
 * only after the commit, so a failed save does not make a new order look stored.
 */
#include "PurchaseOrderHeaderRecord.h"

#include <algorithm>

#include "RecordOperations.h"
#include "RecordTransaction.h"
#include "SqlParameters.h"
#include "marlDates.h"

namespace {

using R = PurchaseOrderHeaderRecord;

// One entry per header column, tied to the member that holds it. Table definition, clear, save and
// load all walk this list, so a column added here reaches all four, and one left out is neither
// written nor read.
constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"OrderDate", 10, &R::OrderDate),
    textColumn(L"SupplierID", 40, &R::SupplierID),
    textColumn(L"PaymentTerm", 10, &R::PaymentTerm),
    textColumn(L"OrderNote", 255, &R::OrderNote),
};
constexpr RecordIndex kIndexes[] = {{L"SupplierID"}};
constexpr RecordTable<R> kTable{L"PurchaseOrderHeader", kColumns, kIndexes};

// Running total for one product across the stored lines. An order may name a product on several
// lines, so the total is kept by product and not by line.
struct ProductReceived {
    marlString productId;
    double received = 0.0;
};

// Opens the active lines of the order in the order they were added.
RecordLookup openLines(RecordsetHandle& recordset, const marlString& orderUid) {
    return RecordStore::openMatching(recordset, PurchaseOrderDetailRecord::tableName(), RecordScope::Location,
                                     {ColumnValuePair(marlString(L"OrderID"), orderUid)},
                                     marlString(L"NativeID"), 1);
}

// Sums what the stored lines received per product, then deletes them; false when either fails.
bool takeStoredLines(const marlString& orderUid, std::vector<ProductReceived>& received,
                     marlString& errorText) {
    // The handle lives only in this function, so the old lines are read and deleted before save
    // inserts the new rows. Run after the inserts, this would total and delete those as well.
    RecordsetHandle recordset(RecordStore::database());
    const RecordLookup lookup = openLines(recordset, orderUid);
    if (lookup == RecordLookup::Failed)
        return RecordStore::failWithDatabaseError(errorText) != 0;
    // An order without lines, such as one just created, is a success with nothing to carry over.
    if (lookup == RecordLookup::NotFound)
        return true;
    // A found lookup already stands on its first row, hence the body runs before the first move.
    do {
        PurchaseOrderDetailRecord line;
        line.readFrom(recordset.id());
        // Ids are matched without regard to case, here and in spreadReceived; both must use the
        // same rule or a total would not find its lines again.
        auto found = std::find_if(received.begin(), received.end(), [&](const ProductReceived& p) {
            return p.productId.equalsIgnoreCase(line.ProductID);
        });
        if (found == received.end())
            received.push_back({line.ProductID, line.ReceivedQuantity});
        else
            found->received += line.ReceivedQuantity;
    } while (recordset.database()->RecordsetMoveNext(recordset.id()));
    // Deletes the rows of the recordset just walked, so what is removed is what was added up.
    return recordset.database()->RecordsetDeleteAll(recordset.id()) != 0;
}

// Gives the new lines of each product what the stored ones had received, in order, each up to
// what it orders, the rest on the last line of the product.
void spreadReceived(std::vector<PurchaseOrderDetailRecord>& lines,
                    const std::vector<ProductReceived>& received) {
    // Whatever the caller's lines hold as received is dropped first; the stored totals alone
    // decide it.
    for (PurchaseOrderDetailRecord& line : lines)
        line.ReceivedQuantity = 0.0;
    // With 10 received and two lines ordering 4 and 3, the lines get 4 and 3, and the remaining 3
    // go on the second, giving 4 and 6. With 5 received they get 4 and 1.
    for (const ProductReceived& product : received) {
        PurchaseOrderDetailRecord* last = nullptr;
        double rest = product.received;
        for (PurchaseOrderDetailRecord& line : lines) {
            if (!line.ProductID.equalsIgnoreCase(product.productId))
                continue;
            line.ReceivedQuantity = std::clamp(rest, 0.0, std::max(line.OrderQuantity, 0.0));
            rest -= line.ReceivedQuantity;
            last = &line;
        }
        // Null means that no new line names this product.
        if (last != nullptr)
            last->ReceivedQuantity += rest;
    }
}

} // namespace

PurchaseOrderHeaderRecord::PurchaseOrderHeaderRecord() {
    clear();
}

marlString PurchaseOrderHeaderRecord::tableName() {
    return marlString(kTable.name);
}

int PurchaseOrderHeaderRecord::defineTables(IDatabase* database) {
    defineRecordTable(database, kTable);
    return PurchaseOrderDetailRecord::defineTable(database);
}

// Resets to a new order, not to a blank one: today's date and the term "None" are set after the
// columns are cleared, because clearing would wipe them.
int PurchaseOrderHeaderRecord::clear() {
    clearRecordColumns(*this, kTable);
    details.clear();
    getTodayDate(OrderDate);
    PaymentTerm = L"None";
    return 1;
}

// Changes the list in memory only; rows are written by save. The line's order and received
// quantities matter there, its OrderID is filled in there too.
int PurchaseOrderHeaderRecord::addDetail(const marlString& productId, const marlString& sku,
                                         const marlString& supplierSku, const marlString& name,
                                         double orderQuantity, double unitCost) {
    PurchaseOrderDetailRecord line;
    line.ProductID = productId;
    line.Sku = sku;
    line.SupplierSku = supplierSku;
    line.Name = name;
    line.OrderQuantity = orderQuantity;
    line.UnitCost = unitCost;
    details.push_back(line);
    return detailCount() - 1;
}

int PurchaseOrderHeaderRecord::removeAllDetails() {
    details.clear();
    return 1;
}

// An index outside 0 to detailCount() - 1 returns 0 and leaves the caller's line untouched.
int PurchaseOrderHeaderRecord::getDetail(int index, PurchaseOrderDetailRecord& line) const {
    if (index < 0 || index >= detailCount())
        return 0;
    line = details[static_cast<size_t>(index)];
    return 1;
}

int PurchaseOrderHeaderRecord::save(marlString& errorText) {
    // Checks the length alone: "20240105" passes, "2024-01-05" with its 10 characters is refused.
    if (OrderDate.length() != 8) {
        errorText = L"Invalid Order Date";
        return 0;
    }
    if (SupplierID.isEmpty()) {
        errorText = L"SupplierID not set";
        return 0;
    }
    // Each return before the commit below leaves the transaction uncommitted.
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return 0;
    // A stored order is taken before anything of it is read, as receiving takes it: the received
    // quantities that its lines carry over are then the stored ones.
    if (!marluid.isEmpty() && RecordStore::lockRow(tableName(), marluid) == RecordLookup::Failed)
        return RecordStore::failWithDatabaseError(errorText);
    PurchaseOrderHeaderRecord header = *this; // takes the row's key only once all is stored
    if (!saveRecordRow(header, errorText, kTable))
        return 0;
    std::vector<ProductReceived> received;
    // Needs header.marluid, which a new order has only after its header row is saved.
    if (!takeStoredLines(header.marluid, received, errorText))
        return 0;
    spreadReceived(details, received);
    for (PurchaseOrderDetailRecord& line : details) {
        // The row is a copy, so the OrderID goes into the database without being set on the
        // caller's line.
        PurchaseOrderDetailRecord row = line;
        row.OrderID = header.marluid;
        marlString lineUid;
        marlString lineNativeId;
        if (!RecordStore::insertRow(RecordStore::database(), PurchaseOrderDetailRecord::tableName(),
                                    row.columnValues(), lineUid, lineNativeId, errorText))
            return 0;
        line.marluid = lineUid;
    }
    if (!transaction.commit())
        return RecordStore::failWithDatabaseError(errorText);
    marluid = header.marluid;
    NativeID = header.NativeID;
    return 1;
}

int PurchaseOrderHeaderRecord::loadByUid(const marlString& uid) {
    // Cleared first, so an unknown id leaves the state of a new order and not the previous order's
    // lines.
    clear();
    {
        RecordsetHandle recordset(RecordStore::database());
        if (RecordStore::openMatching(recordset, tableName(), kTable.scope,
                                      {ColumnValuePair(marlString(L"marluid"), uid)}) != RecordLookup::Found)
            return 0;
        readRecordColumns(*this, recordset.id(), kTable);
    }
    RecordsetHandle recordset(RecordStore::database());
    const RecordLookup lookup = openLines(recordset, uid);
    // A failed read of the lines is an error, while finding none is a valid order with no lines.
    // The header columns are already filled in when this returns 0.
    if (lookup == RecordLookup::Failed)
        return 0;
    if (lookup == RecordLookup::Found) {
        do {
            details.emplace_back();
            details.back().readFrom(recordset.id());
        } while (recordset.database()->RecordsetMoveNext(recordset.id()));
    }
    return 1;
}

int PurchaseOrderHeaderRecord::findUidByNativeId(const marlString& nativeId, marlString& uid) {
    RecordsetHandle recordset(RecordStore::database());
    if (RecordStore::openMatching(recordset, tableName(), kTable.scope,
                                  {ColumnValuePair(marlString(L"NativeID"), nativeId)}) !=
        RecordLookup::Found)
        return 0;
    return recordset.database()->RecordsetGetColumnValue(recordset.id(), marlString(L"marluid"), uid);
}

int PurchaseOrderHeaderRecord::loadByNativeId(const marlString& nativeId) {
    clear();
    marlString uid;
    // Resolves the number to the key first, so both ways of loading share loadByUid.
    if (!findUidByNativeId(nativeId, uid))
        return 0;
    return loadByUid(uid);
}

int PurchaseOrderHeaderRecord::removeWithDetails(const marlString& uid) {
    if (uid.isEmpty())
        return 0;
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return 0;
    // One parameter list serves both statements, as each has a single placeholder for the order's
    // key.
    SqlParameters key;
    key.addText(uid);
    if (!RecordStore::executeWithValues(L"DELETE FROM " + tableName() + L" WHERE marluid=?", key) ||
        !RecordStore::executeWithValues(
            L"DELETE FROM " + PurchaseOrderDetailRecord::tableName() + L" WHERE OrderID=?", key))
        return 0;
    return transaction.commit();
}
