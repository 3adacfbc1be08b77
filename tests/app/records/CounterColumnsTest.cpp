// The counters that documents move in place (stock, a unit's stock flag, a balance, an order's or a
// layaway item's payments total, a purchase order line's received quantity, a kitchen line's
// fulfilled count): a save of their record from a copy read before a move keeps the move, and a
// payment moves the total of what it pays in its own save, as a refund handing it back does.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CustomerRecord.h"
#include "KitchenQueries.h"
#include "LayawayRecord.h"
#include "OrderHeaderRecord.h"
#include "OrderPaymentEntry.h"
#include "OrderPaymentRecord.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "PurchaseOrderDetailRecord.h"
#include "PurchaseOrderHeaderRecord.h"
#include "RecordTestDatabase.h"
#include "RefundRecord.h"
#include "SchemaBuilder.h"
#include "StockAndBalance.h"
#include "UserRights.h"
#include "marlApplication.h"

namespace {

class CounterColumnsTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        ASSERT_EQ(1, createAllTables(&db()));
        marlApplication::getInstance().setLoggedInUser(L"emp-1", L"clerk");
        startShiftOf(L"emp-1");
        grantRefundRight(L"emp-1");
        marlString error;
        ProductRecord mug;
        mug.Sku = L"MUG";
        mug.Name = L"Mug";
        mug.CategoryID = L"cat";
        mug.Price = 4;
        ASSERT_EQ(1, mug.save(error)) << narrow(error);
        productId = mug.marluid;
        CustomerRecord ann;
        ann.Name = L"Ann Lee";
        ASSERT_EQ(1, ann.save(error)) << narrow(error);
        customerId = ann.marluid;
    }
    void TearDown() override {
        marlApplication::getInstance().setLoggedInUser(L"", L"");
        invalidateUserRights();
        RecordDatabaseTest::TearDown();
    }

    // An order of `quantity` mugs, saved with one cash payment of `paid`.
    OrderHeaderRecord savedOrder(double quantity, double paid) {
        OrderHeaderRecord order;
        order.OrderDate = L"20240305";
        order.CustomerID = customerId;
        order.OrderStatus = L"Settled";
        order.addDetail(productId, L"MUG", L"", L"cat", L"Mug", quantity, 4, L"", 0, 0, 0, 0, L"", 0, 0, L"",
                        L"SALE");
        std::vector<OrderPaymentEntry> payments(1);
        payments[0].PaymentType = L"Cash";
        payments[0].PaymentAmount = paid;
        marlString error;
        EXPECT_EQ(1, order.save(payments, 1, error)) << narrow(error);
        return order;
    }

    OrderPaymentRecord payment(double amount) const {
        OrderPaymentRecord p;
        p.CustomerID = customerId;
        p.PaymentType = L"Cash";
        p.PaymentAmount = amount;
        return p;
    }

    std::string paymentsTotal(const char* table, const marlString& uid) const {
        return queryValue(std::string("SELECT printf('%.2f', PaymentsTotal) FROM ") + table +
                          " WHERE marluid='" + narrow(uid) + "'");
    }
    // What the payments stored for the document add up to.
    std::string sumOfPayments(const char* keyColumn, const marlString& uid) const {
        return queryValue(std::string("SELECT printf('%.2f', COALESCE(SUM(PaymentAmount), 0)) FROM "
                                      "OrderPayment WHERE ") +
                          keyColumn + "='" + narrow(uid) + "'");
    }

    marlString productId;
    marlString customerId;
};

// Each counter: a copy of its record is read, the counter is moved the way documents move it, and
// the copy is then saved with some other change.
struct CounterCase {
    const char* counter;
    std::function<void()> readCopy;
    std::function<void()> move;
    std::function<int(marlString&)> saveCopy;
    std::string storedQuery;
    std::string moved;
};

TEST_F(CounterColumnsTest, ASaveFromACopyReadBeforeAMoveKeepsTheMoveOfEveryCounter) {
    ProductRecord product;
    CustomerRecord customer;
    ProductPartRecord unit;
    LayawayRecord item;
    OrderHeaderRecord order;
    PurchaseOrderHeaderRecord purchase;
    marlString error;

    unit.ProductID = productId;
    unit.SerialNumber = L"SN-1";
    ASSERT_EQ(1, unit.save(error)) << narrow(error);
    item.CustomerID = customerId;
    item.ProductID = productId;
    item.Sku = L"MUG";
    item.Name = L"Mug";
    item.OrderQuantity = 5;
    item.UnitPrice = 4;
    ASSERT_EQ(1, item.save(error)) << narrow(error);
    const marlString orderId = savedOrder(2, 3).marluid;
    purchase.SupplierID = L"sup-1";
    purchase.addDetail(productId, L"MUG", L"M-1", L"Mug", 10, 1.5);
    ASSERT_EQ(1, purchase.save(error)) << narrow(error);
    const marlString purchaseId = purchase.marluid;

    const std::vector<CounterCase> cases = {
        {"Product.CurrentInventory", [&] { ASSERT_TRUE(product.loadByUid(productId)); },
         [&] { ASSERT_EQ(1, adjustProductStock(productId, marlString(), -3)); },
         [&](marlString& e) {
             product.Name = L"Big Mug";
             return product.save(e);
         },
         "SELECT printf('%.2f', CurrentInventory) FROM Product", "-5.00"},
        {"Customer.Balance", [&] { ASSERT_TRUE(customer.loadByUid(customerId)); },
         [&] { ASSERT_EQ(1, adjustCustomerBalance(customerId, 12.5)); },
         [&](marlString& e) {
             customer.Note = L"called";
             return customer.save(e);
         },
         "SELECT printf('%.2f', Balance) FROM Customer WHERE Name='Ann Lee'", "17.50"},
        {"ProductPart.IsInStock", [&] { ASSERT_TRUE(unit.loadByUid(unit.marluid)); },
         [&] { ASSERT_EQ(1, adjustProductStock(productId, L"SN-1", -1)); },
         [&](marlString& e) {
             unit.IsConsignment = true;
             return unit.save(e);
         },
         "SELECT IsInStock FROM ProductPart", "N"},
        {"Layaway.PaymentsTotal", [&] { ASSERT_TRUE(item.loadByUid(item.marluid)); },
         [&] {
             OrderPaymentRecord paid = payment(6);
             paid.LayawayItemID = item.marluid;
             ASSERT_EQ(1, paid.save(error)) << narrow(error);
             ASSERT_EQ(1, refreshLayawayPaymentsTotal(item.marluid));
         },
         [&](marlString& e) {
             item.OrderQuantity = 4;
             return item.save(e);
         },
         "SELECT printf('%.2f', PaymentsTotal) FROM Layaway", "6.00"},
        {"OrderHeader.PaymentsTotal", [&] { ASSERT_TRUE(order.loadByUid(orderId)); },
         [&] {
             OrderPaymentRecord paid = payment(2);
             paid.OrderID = orderId;
             ASSERT_EQ(1, paid.save(error)) << narrow(error);
         },
         [&](marlString& e) {
             order.OrderNote = L"to go";
             return order.save({}, 0, e);
         },
         "SELECT printf('%.2f', PaymentsTotal) FROM OrderHeader", "5.00"},
        {"OrderDetail.FullfilledQuantity", [&] { ASSERT_TRUE(order.loadByUid(orderId)); },
         [&] {
             int remaining = 0;
             ASSERT_TRUE(markKitchenItemDone(order.details.at(0).marluid, remaining));
         },
         [&](marlString& e) {
             order.OrderNote = L"no onions";
             return order.save({}, 0, e);
         },
         "SELECT printf('%.2f', FullfilledQuantity) FROM OrderDetail", "1.00"},
        {"PurchaseOrderDetail.ReceivedQuantity", [&] { ASSERT_TRUE(purchase.loadByUid(purchaseId)); },
         [&] {
             ASSERT_EQ(1, PurchaseOrderDetailRecord::addReceivedQuantity(purchase.details.at(0).marluid, 4));
         },
         [&](marlString& e) {
             purchase.OrderNote = L"call first";
             return purchase.save(e);
         },
         "SELECT printf('%.2f', ReceivedQuantity) FROM PurchaseOrderDetail", "4.00"},
    };
    for (const CounterCase& c : cases) {
        SCOPED_TRACE(c.counter);
        c.readCopy();
        c.move();
        marlString saveError;
        ASSERT_EQ(1, c.saveCopy(saveError)) << narrow(saveError);
        EXPECT_EQ(c.moved, queryValue(c.storedQuery));
    }
}

TEST_F(CounterColumnsTest, APaymentMovesTheTotalOfWhatItPaysWhenSavedChangedOrRemoved) {
    const marlString orderId = savedOrder(5, 10).marluid;
    EXPECT_EQ("10.00", paymentsTotal("OrderHeader", orderId));

    // A payment taken later on the order, then corrected.
    OrderPaymentRecord later = payment(5);
    later.OrderID = orderId;
    marlString error;
    ASSERT_EQ(1, later.save(error)) << narrow(error);
    EXPECT_EQ("15.00", paymentsTotal("OrderHeader", orderId));
    later.PaymentAmount = 7.25;
    ASSERT_EQ(1, later.save(error)) << narrow(error);
    EXPECT_EQ("17.25", paymentsTotal("OrderHeader", orderId));

    // A layaway item paid, and the payment moved onto it from the order.
    LayawayRecord item;
    item.CustomerID = customerId;
    item.ProductID = productId;
    item.Sku = L"MUG";
    item.OrderQuantity = 10;
    item.UnitPrice = 4;
    ASSERT_EQ(1, item.save(error)) << narrow(error);
    OrderPaymentRecord deposit = payment(3);
    deposit.LayawayItemID = item.marluid;
    ASSERT_EQ(1, deposit.save(error)) << narrow(error);
    EXPECT_EQ("3.00", paymentsTotal("Layaway", item.marluid));
    later.OrderID = marlString();
    later.LayawayItemID = item.marluid;
    ASSERT_EQ(1, later.save(error)) << narrow(error);
    EXPECT_EQ("10.00", paymentsTotal("OrderHeader", orderId));
    EXPECT_EQ("10.25", paymentsTotal("Layaway", item.marluid));

    ASSERT_EQ(1, OrderPaymentRecord::remove(deposit.marluid));
    EXPECT_EQ("7.25", paymentsTotal("Layaway", item.marluid));
    // A re-save of the order that writes its payments anew: the total is the new payments'.
    OrderHeaderRecord resaved;
    ASSERT_TRUE(resaved.loadByUid(orderId));
    std::vector<OrderPaymentEntry> two(2);
    two[0].PaymentType = two[1].PaymentType = L"Cash";
    two[0].PaymentAmount = 8;
    two[1].PaymentAmount = 4.5;
    ASSERT_EQ(1, resaved.save(two, 1, error)) << narrow(error);
    EXPECT_EQ("12.50", paymentsTotal("OrderHeader", orderId));

    // A voided order's payments were handed back: removing one moves its total, not the balance.
    const std::string owed = queryValue("SELECT printf('%.2f', Balance) FROM Customer WHERE Name='Ann Lee'");
    ASSERT_EQ(1, voidOrder(orderId));
    const std::string afterVoid =
        queryValue("SELECT printf('%.2f', Balance) FROM Customer WHERE Name='Ann Lee'");
    std::vector<OrderPaymentRecord> stored;
    ASSERT_EQ(1, loadOrderPayments(orderId, stored));
    ASSERT_EQ(2u, stored.size());
    ASSERT_EQ(1, OrderPaymentRecord::remove(stored[0].marluid));
    EXPECT_EQ(afterVoid, queryValue("SELECT printf('%.2f', Balance) FROM Customer WHERE Name='Ann Lee'"));
    EXPECT_NE(owed, afterVoid);

    // Each total is what its stored payments add up to, as the one-statement repair counts it.
    const auto expectKeptAsCounted = [&](const wchar_t* table, const wchar_t* keyColumn,
                                         const marlString& uid) {
        SCOPED_TRACE(narrow(marlString(table)));
        const std::string kept = paymentsTotal(narrow(marlString(table)).c_str(), uid);
        EXPECT_EQ(sumOfPayments(narrow(marlString(keyColumn)).c_str(), uid), kept);
        execute("UPDATE " + narrow(marlString(table)) + " SET PaymentsTotal=99");
        ASSERT_EQ(1, storePaymentsTotalOf(table, keyColumn, uid));
        EXPECT_EQ(kept, paymentsTotal(narrow(marlString(table)).c_str(), uid));
    };
    expectKeptAsCounted(L"OrderHeader", L"OrderID", orderId);
    expectKeptAsCounted(L"Layaway", L"LayawayItemID", item.marluid);
}

// A refund that hands a stored payment back takes it off the order's total, in its own save, its
// change and its removal; other refunds of the order leave the total alone, the repair counts the
// same, and the payment stays while the refund does.
TEST_F(CounterColumnsTest, ARefundHandingAPaymentBackMovesTheTotalUntilItIsRemoved) {
    OrderHeaderRecord order = savedOrder(5, 10);
    const marlString orderId = order.marluid;
    marlString error;
    OrderPaymentChanges taken{{payment(15)}, {}};
    ASSERT_EQ(1, order.save(taken, error)) << narrow(error);
    const marlString paid = taken.added.at(0).marluid;
    EXPECT_EQ("25.00", paymentsTotal("OrderHeader", orderId));
    const auto expectTotal = [&](const char* expected) {
        EXPECT_EQ(expected, paymentsTotal("OrderHeader", orderId));
        execute("UPDATE OrderHeader SET PaymentsTotal=99");
        ASSERT_EQ(1, refreshOrderPaymentsTotal(orderId));
        EXPECT_EQ(expected, paymentsTotal("OrderHeader", orderId));
    };

    OrderPaymentChanges back{{}, {paid}};
    ASSERT_EQ(1, order.save(back, error)) << narrow(error);
    EXPECT_EQ(10.0, order.PaymentsTotal);
    expectTotal("10.00");
    RefundRecord change;
    change.CustomerID = customerId;
    change.OrderID = orderId;
    change.PaymentType = L"Cash";
    change.RefundAmount = 2;
    change.Note = L"Change Amount";
    ASSERT_EQ(1, change.save(error)) << narrow(error);
    expectTotal("10.00");

    RefundRecord handBack;
    ASSERT_EQ(1, handBack.loadByUid(marlString::fromUtf8(
                     queryValue("SELECT marluid FROM Refund WHERE OrderPaymentID='" + narrow(paid) + "'"))));
    handBack.RefundAmount = 12;
    ASSERT_EQ(1, handBack.save(error)) << narrow(error);
    expectTotal("13.00");

    EXPECT_EQ(0, OrderPaymentRecord::remove(paid));
    expectTotal("13.00");
    ASSERT_EQ(1, RefundRecord::remove(handBack.marluid));
    expectTotal("25.00");
    // Settled, the order keeps its payments; held again, the payment goes and its amount with it.
    EXPECT_EQ(0, OrderPaymentRecord::remove(paid));
    execute("UPDATE OrderHeader SET OrderStatus='New' WHERE marluid='" + narrow(orderId) + "'");
    ASSERT_EQ(1, OrderPaymentRecord::remove(paid));
    expectTotal("10.00");
}

} // namespace
