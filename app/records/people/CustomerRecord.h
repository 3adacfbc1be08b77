// The people the shop deals with and who may do what: customers, suppliers, employees, each
// employee's rights and the logged-in user's, the built-in administrator's login and the check of
// a user name and password, and the text-message carriers a customer's phone is reached through.
//
// A customer, with the account balance, marketing preferences and card data.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

class CustomerRecord {
public:
    CustomerRecord();

    marlString marluid;
    marlString NativeID;
    marlString Name;
    marlString FirstName;
    marlString LastName;
    marlString MiddleName;
    marlString DateOfBirth;
    marlString AnniversaryDate;
    marlString AddressLine1;
    marlString AddressLine2;
    marlString ShipToAddressLine1;
    marlString ShipToAddressLine2;
    marlString Telephone;
    marlString MobilePhone;
    marlString SMSNumber;
    marlString SMSCarrierID;
    marlString Email;
    marlString Website;
    double CreditLimit = 0.0;
    marlString CreditCardNumber; // plain here; the row holds its cipher form
    marlString CreditCardType;
    marlString CreditCardExpiration; // plain here; the row holds its cipher form
    marlString CreditCardOwnerName;
    double Balance = 0.0; // what the customer owes; the order and payment saves move it
    bool IncludeInMarketing = false;
    bool ChargeWholesalePrices = false;
    marlString MarketingMethod;
    marlString Note;
    marlString EstablishedDate;
    marlString LastActivityDate;
    marlString Picture;
    marlString Active;
    // The balance an import brought with the customer, as an entry of its account dated
    // OpeningBalanceDate (YYYYMMDD); the account query counts it, and Balance starts at it.
    double OpeningBalance = 0.0;
    marlString OpeningBalanceDate;

    static marlString tableName();
    static int defineTable(IDatabase* database);
    // The characters the column keeps; 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    // Finds by the trimmed name; `count` receives how many active customers of the location
    // share it, so a caller can tell a unique name from a shared one.
    int loadByName(const marlString& name, int64_t& count);
    // Completes Name, FirstName and LastName from each other in place, even when the save fails.
    int save(marlString& errorText);

private:
    void applyNameRule();
};
