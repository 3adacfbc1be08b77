// A quantity of an order's item handed over to the customer. Saving it takes that quantity out
// of the product's stock (or the serial-numbered unit out of stock).
#pragma once

#include <vector>

#include "marlString.h"

class IDatabase;

class OrderFullfilmentRecord {
public:
    OrderFullfilmentRecord();

    marlString marluid;
    marlString NativeID;
    marlString CustomerID;
    marlString EmployeeID; // the save stores the logged-in user instead
    marlString OrderID;
    marlString ProductID;
    marlString SerialNumber;
    double Quantity = 0.0; // fraction kept

    static marlString tableName();
    static int defineTable(IDatabase* database);

    int clear();
    // Writes the row and moves the stock in one transaction: a new entry takes its Quantity out; a
    // changed one first puts back what the stored row (read under its lock) took, on the stored
    // row's product and unit. A unit goes out only while its stored row says in stock and comes
    // back only while it says out; else the save is refused with the reason and stores nothing.
    int save(marlString& errorText);
    // Writes a new row only, for a shipment whose stock the order's own save moves.
    int saveRowOnly(marlString& errorText);
};

// An order of this location with lines not shipped in full.
struct UnshippedOrder {
    marlString orderId;
    marlString number;
    marlString date;     // YYYYMMDD
    marlString customer; // the customer's name, empty for none
    int linesLeft = 0;
};
// Such orders that are not voided, the oldest first; 0 with the database's reason.
int loadUnshippedOrders(std::vector<UnshippedOrder>& orders, marlString& errorText);
