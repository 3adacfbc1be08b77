#include "LayawayRecord.h"

#include <algorithm>
#include <string>
#include <vector>

#include "OrderHeaderRecord.h"
#include "OrderPaymentRecord.h"
#include "OrderTables.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordOperations.h"
#include "RecordTransaction.h"
#include "SqlParameters.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDates.h"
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
    // Which unit is held is settled when the item is placed; a later save must not name another.
    textColumn(L"SerialNumber", 30, &R::SerialNumber, kColumnInsertOnly),
    textColumn(L"PickedUpDate", 8, &R::PickedUpDate, kColumnInsertOnly),
    textColumn(L"OrderNumber", 40, &R::OrderNumber, kColumnInsertOnly),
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

namespace {

// Takes the named unit of the product out of stock for the item, by the statement a sale claims
// it with; refused with the reason when another document holds it or it is not there.
bool claimUnit(const ProductRecord& product, const marlString& serialNumber, marlString& errorText) {
    ProductPartRecord unit;
    switch (ProductPartRecord::takeOutBySerial(product.marluid, serialNumber, unit)) {
    case ProductPartRecord::TakeOut::Taken:
        return true;
    case ProductPartRecord::TakeOut::Failed:
        return RecordStore::failWithDatabaseError(errorText) != 0;
    case ProductPartRecord::TakeOut::NotFound:
    case ProductPartRecord::TakeOut::NotInStock:
        break;
    }
    errorText = ProductPartRecord::notInStockText(serialNumber, product.Name);
    return false;
}

// The product a new item places; false when it cannot be read. An item of a product that is
// gone has none and holds no unit.
bool readPlacedProduct(const marlString& productId, ProductRecord& product, bool& found) {
    std::vector<ProductRecord> loaded;
    if (!ProductRecord::loadManyByUid({productId}, loaded))
        return false;
    found = !loaded.empty();
    if (found)
        product = loaded.front();
    return true;
}

} // namespace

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
    auto storedValues = [this] {
        std::vector<ColumnValuePair> values = recordColumnValues(*this, kTable);
        if (EmployeeID.isEmpty()) {
            for (ColumnValuePair& pair : values) {
                if (pair.name.equalsIgnoreCaseChars(L"EmployeeID"))
                    pair.value = marlApplication::getInstance().getLoggedInUserId();
            }
        }
        return values;
    };
    // A re-save keeps the unit the placing named (the column is written on insert only).
    if (!marluid.isEmpty())
        return saveRecordValues(*this, storedValues(), errorText, kTable);
    const LayawayRecord placing = *this;
    return runAgainOnLockConflict(RecordStore::database(), [&](int attempt) {
        if (attempt > 1)
            *this = placing;
        // A save that stores the item leaves the caller's text as it was.
        marlString refusal;
        auto refuse = [&] {
            errorText = refusal;
            return 0;
        };
        RecordTransaction transaction(RecordStore::database());
        ProductRecord product;
        bool found = false;
        if (!transaction.isActive() || !readPlacedProduct(ProductID, product, found))
            return RecordStore::failWithDatabaseError(errorText);
        if (found && product.keepsStockByUnit()) {
            if (SerialNumber.isEmpty()) {
                refusal = L"Choose the unit of [" + product.Name + L"] to place on layaway";
                return refuse();
            }
            if (OrderQuantity != 1.0) {
                refusal = L"A unit of [" + product.Name + L"] is placed on layaway one at a time";
                return refuse();
            }
            if (!claimUnit(product, SerialNumber, refusal))
                return refuse();
        } else {
            // Only a product kept by unit holds one.
            SerialNumber = marlString();
        }
        PickedUpDate = marlString();
        OrderNumber = marlString();
        if (!saveRecordValues(*this, storedValues(), refusal, kTable) || !transaction.commit()) {
            marluid = marlString();
            NativeID = marlString();
            if (refusal.isEmpty())
                RecordStore::failWithDatabaseError(refusal);
            return refuse();
        }
        return 1;
    });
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

namespace {

// The item's row held for the caller's transaction and read under the hold, with the payments
// stored on it; false with the reason when it is gone, cannot be read or was already picked up.
bool lockAndReadPendingItem(const marlString& itemId, LayawayRecord& item, double& paid,
                            marlString& errorText) {
    if (!lockLayawayItem(itemId) || !item.loadByUid(itemId)) {
        RecordStore::failWithDatabaseError(errorText);
        if (errorText.isEmpty())
            errorText = L"Invalid Layaway Item ID";
        return false;
    }
    if (!sumLayawayPayments(itemId, paid, errorText))
        return false;
    if (!item.PickedUpDate.isEmpty()) {
        errorText = L"This layaway item has already been picked up";
        return false;
    }
    return true;
}

// Runs the change on the item still on layaway, read under its hold inside one transaction that
// the change commits; tried again when the hold meets another station's lock.
template <class Change>
int changePendingItem(const marlString& itemId, marlString& errorText, Change change) {
    return runAgainOnLockConflict(RecordStore::database(), [&](int) {
        errorText = marlString();
        RecordTransaction transaction(RecordStore::database());
        if (!transaction.isActive())
            return RecordStore::failWithDatabaseError(errorText);
        LayawayRecord item;
        double paid = 0.0;
        if (!lockAndReadPendingItem(itemId, item, paid, errorText))
            return 0;
        return change(transaction, item, paid);
    });
}

// The unit the item held, back in stock; in the caller's transaction. A unit deleted since is
// gone already.
int releaseHeldUnit(const LayawayRecord& item, marlString& errorText) {
    if (item.SerialNumber.isEmpty())
        return 1;
    switch (ProductPartRecord::putBackBySerial(item.ProductID, item.SerialNumber)) {
    case ProductPartRecord::PutBack::Returned:
    case ProductPartRecord::PutBack::InStock:
    case ProductPartRecord::PutBack::NotFound:
        return 1;
    case ProductPartRecord::PutBack::Failed:
        break;
    }
    return RecordStore::failWithDatabaseError(errorText);
}

// The sale the item becomes when the customer takes it: settled today for the item's customer,
// with the item's line as it was laid away.
OrderHeaderRecord pickUpSale(const LayawayRecord& item) {
    OrderHeaderRecord sale;
    getTodayDate(sale.OrderDate);
    sale.OrderType = L"Pickup";
    sale.OrderStatus = L"Settled";
    sale.CustomerID = item.CustomerID;
    sale.EmployeeID = marlApplication::getInstance().getLoggedInUserId();
    sale.ReferenceType = kLayawayReference;
    sale.ReferenceID = item.marluid;
    OrderLineFields line;
    line.productId = item.ProductID;
    line.sku = item.Sku;
    line.serialNumber = item.SerialNumber;
    line.categoryId = item.CategoryID;
    line.name = item.Name;
    line.orderQuantity = item.OrderQuantity;
    line.unitPrice = item.UnitPrice;
    line.tax1Rate = item.Tax1Rate;
    line.tax2Rate = item.Tax2Rate;
    line.tax3Rate = item.Tax3Rate;
    line.discountRate = item.DiscountRate;
    line.isTaxExempt = item.IsTaxExempt ? 1 : 0;
    line.vatIncluded = item.VATIncluded ? 1 : 0;
    OrderDetailRecord& added = sale.details[static_cast<size_t>(sale.addDetail(line))];
    added.VATAmountPerUnit = item.VATAmountPerUnit;
    added.refreshTaxAmounts();
    return sale;
}

// The item's payments made the sale's, each as it was taken (its day, its cashier, its shift);
// the balance they lowered stays lowered, now against the sale that raised it. The rows are
// named by key, in key order, so that the statement locks those rows and no others.
int movePaymentsToSale(const marlString& itemId, const marlString& orderId) {
    std::vector<std::wstring> keys;
    {
        RecordsetHandle payments(RecordStore::database());
        const RecordLookup lookup =
            RecordStore::openMatching(payments, OrderPaymentRecord::tableName(), RecordScope::Location,
                                      {ColumnValuePair(marlString(L"LayawayItemID"), itemId)});
        if (lookup == RecordLookup::Failed)
            return 0;
        if (lookup == RecordLookup::Found) {
            do {
                marlString uid;
                payments.database()->RecordsetGetColumnValue(payments.id(), marlString(L"marluid"), uid);
                keys.push_back(uid.str());
            } while (payments.database()->RecordsetMoveNext(payments.id()));
        }
    }
    if (!keys.empty()) {
        std::sort(keys.begin(), keys.end());
        SqlParameters values;
        values.addText(orderId);
        marlString listed;
        for (const std::wstring& key : keys) {
            listed += listed.isEmpty() ? L"?" : L",?";
            values.addText(marlString(key.c_str()));
        }
        if (!RecordStore::executeWithValues(
                L"UPDATE OrderPayment SET OrderID=? WHERE marluid IN (" + listed + L")", values))
            return 0;
    }
    return storePaymentsTotalOf(L"OrderHeader", L"OrderID", orderId);
}

} // namespace

int cancelLayawayItem(const marlString& itemId, marlString& errorText) {
    return changePendingItem(
        itemId, errorText, [&](RecordTransaction& transaction, const LayawayRecord& item, double paid) {
            if (paid > 0.01) {
                errorText =
                    L"Payments have already been made on this layway item, you must delete the payments "
                    L"first before you may delete this item";
                return 0;
            }
            // The unit it held is for sale again, with the item gone in the same transaction.
            if (!releaseHeldUnit(item, errorText))
                return 0;
            if (!RecordStore::removeRow(LayawayRecord::tableName(), itemId) || !transaction.commit())
                return RecordStore::failWithDatabaseError(errorText);
            return 1;
        });
}

int pickUpLayawayItem(const marlString& itemId, marlString& errorText, marlString* orderNumber) {
    return changePendingItem(
        itemId, errorText, [&](RecordTransaction& transaction, const LayawayRecord& item, double paid) {
            OrderHeaderRecord sale = pickUpSale(item);
            // What the sale charges is what the payments must cover.
            const double owed = roundToDecimals(sale.computeTotals().total - paid, 2);
            if (owed > 0.01) {
                errorText = L"This layaway item cannot be picked up before it is paid in full, the remaining "
                            L"balance is [" +
                            marlString::fromDouble(owed, 2) + L"]";
                return 0;
            }
            // The unit held since the placing passes to the sale, which claims it under its lock
            // as any sale does; both in this transaction, so no other document sees it free.
            auto markPickedUp = [&] {
                SqlParameters values;
                values.addText(sale.OrderDate);
                values.addText(sale.NativeID);
                values.addText(itemId);
                return RecordStore::executeWithValues(
                           L"UPDATE Layaway SET PickedUpDate=?, OrderNumber=? WHERE marluid=?", values) != 0;
            };
            marlString reason;
            const bool stored = releaseHeldUnit(item, reason) && sale.save({}, 0, reason) &&
                                movePaymentsToSale(itemId, sale.marluid) && markPickedUp() &&
                                transaction.commit();
            if (!stored) {
                if (reason.isEmpty())
                    RecordStore::failWithDatabaseError(reason);
                errorText = L"The layaway item could not be picked up: " + reason;
                return 0;
            }
            if (orderNumber != nullptr)
                *orderNumber = sale.NativeID;
            return 1;
        });
}
