// The order save, status change and void: rows written, stock, units and balances moved exactly
// once, and nothing at all when any statement of them fails.
#include <gtest/gtest.h>

#include <functional>

#include <sqlite3.h>

#include "AppointmentRecord.h"
#include "BusinessQueries.h"
#include "DatabaseKinds.h"
#include "EmployeePermissionsRecord.h"
#include "GiftCertificateRecord.h"
#include "OrderFullfilmentRecord.h"
#include "OrderPaymentRecord.h"
#include "OrderTestFixture.h"
#include "ProductInventoryRecord.h"
#include "RecordTransaction.h"
#include "RefundRecord.h"
#include "ShiftTotals.h"
#include "SqlParameters.h"
#include "StockAndBalance.h"
#include "UserRights.h"
#include "marlApplication.h"
#include "marlDates.h"

namespace {

// Drives the order save, the status change and the void through the database and compares stock
// counts, serial-numbered units, customer balances, payments and refunds after each move. Tests
// build an order in memory with addSale, store it, change the same object and store it again, so a
// save has to undo what the former one moved and apply the new state. Failures are forced with
// triggers, a second connection or a held lock, and a dump of the tables taken before must equal
// the one taken after. Orders are checked against the load they came from: one changed elsewhere
// since must be reloaded before it can be saved or voided.
class OrderSaveTest : public OrderTest {
protected:
    // Adds a line with fixed Sku, category and name, and returns its position. The fixed time
    // becomes the rental start of a rented unit. A return is the same call with another item type,
    // and a tax rate, if given, is the first of the three.
    static int addSale(OrderHeaderRecord& order, const marlString& productId, double quantity, double price,
                       double taxRate = 0, const wchar_t* serial = L"", const wchar_t* itemType = L"SALE") {
        return order.addDetail(productId, L"SKU", serial, L"cat", L"item", quantity, price, L"", taxRate, 0,
                               0, 0, L"", 0, 0, L"20240305120000", itemType);
    }
};

TEST_F(OrderSaveTest, ASaleIsStoredWholeAndReloads) {
    const marlString ann = savedCustomer(L"Ann Lee");
    const marlString soap = savedProduct(L"SOAP", 2, 10);
    // Both values have more decimals than an order line keeps: the rate is stored as 12.345679 and
    // the cost as 1.23.
    execute("UPDATE Product SET CommissionRate=12.3456789, ProductCost=1.234");
    OrderHeaderRecord order;
    // Type and status are emptied to show that the save fills them in again: the row reads DineIn
    // and New.
    order.OrderType = L"";
    order.OrderStatus = L"";
    order.CustomerID = ann;
    addSale(order, soap, 1, 2);
    // The add-ons come to 0.50 + 0.25 + 1.00 = 1.75 per unit, so the unit price is 3.75. The first
    // line brings 2.00, and 2.00 + 9.38 + 0.94 makes the total of 12.32.
    addSale(order, soap, 2.5, 2, 10);
    order.addLineAddOn(1, L"Wrap", 0.5);
    order.addLineAddOn(1, L"Bow", 0.25);
    order.addLineAddOn(1, L"Card", 1);
    save(order, {cash(5)}, 1);
    EXPECT_FALSE(order.marluid.isEmpty());
    EXPECT_FALSE(order.NativeID.isEmpty());
    EXPECT_EQ(
        (std::vector<std::vector<std::string>>{{"New", "DineIn", "5.00", "12.32"}}),
        query("SELECT OrderStatus, OrderType, printf('%.2f', PaymentsTotal), printf('%.2f', OrderTotal) FROM "
              "OrderHeader"));
    // 2.5 x 3.75 = 9.375 -> 9.38 with 10 % tax 0.94; plus 2.00.
    EXPECT_EQ(12.32, order.OrderTotal);
    marlString today;
    getTodayDate(today);
    // The payment entry names neither order nor customer nor day; the save supplies all three.
    EXPECT_EQ(
        (std::vector<std::vector<std::string>>{{narrow(order.marluid), narrow(ann), narrow(today), "5"}}),
        query("SELECT OrderID, CustomerID, PaymentDate, PaymentAmount FROM OrderPayment"));
    // Newest line first, so the line of 2.5 comes before the line of 1 here, while a loaded order
    // lists them in the order they were added.
    EXPECT_EQ((std::vector<std::vector<std::string>>{
                  {"2.500000", "10.000000", "12.345679", "1.23", "cat", "emp-1"},
                  {"1.000000", "0.000000", "12.345679", "1.23", "cat", "emp-1"}}),
              query("SELECT printf('%.6f', OrderQuantity), printf('%.6f', Tax1Rate), CommissionRate, "
                    "ProductCost, CategoryID, EmployeeID FROM "
                    "OrderDetail ORDER BY NativeID DESC"));

    // A stray add-on row of no line is not loaded.
    execute(
        "INSERT INTO OrderDetailAddOn(marluid, locationid, isactive, OrderID, OrderDetailID, Description, "
        "Price) VALUES('stray', '1', 'Y', '" +
        narrow(order.marluid) + "', 'nothing', 'Stray', 9)");
    OrderHeaderRecord reloaded;
    ASSERT_EQ(1, reloaded.loadByNativeId(order.NativeID));
    EXPECT_EQ(narrow(order.marluid), narrow(reloaded.marluid));
    ASSERT_EQ(2, reloaded.detailCount());
    // In the order they were added: the line with the add-ons was added last.
    EXPECT_TRUE(reloaded.details[0].addOns.empty());
    EXPECT_DOUBLE_EQ(1.0, reloaded.details[0].OrderQuantity);
    ASSERT_EQ(3u, reloaded.details[1].addOns.size());
    EXPECT_EQ("Wrap", narrow(reloaded.details[1].addOns[0].Description));
    EXPECT_EQ("Card", narrow(reloaded.details[1].addOns[2].Description));
    EXPECT_EQ(0, reloaded.loadByNativeId(L"999"));
    // The quotes are taken as part of the value, so the text matches no row and the load returns
    // 0.
    EXPECT_EQ(0, reloaded.loadByUid(L"x' OR '1'='1"));

    // Refusals before anything is written.
    OrderHeaderRecord bad;
    marlString error;
    bad.CustomerID = ann;
    // Seven digits are one short of a date. The customer is set here, so the date alone can be the
    // cause; the next try turns it round.
    bad.OrderDate = L"2024030";
    EXPECT_EQ(0, bad.save({}, 0, error));
    EXPECT_EQ("Invalid Order Date", narrow(error));
    bad.OrderDate = today;
    bad.CustomerID = L"";
    EXPECT_EQ(0, bad.save({}, 0, error));
    EXPECT_EQ("CustomerID not set", narrow(error));
    EXPECT_EQ(1, countRows("OrderHeader"));

    // A payment of less than a cent fails the whole save.
    const auto before = dumpAll();
    OrderHeaderRecord tiny;
    tiny.CustomerID = ann;
    addSale(tiny, soap, 1, 2);
    // The payment's own check refuses 0.004, and its text becomes the text of the order save.
    // Header and line go with it: the tables are as before and the order has no marluid, so it
    // still counts as new.
    EXPECT_EQ(0, tiny.save({cash(0.004)}, 1, error));
    EXPECT_EQ("Payment amount cannot be zero", narrow(error));
    EXPECT_TRUE(tiny.marluid.isEmpty());
    EXPECT_EQ(before, dumpAll());

    // A stored order whose row is gone is not saved over.
    execute("UPDATE OrderHeader SET isactive='N'");
    EXPECT_EQ(0, order.save({}, 0, error));
    execute("UPDATE OrderHeader SET isactive='Y'");

    // Found by the record it was made from.
    execute("UPDATE OrderHeader SET ReferenceID='appt-1', ReferenceType='APPOINTMENT'");
    marlString found;
    // The lookup tells "found" from "not found" by its result, and a miss also empties the output,
    // so the id of an earlier hit cannot be used by mistake.
    EXPECT_EQ(RecordLookup::Found, findOrderByReference(L"appt-1", L"APPOINTMENT", found));
    EXPECT_EQ(narrow(order.marluid), narrow(found));
    EXPECT_EQ(RecordLookup::NotFound, findOrderByReference(L"appt-2", L"APPOINTMENT", found));
    EXPECT_TRUE(found.isEmpty());

    // Payments written as none: none stored, none counted, the amount given back.
    save(order, {}, 1);
    EXPECT_EQ(0, countRows("OrderPayment"));
    EXPECT_EQ("0.00", queryValue("SELECT printf('%.2f', PaymentsTotal) FROM OrderHeader"));
    EXPECT_EQ("12.32", balanceOf(ann));
}

// Walks one order through its life and compares all counters after each step. The steps share the
// orders and build on one another, so a step cannot be moved or dropped without new expected
// values for those after it.
TEST_F(OrderSaveTest, StockUnitsAndBalancesMoveExactlyOnce) {
    const marlString ann = savedCustomer(L"Ann Lee");
    const marlString bob = savedCustomer(L"Bob Ray");
    // The balance under this customer id must read 0.00 after each step, also while an order of
    // 110.00 is stored for it.
    const marlString walkIn = L"99999999";
    const marlString apples = savedProduct(L"APPLES", 10, 10);
    const marlString cheese = savedProduct(L"CHEESE", 2.5, 5);
    // Camera and drill are followed by serial number: a sale or rental changes the unit's in-stock
    // flag, and the counted stock of both products stays at 0.00 throughout.
    const marlString camera = savedProduct(L"CAMERA", 100, 0, 1, 0);
    const marlString drill = savedProduct(L"DRILL", 20, 0, 0, 1);
    savedUnit(camera, L"CAM-1");
    savedUnit(drill, L"DRL-1");

    OrderHeaderRecord order;
    OrderHeaderRecord other;
    marlString error;
    // The strings are the state expected once run has been called: two stock counts, two unit
    // flags and two balances.
    struct Step {
        const char* what;
        std::function<void()> run;
        const char* apples;
        const char* cheese;
        const char* camera; // unit in stock
        const char* drill;
        const char* ann;
        const char* bob;
    };
    const Step steps[] = {
        {"a new sale with a payment",
         [&] {
             order.CustomerID = ann;
             // With 10 % tax the apples come to 22.00; with the cheese at 3.75 and 10.00 paid, Ann
             // owes 15.75. Saving the same order again must leave that figure alone, with or
             // without its payments.
             addSale(order, apples, 2, 10, 10); // 22.00
             addSale(order, cheese, 1.5, 2.5);  // 3.75
             save(order, {cash(10)}, 1);
         },
         "8.00", "3.50", "Y", "Y", "15.75", "0.00"},
        {"re-saved without payments", [&] { save(order, {}, 0); }, "8.00", "3.50", "Y", "Y", "15.75", "0.00"},
        {"re-saved with them", [&] { save(order, {cash(10)}, 1); }, "8.00", "3.50", "Y", "Y", "15.75",
         "0.00"},
        {"one more apple",
         [&] {
             // The line is changed in place. The stock moves by the one apple that is new, from
             // 8.00 to 7.00, and the balance by its 11.00.
             order.details[0].OrderQuantity = 3; // 33.00
             save(order, {cash(10)}, 1);
         },
         "7.00", "3.50", "Y", "Y", "26.75", "0.00"},
        {"moved to Bob",
         [&] {
             // The whole balance of 26.75 moves: Ann returns to 0.00 and nothing is left behind
             // with her. The stock is not touched.
             order.CustomerID = bob;
             save(order, {cash(10)}, 1);
         },
         "7.00", "3.50", "Y", "Y", "0.00", "26.75"},
        {"a cheese comes back",
         [&] {
             // The type is written in mixed case and still counts as a return: cheese goes up by
             // one and Bob's balance down by 2.50.
             addSale(order, cheese, 1, 2.5, 0, L"", L"Return");
             save(order, {}, 0);
         },
         "7.00", "4.50", "Y", "Y", "0.00", "24.25"},
        {"a camera sold",
         [&] {
             addSale(order, camera, 1, 100, 0, L"CAM-1");
             save(order, {}, 0);
         },
         "7.00", "4.50", "N", "Y", "0.00", "124.25"},
        {"a drill rented",
         [&] {
             addSale(order, drill, 1, 20, 0, L"DRL-1");
             save(order, {}, 0);
         },
         "7.00", "4.50", "N", "N", "0.00", "144.25"},
        {"a tip and a surcharge",
         [&] {
             order.GratuityAmount = 5;
             order.SurchargeAmount = 1.5;
             save(order, {}, 0);
         },
         "7.00", "4.50", "N", "N", "0.00", "150.75"},
        {"the camera taken off again",
         [&] {
             // Position 3 is the camera, after apples, cheese and the returned cheese. Removing
             // the line gives the unit back and takes 100.00 off the balance, from 150.75 to
             // 50.75.
             order.details.erase(order.details.begin() + 3);
             save(order, {}, 0);
         },
         "7.00", "4.50", "Y", "N", "0.00", "50.75"},
        {"a void asked over the load from before the last save: refused, nothing moves",
         [&] {
             // Keeps the stamp of the load before one more save. The void is given this old stamp,
             // finds a newer one in the row and refuses.
             const marlString seen = order.updatedatetime;
             save(order, {}, 0);
             EXPECT_EQ(0, voidOrder(order.marluid, error, seen));
             EXPECT_EQ(marlString(kOrderChangedElsewhere).str(), error.str());
         },
         "7.00", "4.50", "Y", "N", "0.00", "50.75"},
        {"voided: the payment handed back too", [&] { ASSERT_EQ(1, voidOrder(order.NativeID)); }, "10.00",
         "5.00", "Y", "Y", "0.00", "0.00"},
        {"the voided order saved again: refused over the load from before the void, stored once reloaded",
         [&] {
             // The copy still carries the stamp from before the void, as a second screen would.
             // After a reload the order can be stored, but it stays voided: the status New and the
             // quantity 9 set below move no stock and no balance, and the row still reads Voided
             // at the end.
             OrderHeaderRecord stale = order;
             EXPECT_EQ(0, stale.save({cash(99)}, 1, error));
             EXPECT_EQ(marlString(kOrderChangedElsewhere).str(), error.str());
             ASSERT_EQ(1, order.loadByUid(order.marluid));
             order.details[0].OrderQuantity = 9;
             order.OrderStatus = L"New";
             save(order, {}, 0);
         },
         "10.00", "5.00", "Y", "Y", "0.00", "0.00"},
        {"and with other payments, which it keeps as they were", [&] { save(order, {cash(99)}, 1); }, "10.00",
         "5.00", "Y", "Y", "0.00", "0.00"},
        {"a walk-in buys the camera",
         [&] {
             other.CustomerID = walkIn;
             addSale(other, camera, 1, 100, 0, L"CAM-1");
             addSale(other, apples, 1, 10);
             save(other, {cash(110)}, 1);
         },
         "9.00", "5.00", "N", "Y", "0.00", "0.00"},
        {"and brings it back",
         [&] {
             // Its sale turned into a return of the unit is refused: taking the sale back puts the
             // unit in stock already, and nothing is stored.
             OrderHeaderRecord turned = other;
             turned.details.clear();
             addSale(turned, camera, 1, 100, 0, L"CAM-1", L"RETURN");
             EXPECT_EQ(0, turned.save({}, 0, error));
             EXPECT_EQ("The unit [CAM-1] of [CAMERA] is in stock already, remove it from this order",
                       narrow(error));
             EXPECT_EQ("N", unitInStock(L"CAM-1"));
             OrderHeaderRecord back;
             back.CustomerID = walkIn;
             addSale(back, camera, 1, 100, 0, L"CAM-1", L"RETURN");
             addSale(back, apples, 1, 10, 0, L"", L"RETURN");
             save(back, {}, 0);
         },
         "10.00", "5.00", "Y", "Y", "0.00", "0.00"},
        {"settled with change, then voided: as before the sale, live and rebuilt",
         [&] {
             // The sale of 10.00 is paid with 12.00 and 2.00 go back, so Ann is at 0.00. The void
             // has to undo all three together; leaving out the refund would put her balance off by
             // 2.00. The rebuild then has to reach the same figure from the stored rows.
             OrderHeaderRecord sale;
             sale.CustomerID = ann;
             addSale(sale, apples, 1, 10);
             save(sale, {cash(12)}, 1);
             RefundRecord change;
             change.CustomerID = ann;
             change.OrderID = sale.marluid;
             change.PaymentType = L"Cash";
             change.RefundAmount = 2;
             ASSERT_EQ(1, change.save(error)) << narrow(error);
             ASSERT_EQ(1, changeOrderStatus(sale.marluid, L"Settled"));
             EXPECT_EQ("0.00", balanceOf(ann));
             ASSERT_EQ(1, voidOrder(sale.marluid));
             EXPECT_EQ("0.00", balanceOf(ann));
             ASSERT_EQ(1, rebuildCustomerBalances(ann));
         },
         "10.00", "5.00", "Y", "Y", "0.00", "0.00"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        EXPECT_EQ(step.apples, stockOf(apples));
        EXPECT_EQ(step.cheese, stockOf(cheese));
        EXPECT_EQ("0.00", stockOf(camera));
        EXPECT_EQ("0.00", stockOf(drill));
        EXPECT_EQ(step.camera, unitInStock(L"CAM-1"));
        EXPECT_EQ(step.drill, unitInStock(L"DRL-1"));
        EXPECT_EQ(step.ann, balanceOf(ann));
        EXPECT_EQ(step.bob, balanceOf(bob));
        EXPECT_EQ("0.00", balanceOf(walkIn));
    }
    EXPECT_EQ("Voided", queryValue("SELECT OrderStatus FROM OrderHeader WHERE marluid='" +
                                   narrow(order.marluid) + "'"));
    // The void put the drill back in stock, but the unit still records its last rental: who had it
    // and from when.
    EXPECT_EQ(
        (std::vector<std::vector<std::string>>{{"20240305120000", narrow(bob)}}),
        query("SELECT RentalStartDateTime, RentedByCustomerID FROM ProductPart WHERE SerialNumber='DRL-1'"));
}

// A unit leaves stock once: a second line of it, or a second order while another holds it, is
// refused naming it and stores nothing; the order holding it saves again, and once that order is
// voided the unit sells again.
TEST_F(OrderSaveTest, AUnitIsSoldOnceAndARefusedSaleStoresNothing) {
    const marlString ann = savedCustomer(L"Ann Lee");
    const marlString washer = savedProduct(L"PW", 97.42, 0, 1, 1);
    savedUnit(washer, L"PW-03");
    // Gives the product a name that differs from its Sku, because the refusal names the unit by
    // serial number and product name.
    execute("UPDATE Product SET Name='Pressure Washer' WHERE marluid='" + narrow(washer) + "'");
    const marlString refusal =
        L"The unit [PW-03] of [Pressure Washer] is no longer in stock, remove it from this order";
    const auto before = dumpAll();
    // Both lines ask for the same unit within one order. The first would take it out of stock, so
    // the second finds it gone and the whole save is undone, including the payment of 200.00.
    OrderHeaderRecord twice;
    twice.CustomerID = ann;
    addSale(twice, washer, 1, 97.42, 0, L"PW-03");
    addSale(twice, washer, 1, 97.42, 0, L"PW-03");
    marlString error;
    EXPECT_EQ(0, twice.save({cash(200)}, 1, error));
    EXPECT_EQ(narrow(refusal), narrow(error));
    EXPECT_TRUE(twice.marluid.isEmpty());
    EXPECT_EQ(before, dumpAll());

    OrderHeaderRecord first;
    first.CustomerID = ann;
    addSale(first, washer, 1, 97.42, 0, L"PW-03");
    save(first, {cash(97.42)}, 1);
    EXPECT_EQ("N", unitInStock(L"PW-03"));
    // The order already holds the unit, so saving it again must not run into its own sale and be
    // refused.
    save(first, {cash(97.42)}, 1);
    EXPECT_EQ("N", unitInStock(L"PW-03"));

    const auto sold = dumpAll();
    OrderHeaderRecord second;
    second.CustomerID = ann;
    addSale(second, washer, 1, 97.42, 0, L"PW-03");
    EXPECT_EQ(0, second.save({cash(97.42)}, 1, error));
    EXPECT_EQ(narrow(refusal), narrow(error));
    EXPECT_EQ(sold, dumpAll());

    ASSERT_EQ(1, voidOrder(first.marluid));
    EXPECT_EQ("Y", unitInStock(L"PW-03"));
    // The refused order kept its empty marluid and its lines, so the same object can be saved as a
    // new order now that the void has freed the unit.
    save(second, {cash(97.42)}, 1);
    EXPECT_EQ("N", unitInStock(L"PW-03"));
}

// A re-save moves a unit only for a line that changed. An order of a sold unit, a returned one, a
// rental and counted goods, saved again as stored with a note, writes no unit and no stock (a
// trigger refuses either). When another order moved its units meanwhile, a line added or the
// order moved to another customer leaves them where that order put them, the rental following the
// customer and the goods moving by the difference; a line taken off or changed that would undo
// that order is refused with its reason, nothing stored.
TEST_F(OrderSaveTest, AReSaveMovesAUnitOnlyForALineThatChanged) {
    const marlString ann = savedCustomer(L"Ann Lee");
    const marlString bob = savedCustomer(L"Bob Ray");
    const marlString apples = savedProduct(L"APPLES", 10, 10);
    const marlString camera = savedProduct(L"CAMERA", 100, 0, 1, 0);
    const marlString drill = savedProduct(L"DRILL", 20, 0, 0, 1);
    for (const wchar_t* serial : {L"CAM-1", L"CAM-2"})
        savedUnit(camera, serial);
    savedUnit(drill, L"DRL-1");
    // Sells CAM-2 first, so that the order under test has a unit that is out of stock to take
    // back.
    OrderHeaderRecord earlier;
    earlier.CustomerID = bob;
    addSale(earlier, camera, 1, 100, 0, L"CAM-2");
    save(earlier, {}, 0);

    OrderHeaderRecord order;
    order.CustomerID = ann;
    addSale(order, apples, 2, 10);
    addSale(order, camera, 1, 100, 0, L"CAM-1");
    addSale(order, camera, 1, 100, 0, L"CAM-2", L"RETURN");
    addSale(order, drill, 1, 20, 0, L"DRL-1");
    save(order, {}, 0);
    // Strings the three flags together in the order CAM-1, CAM-2, DRL-1. NYN therefore reads:
    // sold, returned, rented out.
    auto units = [&] { return unitInStock(L"CAM-1") + unitInStock(L"CAM-2") + unitInStock(L"DRL-1"); };
    ASSERT_EQ("NYN", units());

    // With these triggers an update of a unit or a product aborts the save, even one that writes
    // back the same value. A successful save thus proves more than equal figures afterwards would.
    for (const char* table : {"ProductPart", "Product"})
        execute(std::string("CREATE TRIGGER moved_") + table + " BEFORE UPDATE ON " + table +
                " BEGIN SELECT RAISE(ABORT, 'moved'); END");
    ASSERT_EQ(1, order.loadByUid(order.marluid));
    order.OrderNote = L"Gift wrap";
    save(order, {}, 0);
    for (const char* table : {"ProductPart", "Product"})
        execute(std::string("DROP TRIGGER moved_") + table);
    EXPECT_EQ("NYN", units());
    EXPECT_EQ("8.00", stockOf(apples));
    // Apples 20.00, the camera sold for 100.00 and the other returned for 100.00, the drill 20.00.
    EXPECT_EQ("40.00", balanceOf(ann));

    // Meanwhile CAM-1 comes back and CAM-2 goes out again.
    OrderHeaderRecord meanwhile;
    meanwhile.CustomerID = bob;
    addSale(meanwhile, camera, 1, 100, 0, L"CAM-1", L"RETURN");
    addSale(meanwhile, camera, 1, 100, 0, L"CAM-2");
    save(meanwhile, {}, 0);
    ASSERT_EQ("YNN", units());

    // Loaded again after the other order was stored. The added apple takes the stock from 8.00 to
    // 7.00 and the balance from 40.00 to 50.00, while the units stay at YNN as the other order
    // left them.
    ASSERT_EQ(1, order.loadByUid(order.marluid));
    addSale(order, apples, 1, 10);
    save(order, {}, 0);
    EXPECT_EQ("YNN", units());
    EXPECT_EQ("7.00", stockOf(apples));
    EXPECT_EQ("50.00", balanceOf(ann));
    order.CustomerID = bob;
    // Customer and quantity change in one save: Ann is cleared, one apple comes back, and the
    // drill's rental is written over to Bob.
    order.details[0].OrderQuantity = 1;
    save(order, {}, 0);
    EXPECT_EQ("YNN", units());
    EXPECT_EQ("8.00", stockOf(apples));
    EXPECT_EQ("0.00", balanceOf(ann));
    EXPECT_EQ(narrow(bob),
              queryValue("SELECT RentedByCustomerID FROM ProductPart WHERE SerialNumber='DRL-1'"));

    const auto before = dumpAll();
    // The lines still stand in the order they were added: apples at 0, the sale of CAM-1 at 1, the
    // return of CAM-2 at 2. Undoing either unit line would contradict the other order, which has
    // since moved the same unit the opposite way.
    const struct {
        const char* what;
        std::function<void(OrderHeaderRecord&)> change;
        const char* refusal;
    } refused[] = {
        {"the sale of CAM-1 taken off", [](OrderHeaderRecord& o) { o.details.erase(o.details.begin() + 1); },
         "The unit [CAM-1] of [CAMERA] is back in stock, its sale cannot change"},
        {"the sale of CAM-1 in another quantity",
         [](OrderHeaderRecord& o) { o.details[1].OrderQuantity = 2; },
         "The unit [CAM-1] of [CAMERA] is back in stock, its sale cannot change"},
        {"the return of CAM-2 taken off",
         [](OrderHeaderRecord& o) { o.details.erase(o.details.begin() + 2); },
         "The unit [CAM-2] of [CAMERA] was sold again, its return cannot change"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.what);
        OrderHeaderRecord changed;
        // A fresh load for each case, so the refusal comes from the unit and not from an outdated
        // copy of the order.
        ASSERT_EQ(1, changed.loadByUid(order.marluid));
        c.change(changed);
        marlString error;
        EXPECT_EQ(0, changed.save({}, 0, error));
        EXPECT_EQ(c.refusal, narrow(error));
        EXPECT_EQ(before, dumpAll());
    }
}

TEST_F(OrderSaveTest, SixtyLinesAreTakenBackOncePerLine) {
    const marlString ann = savedCustomer(L"Ann Lee");
    std::vector<marlString> products;
    OrderHeaderRecord order;
    order.CustomerID = ann;
    for (int i = 0; i < 60; ++i) {
        products.push_back(savedProduct(marlString::fromLong(i).c_str(), 1, 100));
        addSale(order, products.back(), 1, 1);
    }
    // Every line written within the same millisecond sorts equal by its time stamp.
    save(order, {}, 0);
    // Gives all sixty lines the same stamp, so that nothing in the next save can tell them apart
    // by time. A line skipped or taken back twice would show as a wrong stock count of its
    // product.
    execute("UPDATE OrderDetail SET updatedatetime='20240305120000000', lastupdatedate='20240305'");
    order.details.resize(30);
    save(order, {}, 0);
    for (int i = 0; i < 60; ++i)
        ASSERT_EQ(i < 30 ? "99.00" : "100.00", stockOf(products[static_cast<size_t>(i)])) << i;
    EXPECT_EQ("30.00", balanceOf(ann));
    EXPECT_EQ(30, countRows("OrderDetail"));
}

TEST_F(OrderSaveTest, AFailingStatementLeavesEveryTableAsItWas) {
    const marlString ann = savedCustomer(L"Ann Lee");
    const marlString bob = savedCustomer(L"Bob Ray");
    const marlString apples = savedProduct(L"APPLES", 10, 10);
    const marlString camera = savedProduct(L"CAMERA", 100, 0, 1, 0);
    savedUnit(camera, L"CAM-1");
    savedUnit(camera, L"CAM-2");
    OrderHeaderRecord order;
    order.CustomerID = ann;
    addSale(order, apples, 2, 10);
    addSale(order, camera, 1, 100, 0, L"CAM-1");
    order.addLineAddOn(0, L"Bag", 0.1);
    save(order, {cash(20)}, 1);

    struct Trigger {
        const char* table;
        const char* event;
    };
    // Lists the statements that a changed order needs, by table and kind. Letting each one fail in
    // turn shows that the work done before it is undone. A save that starts writing to a further
    // table needs its entry here.
    const Trigger triggers[] = {
        {"OrderHeader", "UPDATE"},      {"OrderDetail", "DELETE"},      {"OrderDetail", "INSERT"},
        {"OrderDetailAddOn", "DELETE"}, {"OrderDetailAddOn", "INSERT"}, {"OrderPayment", "DELETE"},
        {"OrderPayment", "INSERT"},     {"Product", "UPDATE"},          {"ProductPart", "UPDATE"},
        {"Customer", "UPDATE"},
    };
    const auto before = dumpAll();
    for (const Trigger& t : triggers) {
        SCOPED_TRACE(std::string(t.table) + " " + t.event);
        execute(std::string("CREATE TRIGGER refuse BEFORE ") + t.event + " ON " + t.table +
                " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        // A changed order: another customer, other quantities, the other unit, a new payment.
        OrderHeaderRecord changed = order;
        changed.CustomerID = bob;
        changed.details[0].OrderQuantity = 3;
        changed.details[1].SerialNumber = L"CAM-2";
        marlString error;
        EXPECT_EQ(0, changed.save({cash(30)}, 1, error));
        EXPECT_EQ(before, dumpAll());
        // Dropped before the next round, which creates a trigger of the same name on another
        // table.
        execute("DROP TRIGGER refuse");
    }

    // A new order fails on its header too.
    execute("CREATE TRIGGER refuse BEFORE INSERT ON OrderHeader BEGIN SELECT RAISE(ABORT, 'refused'); END");
    OrderHeaderRecord fresh;
    fresh.CustomerID = ann;
    addSale(fresh, apples, 1, 10);
    marlString error;
    EXPECT_EQ(0, fresh.save({}, 0, error));
    // The database's own text reaches the caller, so a failed save does not end in an empty
    // message.
    EXPECT_NE(std::string::npos, narrow(error).find("refused"));
    EXPECT_TRUE(fresh.marluid.isEmpty());
    execute("DROP TRIGGER refuse");
    EXPECT_EQ(before, dumpAll());

    // A void that cannot complete leaves the order as it was.
    for (const Trigger& t : {Trigger{"OrderHeader", "UPDATE"}, Trigger{"Product", "UPDATE"},
                             Trigger{"ProductPart", "UPDATE"}, Trigger{"Customer", "UPDATE"}}) {
        SCOPED_TRACE(std::string("void: ") + t.table);
        execute(std::string("CREATE TRIGGER refuse BEFORE ") + t.event + " ON " + t.table +
                " BEGIN SELECT RAISE(ABORT, 'refused'); END");
        EXPECT_EQ(0, voidOrder(order.marluid));
        EXPECT_EQ(before, dumpAll());
        execute("DROP TRIGGER refuse");
    }
}

// Sale, settlement, goods received, goods handed over and change all run inside one transaction
// opened by the caller. The calls before the refund report success, but none of it lasts unless
// the outer commit succeeds.
TEST_F(OrderSaveTest, OneOuterTransactionHoldsSaleSettlementAndChange) {
    const marlString ann = savedCustomer(L"Ann Lee");
    const marlString apples = savedProduct(L"APPLES", 10, 10);
    const auto before = dumpAll();
    execute("CREATE TRIGGER refuse BEFORE INSERT ON Refund BEGIN SELECT RAISE(ABORT, 'refused'); END");
    {
        // The saves below join this transaction instead of committing on their own. The block
        // closes before the final dump, so the object is gone by the time the tables are compared.
        RecordTransaction sale(&db());
        OrderHeaderRecord order;
        order.CustomerID = ann;
        addSale(order, apples, 1, 10);
        save(order, {cash(20)}, 1);
        EXPECT_EQ(1, changeOrderStatus(order.marluid, L"Settled"));
        // The stock-moving saves join it too.
        ProductInventoryRecord received;
        received.ProductID = apples;
        received.Quantity = 5;
        OrderFullfilmentRecord handedOver;
        handedOver.ProductID = apples;
        handedOver.OrderID = order.marluid;
        handedOver.Quantity = 1;
        marlString ignored;
        EXPECT_EQ(1, received.save(ignored));
        EXPECT_EQ(1, handedOver.save(ignored));
        RefundRecord change;
        change.CustomerID = ann;
        change.PaymentType = L"Cash";
        change.RefundDate = order.OrderDate;
        change.RefundAmount = 10;
        marlString error;
        EXPECT_EQ(0, change.save(error));
        // One joined save has failed, so the commit is refused and the earlier successes are
        // undone with it. A caller has to look at this result and not just at those of the single
        // saves.
        EXPECT_EQ(0, sale.commit());
    }
    EXPECT_EQ(before, dumpAll());
}

TEST_F(OrderSaveTest, StatusChangesAndVoid) {
    const marlString ann = savedCustomer(L"Ann Lee");
    const marlString card = savedProduct(L"giftcard", 25, 0);
    GiftCertificateRecord unused;
    unused.CustomerID = ann;
    unused.CertificateNumber = L"GC-1";
    unused.PurchaseValue = 25;
    unused.IssuedToName = L"Ann Lee";
    // Copied before either certificate is saved, so both are new records and differ in their
    // number alone.
    GiftCertificateRecord used = unused;
    used.CertificateNumber = L"GC-2";
    marlString error;
    ASSERT_EQ(1, unused.save(error)) << narrow(error);
    ASSERT_EQ(1, used.save(error)) << narrow(error);
    OrderHeaderRecord order;
    order.CustomerID = ann;
    order.ReferenceID = L"appt-1";
    order.ReferenceType = L"APPOINTMENT";
    order.addDetail(card, L"GiftCard", L"", L"cat", L"Gift card", 1, 25, L"", 0, 0, 0, 0, L"", 1, 0, L"",
                    L"SALE");
    order.addDetail(card, L"GIFTCARD", L"", L"cat", L"Gift card", 1, 25, L"", 0, 0, 0, 0, L"", 1, 0, L"",
                    L"SALE");
    // Ties each line to the certificate it sold; the void uses the link to decide what becomes of
    // the certificates.
    order.setLineGiftCertificateId(0, unused.marluid);
    order.setLineGiftCertificateId(1, used.marluid);
    // GC-2 is also used to pay, named by its number in the payment reference. That makes it a used
    // certificate, which the void keeps, whereas GC-1 is deleted. Cash and card together cover the
    // 50.00, so the balance is 0.00.
    OrderPaymentEntry giftCard = cash(25);
    giftCard.PaymentType = L"GiftCard";
    giftCard.PaymentReferenceNo = L"GC-2";
    save(order, {cash(25), giftCard}, 1);
    EXPECT_EQ("0.00", balanceOf(ann));

    // Either id of the order will do: the NativeID here, the marluid two lines below. The status
    // is compared without regard to case.
    EXPECT_EQ(1, changeOrderStatus(order.NativeID, L"Settled"));
    EXPECT_EQ("Settled", queryValue("SELECT OrderStatus FROM OrderHeader"));
    EXPECT_EQ(1, changeOrderStatus(order.marluid, L"settled")); // already so: nothing written
    EXPECT_EQ(0, changeOrderStatus(L"x' OR '1'='1", L"New"));
    EXPECT_EQ("Settled", queryValue("SELECT OrderStatus FROM OrderHeader"));

    EXPECT_EQ(1, voidOrder(order.marluid));
    // The void also clears the reference, which sets the appointment free for another sale. Voided
    // is final: after it a status change and a second void both return 0.
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"Voided", "", ""}}),
              query("SELECT OrderStatus, ReferenceID, ReferenceType FROM OrderHeader"));
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"GC-2"}}),
              query("SELECT CertificateNumber FROM GiftCertificate"));
    EXPECT_EQ("0.00", balanceOf(ann)) << "the payments handed back with the sale";
    EXPECT_EQ(0, changeOrderStatus(order.marluid, L"New"));
    EXPECT_EQ(0, voidOrder(order.marluid));

    // The payments total follows the stored payments.
    double sum = 0;
    // The payments are still stored after the void, 25.00 in cash and 25.00 by gift card. The
    // refresh adds up the rows it finds, so once the cash row is deleted the header goes to 25.00.
    EXPECT_EQ(1, sumOrderPayments(order.marluid, sum));
    EXPECT_EQ(50, sum);
    execute("DELETE FROM OrderPayment WHERE PaymentType='Cash'");
    EXPECT_EQ(1, refreshOrderPaymentsTotal(order.marluid));
    EXPECT_EQ("25.00", queryValue("SELECT printf('%.2f', PaymentsTotal) FROM OrderHeader"));
    EXPECT_EQ(0, refreshOrderPaymentsTotal(L"nothing"));
}

TEST_F(OrderSaveTest, TheRebuildsOfADayOfSalesChangeNothing) {
    const marlString ann = savedCustomer(L"Ann Lee");
    const marlString bob = savedCustomer(L"Bob Ray");
    const marlString apples = savedProduct(L"APPLES", 1.99, 0);
    const marlString cheese = savedProduct(L"CHEESE", 3.49, 0);
    const marlString bread = savedProduct(L"BREAD", 2.25, 0);
    // The products start with no stock and get it through receipts, so that the rebuild can find
    // the quantities in stored rows. Stock set straight on the product would have no such record
    // behind it.
    for (const auto& [product, quantity] : {std::pair{apples, 200.0}, {cheese, 50.0}, {bread, 100.0}}) {
        ProductInventoryRecord received;
        received.ProductID = product;
        received.Quantity = quantity;
        marlString error;
        ASSERT_EQ(1, received.save(error)) << narrow(error);
    }

    // Ann: taxed apples, discounted cheese with add-ons, a tip and a surcharge; changed and
    // saved again, then settled.
    OrderHeaderRecord first;
    first.CustomerID = ann;
    addSale(first, apples, 3, 1.99, 8.875);
    first.addDetail(cheese, L"CHEESE", L"", L"cat", L"Cheese", 2, 3.49, L"", 7, 0, 0, 15, L"", 0, 0, L"",
                    L"SALE");
    first.addLineAddOn(1, L"Slicing", 0.35);
    first.addLineAddOn(1, L"Box", 0.10);
    first.GratuityAmount = 2.5;
    first.SurchargeAmount = 0.75;
    save(first, {cash(10)}, 1);
    // The order is stored, changed and stored again with one more payment; a trace of the first
    // version left in a counter would make the rebuild differ.
    first.details[0].OrderQuantity = 4;
    save(first, {cash(10), cash(5.55)}, 1);
    ASSERT_EQ(1, changeOrderStatus(first.marluid, L"Settled"));

    // Bob: a return and a sale, settled, then saved again both ways.
    OrderHeaderRecord second;
    second.CustomerID = bob;
    addSale(second, bread, 1, 2.25, 7, L"", L"RETURN");
    addSale(second, apples, 5, 1.99, 7);
    save(second, {cash(5)}, 1);
    ASSERT_EQ(1, changeOrderStatus(second.marluid, L"Settled"));
    ASSERT_EQ(1, second.loadByUid(second.marluid)); // as the screen reloads a settled sale
    // First without touching the payment, then with the same one written again. Neither may move a
    // counter of the settled order.
    save(second, {}, 0);
    save(second, {cash(5)}, 1);

    // Ann again: settled, paid, then voided with its payment.
    OrderHeaderRecord voided;
    voided.CustomerID = ann;
    addSale(voided, cheese, 1, 3.49, 7);
    // The sale is paid in full: 3.49 plus 7 % tax of 0.24 = 3.73.
    save(voided, {cash(3.73)}, 1);
    ASSERT_EQ(1, changeOrderStatus(voided.marluid, L"Settled"));
    ASSERT_EQ(1, voidOrder(voided.marluid));

    // Bob's big order of sixty lines.
    OrderHeaderRecord big;
    big.CustomerID = bob;
    // Even positions are apples and odd ones bread, in quantities of 1, 2 and 3 by turns, so the
    // rounding of tax is repeated over many small lines.
    for (int i = 0; i < 60; ++i)
        addSale(big, i % 2 ? bread : apples, 1 + i % 3, i % 2 ? 2.25 : 1.99, 6.5);
    save(big, {cash(100)}, 1);
    ASSERT_EQ(1, changeOrderStatus(big.NativeID, L"Settled"));

    // Puts stock counts and balances into one sorted list with six decimals, so a residue far
    // below a cent would still show up as a difference.
    const std::string counters =
        "SELECT marluid, printf('%.6f', COALESCE(CurrentInventory, 0)) FROM Product "
        "UNION ALL SELECT marluid, printf('%.6f', COALESCE(Balance, 0)) FROM Customer "
        "ORDER BY 1";
    const auto before = query(counters);
    // An empty id stands for all products here, and for all customers on the next line.
    rebuildInventoryCounts(marlString());
    ASSERT_EQ(1, rebuildCustomerBalances(marlString()));
    EXPECT_EQ(before, query(counters));
    // Makes sure that the comparison is not between zeros: both customers must still owe something
    // or be owed.
    EXPECT_NE("0.00", balanceOf(ann));
    EXPECT_NE("0.00", balanceOf(bob));
}

// A save of the sale screen keeps the stored payments as received (their rows, day and cashier),
// adds what was taken since, takes them along to a new customer, and books a payment handed back
// as a refund of today; the payments total moves only by what is paid in and handed back.
TEST_F(OrderSaveTest, AReSaveKeepsTheStoredPaymentsAndBooksWhatIsHandedBack) {
    const marlString ann = savedCustomer(L"Ann Lee");
    const marlString bob = savedCustomer(L"Bob Ray");
    const marlString crate = savedProduct(L"CRATE", 50, 10);
    OrderHeaderRecord order;
    order.CustomerID = ann;
    addSale(order, crate, 1, 50);
    auto paid = [](double amount) {
        OrderPaymentRecord payment;
        payment.PaymentType = L"Cash";
        payment.PaymentAmount = amount;
        return payment;
    };
    // Takes the changes by value and returns them, because the save writes the new marluid into
    // the added payments and later steps need that id. The first list holds payments to add, the
    // second the ids of payments to hand back.
    auto saveWith = [&](OrderPaymentChanges changes) {
        marlString error;
        EXPECT_EQ(1, order.save(changes, error)) << narrow(error);
        return changes;
    };
    const OrderPaymentChanges first = saveWith({{paid(20)}, {}});
    ASSERT_EQ(first.added.size(), 1u);
    const std::string stored = narrow(first.added[0].marluid);
    EXPECT_EQ(queryValue("SELECT marluid FROM OrderPayment"), stored);
    // Received on an earlier day by another cashier.
    execute("UPDATE OrderPayment SET PaymentDate='20240301', EmployeeID='emp-0'");
    const std::string payments = "SELECT marluid, CustomerID, PaymentDate, EmployeeID, printf('%.2f', "
                                 "PaymentAmount) FROM OrderPayment ORDER BY NativeID";
    const std::string total = "SELECT printf('%.2f', PaymentsTotal) FROM OrderHeader";
    marlString today;
    getTodayDate(today);

    // Passes just the new payment. The earlier one must keep its id, day and cashier, which is why
    // both were altered by SQL above: a save that wrote it anew would put in today and emp-1.
    saveWith({{paid(30)}, {}});
    auto rows = query(payments);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{stored, narrow(ann), "20240301", "emp-0", "20.00"}));
    EXPECT_EQ(rows[1][4], "30.00");
    EXPECT_EQ(queryValue(total), "50.00");
    EXPECT_EQ(order.PaymentsTotal, 50.0);
    EXPECT_EQ(balanceOf(ann), "0.00");

    // The order goes to Bob with its payments.
    order.CustomerID = bob;
    // No payments are added or handed back. Both rows still change their customer, since a payment
    // left with Ann would put both balances wrong.
    saveWith({});
    EXPECT_EQ(
        query("SELECT DISTINCT CustomerID, PaymentDate FROM OrderPayment ORDER BY 2"),
        (std::vector<std::vector<std::string>>{{narrow(bob), "20240301"}, {narrow(bob), narrow(today)}}));
    EXPECT_EQ(balanceOf(ann), "0.00");
    EXPECT_EQ(balanceOf(bob), "0.00");

    // A clerk without the refund right hands nothing back; the rest is handed back by one who has it.
    execute("DELETE FROM " + narrow(EmployeePermissionsRecord::tableName()));
    // The rights are cached, so the deleted permissions would not be noticed without this call;
    // the same goes for the rights granted a few lines below.
    invalidateUserRights();
    auto before = dumpAll();
    OrderPaymentChanges unauthorized{{}, {first.added[0].marluid}};
    marlString error;
    EXPECT_EQ(0, order.save(unauthorized, error));
    EXPECT_EQ(marlString(kUnauthorizedText).str(), error.str());
    EXPECT_EQ(before, dumpAll());
    EmployeePermissionsRecord rights;
    rights.EmployeeID = L"emp-1";
    // This right alone is granted, and the clerk can then hand the payment back.
    rights.EditRefunds = true;
    ASSERT_EQ(1, rights.save(error)) << narrow(error);
    invalidateUserRights();

    // A refund that cannot be stored hands nothing back.
    before = dumpAll();
    execute("CREATE TRIGGER refuse BEFORE INSERT ON Refund BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The id refers to a payment that is really stored, so the trigger on Refund is the one thing
    // that can stop this save.
    OrderPaymentChanges refused{{}, {first.added[0].marluid}};
    EXPECT_EQ(0, order.save(refused, error));
    EXPECT_EQ(before, dumpAll());
    execute("DROP TRIGGER refuse");

    // Handing back leaves the payment row in place and adds a refund that points to it. The
    // order's payments total drops from 50.00 to 30.00, and Bob owes the 20.00 again.
    saveWith({{}, {first.added[0].marluid}});
    EXPECT_EQ(query(payments).size(), 2u);
    EXPECT_EQ(query("SELECT CustomerID, EmployeeID, RefundDate, PaymentType, printf('%.2f', RefundAmount), "
                    "OrderPaymentID, OrderID FROM Refund"),
              (std::vector<std::vector<std::string>>{
                  {narrow(bob), "emp-1", narrow(today), "Cash", "20.00", stored, narrow(order.marluid)}}));
    EXPECT_EQ(queryValue(total), "30.00");
    EXPECT_EQ(order.PaymentsTotal, 30.0);
    EXPECT_EQ(balanceOf(bob), "20.00");

    // Handed back once only, and only what the order holds: refused, nothing changed.
    before = dumpAll();
    for (const marlString& uid : {first.added[0].marluid, marlString(L"no-such-payment")}) {
        SCOPED_TRACE(narrow(uid));
        // The new payment of 5.00 comes along in the same save and must not be stored either: one
        // id that cannot be handed back refuses the whole.
        OrderPaymentChanges again{{paid(5)}, {uid}};
        EXPECT_EQ(0, order.save(again, error));
        EXPECT_EQ(marlString(kOrderChangedElsewhere).str(), error.str());
        EXPECT_EQ(before, dumpAll());
    }
    ASSERT_EQ(1, rebuildCustomerBalances(marlString()));
    EXPECT_EQ(before, dumpAll());

    // Voided, the payments and the refund are taken back together: Bob owes nothing.
    ASSERT_EQ(1, voidOrder(order.marluid));
    EXPECT_EQ(balanceOf(bob), "0.00");
}

// Ana's till, the clerk logged in after her. Money handed back by each road lands in the clerk's
// open shift, else in Ana's, and carries the id of the one whose shift takes it; with neither
// open it is refused and nothing changes.
TEST_F(OrderSaveTest, MoneyHandedBackByAnyRoadLandsInOneOpenShiftOrIsRefused) {
    const marlString ann = savedCustomer(L"Ann Lee");
    const marlString crate = savedProduct(L"CRATE", 50, 10);
    marlApplication::getInstance().setLoggedInUser(L"emp-ana", L"ana");
    // Two logins in a row: Ana was there first, the clerk is the current user. The shifts of both
    // are looked at when money is handed back, the clerk's before Ana's.
    marlApplication::getInstance().setLoggedInUser(L"emp-1", L"clerk");
    // One way of giving money back, with the query that reads the employee id it left in the
    // database.
    struct Road {
        const char* name;
        std::function<int(OrderHeaderRecord&, const marlString& payment, marlString& error)> handBack;
        const char* signature; // whose shift took it
    };
    const Road roads[] = {
        {"void",
         [](OrderHeaderRecord& order, const marlString&, marlString& error) {
             return voidOrder(order.marluid, error);
         },
         "SELECT VoidCashierID FROM OrderHeader"},
        {"stored payment cleared",
         [](OrderHeaderRecord& order, const marlString& payment, marlString& error) {
             OrderPaymentChanges clear{{}, {payment}};
             return order.save(clear, error);
         },
         "SELECT EmployeeID FROM Refund WHERE OrderPaymentID<>''"},
        {"refund issued",
         [&](OrderHeaderRecord&, const marlString&, marlString& error) {
             // This refund belongs to no order, and it goes through bookHandBack, the call that
             // looks for an open shift, instead of the plain save used elsewhere.
             RefundRecord refund;
             refund.CustomerID = ann;
             refund.PaymentType = L"Cash";
             refund.RefundAmount = 5;
             return refund.bookHandBack(error);
         },
         "SELECT EmployeeID FROM Refund WHERE OrderID IS NULL OR OrderID=''"},
    };
    // With both shifts open the clerk's is taken, with Ana's alone hers, and with none the request
    // is refused. Run for three roads this makes nine combinations.
    const struct {
        std::vector<const wchar_t*> open;
        const char* signedBy; // nullptr: refused
    } shifts[] = {{{L"emp-1", L"emp-ana"}, "emp-1"}, {{L"emp-ana"}, "emp-ana"}, {{}, nullptr}};
    for (const Road& road : roads) {
        for (const auto& shift : shifts) {
            SCOPED_TRACE(std::string(road.name) +
                         (shift.signedBy ? std::string(" by ") + shift.signedBy : ""));
            // Empties what the former combination stored. The signature queries read a single
            // value, so a row left over could answer in place of the new one.
            for (const char* table : {"CashierShift", "Refund", "OrderPayment", "OrderDetail", "OrderHeader"})
                execute(std::string("DELETE FROM ") + table);
            execute("UPDATE Customer SET Balance=0");
            OrderHeaderRecord order;
            order.CustomerID = ann;
            order.OrderStatus = L"Settled";
            addSale(order, crate, 1, 50);
            OrderPaymentRecord cash;
            cash.PaymentType = L"Cash";
            cash.PaymentAmount = 50;
            OrderPaymentChanges paid{{cash}, {}};
            marlString error;
            ASSERT_EQ(1, order.save(paid, error)) << narrow(error);
            // Shifts are opened after the sale is stored, so the sale needs none and the hand-back
            // alone depends on them.
            for (const wchar_t* employee : shift.open)
                startShiftOf(employee);
            const auto before = dumpAll();
            error = marlString();
            const int done = road.handBack(order, paid.added[0].marluid, error);
            if (shift.signedBy == nullptr) {
                // The refusal names the current user by login name, not by id, and nothing at all
                // has been written.
                EXPECT_EQ(0, done);
                EXPECT_EQ(error.str(), L"There is currently no shift started for user clerk. A shift must be "
                                       L"started before money is handed back.");
                EXPECT_EQ(before, dumpAll());
                continue;
            }
            ASSERT_EQ(1, done) << narrow(error);
            EXPECT_EQ(queryValue(road.signature), shift.signedBy);
        }
    }
}

TEST_F(OrderSaveTest, HalfCentTaxesAreStoredRoundedUpAndBalancesKeepNoResidue) {
    const marlString ann = savedCustomer(L"Ann Lee");
    const marlString soap = savedProduct(L"SOAP", 1.45, 10);
    const marlString oil = savedProduct(L"OIL", 7.50, 10);
    const std::string stored = "SELECT printf('%.2f', Tax1Amount) FROM OrderDetail ORDER BY NativeID";
    // 1.45 at 10 % = 0.145 and 7.50 at 13.4 % = 1.005: a cent more each, not less.
    OrderHeaderRecord order;
    order.CustomerID = ann;
    // Both taxes end on half a cent, which a double may hold as slightly less; plain rounding
    // could then give 0.14 and 1.00. The total is 1.45 + 0.15 + 7.50 + 1.01 = 10.11.
    addSale(order, soap, 1, 1.45, 10);
    addSale(order, oil, 1, 7.50, 13.4);
    save(order, {}, 0);
    EXPECT_EQ((std::vector<std::vector<std::string>>{{"0.15"}, {"1.01"}}), query(stored));
    EXPECT_EQ("10.11", queryValue("SELECT printf('%.2f', OrderTotal) FROM OrderHeader"));
    EXPECT_EQ(10.11, order.OrderTotal);

    // Payments of 0.10 and 0.20 and a refund of 0.30 leave exactly what was owed.
    execute("UPDATE Customer SET Balance=0");
    // In doubles 0.10 + 0.20 is not exactly 0.30. Without rounding as the balance moves, a tiny
    // residue would be left after the refund.
    for (double amount : {0.10, 0.20}) {
        OrderPaymentRecord payment;
        payment.CustomerID = ann;
        payment.PaymentType = L"Cash";
        payment.PaymentAmount = amount;
        marlString error;
        ASSERT_EQ(1, payment.save(error)) << narrow(error);
    }
    RefundRecord refund;
    refund.CustomerID = ann;
    refund.PaymentType = L"Cash";
    refund.RefundAmount = 0.30;
    marlString error;
    ASSERT_EQ(1, refund.save(error)) << narrow(error);
    // Compares inside the database with an exact 0; a value printed with two decimals would hide
    // the very residue this looks for.
    const std::string exactBalance = "SELECT Balance=0 FROM Customer WHERE marluid='" + narrow(ann) + "'";
    EXPECT_EQ("1", queryValue(exactBalance));

    // A fully paid 3 x 7.50 at 8.25 % saved again unchanged leaves an exact 0.
    OrderHeaderRecord paid;
    paid.CustomerID = ann;
    addSale(paid, oil, 3, 7.50, 8.25);
    // 22.50 plus 8.25 % tax, 1.85625 rounded to 1.86, is the 24.36 paid. The repeated saves below
    // take the order back and apply it again, which would pile up an error if there were one.
    save(paid, {cash(24.36)}, 1);
    EXPECT_EQ("1", queryValue(exactBalance));
    for (int i = 0; i < 3; ++i)
        save(paid, {cash(24.36)}, 1);
    EXPECT_EQ("1", queryValue(exactBalance));
}

TEST_F(OrderSaveTest, AServiceMovesNoStock) {
    const marlString ann = savedCustomer(L"Ann Lee");
    const marlString cut = savedProduct(L"CUT", 25, 0);
    const marlString shampoo = savedProduct(L"SHAMPOO", 8, 5);
    // Marks the haircut as a service; the shampoo on the same order stays ordinary goods and
    // serves as the comparison.
    execute("UPDATE Product SET IsServiceProduct='Y' WHERE Sku='CUT'");
    OrderHeaderRecord order;
    order.CustomerID = ann;
    addSale(order, cut, 1, 25);
    addSale(order, shampoo, 1, 8);
    save(order, {}, 0);
    EXPECT_EQ("0.00", stockOf(cut));
    EXPECT_EQ("4.00", stockOf(shampoo));
    order.details[0].OrderQuantity = 2;
    save(order, {}, 0);
    // The void returns the shampoo, from 4.00 to 5.00. The service stays at 0.00 after the sale,
    // the larger quantity and the void alike.
    ASSERT_EQ(1, voidOrder(order.marluid));
    EXPECT_EQ("0.00", stockOf(cut));
    EXPECT_EQ("5.00", stockOf(shampoo));
    EXPECT_EQ("0.00", balanceOf(ann));
}

// Held, settled and voided orders, payments of each and refunds: the rebuilds find what the
// saves moved.
TEST_F(OrderSaveTest, TheRebuildsAgreeWithHeldSettledAndVoidedOrders) {
    const marlString ann = savedCustomer(L"Ann Lee");
    const marlString bob = savedCustomer(L"Bob Ray");
    const marlString apples = savedProduct(L"APPLES", 1.99, 0);
    const marlString oil = savedProduct(L"OIL", 7.50, 0);
    const marlString cut = savedProduct(L"CUT", 25, 0);
    execute("UPDATE Product SET IsServiceProduct='Y' WHERE Sku='CUT'");
    for (const marlString& product : {apples, oil}) {
        ProductInventoryRecord received;
        received.ProductID = product;
        received.Quantity = 100;
        marlString error;
        ASSERT_EQ(1, received.save(error)) << narrow(error);
    }
    // Counts the sales made so far and varies them: the apples go from 1 to 3 and the cash rises
    // by 1.00 with each order, so errors are less likely to cancel out.
    int n = 0;
    // Stores one order of taxed apples, discounted oil and a taxed service, with a return if
    // asked, and gives it back so that the caller can void or settle it.
    auto sale = [&](const marlString& customer, const wchar_t* status, double gratuity, bool withReturn) {
        OrderHeaderRecord order;
        order.CustomerID = customer;
        order.OrderStatus = status;
        order.GratuityAmount = gratuity;
        addSale(order, apples, 1 + n % 3, 1.99, 8.25);
        order.addDetail(oil, L"OIL", L"", L"cat", L"Oil", 1, 7.50, L"", 13.4, 0, 0, 10, L"", 0, 0, L"",
                        L"SALE");
        addSale(order, cut, 1, 25, 5);
        if (withReturn)
            addSale(order, apples, 1, 1.45, 10, L"", L"RETURN");
        save(order, {cash(5 + n)}, 1);
        ++n;
        return order;
    };
    for (int i = 0; i < 10; ++i)
        sale(i % 2 ? ann : bob, L"New", 0, i % 3 == 0); // held
    for (int i = 0; i < 4; ++i)
        sale(ann, L"Settled", 1.25, i % 2 == 0);
    OrderHeaderRecord voided = sale(bob, L"New", 2, true);
    ASSERT_EQ(1, voidOrder(voided.marluid));
    // Saved as held and settled afterwards, unlike the four above that are stored as settled at
    // once. The rebuild must treat both ways alike.
    OrderHeaderRecord settledLater = sale(bob, L"New", 0.5, false);
    ASSERT_EQ(1, changeOrderStatus(settledLater.marluid, L"Settled"));
    RefundRecord refund;
    refund.CustomerID = bob;
    refund.PaymentType = L"Cash";
    refund.RefundAmount = 3.30;
    marlString error;
    ASSERT_EQ(1, refund.save(error)) << narrow(error);

    const std::string counters =
        "SELECT marluid, printf('%.6f', COALESCE(CurrentInventory, 0)) FROM Product "
        "UNION ALL SELECT marluid, printf('%.6f', COALESCE(Balance, 0)) FROM Customer "
        "ORDER BY 1";
    // The figures as the saves, the void and the refund moved them one by one; the rebuild works
    // them out anew for all products and customers and has to end at the same values.
    const auto before = query(counters);
    EXPECT_NE("0.00", balanceOf(ann));
    EXPECT_NE("0.00", balanceOf(bob));
    rebuildInventoryCounts(marlString());
    ASSERT_EQ(1, rebuildCustomerBalances(marlString()));
    EXPECT_EQ(before, query(counters));
}

// The void of a checkout books its appointments again in its own transaction: when they cannot
// be stored, the sale stands and they stay checked out.
TEST_F(OrderSaveTest, AVoidedCheckoutBooksItsAppointmentsAgainOrNotAtAll) {
    const marlString ann = savedCustomer(L"Ann Lee");
    const marlString cut = savedProduct(L"CUT", 30, 0);
    // Three appointments in one chain: next and gone both point to head. Two of them were checked
    // out, and the cancelled one must stay cancelled through all that follows.
    execute("INSERT INTO Appointment(marluid, locationid, isactive, CustomerID, AppointmentDate, "
            "AppointmentTime, AppointmentLengthInMinutes, AppointmentStatus, LinkedToAppointmentID, "
            "IsCheckedOut) VALUES('head', '1', 'Y', 'ann', '20240305', '0900', 30, 'CHECKEDOUT', '', 'Y'), "
            "('next', '1', 'Y', 'ann', '20240305', '0930', 30, 'CHECKEDOUT', 'head', 'Y'), "
            "('gone', '1', 'Y', 'ann', '20240305', '1000', 30, 'CANCELLED', 'head', 'N')");
    OrderHeaderRecord order;
    order.CustomerID = ann;
    // The sale refers to the head alone; the void reaches the linked appointment through it.
    order.ReferenceID = L"head";
    order.ReferenceType = kAppointmentReference;
    addSale(order, cut, 1, 30);
    save(order, {cash(30)}, 1);
    const std::string appointments =
        "SELECT marluid, AppointmentStatus, IsCheckedOut FROM Appointment ORDER BY marluid";

    // The appointments are the part that fails here. The order still holding its reference shows
    // that the void was undone as a whole.
    execute("CREATE TRIGGER refuse BEFORE UPDATE ON Appointment BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(0, voidOrder(order.marluid));
    EXPECT_EQ("head|APPOINTMENT", queryValue("SELECT ReferenceID || '|' || ReferenceType FROM OrderHeader"));
    EXPECT_EQ((std::vector<std::vector<std::string>>{
                  {"gone", "CANCELLED", "N"}, {"head", "CHECKEDOUT", "Y"}, {"next", "CHECKEDOUT", "Y"}}),
              query(appointments));
    execute("DROP TRIGGER refuse");

    ASSERT_EQ(1, voidOrder(order.marluid));
    EXPECT_EQ((std::vector<std::vector<std::string>>{
                  {"gone", "CANCELLED", "N"}, {"head", "BOOKED", "N"}, {"next", "BOOKED", "N"}}),
              query(appointments));
}

// A visit is paid once: while a settled sale holds the chain, any other save of a sale of it is
// refused and stores nothing. An open sale does not hold it, the settled sale itself saves again,
// and once that sale is voided the visit can be paid again.
TEST_F(OrderSaveTest, ASaleOfAVisitThatAnotherSettledSaleHoldsIsRefused) {
    const marlString ann = savedCustomer(L"Ann Lee");
    const marlString cut = savedProduct(L"CUT", 30, 0);
    execute("INSERT INTO Appointment(marluid, locationid, isactive, CustomerID, AppointmentDate, "
            "AppointmentTime, AppointmentLengthInMinutes, AppointmentStatus) VALUES('head', '1', 'Y', 'ann', "
            "'20240305', '0900', 30, 'ACTIVE')");
    // Builds a sale of the visit without saving it, so the tests below can choose when it is
    // stored.
    auto saleOfTheVisit = [&](const wchar_t* status) {
        OrderHeaderRecord order;
        order.CustomerID = ann;
        order.OrderStatus = status;
        order.ReferenceID = L"head";
        order.ReferenceType = kAppointmentReference;
        addSale(order, cut, 1, 30);
        return order;
    };
    OrderHeaderRecord held = saleOfTheVisit(L"New");
    save(held, {}, 0);
    OrderHeaderRecord paid = saleOfTheVisit(L"Settled");
    // The open sale stored before does not stand in the way. The second save shows that the
    // settled sale is not refused on account of itself.
    save(paid, {cash(30)}, 1);
    save(paid, {cash(30)}, 1);

    const auto before = dumpAll();
    OrderHeaderRecord second = saleOfTheVisit(L"Settled");
    marlString error;
    EXPECT_EQ(0, second.save({cash(30)}, 1, error));
    EXPECT_EQ("This appointment was checked out at another station", narrow(error));
    EXPECT_TRUE(second.marluid.isEmpty());
    // The open sale was stored before the visit was paid, and it is still refused now, although
    // its own status is New.
    EXPECT_EQ(0, held.save({cash(30)}, 1, error));
    EXPECT_EQ("This appointment was checked out at another station", narrow(error));
    EXPECT_EQ(before, dumpAll());

    ASSERT_EQ(1, voidOrder(paid.marluid));
    save(second, {cash(30)}, 1);
    // The voided sale has lost its reference, so the two counted are the open one and the second
    // settled one.
    EXPECT_EQ("2", queryValue("SELECT COUNT(*) FROM OrderHeader WHERE ReferenceID='head'"));
}

// Two stations void one sale: the first one's void is stored just before the second one's
// transaction begins. The sale is taken back once; the second void is refused.
TEST_F(OrderSaveTest, TwoStationsVoidingOneSaleTakeItBackOnce) {
    const marlString ann = savedCustomer(L"Ann Lee");
    const marlString apples = savedProduct(L"APPLES", 10, 10);
    OrderHeaderRecord order;
    order.CustomerID = ann;
    addSale(order, apples, 2, 10);
    save(order, {cash(5)}, 1);
    ASSERT_EQ("15.00", balanceOf(ann));

    // A second connection to the same database file plays the other station.
    marlDatabase other;
    other.setDatabaseType(kDatabaseKindSqlite);
    ASSERT_EQ(1, other.open(marlString::fromUtf8(databasePath())));
    marlApplication& application = marlApplication::getInstance();
    // Lets the observer act on the first BEGIN alone; later ones pass by. It is also checked at
    // the end, since without the nested void the test would prove nothing.
    bool firstVoided = false;
    // As the second void is about to begin, the application is switched to the first connection,
    // which voids the sale completely, and then switched back. Whatever the second void read
    // before its transaction is outdated from that moment, so it has to look at the status again
    // inside it.
    other.setStatementObserver([&](const marlString& sql, const SqlParameters&) {
        if (firstVoided || !sql.startsWith(L"BEGIN", false))
            return;
        firstVoided = true;
        application.setDatabase(&db(), nullptr);
        EXPECT_EQ(1, voidOrder(order.marluid));
        application.setDatabase(&other, nullptr);
    });
    application.setDatabase(&other, nullptr);
    EXPECT_EQ(0, voidOrder(order.NativeID));
    // Put back before the other connection is closed, so the application does not keep a pointer
    // to a closed database that is local to this test. The observer refers to local variables and
    // is removed too.
    application.setDatabase(&db(), nullptr);
    other.setStatementObserver(nullptr);
    other.close();

    EXPECT_TRUE(firstVoided);
    EXPECT_EQ("10.00", stockOf(apples));
    EXPECT_EQ("0.00", balanceOf(ann));
    EXPECT_EQ("Voided", queryValue("SELECT OrderStatus FROM OrderHeader"));
}

// A voided settled sale counts in no total: the shift's takings, the customer's balance and its
// rebuild are as before the sale; its payments stay on the order as its history.
TEST_F(OrderSaveTest, AVoidedSaleCountsInNoTotal) {
    const marlString ann = savedCustomer(L"Ann Lee");
    const marlString oil = savedProduct(L"OIL", 7.50, 10);
    marlString today;
    getTodayDate(today);
    // The takings are listed by method name, not by payment type: the CreditCard payment below
    // appears as Visa.
    execute("INSERT INTO PaymentMethod (marluid, locationid, Name, PaymentType) VALUES ('pm1', '1', 'Cash', "
            "'Cash'), ('pm2', '1', 'Visa', 'CreditCard')");
    // Paid on the account beforehand: 5.00 in credit.
    OrderPaymentRecord onAccount;
    // This payment belongs to no order. It must survive the void of the sale in each figure, as
    // 5.00 of takings and as a balance of -5.00.
    onAccount.CustomerID = ann;
    onAccount.PaymentType = L"Cash";
    onAccount.PaymentAmount = 5;
    marlString error;
    ASSERT_EQ(1, onAccount.save(error)) << narrow(error);

    OrderHeaderRecord order;
    order.CustomerID = ann;
    addSale(order, oil, 5, 7.50, 8.25); // 37.50 + 3.09 tax
    // The tax is 3.09375, rounded to 3.09, so the order comes to 43.28. Cash of 30.00 and the
    // card's 13.28 pay it in full, and the credit of 5.00 stays.
    order.GratuityAmount = 2.69;        // 43.28 in all
    OrderPaymentEntry card;
    card.PaymentType = L"CreditCard";
    card.PaymentAmount = 13.28;
    save(order, {cash(30), card}, 1);
    ASSERT_EQ(1, changeOrderStatus(order.marluid, L"Settled"));
    EXPECT_EQ("-5.00", balanceOf(ann));

    // Builds one line of text from the total of the day and its split by method, so both queries
    // have to agree before and after the void. The first result is 5.00 + 30.00 + 13.28 = 48.28.
    auto takings = [&] {
        std::string text =
            narrow(marlString::fromDouble(sumPaymentsForPeriod(today, today, marlString(), L"0"), 2));
        for (const auto& [method, amount] : sumPaymentsByMethodForPeriod(today, today, marlString(), L"0"))
            text += " " + narrow(method) + "=" + narrow(marlString::fromDouble(amount, 2));
        return text;
    };
    EXPECT_EQ("48.28 Cash=35.00 Visa=13.28", takings());

    ASSERT_EQ(1, voidOrder(order.marluid));
    EXPECT_EQ("5.00 Cash=5.00", takings());
    EXPECT_EQ("-5.00", balanceOf(ann));
    EXPECT_EQ("10.00", stockOf(oil));
    double sales = 0, returns = 0, refunds = 0, payments = 0;
    // The account totals leave out the voided sale together with its payments, and the 5.00 paid
    // on account remains. The payment rows themselves are all three still there.
    ASSERT_TRUE(computeCustomerAccountTotals(ann, sales, returns, refunds, payments));
    EXPECT_EQ("0.00 5.00",
              narrow(marlString::fromDouble(sales, 2)) + " " + narrow(marlString::fromDouble(payments, 2)));
    EXPECT_EQ(3, countRows("OrderPayment"));

    // The rebuild counts the same.
    execute("UPDATE Customer SET Balance=99");
    ASSERT_EQ(1, rebuildCustomerBalances(marlString()));
    EXPECT_EQ("-5.00", balanceOf(ann));

    // A payment handed back with its sale moves nothing more when it is deleted; another one does.
    const std::string handedBack =
        queryValue("SELECT marluid FROM OrderPayment WHERE OrderID='" + narrow(order.marluid) + "' LIMIT 1");
    // The void has already given this payment back to the balance; deleting the row must not do it
    // a second time. The payment on account was never given back, so its deletion moves the
    // balance from -5.00 to 0.00.
    ASSERT_EQ(1, OrderPaymentRecord::remove(marlString::fromUtf8(handedBack)));
    EXPECT_EQ("-5.00", balanceOf(ann));
    ASSERT_EQ(1, OrderPaymentRecord::remove(onAccount.marluid));
    EXPECT_EQ("0.00", balanceOf(ann));
    EXPECT_EQ(1, countRows("OrderPayment"));
}

} // namespace

// A station that cannot take the write lock within the wait stores nothing and says why, so the
// cashier is not shown an empty error.
TEST_F(OrderSaveTest, ASaleThatCannotTakeTheWriteLockSaysWhyAndStoresNothing) {
    const marlString ann = savedCustomer(L"Ann Lee");
    const marlString apples = savedProduct(L"APPLES", 10, 10);
    // A bare SQLite connection takes the place of the other station. BEGIN IMMEDIATE takes the
    // write lock at once and keeps it until the rollback below, so the save cannot begin to write.
    sqlite3* holder = nullptr;
    ASSERT_EQ(SQLITE_OK, sqlite3_open(databasePath().c_str(), &holder));
    ASSERT_EQ(SQLITE_OK, sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr));
    OrderHeaderRecord order;
    order.CustomerID = ann;
    addSale(order, apples, 2, 10);
    marlString errorText;
    EXPECT_EQ(0, order.save({}, 1, errorText));
    // Looks for the word from SQLite's own message and not for the whole text, whose exact wording
    // is not the point here.
    EXPECT_TRUE(errorText.contains(L"locked", false)) << errorText.toUtf8();
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ("0", queryValue("SELECT COUNT(*) FROM OrderHeader"));
    EXPECT_EQ("10.00", stockOf(apples));
}
