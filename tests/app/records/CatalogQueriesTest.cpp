// The catalogue screens' reads and writes on a real SQLite file: which rows each list takes and
// in what order, and that the unit and stock writes touch only the rows they name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CatalogQueries.h"
#include "CategoryRecord.h"
#include "ConsignmentRecord.h"
#include "DepartmentRecord.h"
#include "OrderFullfilmentRecord.h"
#include "OrderTestFixture.h"
#include "ProductAddOnRecord.h"
#include "ProductComboItemRecord.h"
#include "ProductCostingRecord.h"
#include "ReturnsRecord.h"
#include "SupplierRecord.h"

namespace {

// Keeps the order of the texts, so comparing the result with an expected vector checks a list's
// order as well as its content.
std::vector<std::string> narrowed(const std::vector<marlString>& texts) {
    std::vector<std::string> out;
    for (const marlString& text : texts)
        out.push_back(narrow(text));
    return out;
}

// Adds the catalogue tables to the order fixture's database. The query functions take no database
// argument, so the tests plant rows with execute() and read them back through those functions or
// with plain SQL.
class CatalogQueriesTest : public OrderTest {
protected:
    // The base set-up has to come first, as the tables are defined on the database that db()
    // returns. Product, ProductPart, ProductInventory, OrderHeader and OrderDetail are used by the
    // tests but not defined here, so they must come from the base.
    void SetUp() override {
        OrderTest::SetUp();
        CategoryRecord::defineTable(&db());
        DepartmentRecord::defineTable(&db());
        SupplierRecord::defineTable(&db());
        ProductCostingRecord::defineTable(&db());
        ProductComboItemRecord::defineTable(&db());
        ProductAddOnRecord::defineTable(&db());
        ConsignmentRecord::defineTable(&db());
    }
    // Gives a record's own table name in the form the SQL strings need, so the tests don't spell
    // names that the record class decides.
    std::string table(const marlString& name) const { return narrow(name); }
};

// Each list: the product's (or name's) active rows, in the screen's order; a deactivated row,
// another product's row and the written-last order are planted beside them.
TEST_F(CatalogQueriesTest, ListsTakeTheActiveRowsOfTheirOwnerInTheScreensOrder) {
    // The newest update comes first: pb (March), pe (February), pa (January). pe has NULL in
    // isactive and still counts as active. pc is newer than all three but is marked N, and pd
    // belongs to p2.
    execute("INSERT INTO ProductPart(marluid, ProductID, SerialNumber, isactive, updatedatetime) VALUES "
            "('pa', 'p1', 'A', 'Y', '20240101000000'), ('pb', 'p1', 'B', 'Y', '20240301000000'), "
            "('pc', 'p1', 'C', 'N', '20240401000000'), ('pd', 'p2', 'D', 'Y', '20240501000000'), "
            "('pe', 'p1', 'E', NULL, '20240201000000')");
    // The active mark is read in any letter case: 'y' keeps ib in the list and 'n' keeps ic out,
    // although ic has the newest update.
    execute("INSERT INTO ProductInventory(marluid, ProductID, Quantity, isactive, updatedatetime) VALUES "
            "('ia', 'p1', 1, 'Y', '20240102000000'), ('ib', 'p1', 2, 'y', '20240103000000'), "
            "('ic', 'p1', 3, 'n', '20240104000000')");
    // Sugar has the newest update but belongs to p2, so it must not show up among the descriptions
    // of p1.
    execute("INSERT INTO ProductCosting(marluid, ProductID, Description, isactive, updatedatetime) VALUES "
            "('ca', 'p1', 'Flour', 'Y', '20240105000000'), ('cb', 'p1', 'Salt', 'Y', '20240101000000'), "
            "('cc', 'p2', 'Sugar', 'Y', '20240109000000')");
    // The creation day ranks before the row number: a1 has the lowest NativeID but was made a day
    // later, so it comes last. NativeID must be compared as a number, because as text '10' would
    // sort before '9'. a2 has another name and a3 is inactive.
    execute("INSERT INTO ProductAddOn(marluid, NativeID, ProductAddOnName, CreatedDate, isactive) VALUES "
            "('a10', 10, 'Toppings', '20240101', 'Y'), ('a9', 9, 'Toppings', '20240101', 'Y'), "
            "('a1', 1, 'Toppings', '20240102', 'Y'), ('a2', 2, 'Sauces', '20240101', 'Y'), "
            "('a3', 3, 'Toppings', '20240101', 'N')");
    // s0 and s3 have SortOrder 0 and would lead the list if the active mark or the category were
    // ignored. The rows are written with s2 before s1, so insertion order would give the wrong
    // result.
    execute("INSERT INTO Product(marluid, CategoryID, Name, SortOrder, isactive) VALUES "
            "('s2', 'cat1', 'Two', 2, 'Y'), ('s1', 'cat1', 'One', 1, 'Y'), ('s3', 'cat2', 'Three', 0, 'Y'), "
            "('s0', 'cat1', 'Gone', 0, 'N')");

    // Each lambda fixes the owner to ask for, so functions that return keys and functions that
    // return descriptions can share one loop. An owner without rows gives an empty list.
    const struct {
        const char* list;
        std::function<std::vector<marlString>()> read;
        std::vector<std::string> expected;
    } cases[] = {
        {"parts", [] { return productPartKeys(L"p1"); }, {"pb", "pe", "pa"}},
        {"stock lines", [] { return productInventoryKeys(L"p1"); }, {"ib", "ia"}},
        {"costing", [] { return productCostingDescriptions(L"p1"); }, {"Flour", "Salt"}},
        // Made on one day: by row number, 9 before 10.
        {"add-ons", [] { return productAddOnKeys(L"Toppings"); }, {"a9", "a10", "a1"}},
        {"category", [] { return categoryProductKeys(L"cat1"); }, {"s1", "s2"}},
        {"nothing", [] { return productPartKeys(L"none"); }, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(narrowed(c.read()), c.expected) << c.list;
}

TEST_F(CatalogQueriesTest, ComboItemsCategoriesDepartmentsAndSuppliers) {
    // The later update comes first, so cola precedes fries although it was written second. k3
    // holds cola too, but under another parent product, and must not be listed.
    execute(
        "INSERT INTO ProductComboItem(marluid, ProductID, SubProductID, Quantity, isactive, updatedatetime) "
        "VALUES ('k1', 'meal', 'fries', 1, 'Y', '20240101000000'), "
        "('k2', 'meal', 'cola', 2.5, 'Y', '20240102000000'), ('k3', 'side', 'cola', 3, 'Y', "
        "'20240103000000')");
    std::vector<std::string> items;
    // The quantity arrives as text, so the format is checked along with the value: 1 has no
    // decimals and 2.5 keeps its one.
    for (const ComboItemEntry& item : productComboItems(L"meal"))
        items.push_back(narrow(item.subProductId) + "x" + narrow(item.quantity));
    EXPECT_EQ(items, (std::vector<std::string>{"colax2.5", "friesx1"}));

    // Three rows with SortOrder 0 would come first if they were let in: the one named System is
    // left out although it is active and of type STOCK, Rent for its type and Old for its mark. An
    // empty colour is handed on as empty text, hence "c1:Food:" with nothing after the last colon.
    execute("INSERT INTO Category(marluid, Name, CategoryType, SortOrder, BackgroundColor, isactive) VALUES "
            "('c2', 'Drinks', 'STOCK', 2, '255,0,0', 'Y'), ('c1', 'Food', 'STOCK', 1, '', 'Y'), "
            "('sys', 'System', 'STOCK', 0, '', 'Y'), ('exp', 'Rent', 'EXPENSE', 0, '', 'Y'), "
            "('old', 'Old', 'STOCK', 0, '', 'N')");
    std::vector<std::string> categories;
    for (const CategoryEntry& entry : stockCategories())
        categories.push_back(narrow(entry.key) + ":" + narrow(entry.name) + ":" +
                             narrow(entry.backgroundColor));
    EXPECT_EQ(categories, (std::vector<std::string>{"c1:Food:", "c2:Drinks:255,0,0"}));

    execute(
        "INSERT INTO Department(marluid, Name, isactive) VALUES ('d1', 'Bakery', 'Y'), ('d2', 'Gone', 'N')");
    // Suppliers come with the newest update first, so Bolt precedes Acme. u3 is newer still but
    // inactive.
    execute("INSERT INTO Supplier(marluid, Name, isactive, updatedatetime) VALUES "
            "('u1', 'Acme', 'Y', '20240101000000'), ('u2', 'Bolt', 'Y', '20240201000000'), "
            "('u3', 'Gone', 'N', '20240301000000')");
    // Puts all rows into one string, so a missing, extra or misplaced row shows in a single
    // comparison.
    auto joined = [](const std::vector<KeyAndName>& rows) {
        std::string text;
        for (const KeyAndName& row : rows)
            text += narrow(row.key) + "=" + narrow(row.name) + ";";
        return text;
    };
    EXPECT_EQ(joined(activeDepartments()), "d1=Bakery;");
    EXPECT_EQ(joined(activeSuppliers()), "u2=Bolt;u1=Acme;");
}

// A unit's number changes in every table that names it, and only for that product.
TEST_F(CatalogQueriesTest, ARenamedUnitKeepsItsSalesReturnsFulfilmentsAndConsignment) {
    const std::string returns = table(ReturnsRecord::tableName());
    const std::string fulfilments = table(OrderFullfilmentRecord::tableName());
    const std::string consignments = table(ConsignmentRecord::tableName());
    // l1 is the one line that matches both product and serial number. l2 shares just the serial
    // number and l3 just the product, so a rename that tested one of the two would change a wrong
    // row.
    execute("INSERT INTO OrderDetail(marluid, OrderID, ProductID, SerialNumber) VALUES "
            "('l1', 'o1', 'p1', 'S1'), ('l2', 'o1', 'p2', 'S1'), ('l3', 'o1', 'p1', 'S2')");
    // The keys are the table name followed by 1 or 2, so ordering by marluid below puts the p1 row
    // first and the p2 row second.
    for (const std::string& name : {returns, fulfilments, consignments})
        execute("INSERT INTO " + name + "(marluid, ProductID, SerialNumber) VALUES ('" + name +
                "1', 'p1', 'S1'), ('" + name + "2', 'p2', 'S1')");

    ASSERT_TRUE(renameUnitSerial(L"p1", L"S1", L"N1"));
    EXPECT_EQ(query("SELECT marluid, SerialNumber FROM OrderDetail ORDER BY marluid"),
              (std::vector<std::vector<std::string>>{{"l1", "N1"}, {"l2", "S1"}, {"l3", "S2"}}));
    for (const std::string& name : {returns, fulfilments, consignments})
        EXPECT_EQ(query("SELECT SerialNumber FROM " + name + " ORDER BY marluid"),
                  (std::vector<std::vector<std::string>>{{"N1"}, {"S1"}}))
            << name;
}

// Only the lines of voided orders are history that may go; kept sales and returns are counted.
TEST_F(CatalogQueriesTest, AUnitsKeptSalesAndReturnsAreCountedAndOnlyVoidedLinesAreRemoved) {
    const std::string returns = table(ReturnsRecord::tableName());
    const std::string fulfilments = table(OrderFullfilmentRecord::tableName());
    execute("INSERT INTO OrderHeader(marluid, OrderStatus) VALUES ('kept', 'Settled'), ('void', 'voided')");
    // All three lines belong to the voided order, so both counts are 0 at first. l1 is the line to
    // be removed later; l2 differs in serial number and l3 in product.
    execute("INSERT INTO OrderDetail(marluid, OrderID, ProductID, SerialNumber) VALUES "
            "('l1', 'void', 'p1', 'S1'), ('l2', 'void', 'p1', 'S2'), ('l3', 'void', 'p2', 'S1')");
    EXPECT_EQ(countUnitKeptSales(L"p1", L"S1"), 0);
    EXPECT_EQ(countUnitReturns(L"p1", L"S1"), 0);
    // l5 names an order that has no header row. An inner join with OrderHeader would lose it and
    // count 1 instead of 2.
    execute("INSERT INTO OrderDetail(marluid, OrderID, ProductID, SerialNumber) VALUES "
            "('l4', 'kept', 'p1', 'S1'), ('l5', 'gone', 'p1', 'S1')");
    execute("INSERT INTO " + returns + "(marluid, ProductID, SerialNumber) VALUES ('r1', 'p1', 'S1')");
    // A line whose order is missing is no voided order's: it counts.
    EXPECT_EQ(countUnitKeptSales(L"p1", L"S1"), 2);
    EXPECT_EQ(countUnitReturns(L"p1", L"S1"), 1);

    execute("INSERT INTO " + fulfilments +
            "(marluid, ProductID, SerialNumber) VALUES ('f1', 'p1', 'S1'), ('f2', 'p1', 'S2')");
    // Of the lines for p1 and S1, l1 goes because its order is voided, while l4 and l5 stay.
    // Fulfilments are removed by product and serial number without regard to an order, so f1 goes
    // and f2 stays.
    ASSERT_TRUE(removeUnitFulfilmentsAndVoidedLines(L"p1", L"S1"));
    EXPECT_EQ(query("SELECT marluid FROM OrderDetail ORDER BY marluid"),
              (std::vector<std::vector<std::string>>{{"l2"}, {"l3"}, {"l4"}, {"l5"}}));
    EXPECT_EQ(query("SELECT marluid FROM " + fulfilments), (std::vector<std::vector<std::string>>{{"f2"}}));
}

TEST_F(CatalogQueriesTest, StockConsignmentAndComboWritesTouchOnlyTheirRows) {
    const marlString bread = savedProduct(L"BREAD", 2, 0);
    const marlString milk = savedProduct(L"MILK", 1, 0);
    execute("INSERT INTO ProductInventory(marluid, ProductID, Quantity, isactive, locationid) VALUES "
            "('i1', '" +
            narrow(bread) + "', 4, 'Y', '1'), ('i2', '" + narrow(bread) + "', 6, 'Y', '1')");
    // Starting from -1 shows that the function really writes its result: 4 + 6 = 10 from the two
    // rows.
    double stock = -1;
    ASSERT_TRUE(readProductCurrentInventory(bread, stock));
    EXPECT_DOUBLE_EQ(stock, 10);

    // i1 is set to the new amount, not changed by it: 4 becomes 2.5. i2 is deleted outright, and
    // the stock read afterwards follows the rows that are left.
    ASSERT_TRUE(setProductInventoryQuantity(L"i1", 2.5));
    ASSERT_TRUE(removeProductInventoryRow(L"i2"));
    EXPECT_EQ(query("SELECT marluid, Quantity FROM ProductInventory"),
              (std::vector<std::vector<std::string>>{{"i1", "2.5"}}));
    ASSERT_TRUE(readProductCurrentInventory(bread, stock));
    EXPECT_DOUBLE_EQ(stock, 2.5);

    // The flag is stored as Y or N. It is set and cleared again so that both directions are
    // tested, with bread as the product that must not change.
    ASSERT_TRUE(setProductConsignmentFlag(milk, true));
    EXPECT_EQ(queryValue("SELECT IsConsignment FROM Product WHERE marluid='" + narrow(milk) + "'"), "Y");
    EXPECT_EQ(queryValue("SELECT IsConsignment FROM Product WHERE marluid='" + narrow(bread) + "'"), "N");
    ASSERT_TRUE(setProductConsignmentFlag(milk, false));
    EXPECT_EQ(queryValue("SELECT IsConsignment FROM Product WHERE marluid='" + narrow(milk) + "'"), "N");

    // k3 has the same component as k1 but another parent, so the delete has to go by ProductID and
    // not by SubProductID.
    execute("INSERT INTO ProductComboItem(marluid, ProductID, SubProductID) VALUES ('k1', 'meal', 'a'), "
            "('k2', 'meal', 'b'), ('k3', 'side', 'a')");
    ASSERT_TRUE(removeProductComboItems(L"meal"));
    EXPECT_EQ(query("SELECT marluid FROM ProductComboItem"), (std::vector<std::vector<std::string>>{{"k3"}}));
}

// The walk-in customer of the fixture has an account; an unknown id leaves the balance alone.
TEST_F(CatalogQueriesTest, ACustomersBalanceComesFromTheAccount) {
    double balance = -1;
    ASSERT_TRUE(readCustomerBalance(L"99999999", balance));
    EXPECT_DOUBLE_EQ(balance, 0);
    // Neither the -1 from the start nor the 0 just read, so a failed read that reset the balance
    // would be noticed.
    balance = 7;
    EXPECT_FALSE(readCustomerBalance(L"nobody", balance));
    EXPECT_DOUBLE_EQ(balance, 7);
}

} // namespace
