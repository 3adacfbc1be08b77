// A payment method offered at checkout, mapped to one of the six payment types; at most one
// active method of a store location per type.
#pragma once

#include <cstdint>
#include <vector>

#include "marlString.h"

class IDatabase;

class PaymentMethodRecord {
public:
    PaymentMethodRecord();

    marlString marluid;
    marlString NativeID;
    marlString Code; // Name without blanks, in lower case; set by the save
    marlString Name;
    marlString PaymentType; // one of the six words below

    static marlString tableName();
    // The characters the column keeps; 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    static int deactivate(const marlString& uid);

    static marlString paymentTypeCash();
    static marlString paymentTypeGiftCard();
    static marlString paymentTypeCreditCard();
    static marlString paymentTypeCheck();
    static marlString paymentTypeTransfer();
    static marlString paymentTypeOther();

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int loadByPaymentType(const marlString& paymentType);
    int save(marlString& errorText);
};

// The six words in the order the set-up screen offers them.
int listPaymentTypes(std::vector<marlString>& types);
// Every active method, the most recently written first; 1 even when none could be read.
int loadActivePaymentMethods(std::vector<PaymentMethodRecord>& methods);
// The first active method of the type (letter case ignored); 0, out untouched, when none.
int findPaymentMethodByType(const marlString& paymentType, PaymentMethodRecord& method);
int findCashPaymentMethod(PaymentMethodRecord& method);
int findGiftCardPaymentMethod(PaymentMethodRecord& method);
// The Name of the active method of that type, or an empty text.
marlString paymentMethodNameForType(const marlString& paymentType);
