// What the shop offers and keeps in stock: products (goods, services, rental items) with their
// categories, departments, modifiers, add-ons, combo items, costing and serial-numbered parts,
// promotions, consignments and rentals, stock receipts and adjustments, purchase orders placed with
// suppliers, and the catalogue screens' queries.
//
// An item of the catalogue: goods, a service or a rental item, with its prices, tax treatment,
// stock figures, touch-screen colours, add-on group, free fields and rental terms.
#pragma once

#include <vector>

#include <cstdint>

#include "marlString.h"
#include "marlValueTypes.h"

class IDatabase;

class ProductRecord {
public:
    ProductRecord();

    marlString marluid;
    marlString NativeID;
    marlString ImportedProductID;
    marlString Sku;
    marlString SkuType;
    bool IsSerialized = false;
    marlString CategoryID;
    marlString DepartmentID;
    bool IsServiceProduct = false;
    bool IsRentalProduct = false;
    bool IsCombo = false;
    bool IsTaxExempt = false;
    bool VATIncluded = false;
    int ServiceDuration = 0; // minutes
    double CommissionRate = 0.0;
    double VATAmount = 0.0;
    double ProductCost = 0.0;
    double Price = 0.0;
    double WholesalePrice = 0.0;
    double ReturnPrice = 0.0;
    double InitialInventory = 0.0;
    // Stored by the first save only; afterwards the stock moves and the rebuild keep it. Not the
    // stock of a product kept by unit, whose stock is its units in stock.
    double CurrentInventory = 0.0;
    double MinimumInventory = 0.0;
    double MaximumInventory = 0.0;
    double ReorderLevel = 0.0;
    marlString Name;
    marlString ManufacturerSku;
    marlString Size;
    marlString Color;
    marlString Make;
    marlString Weight;
    marlString Style;
    marlString ReleaseDate;
    marlColor BackgroundColor;
    marlColor ForegroundColor;
    marlString ProductAddOn;
    marlString Picture;
    marlString CustomField1Label;
    marlString CustomField1Value;
    marlString CustomField2Label;
    marlString CustomField2Value;
    marlString CustomField3Label;
    marlString CustomField3Value;
    marlString CustomField4Label;
    marlString CustomField4Value;
    bool IsConsignment = false;
    int SortOrder = 0;
    int RentalDurationLength = 0;
    marlString RentalDurationPeriod;

    static marlString tableName();
    // The characters the column keeps; 0 for a name the table lacks.
    static int columnWidth(const wchar_t* column);
    static int defineTable(IDatabase* database);

    // Gives the product whose marluid is productId and whose Sku is oldSku the new code.
    static int changeSku(const marlString& productId, const marlString& oldSku, const marlString& newSku,
                         marlString& errorText);
    // A serial-numbered or rental product: its stock is its units in stock (ProductPart.IsInStock),
    // and a movement that names no unit moves none of it.
    bool keepsStockByUnit() const { return IsSerialized || IsRentalProduct; }
    // Goods whose stock is the stored count: neither kept by unit, nor a service, nor the product
    // that sells gift certificates, which are no goods.
    bool keepsStockCount() const;
    // The same as SQL conditions on the Product row of `table` (a table name or an alias), for a
    // statement of the dialect. Stock reports list the goods: neither services nor certificates.
    static marlString keptByUnitSql(const marlString& table);
    static marlString goodsSql(const marlString& table, int dialect);
    static marlString keptByCountSql(const marlString& table, int dialect);
    // Moves stock by `quantity` (negative takes out): with a serial number the unit, out only while
    // its stored row says in stock and back only while it says out, read under its lock (else 0
    // with the reason, nothing written); else the CurrentInventory of a product that keeps a count
    // (of any other product nothing), in one statement on the stored count, fraction kept.
    static int applyStockChange(const marlString& productId, const marlString& serialNumber, double quantity,
                                marlString& errorText);
    // The code of the product that sells gift certificates, letter case ignored. A line of it is
    // never taxed, whatever its stored flag says: the goods a certificate pays for are taxed then.
    static marlString giftCardSku();
    static bool isGiftCardSku(const marlString& sku);

    // What one unit is charged, to the cent: a customer charged wholesale prices pays the
    // wholesale price where the product has one, everyone else the price.
    double priceFor(bool wholesaleCustomer) const;
    // A line's unit price when its customer's price rule changes: the price the rule before gave
    // becomes what the rule now gives; a price typed or promoted stays as it is.
    double repricedFor(double linePrice, bool wholesaleBefore, bool wholesaleNow) const;

    int clear();
    int readFrom(uint32_t recordsetId);
    int loadByUid(const marlString& uid);
    int loadBySku(const marlString& sku);
    // The active products of this location with these keys (letter case ignored), read in a few
    // statements however many there are; keys without a product are left out. 1 when read.
    static int loadManyByUid(const std::vector<marlString>& uids, std::vector<ProductRecord>& products);
    int loadByName(const marlString& name);
    // The active service product of that name, as the appointment request names its service.
    int loadServiceByName(const marlString& name);
    int loadByImportedProductId(const marlString& importedProductId);
    int save(marlString& errorText);
};
