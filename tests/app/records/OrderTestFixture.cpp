/*
 * Builds the common ground of the order tests: a fresh database with the tables an order save
 * reaches, a walk-in customer, and a logged-in clerk with an open shift and the refund right. The
 * saved... helpers store rows through the record classes and return their ids, which a test puts
 * into an order and hands to save(). The reading helpers then ask the database itself, so a test
 * compares stored values and not what a record still holds in memory. The login belongs to the
 * application singleton and outlives a test, so TearDown takes it back.
 */
#include "OrderTestFixture.h"

#include <gtest/gtest.h>

#include "AppointmentRecord.h"
#include "CashierShiftRecord.h"
#include "CustomerRecord.h"
#include "EmployeePermissionsRecord.h"
#include "GiftCertificateRecord.h"
#include "InventoryAdjustmentRecord.h"
#include "OrderFullfilmentRecord.h"
#include "OrderPaymentRecord.h"
#include "PaymentMethodRecord.h"
#include "ProductInventoryRecord.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "RefundRecord.h"
#include "ReturnsRecord.h"
#include "TaxRateRecord.h"
#include "UserRights.h"
#include "marlApplication.h"

// The base SetUp comes first because db() is used from the next line on. Each table is defined
// before the statement or helper that fills it.
void OrderTest::SetUp() {
    RecordDatabaseTest::SetUp();
    OrderHeaderRecord::defineTables(&db());
    ProductRecord::defineTable(&db());
    ProductPartRecord::defineTable(&db());
    ProductInventoryRecord::defineTable(&db());
    InventoryAdjustmentRecord::defineTable(&db());
    CustomerRecord::defineTable(&db());
    OrderPaymentRecord::defineTable(&db());
    PaymentMethodRecord::defineTable(&db());
    GiftCertificateRecord::defineTable(&db());
    RefundRecord::defineTable(&db());
    ReturnsRecord::defineTable(&db());
    OrderFullfilmentRecord::defineTable(&db());
    TaxRateRecord::defineTable(&db());
    // A void of a checkout books its appointments again.
    AppointmentRecord::defineTable(&db());
    // Written by SQL because the row needs this fixed id, whereas savedCustomer() returns an id
    // that the save assigns.
    execute("INSERT INTO Customer(marluid, locationid, isactive, Name, Balance) "
            "VALUES('99999999', '1', 'Y', 'Walk-in', 0)");
    marlApplication::getInstance().setLoggedInUser(L"emp-1", L"clerk");
    CashierShiftRecord::defineTable(&db());
    startShiftOf(L"emp-1");
    EmployeePermissionsRecord::defineTable(&db());
    grantRefundRight(L"emp-1");
}

void OrderTest::TearDown() {
    // Clears the login while the test's database is still there; the base TearDown runs last.
    marlApplication::getInstance().setLoggedInUser(L"", L"");
    // A right a test granted its clerk is not kept for the next test's database.
    invalidateUserRights();
    RecordDatabaseTest::TearDown();
}

// Uses EXPECT and not ASSERT, since a fatal assertion can only stand in a function returning void.
// After a failed save the test therefore goes on with whatever id the record holds.
marlString OrderTest::savedProduct(const wchar_t* sku, double price, double stock, int serialized,
                                   int rental) {
    ProductRecord p;
    p.Sku = sku;
    p.Name = sku;
    p.CategoryID = L"cat";
    p.Price = price;
    p.CurrentInventory = stock;
    p.IsSerialized = serialized;
    p.IsRentalProduct = rental;
    marlString error;
    EXPECT_EQ(1, p.save(error)) << narrow(error);
    return p.marluid;
}

marlString OrderTest::savedUnit(const marlString& productId, const wchar_t* serialNumber) {
    ProductPartRecord unit;
    unit.ProductID = productId;
    unit.SerialNumber = serialNumber;
    marlString error;
    EXPECT_EQ(1, unit.save(error)) << narrow(error);
    return unit.marluid;
}

marlString OrderTest::savedCustomer(const wchar_t* name) {
    CustomerRecord c;
    c.Name = name;
    marlString error;
    EXPECT_EQ(1, c.save(error)) << narrow(error);
    return c.marluid;
}

OrderPaymentEntry OrderTest::cash(double amount) {
    OrderPaymentEntry entry;
    entry.PaymentType = L"Cash";
    entry.PaymentAmount = amount;
    return entry;
}

// ASSERT leaves this helper only, not the calling test. A test that must stop after a failed save
// has to wrap the call in ASSERT_NO_FATAL_FAILURE.
void OrderTest::save(OrderHeaderRecord& order, const std::vector<OrderPaymentEntry>& payments,
                     int writePayments) {
    marlString error;
    ASSERT_EQ(1, order.save(payments, writePayments, error)) << narrow(error);
}

// Formats in SQL with two decimals, so a stock of 3 compares as "3.00" and a NULL stock as "0.00".
std::string OrderTest::stockOf(const marlString& productId) const {
    return queryValue("SELECT printf('%.2f', COALESCE(CurrentInventory, 0)) FROM Product WHERE marluid='" +
                      narrow(productId) + "'");
}

std::string OrderTest::balanceOf(const marlString& customerId) const {
    return queryValue("SELECT printf('%.2f', COALESCE(Balance, 0)) FROM Customer WHERE marluid='" +
                      narrow(customerId) + "'");
}

std::string OrderTest::unitInStock(const wchar_t* serialNumber) const {
    return queryValue("SELECT IsInStock FROM ProductPart WHERE SerialNumber='" + narrow(serialNumber) + "'");
}

std::vector<std::vector<std::string>> OrderTest::dumpAll() const {
    std::vector<std::vector<std::string>> rows;
    for (const char* table :
         {"OrderHeader", "OrderDetail", "OrderDetailAddOn", "OrderPayment", "Product", "ProductPart",
          "Customer", "GiftCertificate", "Refund", "ProductInventory", "OrderFullfilment"}) {
        // A one-cell row with the table's name opens each section, so a row cannot pass for one of
        // the neighbouring table. Sorting by NativeID makes two dumps of the same state equal.
        rows.push_back({table});
        for (auto& row : query(std::string("SELECT * FROM ") + table + " ORDER BY NativeID"))
            rows.push_back(row);
    }
    return rows;
}
