#include "OrderPaymentRecord.h"

#include "BalanceMovingRow.h"
#include "PaymentMethodRecord.h"
#include "ReadOnlyCursor.h"
#include "RecordOperations.h"
#include "RecordTransaction.h"
#include "RefundRecord.h"
#include "SqlParameters.h"
#include "marlApplication.h"
#include "marlCardText.h"
#include "marlDates.h"
#include "marlSqlText.h"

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

int OrderPaymentRecord::remove(const marlString& uid) {
    // A voided order handed its payments back already: deleting one of them moves no balance.
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return 0;
    // The first value of a statement's first row, empty when it has none.
    auto firstValue = [](const marlString& sql, const marlString& key, marlString& value) {
        ReadOnlyCursor cursor;
        SqlParameters values;
        values.addText(key);
        if (!RecordStore::runQuery(cursor, sql, values))
            return false;
        value = cursor.moveNext() ? cursor.getColumnValueAt(0) : marlString();
        // A row that cannot be read is no answer: whether the balance moves depends on it.
        const bool read = !cursor.hasFailed();
        cursor.close();
        return read;
    };
    // A payment handed back stays while its refund does: the refund names it, and the two make
    // the order's payments total together.
    marlString handedBackOn;
    if (findPaymentHandBack(uid, handedBackOn) != RecordLookup::NotFound)
        return 0;
    marlString orderId;
    marlString status;
    if (!firstValue(L"SELECT OrderID FROM OrderPayment WHERE marluid=?", uid, orderId))
        return 0;
    if (!orderId.isEmpty() &&
        !firstValue(L"SELECT OrderStatus FROM OrderHeader WHERE marluid=?", orderId, status))
        return 0;
    const bool handedBack = status.equalsIgnoreCaseChars(L"Voided");
    return removeBalanceMovingRow(handedBack ? kHandedBackMove : kMove, uid) && transaction.commit();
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
