// One payment as the order document and the payment screens hold it. The three card fields are
// entered for a card payment and passed on to the gateway; they are never stored or logged.
#pragma once

#include "marlString.h"

class OrderPaymentEntry {
public:
    marlString OrderID;       // the sale order paid; empty for other payments
    marlString LayawayItemID; // the layaway item paid toward; empty for other payments
    marlString CustomerID;
    marlString EmployeeID; // as read; the save writes the logged-in user
    marlString PaymentType;
    marlString PaymentMethodName;  // set by the save from the method of PaymentType
    marlString PaymentReferenceNo; // check, card or certificate number, or a note; stored encrypted
    marlString PaymentDate;        // "YYYYMMDD"
    marlString CardExpirationDate;
    marlString CardSecurityCode;
    marlString NameOnCard;
    marlString GatewayTransactionID;
    marlString GatewayAuthorizationCode;
    marlString GatewayCancelAuthorizationCode;
    marlString GatewayStatusCode;
    marlString GatewayErrorText;
    marlString GatewayAuthorizationType;
    marlString GatewayID;
    double PaymentAmount = 0.0;
};
