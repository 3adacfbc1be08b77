// Categories, departments, products, serial units, consignments, costings, adjustments and rental
// history: their checks, the uniqueness rules of their saves, a round trip of every field, the
// reader's rules, the SKU change and the deletes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CategoryRecord.h"
#include "ConsignmentRecord.h"
#include "DepartmentRecord.h"
#include "InventoryAdjustmentRecord.h"
#include "ProductCostingRecord.h"
#include "ProductInventoryRecord.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "ProductRentalHistoryRecord.h"
#include "RecordTestDatabase.h"

namespace {

// Gives each test the nine catalogue tables and helpers to build and save records. SetUp and
// allRows name the same nine tables; a table added to one belongs in the other, or stray rows in
// it would go uncounted.
class CatalogueRecordsTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        // A braced list in a range-for needs one common type, so all the defineTable functions
        // must keep the same signature.
        for (auto define :
             {&CategoryRecord::defineTable, &DepartmentRecord::defineTable, &ProductRecord::defineTable,
              &ProductPartRecord::defineTable, &ConsignmentRecord::defineTable,
              &ProductInventoryRecord::defineTable, &ProductCostingRecord::defineTable,
              &InventoryAdjustmentRecord::defineTable, &ProductRentalHistoryRecord::defineTable})
            define(&db());
    }

    // The total over all tables lets a test see that a refused save wrote nothing anywhere, not
    // just nothing in the record's own table.
    int allRows() const {
        int n = 0;
        for (const char* table :
             {"Category", "Department", "Product", "ProductPart", "Consignment", "ProductInventory",
              "ProductCosting", "InventoryAdjustment", "ProductRentalHistory"})
            n += countRows(table);
        return n;
    }

    // Fills the three fields without which a product is refused. No category row with the key cat1
    // is planted, so a product's save doesn't require that its category exists.
    static ProductRecord product(const wchar_t* sku, const wchar_t* name) {
        ProductRecord p;
        p.Sku = sku;
        p.Name = name;
        p.CategoryID = L"cat1";
        return p;
    }
    // Saves a copy and returns the error text, or an empty string when the save passes. Whatever
    // save() writes into the record, such as a new key, is lost with the copy. A test that needs
    // the key afterwards calls save() on the record itself.
    template <class R> static std::string saved(R record) {
        marlString error;
        return record.save(error) ? std::string() : narrow(error);
    }
};

TEST_F(CatalogueRecordsTest, ValidationMessagesComeInOrderAndWriteNothing) {
    struct Case {
        const char* what;
        // Holds a callable and not a record, because the record types share no common type here.
        // Each call builds a fresh record and saves it.
        std::function<int(marlString&)> save;
        const char* message; // empty: the save passes
    };
    // The outer lambda takes the field values and returns the save to be run later. The inner one
    // must capture by value, since the outer parameters are gone when the loop calls it. The
    // copied pointers stay valid because they point to string literals.
    auto category = [](const wchar_t* name) {
        return [=](marlString& e) {
            CategoryRecord r;
            r.Name = name;
            return r.save(e);
        };
    };
    auto department = [](const wchar_t* name) {
        return [=](marlString& e) {
            DepartmentRecord r;
            r.Name = name;
            return r.save(e);
        };
    };
    auto productWith = [](const wchar_t* sku, const wchar_t* name, const wchar_t* categoryId) {
        return [=](marlString& e) {
            ProductRecord r;
            r.Sku = sku;
            r.Name = name;
            r.CategoryID = categoryId;
            return r.save(e);
        };
    };
    // The serial number is checked before the product, so a unit with neither reports the serial
    // number.
    auto unit = [](const wchar_t* productId, const wchar_t* serial) {
        return [=](marlString& e) {
            ProductPartRecord r;
            r.ProductID = productId;
            r.SerialNumber = serial;
            return r.save(e);
        };
    };
    auto consignment = [](const wchar_t* productId, const wchar_t* owner) {
        return [=](marlString& e) {
            ConsignmentRecord r;
            r.ProductID = productId;
            r.OwnerName = owner;
            return r.save(e);
        };
    };
    // The quantity has to be greater than 0.01: exactly 0.01 is refused and 0.02 passes. The
    // product is checked first, then the description, then the quantity.
    auto costing = [](const wchar_t* productId, const wchar_t* description, double quantity) {
        return [=](marlString& e) {
            ProductCostingRecord r;
            r.ProductID = productId;
            r.Description = description;
            r.Quantity = quantity;
            return r.save(e);
        };
    };
    // An adjustment may be negative, so -1 passes. What counts is the value with two decimals:
    // -0.004 would be stored as 0.00 and is refused like a plain 0.
    auto adjustment = [](const wchar_t* productId, double quantity) {
        return [=](marlString& e) {
            InventoryAdjustmentRecord r;
            r.ProductID = productId;
            r.AdjustmentQuantity = quantity;
            return r.save(e);
        };
    };
    // Both times are required, the start and the return, so a rental that is still out can't be
    // saved as history. With all three fields empty the serial number is reported.
    auto rental = [](const wchar_t* serial, const wchar_t* out, const wchar_t* back) {
        return [=](marlString& e) {
            ProductRentalHistoryRecord r;
            r.SerialNumber = serial;
            r.RentalDateTime = out;
            r.RentalReturnDateTime = back;
            return r.save(e);
        };
    };
    // The quantity is filled in so that the missing product is what the save has to report.
    auto received = [](const wchar_t* productId) {
        return [=](marlString& e) {
            ProductInventoryRecord r;
            r.ProductID = productId;
            r.Quantity = 5;
            return r.save(e);
        };
    };
    // Cases with several empty fields fix the order of the checks, since just the first failure is
    // reported. The cleared product lacks Sku, name and category and must give the Sku message;
    // the later messages appear once the earlier fields are filled.
    const std::vector<Case> cases = {
        {"category without a name", category(L""), "Category name is not set"},
        {"department without a name", department(L""), "Department name is not set"},
        {"cleared product", productWith(L"", L"", L""), "Sku is not set"},
        {"product without sku or category", productWith(L"", L"Soap", L""), "Sku is not set"},
        {"product without a name", productWith(L"S1", L"", L"c"), "Product name is not set"},
        {"product without a category", productWith(L"S1", L"Soap", L""), "Category is not set"},
        {"unit without anything", unit(L"", L""), "SerialNumber is not set"},
        {"unit without a product", unit(L"", L"SN1"), "Product ID is not set"},
        {"consignment without anything", consignment(L"", L""), "Product ID is not set"},
        {"consignment without an owner", consignment(L"p1", L""), "Owner Name is not set"},
        {"costing without a product", costing(L"", L"", 0), "ProductID is not set"},
        {"costing without a description", costing(L"p1", L"", 1), "Description is not set"},
        {"costing of exactly 0.01", costing(L"p1", L"Flour", 0.01), "Quantity is not set"},
        {"costing of nothing", costing(L"p1", L"Flour", 0), "Quantity is not set"},
        {"costing below zero", costing(L"p1", L"Flour", -2), "Quantity is not set"},
        {"costing of 0.02", costing(L"p1", L"Flour", 0.02), ""},
        {"adjustment without a product", adjustment(L"", 3), "ProductID is not set"},
        {"adjustment of nothing", adjustment(L"p1", 0), "Adjustment Quantity is not set"},
        {"adjustment that stores as 0.00", adjustment(L"p1", -0.004), "Adjustment Quantity is not set"},
        {"adjustment of half a kilo", adjustment(L"p1", 0.5), ""},
        {"adjustment of minus one", adjustment(L"p1", -1), ""},
        {"rental without a serial number", rental(L"", L"", L""), "Serial Number is not set"},
        {"rental without its start", rental(L"SN1", L"", L"20260102100000"), "Rental DateTime is not set"},
        {"rental not returned", rental(L"SN1", L"20260101100000", L""), "Rental Return DateTime is not set"},
        {"receipt without a product", received(L""), "Product ID is not set"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Counted anew for each case, because the three cases that pass leave their rows behind
        // for the cases after them.
        const int before = allRows();
        // The preset text shows whether save() touched the error: a refusal must replace it with
        // the message, a successful save must leave it alone.
        marlString error = L"unchanged";
        EXPECT_EQ(*c.message ? 0 : 1, c.save(error));
        EXPECT_EQ(*c.message ? c.message : "unchanged", narrow(error));
        EXPECT_EQ(before + (*c.message ? 0 : 1), allRows());
    }
}

TEST_F(CatalogueRecordsTest, NamesCodesAndSerialNumbersAreUniqueAmongActiveRowsOfTheLocation) {
    // Categories: unique per name and kind; an empty kind is "STOCK".
    CategoryRecord stock;
    // The empty kind is replaced in the record as well as in the table, so after the save the
    // caller's record agrees with its row.
    stock.Name = L"Hair";
    stock.CategoryType = L"";
    marlString error;
    ASSERT_EQ(1, stock.save(error));
    EXPECT_EQ("STOCK", narrow(stock.CategoryType));
    EXPECT_EQ("STOCK", queryValue("SELECT CategoryType FROM Category"));
    CategoryRecord same;
    // The kind is left at its default, STOCK, so this name clashes with Hair despite the other
    // letter case. Under the kind MODIFIER the same name is free.
    same.Name = L"HAIR";
    EXPECT_EQ("Another category with the same name already exists", saved(same));
    same.CategoryType = L"MODIFIER";
    EXPECT_EQ("", saved(same));
    EXPECT_EQ("", saved(stock)); // its own name again

    // Departments: unique by name whatever their location in the store.
    DepartmentRecord front;
    front.Name = L"Front";
    front.Location = L"Floor 1";
    ASSERT_EQ("", saved(front));
    DepartmentRecord upstairs;
    // The names clash in any letter case, and the different floor makes no difference.
    upstairs.Name = L"front";
    upstairs.Location = L"Floor 2";
    EXPECT_EQ("Another department with the same name already exists", saved(upstairs));
    // An inactive row no longer holds its name, so the save refused a moment ago now passes.
    execute("UPDATE Department SET isactive='N'");
    EXPECT_EQ("", saved(upstairs));

    // Products: the Sku is taken by an active product of the location, in any letter case.
    ProductRecord soap = product(L"SOAP-1", L"Soap");
    ASSERT_EQ(1, soap.save(error));
    EXPECT_EQ("This sku is already assigned to another product", saved(product(L"soap-1", L"Other soap")));
    // A copy with the same key stands for a product being edited. If the keys were compared
    // exactly, the lower-case key would make the product clash with its own Sku.
    ProductRecord sameRow = soap;
    sameRow.marluid.toLower();
    sameRow.Price = 4;
    EXPECT_EQ("", saved(sameRow)); // its key in another letter case is still its own row
    ProductRecord shampoo = product(L"SHAMPOO", L"Shampoo");
    ASSERT_EQ(1, shampoo.save(error));
    // The Sku is checked on a change too, not just for a new product. The refused save leaves
    // SHAMPOO in the table, so the updates below that look for SOAP-1 don't touch this row.
    shampoo.Sku = L"SOAP-1";
    EXPECT_EQ("This sku is already assigned to another product", saved(shampoo));
    // Moves the soap to another location, which frees its code here. The next saves write to
    // location 1, as the condition in the update after them relies on.
    execute("UPDATE Product SET locationid='2' WHERE Sku='SOAP-1'");
    EXPECT_EQ("", saved(product(L"SOAP-1", L"Soap")));
    execute("UPDATE Product SET isactive='N' WHERE locationid='1' AND Sku='SOAP-1'");
    EXPECT_EQ("", saved(product(L"SOAP-1", L"Soap")));
    // The four rows are the soap moved to location 2, the shampoo, the SOAP-1 that was deactivated
    // and the SOAP-1 saved last. The save with the lower-case key therefore updated its row and
    // added none.
    EXPECT_EQ(4, countRows("Product"));

    // Serial units: a serial number belongs to one product and occurs once for it.
    ProductPartRecord unit;
    unit.ProductID = L"p1";
    unit.SerialNumber = L"SN-7";
    ASSERT_EQ(1, unit.save(error));
    ProductPartRecord elsewhere = unit;
    // Without clearing the copied key, the save would be taken for a change to the first unit's
    // own row and not for a new unit.
    elsewhere.marluid = marlString();
    elsewhere.ProductID = L"p2";
    EXPECT_EQ("This Serial Number is assigned to another product", saved(elsewhere));
    ProductPartRecord twin = unit;
    twin.marluid = marlString();
    // The same number in another letter case is the same unit. Which of the two messages appears
    // depends on whether the product holding the number is this one or another.
    twin.SerialNumber = L"sn-7";
    EXPECT_EQ("This Serial Number already exists for this product", saved(twin));
    // A unit that changes its stock state keeps its own serial number, so its row must not count
    // as a clash with itself.
    unit.IsInStock = 0;
    EXPECT_EQ("", saved(unit));
    EXPECT_EQ(1, ProductPartRecord::deactivate(unit.marluid));
    EXPECT_EQ("", saved(elsewhere)); // held only by an inactive unit

    // Consignments: a product without serial numbers once; each unit once.
    ConsignmentRecord a;
    // saved() stores a copy, so a itself gets no key. Saving a again below is therefore a second
    // consignment of unit A and is refused, while unit B of the same product is accepted.
    a.ProductID = L"p1";
    a.SerialNumber = L"A";
    a.OwnerName = L"Kim";
    ASSERT_EQ("", saved(a));
    ConsignmentRecord b = a;
    b.SerialNumber = L"B";
    EXPECT_EQ("", saved(b));
    EXPECT_EQ("The specified Product is already on consignment", saved(a));
    ConsignmentRecord whole;
    // Without a serial number the consignment stands for the product as a whole, so a second one
    // under a new key is refused. Saving the first again under its own key passes.
    whole.ProductID = L"p9";
    whole.OwnerName = L"Lou";
    ASSERT_EQ(1, whole.save(error));
    ConsignmentRecord wholeAgain = whole;
    wholeAgain.marluid = marlString();
    EXPECT_EQ("The specified Product is already on consignment", saved(wholeAgain));
    EXPECT_EQ("", saved(whole));

    // Costings: one description once per product.
    ProductCostingRecord flour;
    flour.ProductID = L"p1";
    flour.Description = L"Flour";
    flour.Quantity = 0.25;
    ASSERT_EQ(1, flour.save(error));
    // The copy with its key cleared is a new row with the same product and description. Changing
    // just the product is enough to make it acceptable.
    ProductCostingRecord again = flour;
    again.marluid = marlString();
    EXPECT_EQ("This description already exists for this product", saved(again));
    again.ProductID = L"p2";
    EXPECT_EQ("", saved(again));
}

TEST_F(CatalogueRecordsTest, AProductKeepsEveryFieldThroughTheFile) {
    ProductRecord r = product(L"SKU-9", L"Conditioner");
    // Member pointers let one list drive both the filling and the comparison. A text field added
    // to the product needs a line here to be covered.
    const std::vector<marlString ProductRecord::*> texts = {
        &ProductRecord::ImportedProductID,
        &ProductRecord::SkuType,
        &ProductRecord::DepartmentID,
        &ProductRecord::ManufacturerSku,
        &ProductRecord::Size,
        &ProductRecord::Color,
        &ProductRecord::Make,
        &ProductRecord::Weight,
        &ProductRecord::Style,
        &ProductRecord::ReleaseDate,
        &ProductRecord::ProductAddOn,
        &ProductRecord::Picture,
        &ProductRecord::CustomField1Label,
        &ProductRecord::CustomField1Value,
        &ProductRecord::CustomField2Label,
        &ProductRecord::CustomField2Value,
        &ProductRecord::CustomField3Label,
        &ProductRecord::CustomField3Value,
        &ProductRecord::CustomField4Label,
        &ProductRecord::CustomField4Value,
        &ProductRecord::RentalDurationPeriod,
    };
    // Each field gets its own number, so two columns swapped between writing and reading would be
    // noticed. The apostrophe checks that quotes survive the SQL. ImportedProductID must stay
    // first in the list, because a finder below looks it up as "T1 O'BRIEN".
    int n = 0;
    for (auto field : texts)
        r.*field = marlString::fromUtf8("t" + std::to_string(++n) + " O'Brien");
    const std::vector<bool ProductRecord::*> switches = {
        &ProductRecord::IsSerialized, &ProductRecord::IsServiceProduct, &ProductRecord::IsRentalProduct,
        &ProductRecord::IsCombo,      &ProductRecord::IsTaxExempt,      &ProductRecord::VATIncluded,
        &ProductRecord::IsConsignment};
    for (auto field : switches)
        r.*field = 1;
    const std::vector<double ProductRecord::*> amounts = {
        &ProductRecord::CommissionRate,   &ProductRecord::VATAmount,
        &ProductRecord::ProductCost,      &ProductRecord::Price,
        &ProductRecord::WholesalePrice,   &ProductRecord::ReturnPrice,
        &ProductRecord::InitialInventory, &ProductRecord::CurrentInventory,
        &ProductRecord::MinimumInventory, &ProductRecord::MaximumInventory,
        &ProductRecord::ReorderLevel};
    // The values run from 2.25 for the first field to 12.25 for the eleventh. They all differ, two
    // decimals hold them exactly, and the commission rate stays within the 0 to 100 that the
    // reader accepts.
    double value = 1.25;
    for (auto field : amounts)
        r.*field = (value += 1);
    r.ServiceDuration = 30;
    r.SortOrder = 7;
    r.RentalDurationLength = 3;
    r.BackgroundColor = marlColor(1, 2, 3);
    r.ForegroundColor = marlColor(250, 251, 252);
    marlString error;
    ASSERT_EQ(1, r.save(error)) << narrow(error);
    // Looks at the stored form itself: a switch is Y and a colour is three numbers with commas. A
    // round trip alone would not notice a writer and a reader that agree on another form.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"30", "7", "3", "Y", "1,2,3"}}),
              query("SELECT ServiceDuration, SortOrder, RentalDurationLength, IsCombo, BackgroundColor "
                    "FROM Product"));

    ProductRecord loaded;
    // The plus turns each lambda into a plain function pointer. Every lambda has a type of its
    // own, and the braced list needs one type for all. The values searched for differ from the
    // stored ones in letter case, which the finders must ignore.
    for (auto finder : {+[](ProductRecord& p) { return p.loadBySku(L"sku-9"); },
                        +[](ProductRecord& p) { return p.loadByName(L"CONDITIONER"); },
                        +[](ProductRecord& p) { return p.loadByImportedProductId(L"T1 O'BRIEN"); }}) {
        ASSERT_EQ(1, finder(loaded));
        EXPECT_EQ(narrow(r.marluid), narrow(loaded.marluid));
    }
    ASSERT_EQ(1, loaded.loadByUid(r.marluid));
    EXPECT_EQ(narrow(r.NativeID), narrow(loaded.NativeID));
    EXPECT_EQ("SKU-9", narrow(loaded.Sku));
    EXPECT_EQ("cat1", narrow(loaded.CategoryID));
    for (auto field : texts)
        EXPECT_EQ(narrow(r.*field), narrow(loaded.*field));
    for (auto field : switches)
        EXPECT_EQ(1, loaded.*field);
    for (auto field : amounts)
        EXPECT_DOUBLE_EQ(r.*field, loaded.*field);
    EXPECT_EQ(30, loaded.ServiceDuration);
    EXPECT_EQ(7, loaded.SortOrder);
    EXPECT_EQ(3, loaded.RentalDurationLength);
    EXPECT_EQ("1,2,3", narrow(loaded.BackgroundColor.toText()));
    EXPECT_EQ("250,251,252", narrow(loaded.ForegroundColor.toText()));

    // Saved again: the same row, and the finders miss what is not there.
    loaded.Price = 9.99;
    // The loaded record carries its key, so the save updates the existing row and the table still
    // holds one product.
    ASSERT_EQ(1, loaded.save(error));
    EXPECT_EQ(1, countRows("Product"));
    EXPECT_EQ("9.99", queryValue("SELECT Price FROM Product"));
    // A finder that misses also clears the record: the key is empty, the background goes from
    // 1,2,3 back to white and the switch is off. A caller can't go on using the product it had
    // loaded before.
    EXPECT_EQ(0, loaded.loadBySku(L"nothing"));
    EXPECT_TRUE(loaded.marluid.isEmpty());
    EXPECT_EQ("255,255,255", narrow(loaded.BackgroundColor.toText()));
    EXPECT_EQ(0, loaded.IsCombo);
}

TEST_F(CatalogueRecordsTest, TheOtherCatalogueRecordsKeepTheirFieldsThroughTheFile) {
    marlString error;
    CategoryRecord category;
    category.Name = L"Colour";
    category.CategoryType = L"MODIFIER";
    category.BackgroundColor = marlColor(9, 8, 7);
    category.SortOrder = 4;
    ASSERT_EQ(1, category.save(error));
    CategoryRecord c;
    // Name and kind are both matched in any letter case.
    ASSERT_EQ(1, c.loadByNameAndType(L"colour", L"modifier"));
    EXPECT_EQ(narrow(category.marluid), narrow(c.marluid));
    EXPECT_EQ("9,8,7", narrow(c.BackgroundColor.toText()));
    // The foreground was never set, so this is its default, black, written and read back.
    EXPECT_EQ("0,0,0", narrow(c.ForegroundColor.toText()));
    EXPECT_EQ(4, c.SortOrder);
    // A category named Colour exists, but as a MODIFIER, so asking for it as STOCK must miss.
    EXPECT_EQ(0, c.loadByNameAndType(L"Colour", L"STOCK"));
    EXPECT_EQ("STOCK", narrow(c.CategoryType)); // the cleared defaults
    EXPECT_EQ("255,255,255", narrow(c.BackgroundColor.toText()));

    DepartmentRecord department;
    department.Name = L"Spa";
    department.Location = L"Back";
    ASSERT_EQ(1, department.save(error));
    DepartmentRecord d;
    ASSERT_EQ(1, d.loadByName(L"SPA"));
    EXPECT_EQ("Back", narrow(d.Location));
    ASSERT_EQ(1, d.loadByUid(department.marluid));

    ProductPartRecord unit;
    EXPECT_EQ(1, unit.IsInStock); // a new unit is in stock
    unit.ProductID = L"p1";
    unit.SerialNumber = L"SN1";
    unit.IsConsignment = 1;
    unit.RentalStartDateTime = L"20260101090000";
    unit.RentalLastReturnDateTime = L"20251231170000";
    unit.RentedByCustomerID = L"c1";
    ASSERT_EQ(1, unit.save(error));
    // In SQLite || joins texts, so YY means that both switches are stored as Y.
    EXPECT_EQ("YY", queryValue("SELECT IsInStock || IsConsignment FROM ProductPart"));
    ProductPartRecord u;
    // The product key is matched in any letter case as well, not just the serial number.
    ASSERT_EQ(1, u.loadByProductAndSerial(L"P1", L"sn1"));
    EXPECT_EQ(1, u.IsInStock);
    EXPECT_EQ(1, u.IsConsignment);
    EXPECT_EQ("20260101090000", narrow(u.RentalStartDateTime));
    EXPECT_EQ("20251231170000", narrow(u.RentalLastReturnDateTime));
    EXPECT_EQ("c1", narrow(u.RentedByCustomerID));
    ASSERT_EQ(1, u.loadBySerialNumber(L"SN1"));
    ASSERT_EQ(1, u.loadByUid(unit.marluid));

    ConsignmentRecord consignment;
    consignment.ProductID = L"p1";
    consignment.SerialNumber = L"SN1";
    consignment.OwnerName = L"Kim";
    consignment.OwnerIdentification = L"ID-4";
    consignment.MinimumSellingPrice = 12.5;
    ASSERT_EQ(1, consignment.save(error));
    ConsignmentRecord k;
    ASSERT_EQ(1, k.loadByProductAndSerial(L"p1", L"SN1"));
    EXPECT_EQ("ID-4", narrow(k.OwnerIdentification));
    EXPECT_DOUBLE_EQ(12.5, k.MinimumSellingPrice);
    // A search by product alone also finds a consignment that was made for a single serial number.
    ASSERT_EQ(1, k.loadByProductId(L"p1"));
    EXPECT_EQ("Kim", narrow(k.OwnerName));

    ProductCostingRecord costing;
    costing.ProductID = L"p1";
    costing.Description = L"Dye";
    // Has one decimal more than the table keeps: 0.125 is stored as 0.13, and that is what comes
    // back.
    costing.Quantity = 0.125;
    costing.Cost = 1.5;
    ASSERT_EQ(1, costing.save(error));
    ProductCostingRecord pc;
    ASSERT_EQ(1, pc.loadByProductAndDescription(L"p1", L"dye"));
    EXPECT_DOUBLE_EQ(0.13, pc.Quantity); // stored with two decimals
    EXPECT_DOUBLE_EQ(1.5, pc.Cost);

    InventoryAdjustmentRecord adjustment;
    adjustment.ProductID = L"p1";
    adjustment.EnteredBy = L"e1";
    adjustment.AdjustmentReason = L"Spilt";
    // The sign has to survive the round trip, since a negative adjustment is valid.
    adjustment.AdjustmentQuantity = -0.75;
    ASSERT_EQ(1, adjustment.save(error));
    InventoryAdjustmentRecord a;
    ASSERT_EQ(1, a.loadByUid(adjustment.marluid));
    EXPECT_EQ("e1", narrow(a.EnteredBy));
    EXPECT_EQ("Spilt", narrow(a.AdjustmentReason));
    EXPECT_DOUBLE_EQ(-0.75, a.AdjustmentQuantity);

    ProductInventoryRecord receipt;
    receipt.ProductID = L"p1";
    receipt.PurchaseOrderID = L"po1";
    receipt.SupplierID = L"s1";
    receipt.SupplierInvoiceNo = L"INV-1";
    receipt.ShipmentDate = L"20260105";
    receipt.Cost = 2.25;
    receipt.Quantity = 3.5;
    ASSERT_EQ(1, receipt.save(error));
    ProductInventoryRecord pi;
    ASSERT_EQ(1, pi.loadByUid(receipt.marluid));
    EXPECT_EQ("po1", narrow(pi.PurchaseOrderID));
    EXPECT_EQ("s1", narrow(pi.SupplierID));
    EXPECT_EQ("INV-1", narrow(pi.SupplierInvoiceNo));
    EXPECT_EQ("20260105", narrow(pi.ShipmentDate));
    EXPECT_DOUBLE_EQ(2.25, pi.Cost);
    EXPECT_DOUBLE_EQ(3.5, pi.Quantity);
    // The test never sets this field; the load fills it with the quantity found in the row.
    EXPECT_DOUBLE_EQ(3.5, pi.QuantityAsLoaded);

    ProductRentalHistoryRecord rental;
    rental.SerialNumber = L"SN1";
    rental.RentedByCustomerID = L"c1";
    rental.RentalDateTime = L"20260101090000";
    rental.RentalReturnDateTime = L"20260103090000";
    rental.RentalLateFeeAmount = 7.5;
    ASSERT_EQ(1, rental.save(error));
    // The rental history is compared through SQL, column by column, and not through a finder as
    // the other records are.
    EXPECT_EQ(
        (std::vector<std::vector<std::string>>{{"SN1", "c1", "20260101090000", "20260103090000", "7.5"}}),
        query("SELECT SerialNumber, RentedByCustomerID, RentalDateTime, RentalReturnDateTime, "
              "RentalLateFeeAmount FROM ProductRentalHistory"));
    EXPECT_FALSE(rental.marluid.isEmpty());
}

TEST_F(CatalogueRecordsTest, TheReaderTakesStoredValuesAsThisProgramWritesThem) {
    marlString error;
    ProductRecord r = product(L"S", L"N");
    ASSERT_EQ(1, r.save(error));
    // The first two members are pieces of SQL, quotes included, that go straight into the update.
    // The last two are the values the reader must make of them.
    struct Stored {
        const char* commission;
        const char* sortOrder;
        double rate;
        int sort;
    };
    // A server returns a decimal column with its decimals; a rate outside 0..100 is no rate.
    const Stored stored[] = {{"120", "'3.00'", 0, 3},
                             {"-5", "3", 0, 3},
                             {"100", "0", 100, 0},
                             {"0", "'12'", 0, 12},
                             {"99.5", "NULL", 99.5, 0}};
    // The rates 120 and -5 are read as 0, while the upper limit 100 itself is kept. A sort order
    // stored as the text '3.00' gives 3, and NULL gives 0. The update needs no condition, as the
    // table holds a single product.
    for (const Stored& s : stored) {
        execute(std::string("UPDATE Product SET CommissionRate=") + s.commission +
                ", SortOrder=" + s.sortOrder);
        ProductRecord loaded;
        ASSERT_EQ(1, loaded.loadByUid(r.marluid));
        EXPECT_DOUBLE_EQ(s.rate, loaded.CommissionRate) << s.commission;
        EXPECT_EQ(s.sort, loaded.SortOrder) << s.sortOrder;
    }

    ProductPartRecord unit;
    unit.ProductID = L"p1";
    unit.SerialNumber = L"SN1";
    ASSERT_EQ(1, unit.save(error));
    // A new unit record starts as in stock, so for an empty or NULL column the reader must
    // actively set 0. If it skipped such columns, the default 1 would remain.
    const std::pair<const char*, int> flags[] = {{"'y'", 1}, {"''", 0}, {"NULL", 0}, {"'N'", 0}};
    for (const auto& [stored, inStock] : flags) {
        execute(std::string("UPDATE ProductPart SET IsInStock=") + stored);
        ProductPartRecord loaded;
        ASSERT_EQ(1, loaded.loadByUid(unit.marluid));
        EXPECT_EQ(inStock, loaded.IsInStock) << stored;
    }
}

TEST_F(CatalogueRecordsTest, ChangeSkuRenamesOnlyThatProductsCode) {
    marlString error;
    ProductRecord soap = product(L"OLD", L"Soap");
    ASSERT_EQ(1, soap.save(error));
    ProductRecord other = product(L"TAKEN", L"Other");
    ASSERT_EQ(1, other.save(error));

    struct Case {
        const wchar_t *id, *oldSku, *newSku;
        const char* message;
    };
    // The blank checks run in the order product, old code, new code: the second case lacks both
    // codes and reports the old one. They don't depend on the product existing, as no product has
    // the key x.
    for (const Case& c : {Case{L"", L"OLD", L"NEW", "Product ID cannot be blank"},
                          Case{L"x", L"", L"", "Old Sku cannot be blank"},
                          Case{L"x", L"OLD", L"", "New Sku cannot be blank"}}) {
        // Cleared each time, so a message left by the previous case can't pass for this one's.
        error = L"";
        EXPECT_EQ(0, ProductRecord::changeSku(c.id, c.oldSku, c.newSku, error));
        EXPECT_EQ(c.message, narrow(error));
    }
    // The new code clashes with TAKEN although it is written in lower case. Renaming a code to
    // itself is no clash, because the row that holds it is the product's own.
    EXPECT_EQ(0, ProductRecord::changeSku(soap.marluid, L"OLD", L"taken", error));
    EXPECT_EQ("This new sku is already assigned to another product", narrow(error));
    EXPECT_EQ(1, ProductRecord::changeSku(soap.marluid, L"OLD", L"OLD", error));

    // A code held only by a deactivated product is free; a quote in a value is only a value.
    execute("UPDATE Product SET isactive='N' WHERE Sku='TAKEN'");
    EXPECT_EQ(1, ProductRecord::changeSku(soap.marluid, L"OLD", L"TAKEN", error));
    EXPECT_EQ(1, ProductRecord::changeSku(soap.marluid, L"TAKEN", L"O'NEW' OR '1'='1", error));
    // The soap was saved first, so it comes first by NativeID. Its code is the whole text, quotes
    // and all, and the other product's row is unchanged, so the text did not act as part of the
    // condition.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"O'NEW' OR '1'='1"}, {"TAKEN"}}),
              query("SELECT Sku FROM Product ORDER BY NativeID"));
    // Another product's old code changes nothing.
    EXPECT_EQ(1, ProductRecord::changeSku(other.marluid, L"O'NEW' OR '1'='1", L"X", error));
    // The key and the old code must both match. No row fits here, yet the call returns 1, so that
    // result means the change ran without an error and not that a row was renamed.
    EXPECT_EQ("TAKEN", queryValue("SELECT Sku FROM Product WHERE marluid='" + narrow(other.marluid) + "'"));
}

TEST_F(CatalogueRecordsTest, SoftAndHardDeletesByKey) {
    marlString error;
    CategoryRecord category;
    category.Name = L"Gone";
    ASSERT_EQ(1, category.save(error));
    DepartmentRecord department;
    department.Name = L"Gone";
    ASSERT_EQ(1, department.save(error));
    ProductPartRecord unit;
    unit.ProductID = L"p";
    unit.SerialNumber = L"S";
    ASSERT_EQ(1, unit.save(error));
    // An empty key is refused with 0 before the real deletes, so the rows must still be active for
    // the calls that follow.
    for (auto deactivate :
         {&CategoryRecord::deactivate, &DepartmentRecord::deactivate, &ProductPartRecord::deactivate})
        EXPECT_EQ(0, deactivate(marlString()));
    EXPECT_EQ(1, CategoryRecord::deactivate(category.marluid));
    EXPECT_EQ(1, DepartmentRecord::deactivate(department.marluid));
    EXPECT_EQ(1, ProductPartRecord::deactivate(unit.marluid));
    // Each table holds a single row at this point, so every inner select gives one value and the
    // three marks can be compared as one text.
    EXPECT_EQ("N|N|N", queryValue("SELECT (SELECT isactive FROM Category) || '|' || (SELECT isactive FROM "
                                  "Department) || '|' || (SELECT isactive FROM ProductPart)"));
    // The rows are still in their tables, but the finders pass over inactive ones, whether they
    // search by key, name or serial number.
    EXPECT_EQ(0, category.loadByUid(category.marluid));
    EXPECT_EQ(0, department.loadByName(L"Gone"));
    EXPECT_EQ(0, unit.loadBySerialNumber(L"S"));
    // A soft-deleted row is not brought back by saving it.
    CategoryRecord stale;
    stale.Name = L"Gone";
    // The key is read from the table, so it doesn't depend on what the missed load above left in
    // the record.
    stale.marluid = marlString::fromUtf8(queryValue("SELECT marluid FROM Category"));
    error = L"before";
    // The save returns 0 but leaves the error text as it was. A caller has to go by the return
    // value, since this refusal comes without a message.
    EXPECT_EQ(0, stale.save(error));
    EXPECT_EQ("before", narrow(error));

    ConsignmentRecord consignment;
    consignment.ProductID = L"p";
    consignment.OwnerName = L"Kim";
    ASSERT_EQ(1, consignment.save(error));
    ProductCostingRecord costing;
    costing.ProductID = L"p";
    costing.Description = L"D";
    costing.Quantity = 1;
    ASSERT_EQ(1, costing.save(error));
    InventoryAdjustmentRecord adjustment;
    adjustment.ProductID = L"p";
    adjustment.AdjustmentQuantity = 2;
    ASSERT_EQ(1, adjustment.save(error));
    // An empty key removes nothing and gives 0 for all four types. The three records saved above
    // must survive these calls for the removals below to return 1.
    for (auto remove : {&ConsignmentRecord::remove, &ProductCostingRecord::remove,
                        &InventoryAdjustmentRecord::remove, &ProductInventoryRecord::remove})
        EXPECT_EQ(0, remove(marlString()));
    EXPECT_EQ(1, ConsignmentRecord::remove(consignment.marluid));
    EXPECT_EQ(1, ProductCostingRecord::remove(costing.marluid));
    EXPECT_EQ(1, InventoryAdjustmentRecord::remove(adjustment.marluid));
    // These removals take the row out of the table, unlike deactivate(), which keeps it with the
    // mark N. A count can't be negative, so a sum of 0 means that each table is empty.
    EXPECT_EQ(0, countRows("Consignment") + countRows("ProductCosting") + countRows("InventoryAdjustment"));
}

} // namespace
