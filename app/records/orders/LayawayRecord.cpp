#include "LayawayRecord.h"

#include <vector>

#include "OrderPaymentRecord.h"
#include "OrderTables.h"
#include "ReadOnlyCursor.h"
#include "RecordOperations.h"
#include "SqlParameters.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlLineTax.h"

namespace {

using R = LayawayRecord;

// A rate is kept as it was set (8.875 %), as an order line keeps it.
constexpr int kRate = kOrderExactDecimals;

constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"CustomerID", 40, &R::CustomerID),
    textColumn(L"EmployeeID", 40, &R::EmployeeID),
    textColumn(L"ProductID", 40, &R::ProductID),
    textColumn(L"Sku", 40, &R::Sku),
    textColumn(L"CategoryID", 40, &R::CategoryID),
    textColumn(L"Name", 60, &R::Name),
    amountColumn(L"OrderQuantity", &R::OrderQuantity),
    amountColumn(L"UnitPrice", &R::UnitPrice),
    amountColumn(L"DiscountRate", &R::DiscountRate, kRate),
    amountColumn(L"VATAmountPerUnit", &R::VATAmountPerUnit),
    amountColumn(L"Tax1Amount", &R::Tax1Amount),
    amountColumn(L"Tax1Rate", &R::Tax1Rate, kRate),
    amountColumn(L"Tax2Amount", &R::Tax2Amount),
    amountColumn(L"Tax2Rate", &R::Tax2Rate, kRate),
    amountColumn(L"Tax3Amount", &R::Tax3Amount),
    amountColumn(L"Tax3Rate", &R::Tax3Rate, kRate),
    flagColumn(L"IsTaxExempt", 1, &R::IsTaxExempt),
    flagColumn(L"VATIncluded", 1, &R::VATIncluded),
    // Its payments move it, each in its own save; a save of the item must not put back the total
    // it loaded.
    amountColumn(L"PaymentsTotal", &R::PaymentsTotal, 2, kColumnInsertOnly),
    amountColumn(L"ItemTotal", &R::ItemTotal),
};
constexpr RecordIndex kIndexes[] = {{L"CustomerID"}, {L"Sku"}, {L"ProductID"}, {L"Name"}};
constexpr RecordTable<R> kTable{L"Layaway", kColumns, kIndexes};

} // namespace

LayawayRecord::LayawayRecord() {
    clear();
}

marlString LayawayRecord::tableName() {
    return marlString(kTable.name);
}

int LayawayRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int LayawayRecord::clear() {
    clearRecordColumns(*this, kTable);
    return 1;
}

int LayawayRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    // An older file's rate past 100 was charged as 100.
    DiscountRate = boundedDiscountRate(DiscountRate);
    return 1;
}

int LayawayRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int LayawayRecord::save(marlString& errorText) {
    if (Sku.isEmpty()) {
        errorText = L"Sku is invalid";
        return 0;
    }
    if (ProductID.isEmpty()) {
        errorText = L"Product ID is ivalid";
        return 0;
    }
    if (!(OrderQuantity > 0.0)) {
        errorText = L"Quantity cannot be zero";
        return 0;
    }
    // The discount is on the goods only, in cents as an order line's; the taxes are as the record
    // holds them.
    const LineCents goods =
        computeLineCents(OrderQuantity, UnitPrice, 0.0, 1, 0, 0.0, 0.0, 0.0, 0.0, DiscountRate);
    ItemTotal = roundToDecimals(goods.total() + Tax1Amount + Tax2Amount + Tax3Amount, 2);
    std::vector<ColumnValuePair> values = recordColumnValues(*this, kTable);
    if (EmployeeID.isEmpty()) {
        for (ColumnValuePair& pair : values) {
            if (pair.name.equalsIgnoreCaseChars(L"EmployeeID"))
                pair.value = marlApplication::getInstance().getLoggedInUserId();
        }
    }
    return saveRecordValues(*this, values, errorText, kTable);
}

void LayawayRecord::computeTaxAmounts() {
    const LineCents cents = computeLineCents(OrderQuantity, UnitPrice, 0.0, IsTaxExempt, VATIncluded,
                                             VATAmountPerUnit, Tax1Rate, Tax2Rate, Tax3Rate, DiscountRate);
    Tax1Amount = cents.tax1;
    Tax2Amount = cents.tax2;
    Tax3Amount = cents.tax3;
}

int LayawayRecord::storePaymentsTotal(marlString& errorText) {
    // Counted and stored in one statement, then read back: the item's other columns stay as
    // stored.
    LayawayRecord stored;
    if (!storePaymentsTotalOf(L"Layaway", L"LayawayItemID", marluid) || !stored.loadByUid(marluid))
        return RecordStore::failWithDatabaseError(errorText);
    PaymentsTotal = stored.PaymentsTotal;
    return 1;
}

int lockLayawayItem(const marlString& itemId) {
    marlDatabase* db = RecordStore::sqlDatabase();
    if (db == nullptr || itemId.isEmpty())
        return 0;
    SqlParameters values;
    values.addText(itemId);
    ReadOnlyCursor cursor;
    if (!db->runQuery(cursor, db->lockingSelectByUid(marlString(L"marluid"), LayawayRecord::tableName()),
                      values))
        return 0;
    const bool found = cursor.moveNext() && !cursor.hasFailed();
    cursor.close();
    return found ? 1 : 0;
}

bool sumLayawayPayments(const marlString& itemId, double& sum, marlString& errorText) {
    sum = 0.0;
    if (itemId.isEmpty())
        return true;
    RecordsetHandle payments(RecordStore::database());
    const RecordLookup lookup =
        RecordStore::openMatching(payments, OrderPaymentRecord::tableName(), RecordScope::Location,
                                  {ColumnValuePair(marlString(L"LayawayItemID"), itemId)});
    if (lookup == RecordLookup::Failed)
        return RecordStore::failWithDatabaseError(errorText) != 0;
    if (lookup == RecordLookup::NotFound)
        return true;
    double total = 0.0;
    do {
        marlString amount;
        payments.database()->RecordsetGetColumnValue(payments.id(), marlString(L"PaymentAmount"), amount);
        total += amount.toDouble(-1);
    } while (payments.database()->RecordsetMoveNext(payments.id()));
    sum = roundToDecimals(total, 2);
    return true;
}

int refreshLayawayPaymentsTotal(const marlString& itemId) {
    return itemId.isEmpty() ? 1 : storePaymentsTotalOf(L"Layaway", L"LayawayItemID", itemId);
}
