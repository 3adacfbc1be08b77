// One item put on layaway for a customer; its payments are OrderPayment rows naming it.
#pragma once

#include <cstdint>

#include "marlString.h"

class IDatabase;

// The ReferenceType of the sale a layaway item became; its ReferenceID is the item's marluid.
inline constexpr const wchar_t* kLayawayReference = L"Layaway";

class LayawayRecord {
public:
    LayawayRecord();

    marlString marluid;
    marlString NativeID;
    marlString CustomerID;
    marlString EmployeeID;
    marlString ProductID;
    marlString Sku;
    marlString CategoryID;
    marlString Name;
    // The unit held for the customer when the product is kept by unit: taken out of stock when
    // the item is placed, sold when it is picked up, back in stock when it is cancelled. Only the
    // placing writes it.
    marlString SerialNumber;
    // The day ("YYYYMMDD") the customer took the item; empty while it is held. Only the pick-up
    // writes it.
    marlString PickedUpDate;
    // The number of the sale the item became at its pick-up; empty while it is held. Only the
    // pick-up writes it.
    marlString OrderNumber;
    double OrderQuantity = 0.0;
    double UnitPrice = 0.0;
    double Tax1Rate = 0.0; // percent
    double Tax2Rate = 0.0;
    double Tax3Rate = 0.0;
    double Tax1Amount = 0.0; // for the whole quantity
    double Tax2Amount = 0.0;
    double Tax3Amount = 0.0;
    bool IsTaxExempt = false;
    bool VATIncluded = false;
    double VATAmountPerUnit = 0.0;
    double DiscountRate = 0.0; // percent, 0 to 100
    double ItemTotal = 0.0;    // computed by the save
    // Stored by the first save only; afterwards its payments' saves move it.
    double PaymentsTotal = 0.0;

    static marlString tableName();
    static int defineTable(IDatabase* database);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    // The three tax amounts from the rates, as an order line charges them: in cents, on the
    // whole quantity with its fraction, a VAT-included item taxed by its VAT per unit only, a
    // tax-exempt one not at all.
    void computeTaxAmounts();
    // Computes ItemTotal (in cents) into the record; an empty EmployeeID is stored as the
    // logged-in user and stays empty here. Placing (a new item) of a product kept by unit names
    // one unit, quantity 1, and takes it out of stock with the sale's own claim, in the same
    // transaction: a unit another document holds refuses the whole placing.
    int save(marlString& errorText);
    // The stored PaymentsTotal made the sum of the item's stored payment rows, in one statement,
    // and read into the record; no other column is written. Inside the caller's transaction when
    // there is one. A refused statement stores nothing (0, with the database's reason).
    int storePaymentsTotal(marlString& errorText);
};

// Takes the item's row for the rest of the caller's transaction (on a server its row lock; a
// SQLite writer holds the file already), so that a payment another station is storing on it is
// counted before this one is checked. 0 when the row is gone or cannot be read.
int lockLayawayItem(const marlString& itemId);
// The sum of the active payments of this location made on the layaway item (0 for an empty id);
// false when they cannot be read, and then errorText holds the database's reason.
bool sumLayawayPayments(const marlString& itemId, double& sum, marlString& errorText);
// The stored item's PaymentsTotal made the sum of its payments; 1 also when there is no such
// item (an empty id or one deleted), as there is nothing to keep in step then; 0 when the item or
// its payments cannot be read or the total cannot be stored.
int refreshLayawayPaymentsTotal(const marlString& itemId);
// Cancels the item: its row goes and the unit it held is back in stock, together, under the item's
// lock. Refused (0, the reason in errorText) while payments above a cent are stored on it, once it
// was picked up, or when it cannot be read.
int cancelLayawayItem(const marlString& itemId, marlString& errorText);
// The customer takes the item: once its stored payments cover what its sale charges, in one
// transaction a settled sale of today is made for the customer with the item's line (its unit
// passing from the item to the sale, a counted product's stock moving), the item's payments
// become the sale's, and the day and the sale's number are stored on the item. Refused (0, the
// reason in errorText, nothing written) when it owes more than a cent, was picked up already,
// cannot be read or the sale cannot be saved. The sale's number goes to orderNumber when given.
int pickUpLayawayItem(const marlString& itemId, marlString& errorText, marlString* orderNumber = nullptr);
