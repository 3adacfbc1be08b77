// Stock and balance moves with fractional quantities: one statement on the stored counter, never a
// write-back of a loaded copy; received and adjusted stock moved with its row in one transaction;
// and the two rebuilds from the stored movements.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CatalogQueries.h"
#include "CustomerRecord.h"
#include "InventoryAdjustmentRecord.h"
#include "OrderFullfilmentRecord.h"
#include "ProductInventoryRecord.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "RecordTestDatabase.h"
#include "StockAndBalance.h"
#include "marlApplication.h"

namespace {

class StockMovesTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        ProductRecord::defineTable(&db());
        ProductPartRecord::defineTable(&db());
        ProductInventoryRecord::defineTable(&db());
        InventoryAdjustmentRecord::defineTable(&db());
        CustomerRecord::defineTable(&db());
        OrderFullfilmentRecord::defineTable(&db());
    }

    marlString savedProduct(const wchar_t* sku, double stock) {
        ProductRecord p;
        p.Sku = sku;
        p.Name = sku;
        p.CategoryID = L"c";
        p.CurrentInventory = stock;
        marlString error;
        EXPECT_EQ(1, p.save(error)) << narrow(error);
        return p.marluid;
    }
    marlString savedCustomer(const wchar_t* name) {
        CustomerRecord c;
        c.Name = name;
        marlString error;
        EXPECT_EQ(1, c.save(error)) << narrow(error);
        return c.marluid;
    }
    double stockOf(const marlString& productId) const {
        return std::stod(queryValue("SELECT COALESCE(CurrentInventory, 0) FROM Product WHERE marluid='" +
                                    narrow(productId) + "'"));
    }
    std::string balanceOf(const marlString& customerId) const {
        return queryValue("SELECT Balance FROM Customer WHERE marluid='" + narrow(customerId) + "'");
    }
};

TEST_F(StockMovesTest, StockMovesByTheExactQuantityOnTheStoredCount) {
    const marlString cheese = savedProduct(L"CHEESE", 0);
    execute("UPDATE Product SET CurrentInventory=NULL");
    struct Move {
        const wchar_t* productId;
        double quantity;
        double after;
    };
    const Move moves[] = {
        {L"", 5, 0},                  // no product: nothing
        {cheese.c_str(), 0, 0},       // nothing to move; a null count stays untouched
        {cheese.c_str(), -2, -2},     // a null count counts as 0
        {cheese.c_str(), 2.75, 0.75}, // weighed goods keep the fraction
        {cheese.c_str(), -0.25, 0.5},
        {cheese.c_str(), 10.125, 10.625},
    };
    for (const Move& m : moves) {
        EXPECT_EQ(1, adjustProductStock(m.productId, marlString(), m.quantity));
        EXPECT_DOUBLE_EQ(m.after, stockOf(cheese)) << m.quantity;
    }

    // A serial-numbered unit goes out and comes back; the product's count does not move.
    ProductPartRecord unit;
    unit.ProductID = cheese;
    unit.SerialNumber = L"WHEEL-1";
    marlString error;
    ASSERT_EQ(1, unit.save(error));
    EXPECT_EQ(1, adjustProductStock(cheese, L"WHEEL-1", -1));
    EXPECT_EQ("N", queryValue("SELECT IsInStock FROM ProductPart"));
    EXPECT_EQ(1, ProductRecord::applyStockChange(cheese, L"WHEEL-1", 0.5, error));
    EXPECT_EQ("Y", queryValue("SELECT IsInStock FROM ProductPart"));
    EXPECT_DOUBLE_EQ(10.625, stockOf(cheese));

    // A refused statement is reported with the database's reason.
    execute("CREATE TRIGGER frozen BEFORE UPDATE ON Product BEGIN SELECT RAISE(ABORT, 'stock frozen'); END");
    error = L"";
    EXPECT_EQ(0, ProductRecord::applyStockChange(cheese, marlString(), 1, error));
    EXPECT_NE(std::string::npos, narrow(error).find("stock frozen"));
    EXPECT_EQ(0, adjustProductStock(cheese, marlString(), 1));
    EXPECT_DOUBLE_EQ(10.625, stockOf(cheese));
}

TEST_F(StockMovesTest, SavingAProductNeverPutsBackTheCountItLoaded) {
    const marlString id = savedProduct(L"OIL", 4.5); // a new product's opening count is stored
    EXPECT_DOUBLE_EQ(4.5, stockOf(id));
    ProductRecord onScreen;
    ASSERT_EQ(1, onScreen.loadByUid(id));
    // Meanwhile a sale at another till takes 1.25 out.
    ASSERT_EQ(1, adjustProductStock(id, marlString(), -1.25));
    onScreen.Price = 6.5;
    onScreen.CurrentInventory = 99; // whatever the copy holds
    marlString error;
    ASSERT_EQ(1, onScreen.save(error)) << narrow(error);
    EXPECT_DOUBLE_EQ(3.25, stockOf(id));
    EXPECT_EQ("6.5", queryValue("SELECT Price FROM Product"));
}

TEST_F(StockMovesTest, BalancesMoveByTheExactAmountExceptTheWalkInCustomer) {
    const marlString ann = savedCustomer(L"Ann Lee");
    execute("UPDATE Customer SET Balance=NULL");
    EXPECT_EQ(1, adjustCustomerBalance(ann, 12.5));
    EXPECT_EQ("12.5", balanceOf(ann)); // a null balance ends with exactly the amount
    EXPECT_EQ(1, adjustCustomerBalance(ann, -12.5));
    EXPECT_EQ(0.0, std::stod(balanceOf(ann)));
    EXPECT_EQ(1, adjustCustomerBalance(ann, 0.125));
    EXPECT_EQ("0.125", balanceOf(ann));
    // Written with six decimals.
    EXPECT_EQ(1, adjustCustomerBalance(ann, 0.1234567));
    EXPECT_EQ("0.248457", balanceOf(ann));
    EXPECT_EQ(1, adjustCustomerBalance(ann, -0.1234567));

    execute("INSERT INTO Customer(marluid, locationid, isactive, Name, Balance) VALUES('99999999', '1', 'Y', "
            "'Walk-in', 0)");
    for (const wchar_t* id : {L"99999999", L"", L"nobody"})
        EXPECT_EQ(1, adjustCustomerBalance(id, 5));
    EXPECT_EQ(1, adjustCustomerBalance(ann, 0));
    EXPECT_EQ("0", balanceOf(L"99999999"));
    EXPECT_EQ("0.125", balanceOf(ann));

    // A customer's key is a value: a quote in it changes no other row.
    EXPECT_EQ(1, adjustCustomerBalance(L"x' OR '1'='1", 100));
    EXPECT_EQ("0.125", balanceOf(ann));
}

TEST_F(StockMovesTest, ReceivedStockMovesByWhatTheStoredRowChanges) {
    const marlString flour = savedProduct(L"FLOUR", 0);
    const marlString sugar = savedProduct(L"SUGAR", 0);
    ProductInventoryRecord receipt;
    receipt.ProductID = flour;
    receipt.Quantity = 10;
    marlString error;
    ASSERT_EQ(1, receipt.save(error)) << narrow(error);
    EXPECT_DOUBLE_EQ(10, stockOf(flour));

    ProductInventoryRecord edited;
    ASSERT_EQ(1, edited.loadByUid(receipt.marluid));
    EXPECT_DOUBLE_EQ(10, edited.QuantityAsLoaded);
    edited.Quantity = 12.75;
    ASSERT_EQ(1, edited.save(error)) << narrow(error);
    EXPECT_DOUBLE_EQ(12.75, stockOf(flour));
    EXPECT_EQ("12.75", queryValue("SELECT Quantity FROM ProductInventory"));

    // The stale first copy saved again takes back what the row holds now, not what it loaded.
    receipt.Quantity = 11;
    ASSERT_EQ(1, receipt.save(error)) << narrow(error);
    EXPECT_DOUBLE_EQ(11, stockOf(flour));

    // Booked to the wrong product: flour gets back to nothing, sugar gets the receipt.
    receipt.ProductID = sugar;
    receipt.Quantity = 0.5;
    ASSERT_EQ(1, receipt.save(error)) << narrow(error);
    EXPECT_DOUBLE_EQ(0, stockOf(flour));
    EXPECT_DOUBLE_EQ(0.5, stockOf(sugar));
}

TEST_F(StockMovesTest, AReceiptWhoseStockCannotMoveIsNotStored) {
    const marlString flour = savedProduct(L"FLOUR", 2);
    ProductInventoryRecord stored;
    stored.ProductID = flour;
    stored.Quantity = 3;
    marlString error;
    ASSERT_EQ(1, stored.save(error));
    const auto rowsBefore = query("SELECT * FROM ProductInventory ORDER BY NativeID");
    const auto productBefore = query("SELECT * FROM Product");
    execute("CREATE TRIGGER frozen BEFORE UPDATE ON Product BEGIN SELECT RAISE(ABORT, 'stock frozen'); END");

    ProductInventoryRecord fresh;
    fresh.ProductID = flour;
    fresh.Quantity = 4;
    EXPECT_EQ(0, fresh.save(error));
    EXPECT_NE(std::string::npos, narrow(error).find("stock frozen"));
    EXPECT_TRUE(fresh.marluid.isEmpty());

    stored.Quantity = 8;
    const marlString nativeId = stored.NativeID;
    EXPECT_EQ(0, stored.save(error));
    EXPECT_EQ(narrow(nativeId), narrow(stored.NativeID));

    EXPECT_EQ(rowsBefore, query("SELECT * FROM ProductInventory ORDER BY NativeID"));
    EXPECT_EQ(productBefore, query("SELECT * FROM Product"));
}

TEST_F(StockMovesTest, AnAdjustmentWhoseStockCannotMoveIsNotStoredNorRemoved) {
    const marlString mug = savedProduct(L"MUG", 2);
    InventoryAdjustmentRecord stored;
    stored.ProductID = mug;
    stored.AdjustmentQuantity = 3;
    marlString error;
    ASSERT_EQ(1, stored.save(error)) << narrow(error);
    const auto rowsBefore = query("SELECT * FROM InventoryAdjustment ORDER BY NativeID");
    execute("CREATE TRIGGER frozen BEFORE UPDATE ON Product BEGIN SELECT RAISE(ABORT, 'stock frozen'); END");

    InventoryAdjustmentRecord fresh;
    fresh.ProductID = mug;
    fresh.AdjustmentQuantity = 4;
    EXPECT_EQ(0, fresh.save(error));
    EXPECT_NE(std::string::npos, narrow(error).find("stock frozen")) << narrow(error);
    EXPECT_TRUE(fresh.marluid.isEmpty());

    stored.AdjustmentQuantity = 8;
    const marlString nativeId = stored.NativeID;
    error = marlString();
    EXPECT_EQ(0, stored.save(error));
    EXPECT_NE(std::string::npos, narrow(error).find("stock frozen")) << narrow(error);
    EXPECT_EQ(narrow(nativeId), narrow(stored.NativeID));

    error = marlString();
    EXPECT_EQ(0, InventoryAdjustmentRecord::remove(stored.marluid, error));
    EXPECT_NE(std::string::npos, narrow(error).find("stock frozen")) << narrow(error);

    EXPECT_EQ(rowsBefore, query("SELECT * FROM InventoryAdjustment ORDER BY NativeID"));
    EXPECT_DOUBLE_EQ(5, stockOf(mug));
    execute("DROP TRIGGER frozen");

    // A copy of a row that another station removed is not stored again.
    InventoryAdjustmentRecord stale = stored;
    ASSERT_EQ(1, InventoryAdjustmentRecord::remove(stored.marluid));
    EXPECT_DOUBLE_EQ(2, stockOf(mug));
    EXPECT_EQ(0, stale.save(error));
    EXPECT_EQ("The adjustment is no longer stored", narrow(error));
    EXPECT_EQ(0, countRows("InventoryAdjustment"));
    EXPECT_DOUBLE_EQ(2, stockOf(mug));
}

TEST_F(StockMovesTest, HandedOverGoodsLeaveStockByWhatTheStoredRowChanges) {
    const marlString cheese = savedProduct(L"CHEESE", 10);
    const marlString wine = savedProduct(L"WINE", 10);
    marlApplication::getInstance().setLoggedInUser(L"emp-7", L"ann");

    OrderFullfilmentRecord handOver;
    EXPECT_TRUE(handOver.ProductID.isEmpty());
    EXPECT_DOUBLE_EQ(0, handOver.Quantity);
    handOver.Quantity = 2.5;
    marlString error = L"unchanged";
    EXPECT_EQ(0, handOver.save(error));
    EXPECT_EQ("Product ID is not set", narrow(error));
    EXPECT_EQ(0, countRows("OrderFullfilment"));

    handOver.ProductID = cheese;
    handOver.OrderID = L"o1";
    handOver.EmployeeID = L"someone else";
    ASSERT_EQ(1, handOver.save(error)) << narrow(error);
    EXPECT_FALSE(handOver.marluid.isEmpty());
    EXPECT_DOUBLE_EQ(7.5, stockOf(cheese));
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"emp-7", "o1", "2.5"}}),
              query("SELECT EmployeeID, OrderID, Quantity FROM OrderFullfilment"));

    // Corrected to 1: the 2.5 go back before the 1 goes out.
    handOver.Quantity = 1;
    ASSERT_EQ(1, handOver.save(error)) << narrow(error);
    EXPECT_DOUBLE_EQ(9, stockOf(cheese));
    // Booked to the wrong product: cheese gets its unit back, wine gives one.
    handOver.ProductID = wine;
    ASSERT_EQ(1, handOver.save(error)) << narrow(error);
    EXPECT_DOUBLE_EQ(10, stockOf(cheese));
    EXPECT_DOUBLE_EQ(9, stockOf(wine));
    EXPECT_EQ(1, countRows("OrderFullfilment"));

    // A serial-numbered unit leaves stock; the product's count stays.
    ProductPartRecord unit;
    unit.ProductID = cheese;
    unit.SerialNumber = L"WHEEL-1";
    ASSERT_EQ(1, unit.save(error));
    OrderFullfilmentRecord wheel;
    wheel.ProductID = cheese;
    wheel.SerialNumber = L"WHEEL-1";
    wheel.Quantity = 1;
    ASSERT_EQ(1, wheel.save(error)) << narrow(error);
    EXPECT_EQ("N", queryValue("SELECT IsInStock FROM ProductPart"));
    EXPECT_DOUBLE_EQ(10, stockOf(cheese));

    // Stock that cannot move keeps the entry from being stored or changed.
    const auto before = query("SELECT * FROM OrderFullfilment ORDER BY NativeID");
    execute("CREATE TRIGGER frozen BEFORE UPDATE ON Product BEGIN SELECT RAISE(ABORT, 'stock frozen'); END");
    OrderFullfilmentRecord frozen;
    frozen.ProductID = wine;
    frozen.Quantity = 3;
    EXPECT_EQ(0, frozen.save(error));
    EXPECT_NE(std::string::npos, narrow(error).find("stock frozen"));
    EXPECT_TRUE(frozen.marluid.isEmpty());
    handOver.Quantity = 4;
    EXPECT_EQ(0, handOver.save(error));
    EXPECT_EQ(before, query("SELECT * FROM OrderFullfilment ORDER BY NativeID"));
    EXPECT_DOUBLE_EQ(9, stockOf(wine));
    marlApplication::getInstance().setLoggedInUser(marlString(), marlString());
}

class StockRebuildTest : public StockMovesTest {
protected:
    void SetUp() override {
        StockMovesTest::SetUp();
        // The order-side tables, with the columns the rebuilds read.
        const std::string standard =
            "NativeID INTEGER PRIMARY KEY AUTOINCREMENT, marluid VARCHAR(40), "
            "lastupdatedate VARCHAR(20), locationid VARCHAR(20), isactive VARCHAR(1), ";
        execute("CREATE TABLE OrderHeader(" + standard +
                "CustomerID VARCHAR(40), OrderStatus VARCHAR(20), GratuityAmount DECIMAL(30,2), "
                "SurchargeAmount DECIMAL(30,2))");
        execute("CREATE TABLE OrderDetail(" + standard +
                "OrderID VARCHAR(40), CustomerID VARCHAR(40), ProductID VARCHAR(40), ItemType VARCHAR(10), "
                "SerialNumber VARCHAR(30), OrderQuantity DECIMAL(30,2), UnitPrice DECIMAL(30,2), "
                "AddOnsPricePerUnit DECIMAL(30,2), "
                "DiscountRate DECIMAL(30,2), "
                "Tax1Amount DECIMAL(30,2), Tax2Amount DECIMAL(30,2), Tax3Amount DECIMAL(30,2))");
        execute("CREATE TABLE Returns(" + standard +
                "CustomerID VARCHAR(40), ProductID VARCHAR(40), SerialNumber VARCHAR(40), Quantity "
                "DECIMAL(30,2), "
                "UnitPrice DECIMAL(30,2), "
                "AddOnsPricePerUnit DECIMAL(30,2), "
                "DiscountRate DECIMAL(30,2), Tax1Rate DECIMAL(30,2), Tax2Rate DECIMAL(30,2), "
                "Tax3Rate DECIMAL(30,2))");
        execute("CREATE TABLE OrderPayment(" + standard +
                "OrderID VARCHAR(40), CustomerID VARCHAR(40), PaymentAmount DECIMAL(30,2))");
        execute("CREATE TABLE Refund(" + standard +
                "CustomerID VARCHAR(40), RefundAmount DECIMAL(30,2), OrderID VARCHAR(40))");
        execute(
            "INSERT INTO OrderHeader(marluid, locationid, CustomerID, OrderStatus, GratuityAmount) VALUES "
            "('o1', '1', 'ann', 'Settled', 2), ('o2', '1', 'ann', 'New', 50), "
            "('o3', '1', 'ann', 'settled', 1.25), ('o9', '2', 'ann', 'Settled', 70), "
            "('ov', '1', 'ann', 'Voided', 9)");
    }
    void line(const char* order, const char* location, const char* product, const char* itemType,
              double quantity, double price = 0, double discountRate = 0, double tax = 0,
              const char* customer = "ann") {
        execute(
            "INSERT INTO OrderDetail(OrderID, locationid, CustomerID, ProductID, ItemType, OrderQuantity, "
            "UnitPrice, DiscountRate, Tax1Amount, Tax2Amount) VALUES('" +
            std::string(order) + "', '" + location + "', '" + customer + "', '" + product + "', '" +
            itemType + "', " + std::to_string(quantity) + ", " + std::to_string(price) + ", " +
            std::to_string(discountRate) + ", " + std::to_string(tax) + ", NULL)");
    }
};

TEST_F(StockRebuildTest, CountsAreRebuiltFromTheMovementsWithTheirFractions) {
    const marlString cheese = savedProduct(L"CHEESE", 99);
    const marlString wine = savedProduct(L"WINE", 99);
    const marlString service = savedProduct(L"CUT", 99);
    execute("UPDATE Product SET IsServiceProduct='Y' WHERE Sku='CUT'");
    const marlString away = savedProduct(L"AWAY", 99);
    execute("UPDATE Product SET locationid='2' WHERE Sku='AWAY'");
    const std::string c = narrow(cheese);
    // cheese: received 10.5; adjusted -0.25; sold 6.5 (settled, any letter case) and 30 on a held
    // order, as its save took them out; 1 returned on an order; 0.5 through the returns table. Not
    // counted: a line of another location.
    execute("INSERT INTO ProductInventory(marluid, locationid, ProductID, Quantity) VALUES('r1', '1', '" + c +
            "', 10.5), ('r2', '2', '" + c + "', 40)");
    execute("INSERT INTO InventoryAdjustment(marluid, locationid, ProductID, AdjustmentQuantity) "
            "VALUES('a1', '1', '" +
            c + "', -0.25)");
    line("o1", "1", c.c_str(), "SALE", 6);
    line("o3", "1", c.c_str(), "sale", 0.5);
    line("o1", "1", c.c_str(), "RETURN", 1);
    line("o2", "1", c.c_str(), "SALE", 30);
    line("o9", "2", c.c_str(), "SALE", 30);
    execute("INSERT INTO Returns(locationid, CustomerID, ProductID, Quantity) VALUES('1', 'ann', '" + c +
            "', 0.5)");
    line("o1", "1", narrow(service).c_str(), "SALE", 3);

    // One product's id rewrites that product only.
    rebuildInventoryCounts(wine);
    EXPECT_DOUBLE_EQ(0, stockOf(wine));
    EXPECT_DOUBLE_EQ(99, stockOf(cheese));

    rebuildInventoryCounts(marlString());
    // 10.5 - 0.25 + 1 + 0.5 - (6 + 0.5 + 30) = -24.75
    EXPECT_DOUBLE_EQ(10.5 - 0.25 + 1 + 0.5 - (6 + 0.5 + 30), stockOf(cheese));
    EXPECT_DOUBLE_EQ(99, stockOf(service));
    EXPECT_DOUBLE_EQ(99, stockOf(away));
}

// Five mugs sold, then adjustments added, edited (from a fresh copy and from a stale one), moved to
// another product and removed: after every step the stored count is what the rebuild gives.
TEST_F(StockRebuildTest, AnAdjustmentMovesStockByWhatTheStoredRowChanges) {
    const marlString mug = savedProduct(L"MUG", 0);
    const marlString plate = savedProduct(L"PLATE", 0);
    line("o1", "1", narrow(mug).c_str(), "SALE", 5);
    ASSERT_EQ(1, adjustProductStock(mug, marlString(), -5));

    InventoryAdjustmentRecord first;
    InventoryAdjustmentRecord second;
    auto saved = [](InventoryAdjustmentRecord& record, const marlString& productId, double quantity) {
        return [&record, productId, quantity](marlString& error) {
            record.ProductID = productId;
            record.AdjustmentQuantity = quantity;
            return record.save(error);
        };
    };
    struct Step {
        const char* what;
        std::function<int(marlString&)> run;
        double mug;
        double plate;
    };
    const Step steps[] = {
        {"+20 on the mug", saved(first, mug, 20), 15, 0},
        {"edited to 12.5 from a fresh copy",
         [&](marlString& error) {
             InventoryAdjustmentRecord copy;
             if (!copy.loadByUid(first.marluid))
                 return 0;
             copy.AdjustmentQuantity = 12.5;
             return copy.save(error);
         },
         7.5, 0},
        // The stale copy still holds 20; the row holds 12.5.
        {"the stale copy saved as 18", saved(first, mug, 18), 13, 0},
        {"a fraction moves as the row stores it", saved(first, mug, -0.754), -5.75, 0},
        {"booked to the plate instead", saved(first, plate, 3), -5, 3},
        {"-1 on the plate", saved(second, plate, -1), -5, 2},
        {"the first removed",
         [&](marlString& error) { return InventoryAdjustmentRecord::remove(first.marluid, error); }, -5, -1},
        {"removed again: nothing left to take back",
         [&](marlString& error) { return InventoryAdjustmentRecord::remove(first.marluid, error); }, -5, -1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        marlString error;
        ASSERT_EQ(1, step.run(error)) << narrow(error);
        EXPECT_DOUBLE_EQ(step.mug, stockOf(mug));
        EXPECT_DOUBLE_EQ(step.plate, stockOf(plate));
        for (const marlString& product : {mug, plate}) {
            double rebuilt = 99;
            ASSERT_TRUE(readProductCurrentInventory(product, rebuilt));
            EXPECT_DOUBLE_EQ(rebuilt, stockOf(product)) << narrow(product);
        }
    }
    EXPECT_EQ("-1", queryValue("SELECT group_concat(AdjustmentQuantity, '|') FROM InventoryAdjustment"));
}

// 12 jars received and 5 sold; the receipt removed takes its 12 back in its own transaction, from
// what the stored row holds when it goes, and the count is what the rebuild gives after each step.
TEST_F(StockRebuildTest, RemovingAReceiptTakesBackTheStockItBrought) {
    const marlString jars = savedProduct(L"GLASS JARS", 0);
    const marlString lids = savedProduct(L"LIDS", 0);
    auto received = [&](const marlString& productId, double quantity) {
        ProductInventoryRecord receipt;
        receipt.ProductID = productId;
        receipt.Quantity = quantity;
        marlString error;
        EXPECT_EQ(1, receipt.save(error)) << narrow(error);
        return receipt;
    };
    auto agreesWithTheRebuild = [&] {
        for (const marlString& product : {jars, lids}) {
            double rebuilt = 99;
            ASSERT_TRUE(readProductCurrentInventory(product, rebuilt));
            EXPECT_DOUBLE_EQ(rebuilt, stockOf(product)) << narrow(product);
        }
    };
    const ProductInventoryRecord twelve = received(jars, 12);
    EXPECT_DOUBLE_EQ(12, stockOf(jars));
    line("o1", "1", narrow(jars).c_str(), "SALE", 5);
    ASSERT_EQ(1, adjustProductStock(jars, marlString(), -5));
    agreesWithTheRebuild();

    // A stock move that fails keeps the receipt and its stock.
    execute("CREATE TRIGGER frozen BEFORE UPDATE ON Product BEGIN SELECT RAISE(ABORT, 'stock frozen'); END");
    EXPECT_EQ(0, ProductInventoryRecord::remove(twelve.marluid));
    EXPECT_EQ(1, countRows("ProductInventory"));
    EXPECT_DOUBLE_EQ(7, stockOf(jars));
    execute("DROP TRIGGER frozen");

    ASSERT_EQ(1, ProductInventoryRecord::remove(twelve.marluid));
    EXPECT_EQ(0, countRows("ProductInventory"));
    EXPECT_DOUBLE_EQ(-5, stockOf(jars));
    agreesWithTheRebuild();
    // Gone already: nothing is taken back twice.
    EXPECT_EQ(1, ProductInventoryRecord::remove(twelve.marluid));
    EXPECT_DOUBLE_EQ(-5, stockOf(jars));

    // A receipt rebooked since this copy was read: the lids it holds now go back, 2.5 of them.
    const ProductInventoryRecord copy = received(jars, 3);
    ProductInventoryRecord rebooked;
    ASSERT_EQ(1, rebooked.loadByUid(copy.marluid));
    rebooked.ProductID = lids;
    rebooked.Quantity = 2.5;
    marlString error;
    ASSERT_EQ(1, rebooked.save(error)) << narrow(error);
    EXPECT_DOUBLE_EQ(2.5, stockOf(lids));
    ASSERT_EQ(1, ProductInventoryRecord::remove(copy.marluid));
    EXPECT_DOUBLE_EQ(-5, stockOf(jars));
    EXPECT_DOUBLE_EQ(0, stockOf(lids));
    agreesWithTheRebuild();
}

TEST_F(StockRebuildTest, BalancesAreRebuiltFromTheAccountOfTheCurrentLocation) {
    savedCustomer(L"Ann Lee");
    const marlString bob = savedCustomer(L"Bob Ray");
    execute("UPDATE Customer SET marluid='ann' WHERE Name='Ann Lee'");
    const marlString ann = L"ann";
    execute("UPDATE Customer SET Balance=77");
    // Sales: 2.5 x 4.00 = 10.00, 10 % discount 1.00, tax 0.80.  Return line: 1 x 4.00, tax 0.32.
    line("o1", "1", "p", "SALE", 2.5, 4.00, 10, 0.80);
    line("o1", "1", "p", "RETURN", 1, 4.00, 0, 0.32);
    line("o2", "1", "p", "SALE", 100, 1.00); // a held order charges as a settled one
    line("o9", "2", "p", "SALE", 100, 1.00); // other location
    // Returns table: 0.5 x 2.00 = 1.00 at 40 % off = 0.60 paid, and back the 10 % tax it was
    // charged on that, 0.06.
    execute("INSERT INTO Returns(locationid, CustomerID, ProductID, Quantity, UnitPrice, Tax1Rate, "
            "DiscountRate) VALUES('1', 'ann', 'p', 0.5, 2.00, 10, 40)");
    // The payment of the voided order was handed back with it.
    execute(
        "INSERT INTO OrderPayment(locationid, CustomerID, PaymentAmount, OrderID) VALUES('1', 'ann', 5.25, "
        "''), ('2', 'ann', 500, 'o9'), ('1', 'ann', 30, 'ov')");
    // So was the change given on it.
    execute(
        "INSERT INTO Refund(locationid, CustomerID, RefundAmount, OrderID) VALUES('1', 'ann', 0.75, NULL), "
        "('1', 'ann', 4.00, 'ov')");

    ASSERT_EQ(1, rebuildCustomerBalances(L"ann"));
    EXPECT_EQ("77", balanceOf(bob)); // only the given customer
    // sales 10.00 + 0.80 - 1.00 + 100.00 = 109.80; returns 4.32 + 0.66 = 4.98; payments 5.25
    // less the gratuities of the orders (2.00 + 50.00 + 1.25) = -48.00; refunds 0.75.
    const double expected = (10.00 + 0.80 - 1.00 + 100.00) - (4.00 + 0.32) - (1.00 + 0.06 - 0.40) -
                            (5.25 - (2.00 + 50.00 + 1.25)) + 0.75;
    EXPECT_NEAR(expected, std::stod(balanceOf(ann)), 1e-9);

    ASSERT_EQ(1, rebuildCustomerBalances(marlString()));
    EXPECT_EQ(0.0, std::stod(balanceOf(bob))); // no movements: nothing owed
    EXPECT_NEAR(expected, std::stod(balanceOf(ann)), 1e-9);

    execute("DROP TABLE Refund");
    EXPECT_EQ(0, rebuildCustomerBalances(marlString()));
}

} // namespace
