/*
 * Keeps refunds in step with the totals they affect. One column table drives defining, clearing,
 * reading and saving, while save and remove pass kMove to the shared balance functions, so a
 * refund's row and the balance it moves are handled in one place. bookHandBack puts save inside a
 * transaction of its own, together with the cashier lookup. The free functions query the same rows
 * by OrderID or OrderPaymentID; an empty OrderPaymentID is what tells change given from a stored
 * payment handed back.
 */
#include "RefundRecord.h"

#include <vector>

#include "BalanceMovingRow.h"
#include "CashierShiftRecord.h"
#include "IDatabase.h"
#include "ReadOnlyCursor.h"
#include "RecordOperations.h"
#include "RecordStore.h"
#include "RecordTransaction.h"
#include "SqlParameters.h"
#include "marlDates.h"
#include "marlSqlText.h"

namespace {

using R = RefundRecord;

// The marluid and NativeID are not listed, because save passes them separately from the column
// values. The names must stay equal to the ones written out in save, in kMove and in the queries
// below.
constexpr RecordColumn<R> kColumns[] = {
    textColumn(L"CustomerID", 40, &R::CustomerID),
    textColumn(L"EmployeeID", 40, &R::EmployeeID),
    textColumn(L"OrderID", 40, &R::OrderID),
    textColumn(L"OrderPaymentID", 40, &R::OrderPaymentID),
    textColumn(L"ReturnsBatchID", 40, &R::ReturnsBatchID),
    textColumn(L"Note", 80, &R::Note),
    textColumn(L"RefundDate", 10, &R::RefundDate),
    textColumn(L"PaymentType", 40, &R::PaymentType),
    amountColumn(L"RefundAmount", &R::RefundAmount),
};
constexpr RecordIndex kIndexes[] = {{L"CustomerID"}, {L"OrderID"}, {L"OrderPaymentID"}, {L"ReturnsBatchID"}};
constexpr RecordTable<R> kTable{L"Refund", kColumns, kIndexes};

// A refund that hands a stored payment back takes it off its order's payments total: the order
// holds it no longer. Change given and other refunds leave the total alone.
constexpr DocumentTotal kHandedBackTotals[] = {
    {L"OrderID", L"OrderHeader", L"PaymentsTotal", -1.0, L"OrderPaymentID"}};
// A refund raises what its customer owes.
constexpr BalanceMove kMove{L"Refund", L"RefundAmount", 1.0, kHandedBackTotals};

} // namespace

RefundRecord::RefundRecord() {
    clear();
}

marlString RefundRecord::tableName() {
    return marlString(kTable.name);
}

int RefundRecord::columnWidth(const wchar_t* column) {
    return recordColumnWidth(kTable, column);
}

int RefundRecord::defineTable(IDatabase* database) {
    return defineRecordTable(database, kTable);
}

int RefundRecord::remove(const marlString& uid) {
    return removeBalanceMovingRow(kMove, uid);
}

// Today's date is only the starting value: it gives a new refund a date that save accepts, and
// readFrom clears first and then reads the row's columns over it.
int RefundRecord::clear() {
    clearRecordColumns(*this, kTable);
    getTodayDate(RefundDate);
    return 1;
}

int RefundRecord::readFrom(uint32_t recordsetId) {
    clear();
    readRecordColumns(*this, recordsetId, kTable);
    return 1;
}

int RefundRecord::loadByUid(const marlString& uid) {
    return loadRecordByUid(*this, kTable, uid);
}

int RefundRecord::save(marlString& errorText) {
    // Only the length is tested, so "20240131" gets through while "2024-01-31", with ten
    // characters, is refused even though the column is wide enough for it.
    if (RefundDate.length() != 8) {
        errorText = L"Refund date is invalid";
        return 0;
    }
    if (!isAtLeastOneCent(RefundAmount)) {
        errorText = L"Refund amount cannot be zero";
        return 0;
    }
    std::vector<ColumnValuePair> values = recordColumnValues(*this, kTable);
    // The pair is taken out rather than written as blank, so an update from a record that lacks
    // the batch does not cut the stored link. It also means that save cannot clear a batch once it
    // is stored.
    if (ReturnsBatchID.isEmpty())
        std::erase_if(values, [](const ColumnValuePair& pair) {
            return pair.name.equalsIgnoreCaseChars(L"ReturnsBatchID");
        });
    return saveBalanceMovingRow(kMove, values, CustomerID, RefundAmount, marluid, NativeID, errorText);
}

int RefundRecord::bookHandBack(marlString& errorText) {
    // Opened before the shift is looked up, so that the lookup and the refund belong to the same
    // transaction. Every early return below leaves without a commit.
    RecordTransaction transaction(RecordStore::database());
    if (!transaction.isActive())
        return RecordStore::failWithDatabaseError(errorText);
    marlString cashier;
    if (!findHandBackCashier(cashier, errorText))
        return 0;
    // Replaces whatever employee the caller had set, and the new value stays in the record even
    // when the save then fails.
    EmployeeID = cashier;
    if (!save(errorText))
        return 0;
    return transaction.commit() ? 1 : RecordStore::failWithDatabaseError(errorText);
}

bool loadHandedBackPaymentIds(const marlString& orderId, std::vector<marlString>& paymentIds) {
    paymentIds.clear();
    // No order means no payments handed back, which counts as a successful read with an empty
    // list.
    if (orderId.isEmpty())
        return true;
    SqlParameters values;
    values.addText(orderId);
    ReadOnlyCursor cursor;
    // Every location's: a payment handed back anywhere is not handed back again.
    if (!RecordStore::runQuery(cursor, L"SELECT OrderPaymentID FROM Refund WHERE OrderID=?", values))
        return false;
    while (cursor.moveNext()) {
        marlString id = cursor.getColumnValue(L"OrderPaymentID");
        id.trim();
        if (!id.isEmpty())
            paymentIds.push_back(id);
    }
    // moveNext returns false both at the end and on an error, so the cursor is asked which it was.
    // A partial list is emptied, since a payment absent from it would look as if it had not been
    // handed back.
    const bool complete = !cursor.hasFailed();
    cursor.close();
    if (!complete)
        paymentIds.clear();
    return complete;
}

// Refunds of 5.00 and 2.50 without a payment id and one of 20.00 with it give 7.50. An order
// without such refunds gives a sum of 0 and returns 1, whereas an empty order id returns 0, so the
// return value must be checked before the sum is used.
int sumOrderChangeGiven(const marlString& orderId, double& sum) {
    sum = 0.0;
    IDatabase* db = RecordStore::database();
    if (db == nullptr || orderId.isEmpty())
        return 0;
    SqlParameters values;
    values.addText(orderId);
    values.addText(RecordStore::locationId());
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(
            cursor,
            L"SELECT ROUND(COALESCE(SUM(Refund.RefundAmount),0),2) AS given FROM Refund WHERE " +
                sqlCaseFreeEquals(L"Refund.OrderID", L"?", db->getSqlDialect()) +
                L" AND Refund.locationid=? AND " + sqlActiveRow(L"Refund") +
                L" AND COALESCE(Refund.OrderPaymentID,'')=''",
            values))
        return 0;
    if (cursor.moveNext())
        sum = cursor.getColumnValue(L"given").toDouble(-1);
    const bool failed = cursor.hasFailed();
    cursor.close();
    if (failed)
        sum = 0.0;
    return failed ? 0 : 1;
}

RecordLookup findPaymentHandBack(const marlString& paymentId, marlString& refundDate) {
    refundDate = marlString();
    if (paymentId.isEmpty())
        return RecordLookup::NotFound;
    SqlParameters values;
    values.addText(paymentId);
    ReadOnlyCursor cursor;
    if (!RecordStore::runQuery(cursor, L"SELECT RefundDate FROM Refund WHERE OrderPaymentID=?", values))
        return RecordLookup::Failed;
    RecordLookup lookup = RecordLookup::NotFound;
    // One row is enough to answer Found. Without a row, the cursor's state separates a payment
    // that was not handed back from a read that broke off.
    if (cursor.moveNext()) {
        refundDate = cursor.getColumnValue(L"RefundDate");
        lookup = RecordLookup::Found;
    } else if (cursor.hasFailed()) {
        lookup = RecordLookup::Failed;
    }
    cursor.close();
    return lookup;
}
