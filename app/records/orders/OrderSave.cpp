// The order document's save and status change. Stock and balance follow the order step by step:
// a save first takes back what the stored order charged, on the stored rows' customer and
// products, then charges what it writes, so a save moves only the difference. A unit moves only
// for a line that changed, and comes back only from where its stored line left it.
#include "OrderHeaderRecord.h"

#include <deque>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "App_Software.h"
#include "AppointmentRecord.h"
#include "CashierShiftRecord.h"
#include "EmployeePermissionsRecord.h"
#include "GiftCertificateRecord.h"
#include "OrderPaymentRecord.h"
#include "OrderTables.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordOperations.h"
#include "RecordTransaction.h"
#include "RecordsetHandle.h"
#include "RefundRecord.h"
#include "SqlParameters.h"
#include "StockAndBalance.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlDates.h"
#include "marlSqlText.h"

namespace {

constexpr int kExact = kOrderExactDecimals;

// Deletes the order's active rows of this location from the table, the rows the loads see.
int deleteOrderRows(const wchar_t* table, const marlString& orderId) {
    SqlParameters values;
    values.addText(orderId);
    values.addText(RecordStore::locationId());
    return RecordStore::executeWithValues(L"DELETE FROM " + marlString(table) +
                                              L" WHERE OrderID=? AND locationid=? AND " + sqlActiveRow(),
                                          values);
}

// The products of one save, each read once; a deque keeps the records handed out where they are.
class ProductCache {
public:
    // Reads the products of the lines at once, so that a sale of many lines does not read them
    // one by one. False when they cannot be read: what a line moves and stores depends on them.
    bool prime(const std::vector<OrderDetailRecord>& lines) {
        std::vector<marlString> ids;
        for (const OrderDetailRecord& line : lines)
            if (!line.ProductID.isEmpty() && !find(line.ProductID))
                ids.push_back(line.ProductID);
        std::vector<ProductRecord> loaded;
        if (!ProductRecord::loadManyByUid(ids, loaded))
            return false;
        for (const ProductRecord& product : loaded)
            if (!find(product.marluid))
                keep(product);
        return true;
    }
    const ProductRecord& get(const marlString& productId) {
        if (const ProductRecord* known = find(productId))
            return *known;
        ProductRecord product;
        if (!product.loadByUid(productId))
            product.clear();
        product.marluid = productId;
        return keep(product);
    }

private:
    static std::wstring keyOf(const marlString& productId) {
        marlString key = productId;
        return key.toUpper().str();
    }
    const ProductRecord* find(const marlString& productId) const {
        const auto at = m_index.find(keyOf(productId));
        return at == m_index.end() ? nullptr : &m_products[at->second];
    }
    const ProductRecord& keep(const ProductRecord& product) {
        m_index.emplace(keyOf(product.marluid), m_products.size());
        m_products.push_back(product);
        return m_products.back();
    }

    std::deque<ProductRecord> m_products;
    std::unordered_map<std::wstring, size_t> m_index;
};

// What one save moves on the stored counters, added up per product and per customer and stored
// in one order on every station: products, then customers, each by key. Two saves of the same
// products then wait for each other instead of each holding a row that the other wants.
class CounterMoves {
public:
    void addStock(const marlString& productId, double quantity) { add(m_stock, productId, quantity); }
    void addBalance(const marlString& customerId, double amount) { add(m_balance, customerId, amount); }
    bool store() const {
        for (const auto& [key, move] : m_stock)
            if (!adjustProductStock(move.first, marlString(), roundToDecimals(move.second, kCounterDecimals)))
                return false;
        for (const auto& [key, move] : m_balance)
            if (!adjustCustomerBalance(move.first, roundToDecimals(move.second, kCounterDecimals)))
                return false;
        return true;
    }

private:
    // The decimals that stock counts and balances keep.
    static constexpr int kCounterDecimals = 6;
    using Moves = std::map<std::wstring, std::pair<marlString, double>>;
    static void add(Moves& moves, const marlString& id, double value) {
        if (id.isEmpty() || value == 0.0)
            return;
        marlString key = id;
        moves.try_emplace(key.toUpper().str(), id, 0.0).first->second.second += value;
    }

    Moves m_stock;
    Moves m_balance;
};

marlString unitNotInStockText(const marlString& serialNumber, const marlString& productName) {
    return ProductPartRecord::notInStockText(serialNumber, productName) + L", remove it from this order";
}

// A unit returned comes back by its stored row: one that is known and out of stock, once.
bool putBackReturnedUnit(const OrderDetailRecord& line, const ProductRecord& product, marlString& errorText) {
    const marlString name = product.Name.isEmpty() ? line.Name : product.Name;
    switch (ProductPartRecord::putBackBySerial(line.ProductID, line.SerialNumber)) {
    case ProductPartRecord::PutBack::Returned:
        return true;
    case ProductPartRecord::PutBack::NotFound:
        errorText =
            ProductPartRecord::unknownUnitText(line.SerialNumber, name) + L", remove it from this order";
        return false;
    case ProductPartRecord::PutBack::InStock:
        errorText =
            ProductPartRecord::inStockAlreadyText(line.SerialNumber, name) + L", remove it from this order";
        return false;
    case ProductPartRecord::PutBack::Failed:
        break;
    }
    return RecordStore::failWithDatabaseError(errorText) != 0;
}

// Charges the line (sign 1) or takes it back (sign -1) on the counters: the line's total on its
// customer's balance, its shipped quantity on the count of goods that keep one. A sale raises the
// balance and takes goods out; a return does the opposite.
void moveLineCounters(const OrderDetailRecord& line, const ProductRecord& product, double sign,
                      CounterMoves& moves) {
    const double direction = (line.isReturn() ? -1.0 : 1.0) * sign;
    moves.addBalance(line.CustomerID, direction * line.lineTotal(line.DiscountRate));
    // A service or a certificate is no goods, and a product kept by unit moves only the unit named.
    if (product.keepsStockCount())
        moves.addStock(line.ProductID, -direction * line.ShippedQuantity);
}

// Moves the line's serial-numbered unit in or out of stock as moveLineCounters moves the rest; the
// unit is written at once.
bool moveLineUnit(const OrderDetailRecord& line, const ProductRecord& product, double sign,
                  marlString& errorText) {
    if (line.SerialNumber.isEmpty())
        return true;
    if (sign > 0.0 && line.isReturn())
        return putBackReturnedUnit(line, product, errorText);
    const double direction = (line.isReturn() ? -1.0 : 1.0) * sign;
    ProductPartRecord unit;
    const bool selling = sign > 0.0 && !line.isReturn();
    if (!selling) {
        const RecordLookup lookup = unit.findByProductAndSerial(line.ProductID, line.SerialNumber);
        if (lookup != RecordLookup::Found)
            return lookup == RecordLookup::NotFound;
        if (!ProductPartRecord::markInStock(unit.marluid, direction < 0.0))
            return RecordStore::failWithDatabaseError(errorText) != 0;
        return true;
    }
    // A unit goes out once: another station's sale of it, or a second line of it here, holds it.
    switch (ProductPartRecord::takeOutBySerial(line.ProductID, line.SerialNumber, unit)) {
    case ProductPartRecord::TakeOut::Taken:
        break;
    case ProductPartRecord::TakeOut::NotFound:
        return true;
    case ProductPartRecord::TakeOut::NotInStock:
        errorText = unitNotInStockText(line.SerialNumber, product.Name.isEmpty() ? line.Name : product.Name);
        return false;
    case ProductPartRecord::TakeOut::Failed:
        return RecordStore::failWithDatabaseError(errorText) != 0;
    }
    if (product.IsRentalProduct) {
        unit.RentalStartDateTime = line.RentalStartDateTime;
        unit.RentedByCustomerID = line.CustomerID;
        if (!unit.save(errorText))
            return false;
    }
    return true;
}

bool moveLine(const OrderDetailRecord& line, const ProductRecord& product, double sign, CounterMoves& moves,
              marlString& errorText) {
    moveLineCounters(line, product, sign, moves);
    return moveLineUnit(line, product, sign, errorText);
}

// A stored line that a re-save changes or removes gives its unit back only while the unit is where
// the line left it, as its row says under its lock: sold and still out, or returned and still in
// stock. Another document moved it otherwise, and taking the line back would undo that one.
bool takeBackStoredUnit(const OrderDetailRecord& line, const ProductRecord& product, marlString& errorText) {
    if (line.SerialNumber.isEmpty())
        return true;
    // A unit removed by product setup since has nothing left to move.
    const marlString name = product.Name.isEmpty() ? line.Name : product.Name;
    const marlString unitText = L"The unit [" + line.SerialNumber + L"] of [" + name + L"]";
    if (line.isReturn()) {
        ProductPartRecord unit;
        switch (ProductPartRecord::takeOutBySerial(line.ProductID, line.SerialNumber, unit)) {
        case ProductPartRecord::TakeOut::Taken:
        case ProductPartRecord::TakeOut::NotFound:
            return true;
        case ProductPartRecord::TakeOut::NotInStock:
            errorText = unitText + L" was sold again, its return cannot change";
            return false;
        case ProductPartRecord::TakeOut::Failed:
            break;
        }
        return RecordStore::failWithDatabaseError(errorText) != 0;
    }
    switch (ProductPartRecord::putBackBySerial(line.ProductID, line.SerialNumber)) {
    case ProductPartRecord::PutBack::Returned:
    case ProductPartRecord::PutBack::NotFound:
        return true;
    case ProductPartRecord::PutBack::InStock:
        errorText = unitText + L" is back in stock, its sale cannot change";
        return false;
    case ProductPartRecord::PutBack::Failed:
        break;
    }
    return RecordStore::failWithDatabaseError(errorText) != 0;
}

bool sameQuantity(double a, double b) {
    return roundToDecimals(a, kExact) == roundToDecimals(b, kExact);
}

// Whether the new line leaves the stored line's unit where it is: the same unit, sold or returned
// alike, in the same quantity; a rental to the same customer from the same time.
bool keepsUnitOf(const OrderDetailRecord& stored, const OrderDetailRecord& line,
                 const ProductRecord& product) {
    if (stored.SerialNumber.isEmpty() || !stored.ProductID.equalsIgnoreCase(line.ProductID) ||
        !stored.SerialNumber.equalsIgnoreCase(line.SerialNumber) || stored.isReturn() != line.isReturn() ||
        !sameQuantity(stored.OrderQuantity, line.OrderQuantity) ||
        !sameQuantity(stored.ShippedQuantity, line.ShippedQuantity))
        return false;
    return !product.IsRentalProduct || (stored.CustomerID.equalsIgnoreCase(line.CustomerID) &&
                                        stored.RentalStartDateTime.str() == line.RentalStartDateTime.str());
}

// Pairs each stored unit line with a new line that keeps its unit: neither moves it. Each line
// pairs once, so a second line of a unit still moves.
void pairKeptUnits(const std::vector<OrderDetailRecord>& stored, const std::vector<OrderDetailRecord>& lines,
                   ProductCache& products, std::vector<char>& storedKept, std::vector<char>& lineKept) {
    storedKept.assign(stored.size(), 0);
    lineKept.assign(lines.size(), 0);
    for (size_t s = 0; s < stored.size(); ++s)
        for (size_t l = 0; l < lines.size(); ++l)
            if (!lineKept[l] && keepsUnitOf(stored[s], lines[l], products.get(stored[s].ProductID))) {
                storedKept[s] = lineKept[l] = 1;
                break;
            }
}

// What the order charges besides its lines: gratuity and surcharge, as stored.
double headerCharge(const OrderHeaderRecord& order) {
    return roundToDecimals(order.GratuityAmount, 2) + roundToDecimals(order.SurchargeAmount, 2);
}

bool addOrderMoves(const OrderHeaderRecord& order, ProductCache& products, double sign, CounterMoves& moves,
                   marlString& errorText) {
    for (const OrderDetailRecord& line : order.details) {
        if (!moveLine(line, products.get(line.ProductID), sign, moves, errorText))
            return false;
    }
    moves.addBalance(order.CustomerID, sign * headerCharge(order));
    return true;
}

// Takes the stored order's header row before anything of it is read (on a server its row lock,
// held to the end of the transaction; a SQLite writer holds the file already) and reads its stamp.
// 0 when the row is gone or the read failed (a lock conflict among them).
int lockStoredOrder(const marlString& orderId, marlString& storedStamp, marlString& errorText) {
    marlDatabase* db = RecordStore::sqlDatabase();
    if (db == nullptr)
        return 0;
    const marlString sql = db->lockingSelectByUid(marlString(L"updatedatetime"), marlString(L"OrderHeader"));
    SqlParameters values;
    values.addText(orderId);
    ReadOnlyCursor cursor;
    if (!db->runQuery(cursor, sql, values)) {
        errorText = cursor.getLastError();
        return 0;
    }
    const bool found = cursor.moveNext();
    if (found)
        storedStamp = cursor.getColumnValue(L"updatedatetime");
    if (cursor.hasFailed())
        errorText = cursor.getLastError();
    cursor.close();
    return found && errorText.isEmpty() ? 1 : 0;
}

// A visit is paid once. The order that checks out an appointment chain takes the chain head's
// lock before anything else is read (on a server its row lock, to the end of the transaction),
// and is refused while another settled sale of this location holds the chain. 0 with the reason.
int checkReferenceUnderLock(const OrderHeaderRecord& order, marlString& errorText) {
    if (!order.ReferenceType.equalsIgnoreCaseChars(kAppointmentReference) || order.ReferenceID.isEmpty())
        return 1;
    if (RecordStore::lockRow(AppointmentRecord::tableName(), order.ReferenceID) == RecordLookup::Failed)
        return RecordStore::failWithDatabaseError(errorText);
    SqlParameters values;
    values.addText(order.ReferenceID);
    values.addText(RecordStore::locationId());
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(
            cursor,
            L"SELECT marluid, OrderStatus, ReferenceType FROM OrderHeader WHERE ReferenceID=? "
            L"AND locationid=? AND " +
                sqlActiveRow(),
            values, &errorText))
        return 0;
    bool taken = false;
    while (!taken && cursor.moveNext()) {
        marlString status = cursor.getColumnValueAt(1);
        marlString type = cursor.getColumnValueAt(2);
        taken = !cursor.getColumnValueAt(0).equalsIgnoreCase(order.marluid) &&
                status.trim().equalsIgnoreCaseChars(L"Settled") &&
                type.trim().equalsIgnoreCaseChars(kAppointmentReference);
    }
    const bool failed = cursor.hasFailed();
    if (failed)
        errorText = cursor.getLastError();
    cursor.close();
    if (failed)
        return 0;
    if (taken) {
        errorText = kCheckedOutElsewhere;
        return 0;
    }
    return 1;
}

// Gives the header the stamp of this save, one that no save of the row has written before.
int stampOrder(const marlString& orderId, const marlString& stamp) {
    SqlParameters values;
    values.addText(stamp);
    values.addText(orderId);
    return RecordStore::executeWithValues(L"UPDATE OrderHeader SET updatedatetime=? WHERE marluid=?", values);
}

// A stock or balance move that the database refused says why (a lock another station held).
int failedMove(marlString& errorText) {
    return errorText.isEmpty() ? RecordStore::failWithDatabaseError(errorText) : 0;
}

bool isSettled(const marlString& status) {
    return status.equalsIgnoreCaseChars(L"Settled");
}

// A sale whose returns outweigh what it sells owes the customer money: settling it is a refund,
// refused (kUnauthorizedText) to a user without the refund right.
bool settlingIsRefused(double orderTotal, const marlString& newStatus, marlString& errorText) {
    if (!isSettled(newStatus) || orderTotal > -0.01 || getUserRights().EditRefunds)
        return false;
    errorText = kUnauthorizedText;
    return true;
}

bool isVoided(const marlString& status) {
    return status.equalsIgnoreCaseChars(L"Voided");
}

// The values as their columns keep them, so that what is charged now is what a take-back or a
// rebuild computes from the stored row.
void takeStoredForms(OrderHeaderRecord& order) {
    order.GratuityAmount = roundToDecimals(order.GratuityAmount, 2);
    order.SurchargeAmount = roundToDecimals(order.SurchargeAmount, 2);
    for (OrderDetailRecord& line : order.details) {
        line.OrderQuantity = roundToDecimals(line.OrderQuantity, kExact);
        line.ShippedQuantity = roundToDecimals(line.ShippedQuantity, kExact);
        line.UnitPrice = roundToDecimals(line.UnitPrice, 2);
        line.AddOnsPricePerUnit = roundToDecimals(line.AddOnsPricePerUnit, 2);
        line.VATAmountPerUnit = roundToDecimals(line.VATAmountPerUnit, 2);
        line.Tax1Rate = roundToDecimals(line.Tax1Rate, kExact);
        line.Tax2Rate = roundToDecimals(line.Tax2Rate, kExact);
        line.Tax3Rate = roundToDecimals(line.Tax3Rate, kExact);
        line.DiscountRate = roundToDecimals(line.DiscountRate, kExact);
        line.refreshTaxAmounts();
    }
}

// Takes back and deletes the order's stored payments, every store location's; `removed` is the
// sum of their amounts.
bool removeStoredPayments(const marlString& orderId, double& removed,
                          int (*removePayment)(const marlString&)) {
    removed = 0.0;
    std::vector<marlString> uids;
    {
        ReadOnlyCursor cursor;
        SqlParameters values;
        values.addText(orderId);
        if (!RecordStore::runQuery(cursor, L"SELECT marluid, PaymentAmount FROM OrderPayment WHERE OrderID=?",
                                   values))
            return false;
        while (cursor.moveNext()) {
            uids.push_back(cursor.getColumnValue(L"marluid"));
            removed += roundToDecimals(cursor.getColumnValue(L"PaymentAmount").toDouble(-1), 2);
        }
        const bool complete = !cursor.hasFailed();
        cursor.close();
        if (!complete)
            return false;
    }
    for (const marlString& uid : uids) {
        if (!removePayment(uid))
            return false;
    }
    return true;
}

// A stored payment of the order as read under the order's lock.
struct StoredPayment {
    marlString uid;
    marlString customerId;
    marlString paymentType;
    double amount = 0.0;
};

// The order's active payments of this location, the ones its loads show.
bool readStoredPayments(const marlString& orderId, std::vector<StoredPayment>& payments) {
    payments.clear();
    SqlParameters values;
    values.addText(orderId);
    values.addText(RecordStore::locationId());
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor,
                               L"SELECT marluid, CustomerID, PaymentType, PaymentAmount FROM OrderPayment "
                               L"WHERE OrderID=? AND locationid=? AND " +
                                   sqlActiveRow(),
                               values))
        return false;
    while (cursor.moveNext())
        payments.push_back({cursor.getColumnValue(L"marluid"), cursor.getColumnValue(L"CustomerID"),
                            cursor.getColumnValue(L"PaymentType"),
                            roundToDecimals(cursor.getColumnValue(L"PaymentAmount").toDouble(-1), 2)});
    const bool complete = !cursor.hasFailed();
    cursor.close();
    return complete;
}

const StoredPayment* findStoredPayment(const std::vector<StoredPayment>& payments, const marlString& uid) {
    for (const StoredPayment& payment : payments)
        if (!uid.isEmpty() && payment.uid.equalsIgnoreCase(uid))
            return &payment;
    return nullptr;
}

bool listed(const std::vector<marlString>& ids, const marlString& id) {
    for (const marlString& listedId : ids)
        if (listedId.equalsIgnoreCase(id))
            return true;
    return false;
}

// The stored payments to hand back, each checked against what the order holds now: one that
// it no longer holds or that a refund handed back already is refused.
bool checkHandBacks(const marlString& orderId, const std::vector<StoredPayment>& stored,
                    const std::vector<marlString>& handedBack, std::vector<StoredPayment>& handingBack,
                    marlString& errorText) {
    handingBack.clear();
    if (handedBack.empty())
        return true;
    std::vector<marlString> before;
    if (!loadHandedBackPaymentIds(orderId, before))
        return RecordStore::failWithDatabaseError(errorText) != 0;
    for (const marlString& uid : handedBack) {
        const StoredPayment* payment = findStoredPayment(stored, uid);
        if (payment == nullptr || listed(before, uid) || findStoredPayment(handingBack, uid) != nullptr) {
            errorText = kOrderChangedElsewhere;
            return false;
        }
        handingBack.push_back(*payment);
    }
    return true;
}

// The stored payments follow the order to its customer: the balance each lowered moves along.
bool movePaymentsToCustomer(const std::vector<StoredPayment>& stored, const marlString& customerId,
                            CounterMoves& moves) {
    for (const StoredPayment& payment : stored) {
        if (payment.customerId.equalsIgnoreCase(customerId))
            continue;
        SqlParameters values;
        values.addText(customerId);
        values.addText(payment.uid);
        if (!RecordStore::executeWithValues(L"UPDATE OrderPayment SET CustomerID=? WHERE marluid=?", values))
            return false;
        moves.addBalance(payment.customerId, payment.amount);
        moves.addBalance(customerId, -payment.amount);
    }
    return true;
}

// Hands the order's stored payments back (every store location's) and takes back the change
// given on it, the rows staying as the order's history: the customer then owes again what he
// paid less that change, as the rebuild counts it. Rows that cannot be read fail it, with the
// database's reason in errorText.
bool takeBackPayments(const marlString& orderId, CounterMoves& moves, marlString& errorText) {
    for (const bool change : {false, true}) {
        ReadOnlyCursor cursor;
        SqlParameters values;
        values.addText(orderId);
        if (!RecordStore::runQuery(cursor,
                                   change ? L"SELECT CustomerID, RefundAmount AS amount FROM Refund "
                                            L"WHERE OrderID=?"
                                          : L"SELECT CustomerID, PaymentAmount AS amount FROM OrderPayment "
                                            L"WHERE OrderID=?",
                                   values, &errorText))
            return false;
        while (cursor.moveNext()) {
            const double amount = roundToDecimals(cursor.getColumnValue(L"amount").toDouble(-1), 2);
            moves.addBalance(cursor.getColumnValue(L"CustomerID"), change ? -amount : amount);
        }
        const bool complete = !cursor.hasFailed();
        if (!complete)
            errorText = cursor.getLastError();
        cursor.close();
        if (!complete)
            return false;
    }
    return true;
}

// Whether the order holds payments or change given, which its void hands back or takes in; false
// when that could not be read.
bool holdsMoney(const marlString& orderId, bool& holds, marlString& errorText) {
    SqlParameters values;
    values.addText(orderId);
    values.addText(orderId);
    long count = 0;
    if (!RecordStore::readCount(L"SELECT (SELECT COUNT(*) FROM OrderPayment WHERE OrderID=?)+"
                                L"(SELECT COUNT(*) FROM Refund WHERE OrderID=?)",
                                values, count, &errorText))
        return false;
    holds = count > 0;
    return true;
}

// The marluid of the order with this marluid or number, as the loads find it; empty when none.
marlString storedOrderId(const marlString& orderIdOrNumber) {
    for (const wchar_t* column : {L"marluid", L"NativeID"}) {
        RecordsetHandle header(RecordStore::database());
        if (RecordStore::openNewestMatching(header, OrderHeaderRecord::tableName(), orderHeaderTable().scope,
                                            {ColumnValuePair(marlString(column), orderIdOrNumber)}) !=
            RecordLookup::Found)
            continue;
        marlString uid;
        header.database()->RecordsetGetColumnValue(header.id(), marlString(L"marluid"), uid);
        return uid;
    }
    return marlString();
}

bool writeLine(OrderDetailRecord& line, const ProductRecord& product, marlString& errorText) {
    std::vector<ColumnValuePair> values = recordColumnValues(line, orderDetailTable());
    values.emplace_back(marlString(L"CommissionRate"),
                        product.CommissionRate >= 0.01
                            ? marlString::fromDouble(product.CommissionRate, kExact)
                            : marlString(L"0"));
    values.emplace_back(marlString(L"ProductCost"), marlString::fromDouble(product.ProductCost, 2));
    line.marluid = marlString();
    return RecordStore::insertRow(RecordStore::database(), OrderDetailRecord::tableName(), values,
                                  line.marluid, line.NativeID, errorText) != 0;
}

} // namespace

// What one save writes of the payments: the entries in place of every stored payment, or the
// stored ones kept with the changes.
struct OrderHeaderRecord::PaymentWrite {
    const std::vector<OrderPaymentEntry>* replacing = nullptr;
    OrderPaymentChanges* changes = nullptr;
    // The added payments as this attempt stored them, handed to `changes` once committed.
    std::vector<OrderPaymentRecord> added;
};

int OrderHeaderRecord::save(const std::vector<OrderPaymentEntry>& payments, int writePayments,
                            marlString& errorText) {
    PaymentWrite write;
    OrderPaymentChanges none;
    if (writePayments)
        write.replacing = &payments;
    else
        write.changes = &none;
    // A save that the server undid for another station's lock runs again from the same document.
    const OrderHeaderRecord document = *this;
    return runAgainOnLockConflict(RecordStore::database(), [&](int attempt) {
        if (attempt > 1)
            *this = document;
        return saveOnce(write, errorText);
    });
}

int OrderHeaderRecord::save(OrderPaymentChanges& payments, marlString& errorText) {
    PaymentWrite write;
    write.changes = &payments;
    const OrderHeaderRecord document = *this;
    const int saved = runAgainOnLockConflict(RecordStore::database(), [&](int attempt) {
        if (attempt > 1)
            *this = document;
        return saveOnce(write, errorText);
    });
    if (saved)
        payments.added = write.added;
    return saved;
}

int OrderHeaderRecord::saveOnce(PaymentWrite& write, marlString& errorText) {
    write.added.clear();
    errorText = marlString();
    if (OrderDate.length() != 8) {
        errorText = L"Invalid Order Date";
        return 0;
    }
    if (CustomerID.isEmpty()) {
        errorText = L"CustomerID not set";
        return 0;
    }
    if (OrderType.isEmpty())
        OrderType = L"DineIn";
    if (OrderStatus.isEmpty())
        OrderStatus = L"New";

    IDatabase* database = RecordStore::database();
    RecordTransaction transaction(database);
    // A write lock that another station held past the wait: the caller shows the database's reason.
    if (!transaction.isActive())
        return RecordStore::failWithDatabaseError(errorText);

    const marlString orderId = marluid;
    const bool stored = !orderId.isEmpty();
    marlString storedStamp;
    if (stored && !lockStoredOrder(orderId, storedStamp, errorText))
        return 0;
    if (!checkReferenceUnderLock(*this, errorText))
        return 0;
    // Read after the lock, so that the lines taken back are the lines stored now.
    OrderHeaderRecord before;
    // A stored order whose row is gone cannot be saved over: its effects are unknown.
    if (stored && !before.loadByUid(orderId))
        return 0;
    // Another station saved the order since this one was loaded: saving over it would put back
    // what that save replaced. (The second test catches a read that saw the row before the lock.)
    if (stored && ((!updatedatetime.isEmpty() && updatedatetime.str() != storedStamp.str()) ||
                   before.updatedatetime.str() != storedStamp.str())) {
        errorText = kOrderChangedElsewhere;
        return 0;
    }
    // A voided order's effects were taken back when it was voided; it stays voided.
    const bool voided = stored && isVoided(before.OrderStatus);
    if (voided)
        OrderStatus = before.OrderStatus;
    // The stored payments as they are now, and those to hand back, checked before anything is written.
    std::vector<StoredPayment> storedPayments;
    std::vector<StoredPayment> handingBack;
    if (write.changes != nullptr && !voided) {
        if (stored && !readStoredPayments(orderId, storedPayments))
            return RecordStore::failWithDatabaseError(errorText);
        if (!checkHandBacks(orderId, storedPayments, write.changes->handedBack, handingBack, errorText))
            return 0;
        // Money received goes back only for one who may refund, by whichever screen it was cleared.
        if (!handingBack.empty() && !getUserRights().EditRefunds) {
            errorText = kUnauthorizedText;
            return 0;
        }
    }

    takeStoredForms(*this);
    double subtotal = 0.0;
    double tax = 0.0;
    double discount = 0.0;
    double gratuity = 0.0;
    double surcharge = 0.0;
    if (!computeTotals(subtotal, tax, discount, gratuity, surcharge, OrderTotal))
        OrderTotal = roundToDecimals(gratuity + surcharge, 2);
    if (!(stored && isSettled(before.OrderStatus)) && settlingIsRefused(OrderTotal, OrderStatus, errorText))
        return 0;
    // What this save pays in; a voided order takes no payment.
    double paidIn = 0.0;
    if (!voided && write.replacing != nullptr)
        for (const OrderPaymentEntry& entry : *write.replacing)
            paidIn += roundToDecimals(entry.PaymentAmount, 2);
    if (!voided && write.changes != nullptr)
        for (const OrderPaymentRecord& payment : write.changes->added)
            paidIn += roundToDecimals(payment.PaymentAmount, 2);
    if (!stored)
        PaymentsTotal = roundToDecimals(paidIn, 2);

    marlString newId = orderId;
    marlString number = NativeID;
    std::vector<ColumnValuePair> headerValues = recordColumnValues(*this, orderHeaderTable(), !stored);
    // A new order's stored total starts at nothing: each payment written below adds its amount.
    for (ColumnValuePair& pair : headerValues)
        if (pair.name.equalsIgnoreCaseChars(L"PaymentsTotal"))
            pair.value = L"0";
    const int headerWritten =
        stored ? RecordStore::updateRow(database, tableName(), orderHeaderTable().scope, orderId,
                                        headerValues, number, errorText)
               : RecordStore::insertRow(database, tableName(), headerValues, newId, number, errorText);
    if (!headerWritten)
        return 0;
    marlDatabase* sqlDatabase = RecordStore::sqlDatabase();
    const marlString stamp = sqlDatabase != nullptr ? sqlDatabase->stampAfter(storedStamp) : marlString();
    if (!stamp.isEmpty() && !stampOrder(newId, stamp))
        return RecordStore::failWithDatabaseError(errorText);

    ProductCache products;
    if (!products.prime(details) || (stored && !products.prime(before.details)))
        return RecordStore::failWithDatabaseError(errorText);
    const bool fulfilment = App_Software::getInstance().getOptionFlag() != 0;
    for (OrderDetailRecord& line : details) {
        if (!fulfilment)
            line.ShippedQuantity = line.OrderQuantity;
        line.CustomerID = CustomerID;
    }
    // The counters move by the difference of taking back every stored line and charging every new
    // one; a unit moves only for a line that changed, so that a unit another document moved since
    // is not moved again by a line that leaves it alone.
    std::vector<char> storedKept;
    std::vector<char> lineKept;
    pairKeptUnits(before.details, details, products, storedKept, lineKept);
    CounterMoves moves;
    if (stored) {
        if (!voided) {
            for (size_t i = 0; i < before.details.size(); ++i) {
                const OrderDetailRecord& line = before.details[i];
                const ProductRecord& product = products.get(line.ProductID);
                moveLineCounters(line, product, -1.0, moves);
                if (!storedKept[i] && !takeBackStoredUnit(line, product, errorText))
                    return failedMove(errorText);
            }
            moves.addBalance(before.CustomerID, -headerCharge(before));
        }
        if (!deleteOrderRows(L"OrderDetail", orderId))
            return RecordStore::failWithDatabaseError(errorText);
    }

    const marlString userId = marlApplication::getInstance().getLoggedInUserId();
    for (size_t i = 0; i < details.size(); ++i) {
        OrderDetailRecord& line = details[i];
        const ProductRecord& product = products.get(line.ProductID);
        // The kitchen counts its marks in the stored row since the screen read it: a line saved
        // again keeps that count; only the kitchen writes it.
        for (const OrderDetailRecord& had : before.details)
            if (!line.marluid.isEmpty() && had.marluid.equalsIgnoreCase(line.marluid))
                line.FullfilledQuantity = had.FullfilledQuantity;
        line.OrderID = newId;
        if (line.EmployeeID.isEmpty())
            line.EmployeeID = userId;
        if (!writeLine(line, product, errorText))
            return 0;
        if (voided)
            continue;
        moveLineCounters(line, product, 1.0, moves);
        if (!lineKept[i] && !moveLineUnit(line, product, 1.0, errorText))
            return failedMove(errorText);
    }
    if (!voided)
        moves.addBalance(CustomerID, headerCharge(*this));
    if (!voided && !movePaymentsToCustomer(storedPayments, CustomerID, moves))
        return RecordStore::failWithDatabaseError(errorText);
    if (!moves.store())
        return failedMove(errorText);

    // A voided order's payments were handed back with it; they stay as they are.
    if (!voided) {
        double takenOut = 0.0;
        // The payments are written again below, in this transaction: taken out without the
        // refusal that a deletion of one meets.
        const auto removeForRewrite = [](const marlString& uid) {
            return OrderPaymentRecord::removeRow(uid, false, nullptr);
        };
        if (write.replacing != nullptr && stored &&
            !removeStoredPayments(orderId, takenOut, removeForRewrite))
            return RecordStore::failWithDatabaseError(errorText);
        marlString today;
        getTodayDate(today);
        std::vector<OrderPaymentRecord> payments;
        if (write.replacing != nullptr)
            for (const OrderPaymentEntry& entry : *write.replacing) {
                OrderPaymentRecord payment;
                static_cast<OrderPaymentEntry&>(payment) = entry;
                payments.push_back(payment);
            }
        if (write.changes != nullptr)
            payments.insert(payments.end(), write.changes->added.begin(), write.changes->added.end());
        for (OrderPaymentRecord& payment : payments) {
            payment.marluid = marlString();
            payment.NativeID = marlString();
            payment.OrderID = newId;
            payment.CustomerID = CustomerID;
            payment.LayawayItemID = marlString();
            payment.EmployeeID = marlString();
            payment.PaymentDate = today;
            if (!payment.save(errorText))
                return 0;
        }
        if (write.changes != nullptr)
            write.added = payments;
        // The payment stays as received, in its day's takings; what goes back is today's refund,
        // which takes it off the order's payments total.
        double handedBack = 0.0;
        for (const StoredPayment& payment : handingBack) {
            RefundRecord refund;
            refund.CustomerID = CustomerID;
            refund.OrderID = newId;
            refund.OrderPaymentID = payment.uid;
            refund.RefundDate = today;
            refund.PaymentType = payment.paymentType;
            refund.RefundAmount = payment.amount;
            refund.Note = L"Payment Handed Back";
            if (!refund.bookHandBack(errorText))
                return 0;
            handedBack += payment.amount;
        }
        // Each payment's and refund's own save and removal above moved the stored total by its amount.
        const double moved = roundToDecimals(paidIn - takenOut - handedBack, 2);
        PaymentsTotal = stored ? roundToDecimals(before.PaymentsTotal + moved, 2) : PaymentsTotal;
    } else {
        PaymentsTotal = before.PaymentsTotal;
    }

    if (!saveOrderDetailAddOns(*this, newId, errorText))
        return 0;
    if (!transaction.commit())
        return RecordStore::failWithDatabaseError(errorText);
    marluid = newId;
    NativeID = number;
    updatedatetime = stamp;
    return 1;
}

int saveOrderDetailAddOns(OrderHeaderRecord& order, const marlString& orderId, marlString& errorText) {
    if (orderId.isEmpty()) {
        errorText = L"saveOrderDetailAddOns: Order ID not set";
        return 0;
    }
    if (!deleteOrderRows(L"OrderDetailAddOn", orderId))
        return RecordStore::failWithDatabaseError(errorText);
    IDatabase* database = RecordStore::database();
    for (OrderDetailRecord& line : order.details) {
        for (OrderDetailAddOnRecord& addOn : line.addOns) {
            addOn.OrderID = orderId;
            addOn.OrderDetailID = line.marluid;
            OrderDetailAddOnRecord row = addOn;
            row.marluid = marlString();
            if (!RecordStore::insertRow(database, OrderDetailAddOnRecord::tableName(),
                                        recordColumnValues(row, orderDetailAddOnTable()), row.marluid,
                                        row.NativeID, errorText))
                return database != nullptr ? RecordStore::failWithDatabaseError(errorText) : 0;
        }
    }
    return 1;
}

int changeOrderStatus(const marlString& orderIdOrNumber, const marlString& newStatus) {
    marlString ignored;
    return changeOrderStatus(orderIdOrNumber, newStatus, ignored);
}

int changeOrderStatus(const marlString& orderIdOrNumber, const marlString& newStatus, marlString& errorText,
                      const marlString& seenStamp) {
    errorText = marlString();
    const marlString orderId = storedOrderId(orderIdOrNumber);
    if (orderId.isEmpty())
        return 0;
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return 0;
    // Locked before it is read, so that of two stations changing it at once the second reads what
    // the first stored; a read that saw the row before the lock is not acted on.
    marlString storedStamp;
    OrderHeaderRecord order;
    if (!lockStoredOrder(orderId, storedStamp, errorText) || !order.loadByUid(orderId) ||
        order.updatedatetime.str() != storedStamp.str())
        return 0;
    // A change asked from a screen that shows an older state of the order (another station paid
    // or settled it since) would act on what that screen showed: refused, as its save would be.
    if (!seenStamp.isEmpty() && seenStamp.str() != storedStamp.str()) {
        errorText = kOrderChangedElsewhere;
        return 0;
    }
    // Refusing a voided order and keeping a status write nothing: an outer transaction goes on.
    if (isVoided(order.OrderStatus)) {
        transaction.commit();
        return 0;
    }
    if (order.OrderStatus.equalsIgnoreCase(newStatus))
        return transaction.commit();
    if (settlingIsRefused(order.OrderTotal, newStatus, errorText)) {
        transaction.commit();
        return 0;
    }

    const bool voiding = isVoided(newStatus);
    // A new stamp, so that a screen still holding the order as it was cannot save over the change.
    marlDatabase* sqlDatabase = RecordStore::sqlDatabase();
    const marlString stamp = sqlDatabase != nullptr ? sqlDatabase->stampAfter(storedStamp) : marlString();
    // The money a void hands back takes the refund right and lands in one open shift, whose
    // cashier pays it out; without either the void is refused and nothing changes.
    const marlString voidedBy = marlApplication::getInstance().getLoggedInUserId();
    marlString signedBy = voidedBy;
    if (voiding) {
        bool money = false;
        if (!holdsMoney(orderId, money, errorText))
            return 0;
        if (money && !getUserRights().EditRefunds) {
            errorText = kUnauthorizedText;
            return 0;
        }
        if (money && !findHandBackCashier(signedBy, errorText))
            return 0;
    }
    SqlParameters values;
    values.addText(newStatus);
    if (voiding) {
        // The void is dated and signed, so that the money it hands back counts in the shift open
        // now while the sale's own closed shift keeps its takings.
        marlString voidedAt = stamp;
        if (voidedAt.isEmpty())
            getCurrentTimestampMs(voidedAt);
        values.addText(voidedAt);
        values.addText(voidedBy);
        values.addText(signedBy);
    }
    values.addText(orderId);
    if (!RecordStore::executeWithValues(
            voiding ? L"UPDATE OrderHeader SET OrderStatus=?, ReferenceID='', "
                      L"ReferenceType='', VoidDateTime=?, VoidedByID=?, VoidCashierID=? WHERE marluid=?"
                    : L"UPDATE OrderHeader SET OrderStatus=? WHERE marluid=?",
            values))
        return RecordStore::failWithDatabaseError(errorText);
    if (!stamp.isEmpty() && !stampOrder(orderId, stamp))
        return RecordStore::failWithDatabaseError(errorText);
    if (voiding) {
        // The sale is undone and its payments handed back: the customer owes what he did before.
        ProductCache products;
        CounterMoves moves;
        if (!products.prime(order.details) || !addOrderMoves(order, products, -1.0, moves, errorText) ||
            !takeBackPayments(orderId, moves, errorText) || !moves.store())
            return failedMove(errorText);
        for (const OrderDetailRecord& line : order.details) {
            if (line.Sku.equalsIgnoreCaseChars(L"giftcard") && !line.GiftCertificateID.isEmpty())
                GiftCertificateRecord::removeIfUnused(line.GiftCertificateID);
        }
        // The chain this sale checked out is booked again, unless another sale of it (its reference
        // is cleared on this one above) still stands for it. A look-up that fails tells neither.
        if (order.ReferenceType.equalsIgnoreCaseChars(kAppointmentReference) &&
            !order.ReferenceID.isEmpty()) {
            marlString otherSale;
            const RecordLookup other =
                findOrderByReference(order.ReferenceID, marlString(kAppointmentReference), otherSale);
            if (other == RecordLookup::Failed ||
                (other == RecordLookup::NotFound && !reopenCheckedOutChain(order.ReferenceID)))
                return RecordStore::failWithDatabaseError(errorText);
        }
    }
    if (!transaction.commit())
        return RecordStore::failWithDatabaseError(errorText);
    return 1;
}

int voidOrder(const marlString& orderIdOrNumber) {
    return changeOrderStatus(orderIdOrNumber, marlString(L"Voided"));
}

int voidOrder(const marlString& orderIdOrNumber, marlString& errorText, const marlString& seenStamp) {
    return changeOrderStatus(orderIdOrNumber, marlString(L"Voided"), errorText, seenStamp);
}
