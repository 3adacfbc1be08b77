// One payment received, for an order, a layaway item or the customer's account. Saving or
// removing it moves the paying customer's balance in the same transaction.
#pragma once

#include <cstdint>
#include <vector>

#include "OrderPaymentEntry.h"
#include "marlString.h"

class IDatabase;

class OrderPaymentRecord : public OrderPaymentEntry {
public:
    OrderPaymentRecord();

    marlString marluid;
    marlString NativeID;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    // Deletes the row and gives its stored amount back to its stored customer, in one
    // transaction (joining an outer one); 0 for an empty id or a refused statement.
    static int remove(const marlString& uid);

    // Empties the card fields too, so a cleared record carries no card data.
    int clear();
    int readFrom(uint32_t recordsetId);
    marlString getUid() const { return marluid; }
    // A new payment lowers its customer's balance by the amount; an update first gives the
    // stored amount back to the stored customer. Row and moves are one transaction.
    int save(marlString& errorText);
};

// The active payments of the order, the most recently written first; 1 even when none, 0 (with the
// database's last error) when they cannot be read.
int loadOrderPayments(const marlString& orderId, std::vector<OrderPaymentRecord>& payments);
