// A quoted line and the add-ons chosen for it. A quote line is priced as a tax-exempt line: its
// amount is the quantity, with its fraction, times the unit price plus the add-ons per unit.
#pragma once

#include <cstdint>
#include <vector>

#include "RecordsetTypes.h"
#include "marlString.h"

class IDatabase;

class QuoteDetailAddOnRecord {
public:
    marlString marluid;
    marlString NativeID;
    marlString OrderID;       // marluid of the quote
    marlString OrderDetailID; // marluid of the quote line
    marlString Description;
    double Price = 0.0;

    static marlString tableName();
    static int defineTable(IDatabase* database);
    int readFrom(uint32_t recordsetId);
    std::vector<ColumnValuePair> columnValues() const;
};

class QuoteDetailRecord {
public:
    marlString marluid;
    marlString NativeID;
    marlString CustomerID;
    marlString EmployeeID;
    marlString QuoteID; // marluid of the quote
    marlString ProductID;
    marlString Sku;
    marlString CategoryID;
    marlString Name;
    double QuoteQuantity = 0.0;
    double UnitPrice = 0.0;
    double AddOnsPricePerUnit = 0.0;
    double DiscountRate = 0.0; // percent, 0 to 100
    std::vector<QuoteDetailAddOnRecord> addOns;

    static marlString tableName();
    static int defineTable(IDatabase* database);

    // Fills the line from the current row (a rate outside 0..100 reads as 0); the add-ons are
    // not read here.
    int readFrom(uint32_t recordsetId);
    std::vector<ColumnValuePair> columnValues() const;

    // In cents: the line's amount, and its discount at `percent` (none below 0.01).
    double amount() const;
    double discountAmount(double percent) const;
    // The three taxes (always 0) and the discount at `rate`, as discountAmount gives it.
    int computeTaxes(double rate, double* tax1, double* tax2, double* tax3, double* discount) const;
    // The amount less the discount at `rate`; 0 when the amount is not above zero.
    double lineTotal(double rate) const;
};
