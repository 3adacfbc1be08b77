// One line of a sale order (a sold or a returned item) with the add-ons chosen for it, and one
// add-on of a line. The order document owns its lines by value; its save writes them all.
#pragma once

#include <cstdint>
#include <vector>

#include "marlLineTax.h"
#include "marlString.h"

class ProductRecord;

class OrderDetailAddOnRecord {
public:
    marlString marluid;
    marlString NativeID;
    marlString OrderID;       // the order's marluid
    marlString OrderDetailID; // the owning line's marluid
    marlString Description;
    double Price = 0.0;
    // 1 once a kitchen ticket listed the add-on: a reopened order sends only what was added since.
    double QuantityPrintedToKitchen = 0.0;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
};

class OrderDetailRecord {
public:
    OrderDetailRecord();

    marlString marluid;
    marlString NativeID;
    marlString ItemType; // "SALE" or "RETURN"
    marlString CustomerID;
    marlString EmployeeID;
    marlString OrderID;
    marlString ProductID;
    marlString Sku;
    marlString SerialNumber;
    marlString CategoryID;
    marlString Name;
    marlString GiftCertificateID;
    marlString PromotionID;
    double OrderQuantity = 0.0; // with its fraction: goods are sold by weight too
    double ShippedQuantity = 0.0;
    double FullfilledQuantity = 0.0;
    double OrderQuantityPrintedToKitchen = 0.0;
    double UnitPrice = 0.0;
    double AddOnsPricePerUnit = 0.0;
    double VATAmountPerUnit = 0.0;
    double Tax1Rate = 0.0;
    double Tax2Rate = 0.0;
    double Tax3Rate = 0.0;
    double Tax1Amount = 0.0;
    double Tax2Amount = 0.0;
    double Tax3Amount = 0.0;
    double DiscountRate = 0.0;
    double ProductCost = 0.0;
    double CommissionRate = 0.0;
    marlString SeatOrCheckNo;
    bool IsTaxExempt = false;
    bool VATIncluded = false;
    marlString RentalStartDateTime;
    std::vector<OrderDetailAddOnRecord> addOns;

    static marlString tableName();
    // The characters the column keeps (its plain width); 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);

    bool isReturn() const;
    // Reads the current row into the line (not cleared first; add-ons are not read here). A
    // DiscountRate outside 0..100 reads as 0.
    int readFrom(uint32_t recordsetId);
    // The line's money at the given discount rate, in cents, on the exact quantity.
    LineCents cents(double discountRate) const;
    // The three taxes and the discount at the given rate, in cents; the line is not changed.
    int computeTaxes(double discountRate, double* tax1, double* tax2, double* tax3, double* discount) const;
    // Stores the taxes at the line's own rates and discount into Tax1Amount..Tax3Amount.
    void refreshTaxAmounts();
    // amount + taxes - discount at the rate, in cents; 0 when the amount is not above zero. The
    // sign does not depend on ItemType.
    double lineTotal(double discountRate) const;
    // Makes the line a sale of the product, with the rates in force unless it is tax-exempt.
    void setFromProduct(const ProductRecord& product, double quantity, double addOnPricePerUnit,
                        double discountRate);
};
