#include "OrderPaymentRecord.h"

#include "BalanceMovingRow.h"
#include "CashierShiftRecord.h"
#include "IDatabase.h"
#include "PaymentMethodRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordOperations.h"
#include "RecordTransaction.h"
#include "RefundRecord.h"
#include "ShiftTotals.h"
#include "SqlParameters.h"
#include "marlApplication.h"
#include "marlCardText.h"
#include "marlDates.h"
#include "marlSqlText.h"

#include <atomic>
#include <cstdint>

namespace {

using R = OrderPaymentRecord;

constexpr RecordColumn<R> kColumns[] = {
    textColumn<R>(L"OrderID", 40, &R::OrderID),
    textColumn<R>(L"LayawayItemID", 40, &R::LayawayItemID),
    textColumn<R>(L"CustomerID", 40, &R::CustomerID),
    textColumn<R>(L"EmployeeID", 40, &R::EmployeeID),
    textColumn<R>(L"PaymentType", 40, &R::PaymentType),
    textColumn<R>(L"PaymentMethodName", 40, &R::PaymentMethodName),
    textColumn<R>(L"PaymentReferenceNo", 100, &R::PaymentReferenceNo, kColumnEncrypted),
    textColumn<R>(L"PaymentDate", 10, &R::PaymentDate),
    textColumn<R>(L"GatewayTransactionID", 100, &R::GatewayTransactionID, kColumnEncrypted),
    textColumn<R>(L"GatewayAuthorizationCode", 100, &R::GatewayAuthorizationCode, kColumnEncrypted),
    textColumn<R>(L"GatewayCancelAuthorizationCode", 100, &R::GatewayCancelAuthorizationCode,
                  kColumnEncrypted),
    textColumn<R>(L"GatewayStatusCode", 50, &R::GatewayStatusCode),
    textColumn<R>(L"GatewayErrorText", 150, &R::GatewayErrorText),
    textColumn<R>(L"GatewayAuthorizationType", 50, &R::GatewayAuthorizationType),
    textColumn<R>(L"GatewayID", 40, &R::GatewayID),
    amountColumn<R>(L"PaymentAmount", &R::PaymentAmount),
};
constexpr RecordIndex kIndexes[] = {{L"OrderID"}, {L"CustomerID"}, {L"PaymentDate"}};
constexpr RecordTable<R> kTable{L"OrderPayment", kColumns, kIndexes};

// What a payment counts in: the paid order's or layaway item's payments total.
constexpr DocumentTotal kPaidTotals[] = {{L"OrderID", L"OrderHeader", L"PaymentsTotal"},
                                         {L"LayawayItemID", L"Layaway", L"PaymentsTotal"}};
// A payment lowers what its customer owes.
constexpr BalanceMove kMove{L"OrderPayment", L"PaymentAmount", -1.0, kPaidTotals};
// One that its voided order handed back owes nothing any more; it still counts in the total.
constexpr BalanceMove kHandedBackMove{L"OrderPayment", L"PaymentAmount", 0.0, kPaidTotals};

} // namespace

OrderPaymentRecord::OrderPaymentRecord() {
    clear();
}

marlString OrderPaymentRecord::tableName() {
    return marlString(kTable.name);
}

int OrderPaymentRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int OrderPaymentRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int OrderPaymentRecord::clear() {
    clearRecordColumns(*this, kTable);
    CardExpirationDate = marlString();
    CardSecurityCode = marlString();
    NameOnCard = marlString();
    getTodayDate(PaymentDate);
    return 1;
}

int OrderPaymentRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int OrderPaymentRecord::save(marlString& errorText) {
    if (PaymentDate.length() != 8) {
        errorText = L"Payment date is invalid";
        return 0;
    }
    if (!isAtLeastOneCent(PaymentAmount)) {
        errorText = L"Payment amount cannot be zero";
        return 0;
    }
    if (PaymentType.isEmpty()) {
        errorText = L"Payment Type is not set";
        return 0;
    }
    if (isCardTrackData(PaymentReferenceNo)) {
        errorText = L"Card track data cannot be stored";
        return 0;
    }
    PaymentMethodName = paymentMethodNameForType(PaymentType);

    std::vector<ColumnValuePair> values = recordColumnValues(*this, kTable);
    for (ColumnValuePair& pair : values) {
        if (pair.name.equalsIgnoreCaseChars(L"EmployeeID"))
            pair.value = marlApplication::getInstance().getLoggedInUserId();
    }
    return saveBalanceMovingRow(kMove, values, CustomerID, PaymentAmount, marluid, NativeID, errorText);
}

namespace {

const wchar_t* const kSettledRefusal =
    L"This payment belongs to a settled order and cannot be deleted. To take the sale back, void the order.";
const wchar_t* const kClosedShiftRefusal = L"This payment was counted by a cashier shift that is closed and "
                                           L"cannot be deleted. To take the sale back, void the order.";

// The first value of a statement's first row, empty when it has none. A row that cannot be read is
// no answer: what is decided on it must not be done.
bool firstValue(const marlString& sql, const marlString& key, marlString& value) {
    ReadOnlyCursor cursor;
    SqlParameters values;
    values.addText(key);
    if (!RecordStore::runQuery(cursor, sql, values))
        return false;
    value = cursor.moveNext() ? cursor.getColumnValueAt(0) : marlString();
    const bool read = !cursor.hasFailed();
    cursor.close();
    return read;
}

// What a deletion of the payment is decided on, besides what the row moved.
const wchar_t* const kDecidingColumns[] = {L"PaymentDate"};
constexpr size_t kPaymentDate = 0;
constexpr size_t kPaidOrder = 0; // the order's total in kPaidTotals

struct StoredPayment {
    StoredBalanceRow row;
    marlString orderStatus;

    const marlString& orderId() const { return row.documents[kPaidOrder]; }
    const marlString& paymentDate() const { return row.further[kPaymentDate]; }
};

// The stored payment in one statement, and the status of the order it paid (kept apart: a
// database may keep payments without orders). False when either cannot be read.
bool readStoredPayment(const marlString& uid, StoredPayment& stored) {
    if (!readBalanceMovingRow(kMove, uid, kDecidingColumns, stored.row))
        return false;
    if (stored.row.lookup != RecordLookup::Found || stored.orderId().isEmpty())
        return true;
    return firstValue(L"SELECT OrderStatus FROM OrderHeader WHERE marluid=?", stored.orderId(),
                      stored.orderStatus);
}

// Whether the database keeps the shifts' table, learnt once per connection. Only its being there
// is kept: the program drops no table, while a rebuild on the open connection may make it.
bool keepsShifts(IDatabase& database) {
    static std::atomic<uint64_t> seenOn{0};
    const uint64_t connection = database.connectionSerial();
    if (seenOn.load() == connection)
        return true;
    std::vector<RecordsetColumn> columns;
    if (database.getColumns(columns, CashierShiftRecord::tableName()).empty())
        return false;
    seenOn.store(connection);
    return true;
}

// Whether a closed shift of this location counted the payment: by the shift close's own rule for
// its period and its cashier (the administrator's shift counts everyone's). False when unread.
bool countedByClosedShift(const marlString& uid, const marlString& paymentDate, bool& counted) {
    counted = false;
    IDatabase* database = RecordStore::database();
    if (database == nullptr)
        return false;
    // A database without the shifts' table has closed none.
    if (!keepsShifts(*database))
        return true;
    // The shifts whose period can hold the payment's day; the close's rule then decides.
    SqlParameters values;
    values.addText(RecordStore::locationId());
    values.addText(paymentDate);
    values.addText(paymentDate + L"999999999");
    ReadOnlyCursor shifts;
    if (!RecordStore::runQuery(shifts,
                               L"SELECT InDateTime, OutDateTime, EmployeeID FROM CashierShift WHERE "
                               L"UPPER(IsCheckedOut)='Y' AND locationid=? AND " +
                                   sqlActiveRow(L"CashierShift") + L" AND OutDateTime>=? AND InDateTime<=?",
                               values))
        return false;
    struct Shift {
        marlString in, out, employee;
    };
    std::vector<Shift> candidates;
    while (shifts.moveNext())
        candidates.push_back({shifts.getColumnValue(L"InDateTime"), shifts.getColumnValue(L"OutDateTime"),
                              shifts.getColumnValue(L"EmployeeID")});
    const bool read = !shifts.hasFailed();
    shifts.close();
    if (!read)
        return false;
    for (const Shift& shift : candidates) {
        ShiftTotalsQuery query = buildShiftTotalsQuery(ShiftTotalsKind::Payments, shift.in, shift.out,
                                                       marlString(), shift.employee);
        query.sql += L" AND marluid=?";
        query.values.addText(uid);
        ReadOnlyCursor total;
        if (!RecordStore::runQuery(total, query.sql, query.values))
            return false;
        const double sum = total.moveNext() ? total.getColumnValue(L"PaymentsTotal").toDouble(-1) : 0.0;
        const bool complete = !total.hasFailed();
        total.close();
        if (!complete)
            return false;
        if (sum != 0.0) {
            counted = true;
            return true;
        }
    }
    return true;
}

} // namespace

namespace {

// Why the payment read may not be deleted, empty when it may; false when what decides it cannot be
// read.
bool refusalOf(const marlString& uid, const StoredPayment& stored, marlString& refusal) {
    refusal = marlString();
    if (stored.row.lookup != RecordLookup::Found || stored.paymentDate().isEmpty())
        return true; // no such payment, or one of no day that no shift counted
    // The settled sale is in the books; its money goes back by the order's void, which books it.
    if (stored.orderStatus.equalsIgnoreCaseChars(L"Settled")) {
        refusal = kSettledRefusal;
        return true;
    }
    bool counted = false;
    if (!countedByClosedShift(uid, stored.paymentDate(), counted))
        return false;
    if (counted)
        refusal = kClosedShiftRefusal;
    return true;
}

} // namespace

bool OrderPaymentRecord::removalRefusal(const marlString& uid, marlString& refusal) {
    refusal = marlString();
    StoredPayment stored;
    return readStoredPayment(uid, stored) && refusalOf(uid, stored, refusal);
}

int OrderPaymentRecord::remove(const marlString& uid, marlString* refusal) {
    return removeRow(uid, true, refusal);
}

int OrderPaymentRecord::removeRow(const marlString& uid, bool refuseBooked, marlString* refusal) {
    if (refusal)
        *refusal = marlString();
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return 0;
    // A payment handed back stays while its refund does: the refund names it, and the two make
    // the order's payments total together.
    marlString handedBackOn;
    if (findPaymentHandBack(uid, handedBackOn) != RecordLookup::NotFound)
        return 0;
    // Read once, inside the transaction that deletes: the refusal and the moves go by the same row.
    StoredPayment stored;
    if (!readStoredPayment(uid, stored))
        return 0;
    // Checked here whichever screen asks: the next door is no new one.
    marlString why;
    if (refuseBooked && (!refusalOf(uid, stored, why) || !why.isEmpty())) {
        if (refusal)
            *refusal = why;
        return 0;
    }
    // A voided order handed its payments back already: deleting one of them moves no balance.
    const bool handedBack = stored.orderStatus.equalsIgnoreCaseChars(L"Voided");
    return removeReadBalanceMovingRow(handedBack ? kHandedBackMove : kMove, uid, stored.row) &&
           transaction.commit();
}

marlString paidTotalSql(const wchar_t* keyColumn, const marlString& documentId, SqlParameters& values) {
    IDatabase* db = RecordStore::database();
    const int dialect = db != nullptr ? db->getSqlDialect() : 0;
    // The sum of the amounts of this location's active rows of the table naming the document.
    auto sumNaming = [&](const marlString& table, const wchar_t* amount, const marlString& alsoWhere) {
        values.addText(documentId);
        values.addText(RecordStore::locationId());
        return L"COALESCE((SELECT SUM(" + table + L"." + amount + L") FROM " + table + L" WHERE " +
               sqlCaseFreeEquals(table + L"." + keyColumn, marlString(L"?"), dialect) + L" AND " + table +
               L".locationid=? AND " + sqlActiveRow(table) + alsoWhere + L"),0)";
    };
    marlString paid = sumNaming(OrderPaymentRecord::tableName(), L"PaymentAmount", marlString());
    // An order's payments less what refunds handed back of them, as those refunds move its total.
    if (marlString(keyColumn).equalsIgnoreCaseChars(L"OrderID")) {
        const marlString refunds = RefundRecord::tableName();
        paid += L"-" + sumNaming(refunds, L"RefundAmount", L" AND " + refunds + L".OrderPaymentID<>''");
    }
    return L"ROUND(" + paid + L",2)";
}

int storePaymentsTotalOf(const wchar_t* documentTable, const wchar_t* keyColumn,
                         const marlString& documentId) {
    if (RecordStore::database() == nullptr || documentId.isEmpty())
        return 0;
    SqlParameters values;
    const marlString paid = paidTotalSql(keyColumn, documentId, values);
    values.addText(documentId);
    return RecordStore::executeWithValues(
        L"UPDATE " + marlString(documentTable) + L" SET PaymentsTotal=" + paid + L" WHERE marluid=?", values);
}

int loadOrderPayments(const marlString& orderId, std::vector<OrderPaymentRecord>& payments) {
    payments.clear();
    RecordsetHandle recordset(RecordStore::database());
    const RecordLookup lookup =
        RecordStore::openMatching(recordset, OrderPaymentRecord::tableName(), kTable.scope,
                                  {ColumnValuePair(marlString(L"OrderID"), orderId)});
    if (lookup != RecordLookup::Found)
        return lookup == RecordLookup::NotFound ? 1 : 0;
    do {
        OrderPaymentRecord payment;
        payment.readFrom(recordset.id());
        payments.push_back(payment);
    } while (recordset.database()->RecordsetMoveNext(recordset.id()));
    return 1;
}
