// The category set-up's statements on a real SQLite file: the orders they read skip inactive rows
// and other types, and the product moves touch only the named category.
#include <gtest/gtest.h>

#include "CategoryRecord.h"
#include "ListScreenQueries.h"
#include "ProductRecord.h"
#include "RecordTestDatabase.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;

// Builds the Category and Product tables from the records' own definitions, plants a few rows, and
// runs the list screen's reads and writes against them. The reads fill a vector passed in and
// report success apart from it, so an empty list and a failure can be told apart. The writes are
// checked by reading the table back directly, not through the functions under test.
class ListScreenQueriesTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        CategoryRecord::defineTable(&db());
        ProductRecord::defineTable(&db());
        // The inactive c3 and the modifier c4 have the lowest sort order, 0, so either would come
        // first if its filter were lost; inactive p3 does the same among the products.
        execute("INSERT INTO Category (marluid, Name, CategoryType, sortorder, isactive, locationid) VALUES "
                "('c1', 'Late', 'STOCK', 9, 'Y', '1'), ('c2', 'Early', 'STOCK', 1, 'Y', '1'), "
                "('c3', 'Gone', 'STOCK', 0, 'N', '1'), ('c4', 'Topping', 'MODIFIER', 0, 'Y', '1')");
        execute(
            "INSERT INTO Product (marluid, Name, Sku, CategoryID, sortorder, isactive, locationid) VALUES "
            "('p1', 'Pen', 'S1', 'c1', 5, 'Y', '1'), ('p2', 'Ink', 'S2', 'c1', 2, 'Y', '1'), "
            "('p3', 'Old', 'S3', 'c1', 0, 'N', '1'), ('p4', 'Cup', 'S4', 'c2', 1, 'Y', '1')");
    }
    static std::vector<std::string> names(const std::vector<ProductOrderEntry>& products) {
        std::vector<std::string> out;
        for (const ProductOrderEntry& product : products)
            out.push_back(narrow(product.key) + "=" + narrow(product.name));
        return out;
    }
};

TEST_F(ListScreenQueriesTest, OrdersListActiveRowsBySortOrder) {
    std::vector<marlString> keys;
    ASSERT_TRUE(categoryKeysBySortOrder(L"STOCK", keys));
    ASSERT_EQ(keys.size(), 2u);
    EXPECT_EQ(narrow(keys[0]), "c2");
    EXPECT_EQ(narrow(keys[1]), "c1");

    std::vector<ProductOrderEntry> products;
    ASSERT_TRUE(productsBySortOrder(L"c1", products));
    EXPECT_EQ(names(products), (std::vector<std::string>{"p2=Ink", "p1=Pen"}));
    products.clear();
    // No key: every active product.
    ASSERT_TRUE(productsBySortOrder(marlString(), products));
    EXPECT_EQ(names(products), (std::vector<std::string>{"p4=Cup", "p2=Ink", "p1=Pen"}));
    // A key with quotes is a value, not SQL.
    products.clear();
    // Pasted into the SQL, this key would close the quote and make the condition true for every
    // row. Finding nothing is still a success.
    ASSERT_TRUE(productsBySortOrder(L"c1' OR '1'='1", products));
    EXPECT_TRUE(products.empty());
}

TEST_F(ListScreenQueriesTest, WritesTouchOnlyTheNamedRows) {
    ASSERT_EQ(setProductSortOrder(L"p4", 7), 1);
    // The result is a success flag, not a row count: p1, p2 and the inactive p3 all move, each
    // keeping its sort order, and 1 comes back.
    ASSERT_EQ(moveCategoryProducts(L"c1", L"c2"), 1);
    EXPECT_EQ(query("SELECT marluid, CategoryID, sortorder FROM Product ORDER BY marluid"),
              (Rows{{"p1", "c2", "5"}, {"p2", "c2", "2"}, {"p3", "c2", "0"}, {"p4", "c2", "7"}}));
    // A failed statement says so.
    execute("CREATE TRIGGER refuse BEFORE UPDATE ON Product BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_EQ(setProductSortOrder(L"p4", 1), 0);
    // The trigger fires once for each matching row, so the move needs products in c2 to be
    // refused; after the first move all four are there.
    EXPECT_EQ(moveCategoryProducts(L"c2", L"c1"), 0);
}

} // namespace
