// What the sale screen makes of its lines, on the real screens, headless: a customer who buys at
// wholesale prices is charged them, on lines rung before the customer was chosen too; a new sale
// after a void or a return is of the type its edition's sales take; a unit returned comes back by
// its unit; the cart after a save, a recalled order, the receipt and the kitchen ticket list the
// lines in the order they were rung.
#include <unistd.h>

#include <algorithm>

#include "App_OrderPaymentsDialog.h"
#include "App_OverPaymentAllocationDialog.h"
#include "App_PaymentDialog.h"
#include "App_Software.h"
#include "CatalogQueries.h"
#include "CustomerRecord.h"
#include "InventoryReports.h"
#include "PrintTestSupport.h"
#include "ProductPartRecord.h"
#include "SaleFixture.h"
#include "SearchDialogs.h"
#include "StockAndBalance.h"
#include "marlIncrementalSearchDialog.h"
#include "marlPrinterRecord.h"
#include "marlPrinterRecordManager.h"
#include "marlReportViewer.h"
#include "marlTextDialogs.h"

namespace {

namespace vk = platform::vk;
using platform::MessageBoxAnswer;
using Texts = std::vector<std::string>;

class EditionForTest : public App_Software {
public:
    static void set(const marlString& name) {
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(name);
    }
};

constexpr const wchar_t* kLongName = L"Cherrywood Corner Cabinet With Two Glass Doors";

class SaleLinesTest : public SaleTest {
protected:
    void TearDown() override {
        if (m_editionChanged)
            EditionForTest::set(m_edition);
        SaleTest::TearDown();
    }
    // The edition of the sale screens made from now on.
    void useEdition(const wchar_t* name) {
        if (!m_editionChanged)
            m_edition = App_Software::getInstance().getEditionName();
        m_editionChanged = true;
        EditionForTest::set(name);
    }
    // A scan into the SKU field; the restaurant's touch layout has none, its menu item adds the
    // product of the code, and its seat or ticket question keeps the first number.
    void scan(App_SaleDialog& sale, const std::wstring& code) {
        if (sale.session.rules().asksSeat(sale.session.orderType()))
            driver.whenIdle([this] {
                marlWindow* seat = driver.activeWindow();
                ASSERT_NE(seat, nullptr);
                seat->closeWindow();
            });
        if (sale.session.rules().touchLayout()) {
            EXPECT_EQ(sale.addProductBySku(marlString(code.c_str()), marlString(), 1), 1);
            return;
        }
        driver.click(&sale.skuField);
        driver.typeText(code);
        driver.pressKey(vk::Return);
    }
    void selectCustomer(App_SaleDialog& sale, const std::wstring& search, const std::string& id) {
        driver.whenIdle(
            [this, search, id] { chooseInPicker(L"Customer Selection", search, L"marluid", id); });
        driver.click(&sale.selectCustomerButton);
    }
    // The next text question answered with the text.
    void answerText(const std::wstring& text) {
        driver.whenIdle([this, text] {
            auto* ask = dynamic_cast<marlGetStringDialog*>(driver.activeWindow());
            ASSERT_NE(ask, nullptr);
            ask->field.setText(marlString(text.c_str()));
            driver.click(&ask->getOkButton());
        });
    }
    // A double click on the cart line, its new price typed.
    void typePrice(App_SaleDialog& sale, int index, const std::wstring& price) {
        sale.cart.selectItem(index);
        answerText(price);
        MouseEvent click;
        click.setSourceId(sale.cart.getId());
        click.setClickCount(2);
        sale.cart.fireMouseEvent(click);
    }
    // "Return Item" on the product of that name, at the price typed from the receipt.
    void returnItem(App_SaleDialog& sale, const std::wstring& name, const std::string& productId,
                    const std::wstring& price) {
        driver.whenIdle([this, name, productId, price] {
            answerText(price);
            chooseInPicker(L"Product Selection", name, L"marluid", productId);
        });
        pressCommand(sale, App_SaleDialog::kReturnItem);
    }
    // "Pay and Finalize": a sale that hands money back is settled with the change given; one that
    // is owed is paid in cash to the cent.
    void payAndFinalize(App_SaleDialog& sale, const std::wstring& cash) {
        driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Settle order?"
        if (cash.empty()) {
            driver.whenIdle([this] {
                auto* allocation = dynamic_cast<App_OverPaymentAllocationDialog*>(
                    driver.findWindow(L"Overpayment Allocation"));
                ASSERT_NE(allocation, nullptr);
                driver.answerNextMessageBox(MessageBoxAnswer::Ok); // "Change amount = ..."
                driver.answerNextMessageBox(MessageBoxAnswer::No); // "Print receipt now?"
                driver.click(&allocation->okButton);
            });
        } else {
            driver.whenIdle([this, cash] {
                auto* payments = dynamic_cast<App_OrderPaymentsDialog*>(driver.findWindow(L"Payments"));
                ASSERT_NE(payments, nullptr);
                int64_t row = -1;
                for (int64_t r = 0; r < payments->grid.sourceGetRowCount(); ++r) {
                    marlString type;
                    payments->grid.getValueByColumnName(r, L"paymentmethodtype", type);
                    if (type.equalsIgnoreCaseChars(L"Cash"))
                        row = r;
                }
                ASSERT_GE(row, 0);
                driver.whenIdle([this, cash] {
                    auto* entry = dynamic_cast<App_PaymentDialog*>(driver.findWindow(L"Payment"));
                    ASSERT_NE(entry, nullptr);
                    driver.click(&entry->amountField);
                    driver.typeText(cash);
                    driver.click(&entry->saveButton);
                });
                payments->enterPayment(row);
                driver.answerNextMessageBox(MessageBoxAnswer::No); // "Print receipt now?"
                driver.click(&payments->saveButton);
            });
        }
        pressCommand(sale, App_SaleDialog::kPay);
    }
    // The cart's main lines: "name@price".
    static Texts cartLines(const App_SaleDialog& sale) {
        Texts lines;
        int count = 0;
        sale.cart.getItemCount(count);
        for (int i = 0; i < count; ++i)
            if (const marlCartLine* line = sale.cart.lineAt(i); line && !line->isChild)
                lines.push_back(narrow(line->name) + "@" +
                                narrow(marlString::fromDouble(line->unitPrice, 2)));
        return lines;
    }
    static Texts names(const Texts& lines) {
        Texts out;
        for (const std::string& line : lines)
            out.push_back(line.substr(0, line.find('@')));
        return out;
    }
    std::string storedLines(const std::string& orderUid) const {
        std::string text;
        for (const auto& row :
             query("SELECT Name, printf('%.2f', UnitPrice) FROM OrderDetail WHERE OrderID='" + orderUid +
                   "' ORDER BY NativeID"))
            text += row[0] + "@" + row[1] + " ";
        return text;
    }
    std::string customer(const wchar_t* first, const wchar_t* last, bool wholesale) {
        CustomerRecord baker;
        baker.FirstName = first;
        baker.LastName = last;
        baker.Name = marlString(first) + L" " + last;
        baker.ChargeWholesalePrices = wholesale;
        marlString error;
        EXPECT_EQ(baker.save(error), 1) << narrow(error);
        return narrow(baker.marluid);
    }
    std::string product(const wchar_t* sku, const wchar_t* name, double price, double wholesale) {
        const std::string id = addProduct(sku, name, price, 1);
        execute("UPDATE Product SET WholesalePrice=" + std::to_string(wholesale) + " WHERE marluid='" + id +
                "'");
        return id;
    }

    // Retail's cordless drill at 120.00, kept by its units DR-1 and DR-2.
    void serializedDrill() {
        useEdition(L"ToviRetail");
        drill = addProduct(L"DR", L"Cordless Drill", 120.00, 1, 0.0);
        execute("UPDATE Product SET IsSerialized='Y' WHERE marluid='" + drill + "'");
        for (const wchar_t* serial : {L"DR-1", L"DR-2"}) {
            ProductPartRecord unit;
            unit.ProductID = marlString::fromUtf8(drill);
            unit.SerialNumber = serial;
            marlString error;
            ASSERT_EQ(unit.save(error), 1) << narrow(error);
        }
    }
    std::string unitFlag(const std::string& serial) const {
        return value("SELECT IsInStock FROM ProductPart WHERE SerialNumber='" + serial + "'");
    }
    // The unit chosen in the open unit picker; `offered` keeps the units it listed.
    void pickUnit(const std::string& serial) {
        auto* picker = dynamic_cast<ProductPartSearchDialog*>(driver.activeWindow());
        ASSERT_NE(picker, nullptr);
        offered.clear();
        for (int64_t row = 0; row < picker->list().sourceGetRowCount(); ++row) {
            marlString cell;
            picker->list().getValueByColumnName(row, L"SerialNumber", cell);
            offered.push_back(narrow(cell));
            if (narrow(cell) == serial)
                picker->list().setSelectedRow(row);
        }
        driver.click(&picker->selectButton());
    }
    // The drill scanned and its unit chosen.
    void sellUnit(App_SaleDialog& sale, const std::string& serial) {
        driver.whenIdle([this, serial] { pickUnit(serial); });
        scan(sale, L"DR");
    }
    // "Return Item": the drill, then its unit, then the price from the receipt.
    void returnUnit(App_SaleDialog& sale, const std::string& serial) {
        driver.whenIdle([this, serial] {
            driver.whenIdle([this, serial] {
                answerText(L"120.00");
                pickUnit(serial);
            });
            chooseInPicker(L"Product Selection", L"Cordless Drill", L"marluid", drill);
        });
        pressCommand(sale, App_SaleDialog::kReturnItem);
    }
    // The drill's Inventory Count row as its viewer holds it: "Sold|Returned|Current".
    std::string drillInventoryCount() {
        auto twoDecimals = [](const marlString& text) {
            return narrow(marlString::fromDouble(text.toDouble(-1), 2));
        };
        marlReportViewer viewer;
        buildInventoryCountReport(viewer);
        marlString error;
        EXPECT_EQ(viewer.showPreview(error), 1) << narrow(error);
        const marlString table(marlReportViewer::tableName());
        for (int64_t i = 0; i < viewer.getRowCount(); ++i) {
            marlString row;
            if (viewer.getRowStore().readRow(table, i, row) &&
                extractTaggedValue(row, L"ProductName").equalsIgnoreCaseChars(L"Cordless Drill"))
                return twoDecimals(extractTaggedValue(row, L"sold")) + "|" +
                       twoDecimals(extractTaggedValue(row, L"returnedquantity")) + "|" +
                       twoDecimals(extractTaggedValue(row, L"CurrentInventory"));
        }
        return std::string("no row");
    }
    // The drill's figures as the saves left them and after a rebuild; the stock the screens read
    // and the rebuild's are the units in stock, the count column untouched.
    void expectDrillStock(const std::string& counted, const std::string& inStock) {
        for (const char* when : {"as the saves left it", "after the rebuild"}) {
            SCOPED_TRACE(when);
            EXPECT_EQ(drillInventoryCount(), counted);
            double onHand = -99;
            double rebuilt = -99;
            ASSERT_TRUE(readProductOnHand(marlString::fromUtf8(drill), onHand));
            ASSERT_TRUE(readProductCurrentInventory(marlString::fromUtf8(drill), rebuilt));
            EXPECT_EQ(narrow(marlString::fromDouble(onHand, 2)), inStock);
            EXPECT_EQ(narrow(marlString::fromDouble(rebuilt, 2)), inStock);
            EXPECT_EQ(value("SELECT printf('%.2f', COUNT(*)) FROM ProductPart WHERE IsInStock='Y' AND "
                            "isActive='Y' AND ProductID='" +
                            drill + "'"),
                      inStock);
            EXPECT_EQ(
                value("SELECT printf('%.2f', CurrentInventory) FROM Product WHERE marluid='" + drill + "'"),
                "0.00");
            rebuildInventoryCounts(marlString());
        }
    }

    marlString m_edition;
    bool m_editionChanged = false;
    std::string drill;
    Texts offered;
};

// Flour is 30.00, 20.00 at wholesale; salt has no wholesale price. A customer charged wholesale
// prices pays 20.00 for flour, the rest keep the price.
TEST_F(SaleLinesTest, AWholesaleCustomerIsChargedTheWholesalePriceOfEachProductThatHasOne) {
    product(L"FL", L"Flour", 30.00, 20.00);
    product(L"SA", L"Salt", 5.00, 0.0);
    const std::string baker = customer(L"Bea", L"Baker", true);
    const struct {
        std::string customer;
        std::string stored;
    } cases[] = {{baker, "Flour@20.00 Salt@5.00 "}, {customerId, "Flour@30.00 Salt@5.00 "}};
    for (const auto& c : cases) {
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(c.customer));
        runSale(sale, [&] {
            scan(sale, L"FL");
            scan(sale, L"SA");
            ASSERT_EQ(sale.saveSale(0), 1);
        });
        EXPECT_EQ(storedLines(narrow(sale.session.savedOrderUid())), c.stored);
    }
}

// Lines rung before the customer is chosen take the chosen customer's prices, and those of the
// next one chosen instead; a price the cashier typed stays as typed.
TEST_F(SaleLinesTest, LinesRungBeforeTheCustomerIsChosenTakeTheCustomersPrices) {
    product(L"FL", L"Flour", 30.00, 20.00);
    product(L"SA", L"Salt", 5.00, 0.0);
    const std::string baker = customer(L"Bea", L"Baker", true);
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString());
    runSale(sale, [&] {
        for (const wchar_t* code : {L"FL", L"SA", L"FL"})
            scan(sale, code);
        typePrice(sale, 2, L"25");
        EXPECT_EQ(cartLines(sale), (Texts{"Flour@30.00", "Salt@5.00", "Flour@25.00"}));
        selectCustomer(sale, L"Baker", baker);
        EXPECT_EQ(cartLines(sale), (Texts{"Flour@20.00", "Salt@5.00", "Flour@25.00"}));
        EXPECT_EQ(sale.balanceValue.getCaption().str(), L"50.00");
        driver.click(&sale.walkInButton);
        EXPECT_EQ(cartLines(sale), (Texts{"Flour@30.00", "Salt@5.00", "Flour@25.00"}));
        selectCustomer(sale, L"Baker", baker);
        ASSERT_EQ(sale.saveSale(0), 1);
        // The stored order comes back at the prices it was saved with.
        EXPECT_EQ(cartLines(sale), (Texts{"Flour@20.00", "Salt@5.00", "Flour@25.00"}));
    });
    EXPECT_EQ(storedLines(narrow(sale.session.savedOrderUid())), "Flour@20.00 Salt@5.00 Flour@25.00 ");
}

// Salon: a sale rung right after "Void Sale" emptied the screen is a "Pickup" like the one
// before; so in every edition but the restaurant, which keeps the type its screen was opened
// with. No edition but the restaurant stores a "DineIn" order, even when one is asked for.
TEST_F(SaleLinesTest, TheSaleAfterAVoidIsOfTheTypeItsEditionsSalesTake) {
    addProduct(L"C1", L"Colour", 21.76, 1);
    const struct {
        const wchar_t* edition;
        const wchar_t* asked;
        const char* type;
    } cases[] = {{L"ToviSalon", L"Pickup", "Pickup"},         {L"ToviRetail", L"Pickup", "Pickup"},
                 {L"ToviCellular", L"Pickup", "Pickup"},      {L"ToviJewelry", L"Pickup", "Pickup"},
                 {L"ToviRental", L"Pickup", "Pickup"},        {L"ToviWholesale", L"Pickup", "Pickup"},
                 {L"ToviSalon", L"DineIn", "Pickup"},         {L"ToviRestaurant", L"DineIn", "DineIn"},
                 {L"ToviRestaurant", L"Delivery", "Delivery"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(narrow(marlString(c.edition)) + " " + narrow(marlString(c.asked)));
        useEdition(c.edition);
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(c.asked, marlString::fromUtf8(customerId));
        marlString voided;
        runSale(sale, [&] {
            scan(sale, L"C1");
            ASSERT_EQ(sale.saveSale(0), 1);
            voided = sale.session.savedOrderUid();
            driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Confirm Void"
            pressCommand(sale, App_SaleDialog::kVoid);
            ASSERT_FALSE(sale.session.isStored());
            EXPECT_EQ(narrow(sale.cart.getOrderTypeText()), c.type);
            scan(sale, L"C1");
            ASSERT_EQ(sale.saveSale(0), 1);
            EXPECT_EQ(narrow(sale.cart.getOrderTypeText()), c.type);
        });
        const std::string next = narrow(sale.session.savedOrderUid());
        ASSERT_NE(next, narrow(voided));
        EXPECT_EQ(value("SELECT OrderType FROM OrderHeader WHERE marluid='" + narrow(voided) + "'"), c.type);
        EXPECT_EQ(value("SELECT OrderType FROM OrderHeader WHERE marluid='" + next + "'"), c.type);
    }
}

// Cellular: a return paid out and settled is a "Pickup" order; voided, the sale rung on the
// emptied screen and settled is a "Pickup" too, stored and shown.
TEST_F(SaleLinesTest, AReturnAndTheSaleAfterItsVoidAreOfTheEditionsType) {
    useEdition(L"ToviCellular");
    const std::string cover = addProduct(L"AC1", L"Phone Cover", 20.00, 1);
    startShiftOf(L"0"); // the administrator's, where the return is paid out
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(sale, [&] {
        returnItem(sale, L"Phone Cover", cover, L"20.00");
        ASSERT_EQ(cartLines(sale), (Texts{"Phone Cover@20.00"}));
        payAndFinalize(sale, L"");
    });
    const marlString returned = sale.session.savedOrderUid();
    ASSERT_FALSE(returned.isEmpty());
    EXPECT_EQ(narrow(sale.cart.getOrderTypeText()), "Pickup");
    EXPECT_EQ(value("SELECT OrderStatus || '|' || OrderType FROM OrderHeader WHERE marluid='" +
                    narrow(returned) + "'"),
              "Settled|Pickup");

    App_SaleDialog next{marlString()};
    runSale(next, [&] {
        ASSERT_EQ(next.loadOrder(returned), 1);
        driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Confirm Void"
        pressCommand(next, App_SaleDialog::kVoid);
        ASSERT_FALSE(next.session.isStored());
        scan(next, L"AC1");
        payAndFinalize(next, L"20.00");
    });
    const marlString sold = next.session.savedOrderUid();
    ASSERT_FALSE(sold.isEmpty());
    EXPECT_EQ(narrow(next.cart.getOrderTypeText()), "Pickup");
    EXPECT_EQ(
        value("SELECT OrderStatus || '|' || OrderType FROM OrderHeader WHERE marluid='" + narrow(sold) + "'"),
        "Settled|Pickup");
}

// Retail: drill DR-1 sold in cash comes back by "Return Item". The return asks which unit among
// those sold, its line names DR-1, and DR-1 is back in stock: the Inventory Count, the stock the
// screens read, the units and the rebuild agree, and the next sale offers DR-1 again. A unit that
// came back meanwhile by another till, or that product setup removed meanwhile, is refused at the
// save with its reason and nothing stored.
TEST_F(SaleLinesTest, AUnitReturnedGoesBackInStockByItsUnit) {
    serializedDrill();
    const std::string dr1 = value("SELECT marluid FROM ProductPart WHERE SerialNumber='DR-1'");
    startShiftOf(L"0"); // the administrator's, where the return is paid out

    App_SaleDialog sold{marlString()};
    sold.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(sold, [&] {
        sellUnit(sold, "DR-1");
        ASSERT_EQ(cartLines(sold), (Texts{"Cordless Drill@120.00"}));
        payAndFinalize(sold, L"120.00");
    });
    ASSERT_FALSE(sold.session.savedOrderUid().isEmpty());
    EXPECT_EQ(value("SELECT IsInStock FROM ProductPart WHERE marluid='" + dr1 + "'"), "N");
    expectDrillStock("1.00|0.00|1.00", "1.00");

    // What another till or product setup did to DR-1 while the return was on the screen, undone after.
    const struct {
        const char* meanwhile;
        const char* undo;
        std::wstring refusal;
    } refusals[] = {
        {"UPDATE ProductPart SET IsInStock='Y' WHERE marluid='",
         "UPDATE ProductPart SET IsInStock='N' WHERE marluid='",
         L"The unit [DR-1] of [Cordless Drill] is in stock already, remove it from this order"},
        {"UPDATE ProductPart SET isActive='N' WHERE marluid='",
         "UPDATE ProductPart SET isActive='Y' WHERE marluid='",
         L"[Cordless Drill] has no unit [DR-1], remove it from this order"},
    };
    const std::string storedRows =
        "SELECT (SELECT COUNT(*) FROM OrderHeader) || '|' || (SELECT COUNT(*) FROM "
        "OrderDetail) || '|' || (SELECT COUNT(*) FROM OrderPayment) || '|' || "
        "(SELECT COUNT(*) FROM Refund)";
    const std::string before = value(storedRows);
    for (const auto& c : refusals) {
        SCOPED_TRACE(narrow(marlString(c.refusal.c_str())));
        App_SaleDialog refused{marlString()};
        refused.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
        runSale(refused, [&] {
            returnUnit(refused, "DR-1");
            EXPECT_EQ(offered, Texts{"DR-1"});
            ASSERT_EQ(cartLines(refused), (Texts{"Cordless Drill@120.00"}));
            execute(c.meanwhile + dr1 + "'");
            driver.answerNextMessageBox(MessageBoxAnswer::Yes); // "Settle order?"
            driver.whenIdle([this] {
                auto* allocation = dynamic_cast<App_OverPaymentAllocationDialog*>(
                    driver.findWindow(L"Overpayment Allocation"));
                ASSERT_NE(allocation, nullptr);
                driver.answerNextMessageBox(MessageBoxAnswer::Ok); // the refusal
                driver.click(&allocation->okButton);
            });
            pressCommand(refused, App_SaleDialog::kPay);
            ASSERT_NE(driver.lastPrompt(), nullptr);
            EXPECT_EQ(driver.lastPrompt()->text, c.refusal);
            EXPECT_TRUE(refused.session.savedOrderUid().isEmpty());
        });
        EXPECT_EQ(value(storedRows), before);
        execute(c.undo + dr1 + "'");
        EXPECT_EQ(value("SELECT IsInStock FROM ProductPart WHERE marluid='" + dr1 + "'"), "N");
    }

    App_SaleDialog returned{marlString()};
    returned.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(returned, [&] {
        returnUnit(returned, "DR-1");
        EXPECT_EQ(offered, Texts{"DR-1"});
        ASSERT_EQ(cartLines(returned), (Texts{"Cordless Drill@120.00"}));
        payAndFinalize(returned, L"");
    });
    const marlString returnUid = returned.session.savedOrderUid();
    ASSERT_FALSE(returnUid.isEmpty());
    EXPECT_EQ(value("SELECT ItemType || '|' || SerialNumber FROM OrderDetail WHERE OrderID='" +
                    narrow(returnUid) + "'"),
              "RETURN|DR-1");
    EXPECT_EQ(value("SELECT IsInStock FROM ProductPart WHERE marluid='" + dr1 + "'"), "Y");
    expectDrillStock("1.00|1.00|2.00", "2.00");

    // The next sale offers DR-1 again.
    App_SaleDialog next{marlString()};
    next.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(next, [&] {
        sellUnit(next, "DR-1");
        EXPECT_EQ(offered, (Texts{"DR-1", "DR-2"}));
        EXPECT_EQ(cartLines(next), (Texts{"Cordless Drill@120.00"}));
    });
}

// Retail: an exchange saved open takes back DR-1 and sells DR-2. Meanwhile another till sells
// DR-1 again and takes DR-2 back. The exchange recalled, a workbench added and saved again, leaves
// both units where the other till put them, and every figure agrees with the units and the
// rebuild. Its return or its sale taken off would undo what the other till did: refused with its
// reason, nothing stored.
TEST_F(SaleLinesTest, AReSavedOrderLeavesTheUnitsAnotherTillMovedSince) {
    serializedDrill();
    addProduct(L"WB", L"Workbench", 300.00, 1);
    startShiftOf(L"0"); // the administrator's, where a return is paid out
    App_SaleDialog sold{marlString()};
    sold.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(sold, [&] {
        sellUnit(sold, "DR-1");
        payAndFinalize(sold, L"120.00");
    });
    ASSERT_FALSE(sold.session.savedOrderUid().isEmpty());

    App_SaleDialog exchange{marlString()};
    exchange.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(exchange, [&] {
        returnUnit(exchange, "DR-1");
        sellUnit(exchange, "DR-2");
        ASSERT_EQ(cartLines(exchange), (Texts{"Cordless Drill@120.00", "Cordless Drill@120.00"}));
        ASSERT_EQ(exchange.saveSale(0), 1);
    });
    const marlString exchangeUid = exchange.session.savedOrderUid();
    ASSERT_FALSE(exchangeUid.isEmpty());
    EXPECT_EQ(unitFlag("DR-1") + unitFlag("DR-2"), "YN");

    App_SaleDialog otherTill{marlString()};
    otherTill.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(otherTill, [&] {
        sellUnit(otherTill, "DR-1");
        returnUnit(otherTill, "DR-2");
        ASSERT_EQ(otherTill.saveSale(0), 1);
    });
    EXPECT_EQ(unitFlag("DR-1") + unitFlag("DR-2"), "NY");
    expectDrillStock("3.00|2.00|1.00", "1.00");

    App_SaleDialog recalled{marlString()};
    runSale(recalled, [&] {
        ASSERT_EQ(recalled.loadOrder(exchangeUid), 1);
        scan(recalled, L"WB");
        ASSERT_EQ(recalled.saveSale(0), 1);
    });
    EXPECT_EQ(storedLines(narrow(exchangeUid)),
              "Cordless Drill@120.00 Cordless Drill@120.00 Workbench@300.00 ");
    EXPECT_EQ(unitFlag("DR-1") + unitFlag("DR-2"), "NY");
    expectDrillStock("3.00|2.00|1.00", "1.00");

    const std::string storedRows =
        "SELECT (SELECT COUNT(*) FROM OrderHeader) || '|' || (SELECT group_concat(ItemType || SerialNumber "
        "|| OrderQuantity, ' ') FROM OrderDetail) || '|' || (SELECT group_concat(IsInStock, '') FROM "
        "ProductPart) || '|' || (SELECT group_concat(updatedatetime, ' ') FROM OrderHeader)";
    const std::string before = value(storedRows);
    const struct {
        int line;
        std::wstring refusal;
    } taken[] = {
        {0, L"The unit [DR-1] of [Cordless Drill] was sold again, its return cannot change"},
        {1, L"The unit [DR-2] of [Cordless Drill] is back in stock, its sale cannot change"},
    };
    for (const auto& c : taken) {
        SCOPED_TRACE(narrow(marlString(c.refusal.c_str())));
        App_SaleDialog changed{marlString()};
        runSale(changed, [&] {
            ASSERT_EQ(changed.loadOrder(exchangeUid), 1);
            changed.cart.removeItemAt(c.line);
            changed.session.cartChanged();
            driver.answerNextMessageBox(MessageBoxAnswer::Ok); // the refusal
            EXPECT_EQ(changed.saveSale(0), 0);
            ASSERT_NE(driver.lastPrompt(), nullptr);
            EXPECT_EQ(driver.lastPrompt()->text, c.refusal);
        });
        EXPECT_EQ(value(storedRows), before);
    }
    expectDrillStock("3.00|2.00|1.00", "1.00");
}

// Alderwood Shelf, Birchwood Peg and a long name rung in that order: in every edition the cart
// after the save and the order recalled list them so; each further save keeps them so.
TEST_F(SaleLinesTest, TheCartAndARecalledOrderListTheLinesInTheOrderTheyWereRung) {
    addProduct(L"A1", L"Alderwood Shelf", 12.00, 1);
    addProduct(L"B1", L"Birchwood Peg", 0.50, 1);
    addProduct(L"C1", kLongName, 240.00, 1);
    const Texts rung = {"Alderwood Shelf", "Birchwood Peg", narrow(marlString(kLongName))};
    for (const wchar_t* edition : {L"ToviSalon", L"ToviRetail", L"ToviWholesale", L"ToviRestaurant",
                                   L"ToviCellular", L"ToviJewelry", L"ToviRental", L"ToviGasStation"}) {
        SCOPED_TRACE(narrow(marlString(edition)));
        useEdition(edition);
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
        runSale(sale, [&] {
            for (const wchar_t* code : {L"A1", L"B1", L"C1"})
                scan(sale, code);
            EXPECT_EQ(names(cartLines(sale)), rung);
            ASSERT_EQ(sale.saveSale(0), 1);
            EXPECT_EQ(names(cartLines(sale)), rung);
        });
        const marlString uid = sale.session.savedOrderUid();
        for (int recall = 0; recall < 2; ++recall) {
            App_SaleDialog recalled{marlString()};
            runSale(recalled, [&] {
                ASSERT_EQ(recalled.loadOrder(uid), 1);
                EXPECT_EQ(names(cartLines(recalled)), rung);
                recalled.session.cartChanged();
                ASSERT_EQ(recalled.saveSale(0), 1);
            });
        }
    }
}

// The receipt of the settled sale prints its lines in the order they were rung.
TEST_F(SaleLinesTest, TheReceiptPrintsTheLinesInTheOrderTheyWereRung) {
    useEdition(L"ToviSalon");
    const std::string receiptPdf = stationQueue();
    addProduct(L"A1", L"Alderwood Shelf", 12.00, 1);
    addProduct(L"B1", L"Birchwood Peg", 0.50, 1);
    addProduct(L"C1", kLongName, 240.00, 1);
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(sale, [&] {
        for (const wchar_t* code : {L"A1", L"B1", L"C1"})
            scan(sale, code);
        payAndFinalize(sale, L"252.50");
    });
    ASSERT_FALSE(sale.session.savedOrderUid().isEmpty());
    App_SaleDialog settled{marlString()};
    runSale(settled, [&] {
        ASSERT_EQ(settled.loadOrder(sale.session.savedOrderUid()), 1);
        pressCommand(settled, App_SaleDialog::kPrint);
    });
    const std::string text = printtest::pdfText(receiptPdf);
    const size_t alder = text.find("Alderwood");
    const size_t birch = text.find("Birchwood");
    const size_t cherry = text.find("Cherrywood");
    ASSERT_NE(alder, std::string::npos) << text;
    ASSERT_NE(birch, std::string::npos) << text;
    ASSERT_NE(cherry, std::string::npos) << text;
    EXPECT_LT(alder, birch) << text;
    EXPECT_LT(birch, cherry) << text;
}

// Restaurant: the kitchen ticket of a recalled order that is added to lists the lines in the order
// they were rung.
TEST_F(SaleLinesTest, TheKitchenTicketOfARecalledOrderListsTheLinesInTheOrderTheyWereRung) {
    useEdition(L"ToviRestaurant");
    ASSERT_TRUE(printtest::ensureCupsServer());
    std::string ticketPdf;
    const std::string queue = "sale_kitchen_" + std::to_string(::getpid());
    printtest::addQueue(queue, printtest::QueueKind::Roll, &ticketPdf);
    marlPrinterRecord kitchen;
    kitchen.printerName = marlString::fromUtf8(queue);
    kitchen.isActive = 1;
    kitchen.printerType = marlPrinterRecord::kKitchenPrinter;
    kitchen.fontName = L"Arial";
    kitchen.fontSize = 10.0;
    kitchen.marginLeft = kitchen.marginTop = kitchen.marginRight = kitchen.marginBottom = 5;
    marlPrinterRecordManager manager;
    ASSERT_EQ(manager.savePrinters({kitchen}), 1);
    addProduct(L"A1", L"Alderwood Shelf", 12.00, 1);
    addProduct(L"B1", L"Birchwood Peg", 0.50, 1);
    // The ticket's rows that name the lines, with their quantities.
    auto ticketLines = [&] {
        Texts rows;
        for (const std::string& row : printtest::textRows(printtest::pdfText(ticketPdf)))
            if (row.find("wood") != std::string::npos)
                rows.push_back(row);
        ::unlink(ticketPdf.c_str());
        return rows;
    };
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    runSale(sale, [&] {
        scan(sale, L"A1");
        scan(sale, L"B1");
        ASSERT_EQ(sale.saveSale(0), 1);
    });
    ASSERT_EQ(ticketLines().size(), 2u);
    App_SaleDialog recalled{marlString()};
    runSale(recalled, [&] {
        ASSERT_EQ(recalled.loadOrder(sale.session.savedOrderUid()), 1);
        for (int i = 0; i < 2; ++i) {
            recalled.cart.selectItem(i);
            recalled.cart.incrementSelectedItemQuantity();
        }
        recalled.session.cartChanged();
        ASSERT_EQ(recalled.saveSale(0), 1);
    });
    const Texts rows = ticketLines();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0].find("Alderwood Shelf"), std::string::npos) << rows[0];
    EXPECT_NE(rows[1].find("Birchwood Peg"), std::string::npos) << rows[1];
}

} // namespace
