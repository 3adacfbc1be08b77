// Money paid back to a customer: for returned goods, as a sale's change, a stored payment of an
// order handed back, or entered by hand. Saving or removing one moves the customer's balance in
// the same transaction.
#pragma once

#include <cstdint>
#include <vector>

#include "RecordStore.h"
#include "marlString.h"

class IDatabase;

class RefundRecord {
public:
    RefundRecord();

    marlString marluid;
    marlString NativeID;
    marlString ReturnsBatchID;
    marlString CustomerID;
    marlString EmployeeID;
    marlString OrderID;
    // The order's stored payment that this refund hands back; empty for any other refund.
    marlString OrderPaymentID;
    marlString RefundDate; // "YYYYMMDD"
    marlString PaymentType;
    double RefundAmount = 0.0;
    marlString Note;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    // Deletes the row and takes its stored amount back from its stored customer, in one
    // transaction (joining an outer one); 0 for an empty id or a refused statement.
    static int remove(const marlString& uid);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    // A new refund raises its customer's balance by the amount; an update first takes the stored
    // amount back from the stored customer. An empty ReturnsBatchID keeps the stored one.
    int save(marlString& errorText);
    // Saves a new refund of money handed back now, in the open shift that findHandBackCashier
    // finds, whose cashier it names (EmployeeID), both in one transaction (joining an outer one);
    // without such a shift nothing is written and errorText says that a shift must be started.
    int bookHandBack(marlString& errorText);
};

// The marluids of the order's payments that a refund has handed back; false (the list empty) when
// the read failed.
bool loadHandedBackPaymentIds(const marlString& orderId, std::vector<marlString>& paymentIds);

// The change given on the order: what this location's refunds of it handed back other than its
// stored payments (a sale's change, returns paid out); 0 when that cannot be read.
int sumOrderChangeGiven(const marlString& orderId, double& sum);

// Whether a refund, any location's, hands back the stored payment (by its marluid); when Found,
// refundDate is the day it was handed back ("YYYYMMDD").
RecordLookup findPaymentHandBack(const marlString& paymentId, marlString& refundDate);
