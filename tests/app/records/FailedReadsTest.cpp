// A read that a decision or a stored figure depends on and that fails is a failure, never "none"
// or 0: the operation changes nothing and keeps the database's reason. Each case cuts off that one
// read (failReadsOf) and leaves every other statement of the operation running.
#include <gtest/gtest.h>

#include <functional>

#include "AppointmentRecord.h"
#include "IDatabase.h"
#include "LayawayRecord.h"
#include "OrderPaymentRecord.h"
#include "OrderTestFixture.h"
#include "RefundRecord.h"

namespace {

// What the database says of a read it cut off.
constexpr const char* kCutOff = "interrupted";

class FailedReadsTest : public OrderTest {
protected:
    void SetUp() override {
        OrderTest::SetUp();
        LayawayRecord::defineTable(&db());
        m_ann = savedCustomer(L"Ann Lee");
    }
    static int addSale(OrderHeaderRecord& order, const marlString& productId, double quantity, double price,
                       const wchar_t* serial = L"") {
        return order.addDetail(productId, L"SKU", serial, L"cat", L"item", quantity, price, L"", 0, 0, 0, 0,
                               L"", 0, 0, L"20240305120000", L"SALE");
    }
    std::string lastError() {
        marlString text;
        db().getLastError(text);
        return narrow(text);
    }
    static std::string where(const marlString& uid) { return "marluid='" + narrow(uid) + "'"; }
    marlString m_ann;
};

// Ann's chain was checked out on one sale, and a second sale of the chain stands too. Voiding the
// first books the chain again only when no other sale of it stands: when that cannot be read, the
// void is refused, with the reason, rather than booking the chain again.
TEST_F(FailedReadsTest, AVoidWhoseChainLookUpFailsChangesNothingAndSaysWhy) {
    const marlString cut = savedProduct(L"CUT", 30, 0);
    execute("INSERT INTO Appointment(marluid, locationid, isactive, CustomerID, AppointmentDate, "
            "AppointmentTime, AppointmentLengthInMinutes, AppointmentStatus, LinkedToAppointmentID, "
            "IsCheckedOut) VALUES('head', '1', 'Y', 'ann', '20240305', '0900', 30, 'CHECKEDOUT', '', 'Y'), "
            "('next', '1', 'Y', 'ann', '20240305', '0930', 30, 'CHECKEDOUT', 'head', 'Y')");
    auto checkout = [&](double paid) {
        OrderHeaderRecord order;
        order.CustomerID = m_ann;
        order.ReferenceID = L"head";
        order.ReferenceType = kAppointmentReference;
        addSale(order, cut, 1, 30);
        save(order, {cash(paid)}, 1);
        return order;
    };
    const OrderHeaderRecord first = checkout(30);
    checkout(10);
    const std::string appointments =
        "SELECT marluid, AppointmentStatus, IsCheckedOut FROM Appointment ORDER BY marluid";
    const auto checkedOut = query(appointments);
    const auto before = dumpAll();

    failReadsOf("OrderHeader", "head");
    EXPECT_EQ(0, voidOrder(first.marluid));
    EXPECT_EQ(kCutOff, lastError());
    letReadsRun();
    EXPECT_EQ(before, dumpAll());
    EXPECT_EQ(checkedOut, query(appointments));

    // Read, the other sale keeps the chain checked out.
    ASSERT_EQ(1, voidOrder(first.marluid));
    EXPECT_EQ("Voided", queryValue("SELECT OrderStatus FROM OrderHeader WHERE " + where(first.marluid)));
    EXPECT_EQ(checkedOut, query(appointments));
}

// What a sale's line stores and moves comes from its product and its unit: when they cannot be
// read, the save and the void are refused instead of storing a line without its cost, moving a
// service's stock or leaving a sold unit in stock.
TEST_F(FailedReadsTest, ASaleOrVoidWhoseProductsCannotBeReadIsRefused) {
    const marlString soap = savedProduct(L"SOAP", 2, 10);
    const marlString trim = savedProduct(L"TRIM", 15, 10);
    const marlString camera = savedProduct(L"CAMERA", 100, 0, 1, 0);
    savedUnit(camera, L"CAM-1");
    execute("UPDATE Product SET ProductCost=1.25, CommissionRate=5 WHERE " + where(soap));
    execute("UPDATE Product SET IsServiceProduct='Y' WHERE " + where(trim));
    struct Case {
        const char* name;
        marlString product;
        const wchar_t* serial;
        const char* table; // read for the product or its unit
        std::string key;
        bool voiding;
    };
    const Case cases[] = {
        {"the product of a sale", soap, L"", "Product", narrow(soap), false},
        {"a service sold", trim, L"", "Product", narrow(trim), false},
        {"the unit of a sale", camera, L"CAM-1", "ProductPart", "CAM-1", false},
        {"a service's sale voided", trim, L"", "Product", narrow(trim), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OrderHeaderRecord order;
        order.CustomerID = m_ann;
        addSale(order, c.product, 1, 10, c.serial);
        if (c.voiding)
            save(order, {}, 0);
        const auto before = dumpAll();
        failReadsOf(c.table, c.key);
        marlString error;
        if (c.voiding) {
            EXPECT_EQ(0, voidOrder(order.marluid));
            EXPECT_EQ(kCutOff, lastError());
        } else {
            EXPECT_EQ(0, order.save({cash(5)}, 1, error));
            EXPECT_EQ(kCutOff, narrow(error));
        }
        letReadsRun();
        EXPECT_EQ(before, dumpAll());
        if (c.voiding) {
            ASSERT_EQ(1, voidOrder(order.marluid));
        }
    }
}

// A payments total is stored from the payment rows: rows that cannot be read store nothing
// rather than a total of 0, and an item that cannot be read is not taken for one deleted.
TEST_F(FailedReadsTest, APaymentsTotalIsNotStoredFromPaymentsThatCannotBeRead) {
    const marlString soap = savedProduct(L"SOAP", 2, 10);
    OrderHeaderRecord order;
    order.CustomerID = m_ann;
    addSale(order, soap, 5, 10);
    save(order, {cash(20)}, 1);
    LayawayRecord item;
    item.CustomerID = m_ann;
    item.ProductID = soap;
    item.Sku = L"SOAP";
    item.Name = L"Soap";
    item.OrderQuantity = 1;
    item.UnitPrice = 80;
    marlString error;
    ASSERT_EQ(1, item.save(error)) << narrow(error);
    OrderPaymentRecord paid;
    paid.PaymentType = L"Cash";
    paid.PaymentAmount = 60;
    paid.CustomerID = m_ann;
    paid.LayawayItemID = item.marluid;
    ASSERT_EQ(1, paid.save(error)) << narrow(error);
    ASSERT_EQ(1, item.storePaymentsTotal(error)) << narrow(error);
    const std::string totals = "SELECT printf('%.2f', PaymentsTotal) FROM OrderHeader UNION ALL "
                               "SELECT printf('%.2f', PaymentsTotal) FROM Layaway";
    const std::vector<std::vector<std::string>> stored{{"20.00"}, {"60.00"}};
    ASSERT_EQ(stored, query(totals));

    struct Case {
        const char* name;
        std::function<int()> run;
        const char* table;
        marlString key;
    };
    const Case cases[] = {
        {"the order's total", [&] { return refreshOrderPaymentsTotal(order.marluid); }, "OrderPayment",
         order.marluid},
        {"the order's payments",
         [&] {
             std::vector<OrderPaymentRecord> payments;
             const int loaded = loadOrderPayments(order.marluid, payments);
             EXPECT_TRUE(payments.empty());
             return loaded;
         },
         "OrderPayment", order.marluid},
        {"the item's total", [&] { return refreshLayawayPaymentsTotal(item.marluid); }, "OrderPayment",
         item.marluid},
        {"the item's total, stored",
         [&] {
             marlString reason;
             const int storedTotal = item.storePaymentsTotal(reason);
             EXPECT_EQ(kCutOff, narrow(reason));
             return storedTotal;
         },
         "OrderPayment", item.marluid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failReadsOf(c.table, narrow(c.key));
        EXPECT_EQ(0, c.run());
        letReadsRun();
        EXPECT_EQ(stored, query(totals));
    }
    EXPECT_EQ(1, refreshLayawayPaymentsTotal(L"deleted-item"));
}

// Deleting a payment or a refund gives its stored amount back to its stored customer, unless its
// order was voided and handed it back already: when the row or the order cannot be read, nothing
// is deleted and the balance stays right.
TEST_F(FailedReadsTest, ADeleteWhoseStoredRowCannotBeReadIsRefused) {
    const marlString soap = savedProduct(L"SOAP", 2, 10);
    OrderHeaderRecord voided;
    voided.CustomerID = m_ann;
    addSale(voided, soap, 1, 10);
    save(voided, {cash(4)}, 1);
    ASSERT_EQ(1, voidOrder(voided.marluid));
    const marlString voidedPayment = marlString::fromUtf8(
        queryValue("SELECT marluid FROM OrderPayment WHERE OrderID='" + narrow(voided.marluid) + "'"));
    marlString error;
    OrderPaymentRecord payment;
    payment.PaymentType = L"Cash";
    payment.PaymentAmount = 7;
    payment.CustomerID = m_ann;
    ASSERT_EQ(1, payment.save(error)) << narrow(error);
    RefundRecord refund;
    refund.CustomerID = m_ann;
    refund.PaymentType = L"Cash";
    refund.RefundAmount = 3;
    ASSERT_EQ(1, refund.save(error)) << narrow(error);
    ASSERT_EQ("-4.00", balanceOf(m_ann));

    struct Case {
        const char* name;
        std::function<int()> remove;
        const char* table;
        marlString key;
    };
    const Case cases[] = {
        {"a payment", [&] { return OrderPaymentRecord::remove(payment.marluid); }, "OrderPayment",
         payment.marluid},
        {"a refund", [&] { return RefundRecord::remove(refund.marluid); }, "Refund", refund.marluid},
        {"a payment of a voided order", [&] { return OrderPaymentRecord::remove(voidedPayment); },
         "OrderHeader", voided.marluid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = dumpAll();
        failReadsOf(c.table, narrow(c.key));
        EXPECT_EQ(0, c.remove());
        letReadsRun();
        EXPECT_EQ(before, dumpAll());
    }
    // Read, each goes with what it moved: the balance is as if they had never been.
    for (const Case& c : cases)
        EXPECT_EQ(1, c.remove()) << c.name;
    EXPECT_EQ("0.00", balanceOf(m_ann));
}

} // namespace
