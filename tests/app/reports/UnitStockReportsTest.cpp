// The stock of a serial-numbered or rental product is its units in stock. A day of a rental
// shop, a phone shop and a jeweller is planted through the record saves on a real SQLite file;
// the Inventory Count and Inventory Value reports, as their viewers hold them, are checked figure
// by figure against the units, the rebuild and what the screens read. The gift certificate that
// a sale of one makes is no goods and is in neither report. A unit returned counts back once.
#include "CatalogQueries.h"
#include "CategoryRecord.h"
#include "CustomerRecord.h"
#include "InventoryReports.h"
#include "LayawayRecord.h"
#include "OrderFullfilmentRecord.h"
#include "OrderHeaderRecord.h"
#include "ProductInventoryRecord.h"
#include "ProductPartRecord.h"
#include "ProductRecord.h"
#include "RecordTestDatabase.h"
#include "RentalReturn.h"
#include "ReportFixture.h"
#include "SchemaBuilder.h"
#include "StockAndBalance.h"
#include "WindowTestDriver.h"
#include "marlApplication.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

struct Line {
    marlString productId;
    const wchar_t* serialNumber = L"";
    double quantity = 1;
    double price = 0;
    const wchar_t* itemType = L"SALE";
};

class UnitStockReportsTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        ASSERT_EQ(createAllTables(&db()), 1);
        marlApplication::getInstance().setLoggedInUser(L"emp-1", L"clerk");
        plantTheDay();
    }
    void TearDown() override {
        marlApplication::getInstance().setLoggedInUser(L"", L"");
        RecordDatabaseTest::TearDown();
    }

    marlString product(const wchar_t* name, double price, bool serialized, bool rental = false) {
        ProductRecord p;
        p.Sku = name;
        p.Name = name;
        p.CategoryID = L"cat";
        p.Price = price;
        p.IsSerialized = serialized;
        p.IsRentalProduct = rental;
        marlString error;
        EXPECT_EQ(1, p.save(error)) << narrow(error);
        return p.marluid;
    }
    void units(const marlString& productId, std::initializer_list<const wchar_t*> serialNumbers) {
        for (const wchar_t* serialNumber : serialNumbers) {
            ProductPartRecord unit;
            unit.ProductID = productId;
            unit.SerialNumber = serialNumber;
            marlString error;
            EXPECT_EQ(1, unit.save(error)) << narrow(error);
        }
    }
    marlString customer(const wchar_t* name) {
        CustomerRecord c;
        c.FirstName = name;
        c.LastName = L"Shopper";
        marlString error;
        EXPECT_EQ(1, c.save(error)) << narrow(error);
        return c.marluid;
    }
    void sell(const marlString& customerId, const std::vector<Line>& lines) {
        OrderHeaderRecord order;
        order.CustomerID = customerId;
        order.OrderStatus = L"Settled";
        for (const Line& line : lines) {
            OrderLineFields fields;
            fields.productId = line.productId;
            fields.sku = L"SKU";
            fields.serialNumber = line.serialNumber;
            fields.name = L"item";
            fields.orderQuantity = line.quantity;
            fields.unitPrice = line.price;
            fields.rentalStartDateTime = L"20240305100000";
            fields.itemType = line.itemType;
            order.addDetail(fields);
        }
        marlString error;
        ASSERT_EQ(1, order.save({}, 0, error)) << narrow(error);
    }
    void receive(const marlString& productId, double quantity) {
        ProductInventoryRecord receipt;
        receipt.ProductID = productId;
        receipt.Quantity = quantity;
        marlString error;
        ASSERT_EQ(1, receipt.save(error)) << narrow(error);
    }
    // As the rental counter takes a unit back.
    void returnRental(const marlString& productId, const wchar_t* serialNumber) {
        ProductPartRecord unit;
        ASSERT_EQ(1, unit.loadByProductAndSerial(productId, serialNumber));
        RentalReturn request;
        request.unitId = unit.marluid;
        request.serialNumber = serialNumber;
        request.rentalStart = unit.RentalStartDateTime;
        request.returnedAt = L"20240305170000";
        marlString error;
        ASSERT_EQ(RentalReturnResult::Returned, bookRentalReturn(request, error)) << narrow(error);
    }
    // The product that a sale of a gift certificate makes, as the sale screen makes it.
    marlString giftCertificateProduct() {
        CategoryRecord system;
        system.Name = L"System";
        system.CategoryType = L"STOCK";
        marlString error;
        EXPECT_EQ(1, system.save(error)) << narrow(error);
        ProductRecord p;
        p.Name = L"Gift Certificate";
        p.Sku = ProductRecord::giftCardSku();
        p.CategoryID = system.marluid;
        p.Price = 1.0;
        p.ProductCost = 1.0;
        p.IsTaxExempt = true;
        EXPECT_EQ(1, p.save(error)) << narrow(error);
        return p.marluid;
    }

    void plantTheDay() {
        // The rental shop owns three pressure washers: all three rented, one back in the shop.
        washer = product(L"Pressure Washer", 45, false, true);
        units(washer, {L"PW-01", L"PW-02", L"PW-03"});
        sell(customer(L"Cara"), {{washer, L"PW-01", 1, 45}});
        sell(customer(L"Dan"), {{washer, L"PW-02", 1, 45}, {washer, L"PW-03", 1, 45}});
        returnRental(washer, L"PW-03");

        // The phone shop: three phones, one sold by its unit and one rung up without a unit; a
        // receipt of two phones that names no unit is refused. Cases are counted: 10 in, 2 sold,
        // 1 back.
        phone = product(L"Phone", 299, true);
        units(phone, {L"356938035643809", L"356938035643817", L"356938035643825"});
        phoneCase = product(L"Phone Case", 15, false);
        receive(phoneCase, 10);
        {
            ProductInventoryRecord unnamed;
            unnamed.ProductID = phone;
            unnamed.Quantity = 2;
            marlString error;
            EXPECT_EQ(0, unnamed.save(error));
            EXPECT_EQ(narrow(error), "The serial number of each unit received must be entered");
        }
        const marlString ivy = customer(L"Ivy");
        sell(ivy, {{phone, L"356938035643809", 1, 299}, {phoneCase, L"", 2, 15}});
        sell(ivy, {{phone, L"", 1, 299}, {phoneCase, L"", 1, 15, L"RETURN"}});

        // The jeweller: DR-1001 sold with a gift certificate, DR-1002 held on layaway, the watch
        // not sold.
        ring = product(L"Diamond Ring", 2500, true);
        units(ring, {L"DR-1001", L"DR-1002", L"DR-1003"});
        watch = product(L"Watch", 350, true);
        units(watch, {L"W-1"});
        certificate = giftCertificateProduct();
        const marlString eve = customer(L"Eve");
        sell(eve, {{ring, L"DR-1001", 1, 2500}, {certificate, L"", 1, 50}});
        LayawayRecord layaway;
        layaway.CustomerID = eve;
        layaway.ProductID = ring;
        layaway.Sku = L"Diamond Ring";
        layaway.Name = L"Diamond Ring";
        layaway.SerialNumber = L"DR-1002";
        layaway.OrderQuantity = 1;
        layaway.UnitPrice = 2500;
        marlString error;
        ASSERT_EQ(1, layaway.save(error)) << narrow(error);
    }

    // The viewer's rows by product name, the given columns joined.
    static std::map<std::string, std::string> reported(marlReportViewer& viewer,
                                                       const std::vector<std::string>& columns) {
        std::map<std::string, std::string> rows;
        for (const Row& row : viewerRows(viewer))
            rows[row.at("productname")] = joined(row, columns);
        return rows;
    }
    std::string unitsInStock(const marlString& productId) const {
        return queryValue(
            "SELECT printf('%.2f', COUNT(*)) FROM ProductPart WHERE IsInStock='Y' AND ProductID='" +
            narrow(productId) + "'");
    }
    std::string storedCount(const marlString& productId) const {
        return queryValue(
            "SELECT printf('%.2f', COALESCE(CurrentInventory, 0)) FROM Product WHERE marluid='" +
            narrow(productId) + "'");
    }
    static std::string twoDecimals(double value) {
        char text[32];
        std::snprintf(text, sizeof text, "%.2f", value + 0.0);
        return text;
    }

    // The Inventory Count's current stock of each product named, which must be its units in
    // stock, the rebuild's figure and what the sale screen has on hand, before a rebuild and
    // after one.
    void expectUnitsCounted(const std::map<std::string, std::pair<marlString, std::string>>& expected) {
        for (const char* when : {"as the saves left it", "after the rebuild"}) {
            SCOPED_TRACE(when);
            marlString error;
            marlReportViewer viewer;
            buildInventoryCountReport(viewer);
            ASSERT_EQ(viewer.showPreview(error), 1) << narrow(error);
            const std::map<std::string, std::string> shown = reported(viewer, {"CurrentInventory"});
            for (const auto& [name, figure] : expected) {
                SCOPED_TRACE(name);
                const auto& [id, current] = figure;
                EXPECT_EQ(shown.at(name), current);
                double rebuilt = -99;
                double onHand = -99;
                ASSERT_TRUE(readProductCurrentInventory(id, rebuilt));
                ASSERT_TRUE(readProductOnHand(id, onHand));
                EXPECT_EQ(twoDecimals(rebuilt), current);
                EXPECT_EQ(twoDecimals(onHand), current);
                EXPECT_EQ(unitsInStock(id), current);
                EXPECT_EQ(storedCount(id), "0.00");
            }
            rebuildInventoryCounts(marlString());
        }
    }

    WindowTestDriver driver;
    marlString washer, phone, phoneCase, ring, watch, certificate;
};

TEST_F(UnitStockReportsTest, TheInventoryReportsCountTheUnitsInStock) {
    const std::vector<std::string> columns = {"sold", "returnedquantity", "AdjustmentQuantity",
                                              "ReceivedInventory", "CurrentInventory"};
    // Sold counts the units that lines took out; a line or a receipt that names no unit moves none.
    // The gift certificate is in neither report.
    const std::map<std::string, std::string> counted = {
        {"Pressure Washer", "3.00|0.00|0.00|0.00|1.00"}, {"Phone", "1.00|0.00|0.00|0.00|2.00"},
        {"Phone Case", "2.00|1.00|0.00|10.00|9.00"},     {"Diamond Ring", "1.00|0.00|0.00|0.00|1.00"},
        {"Watch", "0.00|0.00|0.00|0.00|1.00"},
    };
    const std::map<std::string, std::string> valued = {
        {"Pressure Washer", "1.00|45.00"}, {"Phone", "2.00|598.00"}, {"Phone Case", "9.00|135.00"},
        {"Diamond Ring", "1.00|2500.00"},  {"Watch", "1.00|350.00"},
    };
    const struct {
        marlString id;
        std::string name;
        bool byUnit;
    } products[] = {{washer, "Pressure Washer", true},
                    {phone, "Phone", true},
                    {phoneCase, "Phone Case", false},
                    {ring, "Diamond Ring", true},
                    {watch, "Watch", true}};

    // Before a rebuild, as the saves left the counters, and after one: the same figures.
    for (const char* when : {"as the saves left it", "after the rebuild"}) {
        SCOPED_TRACE(when);
        marlString error;
        marlReportViewer countViewer;
        buildInventoryCountReport(countViewer);
        ASSERT_EQ(countViewer.showPreview(error), 1) << narrow(error);
        EXPECT_EQ(reported(countViewer, columns), counted);
        marlReportViewer valueViewer;
        buildInventoryValueReport(valueViewer);
        ASSERT_EQ(valueViewer.showPreview(error), 1) << narrow(error);
        EXPECT_EQ(reported(valueViewer, {"CurrentInventory", "InventoryValue"}), valued);

        const std::map<std::string, std::string> shown = reported(countViewer, {"CurrentInventory"});
        for (const auto& p : products) {
            SCOPED_TRACE(p.name);
            // The rebuild's figure, which Product Setup shows, and what the sale screen's
            // inventory check has on hand.
            double rebuilt = -99;
            ASSERT_TRUE(readProductCurrentInventory(p.id, rebuilt));
            double onHand = -99;
            ASSERT_TRUE(readProductOnHand(p.id, onHand));
            EXPECT_EQ(twoDecimals(rebuilt), shown.at(p.name));
            EXPECT_EQ(twoDecimals(onHand), shown.at(p.name));
            // Its units in stock, its count column untouched; or the count the saves stored.
            EXPECT_EQ(p.byUnit ? unitsInStock(p.id) : storedCount(p.id), shown.at(p.name));
            if (p.byUnit) {
                EXPECT_EQ(storedCount(p.id), "0.00");
            }
        }
        // Selling a certificate moved no stock, and the rebuild has none for it.
        double certificates = -99;
        EXPECT_FALSE(readProductCurrentInventory(certificate, certificates));
        EXPECT_EQ(storedCount(certificate), "0.00");

        rebuildInventoryCounts(marlString());
    }
}

// The jeweller's ring DR-1001, sold to Eve, comes back by its unit on an open order: counted back
// in stock once, also when the order is saved again, and out again when the order is voided. A
// return of a unit in stock (the watch, never sold) or of a serial the ring has no unit of is
// refused with its reason, nothing stored. Every figure agrees with the units and the rebuild.
TEST_F(UnitStockReportsTest, AUnitReturnedComesBackOnceAndItsVoidTakesItOutAgain) {
    // The Inventory Count rows of the ring and the watch: "Sold|Returned|Current".
    auto expectStock = [&](const std::string& ringCounted, const std::string& watchCounted) {
        for (const char* when : {"as the saves left it", "after the rebuild"}) {
            SCOPED_TRACE(when);
            marlString error;
            marlReportViewer viewer;
            buildInventoryCountReport(viewer);
            ASSERT_EQ(viewer.showPreview(error), 1) << narrow(error);
            const std::map<std::string, std::string> rows =
                reported(viewer, {"sold", "returnedquantity", "CurrentInventory"});
            EXPECT_EQ(rows.at("Diamond Ring"), ringCounted);
            EXPECT_EQ(rows.at("Watch"), watchCounted);
            const std::map<std::string, std::string> shown = reported(viewer, {"CurrentInventory"});
            for (const auto& [id, name] : {std::pair{ring, "Diamond Ring"}, std::pair{watch, "Watch"}}) {
                double rebuilt = -99;
                double onHand = -99;
                ASSERT_TRUE(readProductCurrentInventory(id, rebuilt));
                ASSERT_TRUE(readProductOnHand(id, onHand));
                EXPECT_EQ(twoDecimals(rebuilt), shown.at(name)) << name;
                EXPECT_EQ(twoDecimals(onHand), shown.at(name)) << name;
                EXPECT_EQ(unitsInStock(id), shown.at(name)) << name;
                EXPECT_EQ(storedCount(id), "0.00") << name;
            }
            rebuildInventoryCounts(marlString());
        }
    };
    const marlString rhea = customer(L"Rhea");
    auto returnOf = [&](const marlString& productId, const wchar_t* serialNumber, OrderHeaderRecord& order) {
        order = OrderHeaderRecord();
        order.CustomerID = rhea;
        order.OrderStatus = L"New";
        OrderLineFields fields;
        fields.productId = productId;
        fields.sku = L"SKU";
        fields.serialNumber = serialNumber;
        fields.name = L"item";
        fields.orderQuantity = 1;
        fields.unitPrice = 2500;
        fields.itemType = L"RETURN";
        order.addDetail(fields);
    };
    expectStock("1.00|0.00|1.00", "0.00|0.00|1.00");

    const std::string storedRows =
        "SELECT (SELECT COUNT(*) FROM OrderHeader) || '|' || (SELECT COUNT(*) FROM OrderDetail)";
    const std::string before = queryValue(storedRows);
    const struct {
        marlString productId;
        const wchar_t* serialNumber;
        std::string refusal;
    } refused[] = {
        {watch, L"W-1", "The unit [W-1] of [Watch] is in stock already, remove it from this order"},
        {ring, L"DR-9999", "[Diamond Ring] has no unit [DR-9999], remove it from this order"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.refusal);
        OrderHeaderRecord order;
        returnOf(c.productId, c.serialNumber, order);
        marlString error;
        EXPECT_EQ(order.save({}, 0, error), 0);
        EXPECT_EQ(narrow(error), c.refusal);
        EXPECT_EQ(queryValue(storedRows), before);
    }
    expectStock("1.00|0.00|1.00", "0.00|0.00|1.00");

    OrderHeaderRecord order;
    returnOf(ring, L"DR-1001", order);
    marlString error;
    ASSERT_EQ(order.save({}, 0, error), 1) << narrow(error);
    EXPECT_EQ(queryValue("SELECT IsInStock FROM ProductPart WHERE SerialNumber='DR-1001'"), "Y");
    expectStock("1.00|1.00|2.00", "0.00|0.00|1.00");

    // Saved again from what is stored: the unit came back once.
    OrderHeaderRecord again;
    ASSERT_EQ(again.loadByUid(order.marluid), 1);
    ASSERT_EQ(again.save({}, 0, error), 1) << narrow(error);
    expectStock("1.00|1.00|2.00", "0.00|0.00|1.00");

    ASSERT_EQ(voidOrder(order.marluid, error), 1) << narrow(error);
    EXPECT_EQ(queryValue("SELECT IsInStock FROM ProductPart WHERE SerialNumber='DR-1001'"), "N");
    expectStock("1.00|0.00|1.00", "0.00|0.00|1.00");
}

// A shipment entry moves its unit by the unit's stored row: the watch W-1 ships once, a second
// entry of it (another station's, or a slip) is refused, a correction takes the unit back before
// the new one goes out, and one whose unit is back in stock already, or a serial the product has
// no unit of, is refused with its reason, nothing stored. Every figure agrees with the units.
TEST_F(UnitStockReportsTest, AShippedUnitLeavesStockOnceAndComesBackOnlyWhileOut) {
    auto expectStock = [&](const char* ringCurrent, const char* watchCurrent) {
        expectUnitsCounted({{"Diamond Ring", {ring, ringCurrent}}, {"Watch", {watch, watchCurrent}}});
    };
    const std::string storedRows =
        "SELECT ProductID || '|' || SerialNumber || '|' || printf('%.2f', Quantity) FROM OrderFullfilment "
        "ORDER BY NativeID";
    auto entry = [&](const marlString& productId, const wchar_t* serialNumber) {
        OrderFullfilmentRecord shipment;
        shipment.OrderID = L"order-1";
        shipment.ProductID = productId;
        shipment.SerialNumber = serialNumber;
        shipment.Quantity = 1;
        return shipment;
    };
    const std::string w = narrow(watch);
    const std::string r = narrow(ring);
    expectStock("1.00", "1.00");

    OrderFullfilmentRecord shipped = entry(watch, L"W-1");
    marlString error;
    ASSERT_EQ(shipped.save(error), 1) << narrow(error);
    expectStock("1.00", "0.00");
    const std::vector<std::vector<std::string>> one = {{w + "|W-1|1.00"}};
    EXPECT_EQ(query(storedRows), one);

    const struct {
        marlString productId;
        const wchar_t* serialNumber;
        std::string refusal;
    } refused[] = {
        {watch, L"W-1", "The unit [W-1] of [Watch] is no longer in stock"},
        {watch, L"W-9", "[Watch] has no unit [W-9]"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.refusal);
        OrderFullfilmentRecord again = entry(c.productId, c.serialNumber);
        EXPECT_EQ(again.save(error), 0);
        EXPECT_EQ(narrow(error), c.refusal);
        EXPECT_TRUE(again.marluid.isEmpty());
        EXPECT_EQ(query(storedRows), one);
    }
    expectStock("1.00", "0.00");

    // Booked to the wrong unit: the watch comes back before the ring DR-1003 goes out.
    shipped.ProductID = ring;
    shipped.SerialNumber = L"DR-1003";
    ASSERT_EQ(shipped.save(error), 1) << narrow(error);
    EXPECT_EQ(query(storedRows), (std::vector<std::vector<std::string>>{{r + "|DR-1003|1.00"}}));
    expectStock("0.00", "1.00");

    // Another station put DR-1003 back in stock meanwhile: taking the shipment back would count
    // it twice, so the correction is refused and the entry stays as stored.
    execute("UPDATE ProductPart SET IsInStock='Y' WHERE SerialNumber='DR-1003'");
    shipped.Quantity = 0;
    EXPECT_EQ(shipped.save(error), 0);
    EXPECT_EQ(narrow(error), "The unit [DR-1003] of [Diamond Ring] is in stock already");
    EXPECT_EQ(query(storedRows), (std::vector<std::vector<std::string>>{{r + "|DR-1003|1.00"}}));
    expectStock("1.00", "1.00");
}

} // namespace
