// One serial-numbered unit of a product, with its stock flag and its rental state.
#pragma once

#include <cstdint>

#include "RecordStore.h"
#include "marlString.h"

class IDatabase;

class ProductPartRecord {
public:
    ProductPartRecord();

    marlString marluid;
    marlString NativeID;
    marlString ProductID;
    marlString SerialNumber;
    // A new unit is in stock; afterwards the documents that sell, return or rent it move the flag
    // (markInStock), never a save of the unit.
    bool IsInStock = true;
    bool IsConsignment = false;
    marlString RentalStartDateTime;
    marlString RentalLastReturnDateTime;
    marlString RentedByCustomerID;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);
    static int deactivate(const marlString& uid);
    // Marks the unit with that key in or out of stock, in one statement; 0 when refused.
    static int markInStock(const marlString& uid, bool inStock);
    // What taking a unit out of stock for a sale came to.
    enum class TakeOut {
        Taken,
        NotInStock, // another document holds it: nothing written
        Failed,     // the row could not be looked up, locked, read or written
        NotFound,   // no unit of the product has that serial number
    };
    // Takes the unit out of stock only while it is in stock as stored now: its row is locked to the
    // end of the caller's transaction and read under the lock, so that of two stations selling one
    // unit at once the second finds it sold.
    static TakeOut takeOutOfStock(const marlString& uid);
    // The product's unit with that serial number, looked up and taken out of stock as above; `unit`
    // holds it as it was read before the take-out.
    static TakeOut takeOutBySerial(const marlString& productId, const marlString& serialNumber,
                                   ProductPartRecord& unit);
    // What a document is told that wants a unit another one holds: "The unit [serial] of [name]
    // is no longer in stock".
    static marlString notInStockText(const marlString& serialNumber, const marlString& productName);

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int loadBySerialNumber(const marlString& serialNumber);
    int loadByProductAndSerial(const marlString& productId, const marlString& serialNumber);
    // The same, telling a unit that is not there (NotFound) from units that cannot be read (Failed).
    RecordLookup findByProductAndSerial(const marlString& productId, const marlString& serialNumber);
    // The unit with that serial number, of whichever product (a number names one product's unit).
    RecordLookup findBySerialNumber(const marlString& serialNumber);
    // What putting a sold unit back in stock for a return came to.
    enum class PutBack {
        Returned,
        InStock,  // in stock already as stored now: nothing written
        Failed,   // the row could not be looked up, locked, read or written
        NotFound, // no unit of the product has that serial number
    };
    // Puts the unit back in stock only while it is out of stock as stored now, its row locked to
    // the end of the caller's transaction and read under the lock: a unit comes back once.
    static PutBack putBackInStock(const marlString& uid);
    // The product's unit with that serial number, looked up and put back in stock as above.
    static PutBack putBackBySerial(const marlString& productId, const marlString& serialNumber);
    // The return of a unit in stock: "The unit [serial] of [name] is in stock already".
    static marlString inStockAlreadyText(const marlString& serialNumber, const marlString& productName);
    // The return of a serial number the product has no unit of: "[name] has no unit [serial]".
    static marlString unknownUnitText(const marlString& serialNumber, const marlString& productName);
    int save(marlString& errorText);
};
