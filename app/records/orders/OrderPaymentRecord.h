// One payment received, for an order, a layaway item or the customer's account. Saving or
// removing it moves the paying customer's balance and the paid document's payments total in the
// same transaction.
#pragma once

#include <cstdint>
#include <vector>

#include "OrderPaymentEntry.h"
#include "marlString.h"

class IDatabase;
class SqlParameters;

class OrderPaymentRecord : public OrderPaymentEntry {
public:
    OrderPaymentRecord();

    marlString marluid;
    marlString NativeID;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    // Deletes the row and gives its stored amount back to its stored customer and takes it off the
    // total of the order or layaway item it paid, in one transaction (joining an outer one); 0 for
    // an empty id, a refused statement or a payment that a refund hands back (findPaymentHandBack).
    // A payment of a settled order, or one that a closed cashier shift counted, is refused too:
    // 0, with the reason in refusal when given.
    static int remove(const marlString& uid, marlString* refusal = nullptr);
    // Why the stored payment may not be deleted (the refusal of remove), empty when it may; false
    // when what decides it cannot be read.
    static bool removalRefusal(const marlString& uid, marlString& refusal);

    // Empties the card fields too, so a cleared record carries no card data.
    int clear();
    int readFrom(uint32_t recordsetId);
    marlString getUid() const { return marluid; }
    // A new payment lowers its customer's balance by the amount and adds it to the PaymentsTotal
    // of the order or layaway item it pays; an update first takes the stored amount back from the
    // stored customer and documents. Row and moves are one transaction.
    int save(marlString& errorText);

private:
    friend class OrderHeaderRecord;
    // The removal of remove; the order's own save that writes its payments anew (no screen does)
    // takes its stored ones out without the refusal, as it writes them again in one transaction.
    static int removeRow(const marlString& uid, bool refuseBooked, marlString* refusal);
};

// Sets the PaymentsTotal of the document (an "OrderHeader" or a "Layaway" row, named by the
// payments' keyColumn, "OrderID" or "LayawayItemID") to the sum of this location's active payments
// naming it, less for an order what this location's refunds handed back of them, counted within
// the statement: the repair of a total that the payments' and refunds' own saves keep. 1 when it
// ran (also when there is no such document).
int storePaymentsTotalOf(const wchar_t* documentTable, const wchar_t* keyColumn,
                         const marlString& documentId);
// The SQL expression of that sum, its values added to `values` in the order they appear.
marlString paidTotalSql(const wchar_t* keyColumn, const marlString& documentId, SqlParameters& values);

// The active payments of the order, the most recently written first; 1 even when none, 0 (with the
// database's last error) when they cannot be read.
int loadOrderPayments(const marlString& orderId, std::vector<OrderPaymentRecord>& payments);
