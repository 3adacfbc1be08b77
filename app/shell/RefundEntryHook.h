// Runs the refund entry form for a customer, for the customer profile panel's "Issue Refund"; set
// at start-up by the library that owns the refunds. Empty while none did, and the command is not
// offered.
#pragma once
#include "marlString.h"

#include <functional>

class marlComponent;

// What the accepted form kept, for the caller to store in a new refund: EmployeeID is the user
// who entered it, whose shift counts the refund.
struct RefundEntryValues {
    marlString CustomerID;
    marlString RefundDate;
    marlString PaymentType;
    marlString Note;
    marlString EmployeeID;
    double RefundAmount = 0.0;
};

// 1 with the values when the form was accepted; 0 when cancelled.
using RefundEntryFunction =
    std::function<int(marlComponent* parent, const marlString& customerId, RefundEntryValues& values)>;

void setRefundEntryHook(RefundEntryFunction enter);
const RefundEntryFunction& getRefundEntryHook();
