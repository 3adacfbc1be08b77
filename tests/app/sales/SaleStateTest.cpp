// What a stored order lets the sale screen do, the discount right, and the receipt on a printer
// that cannot print.
#include <chrono>

#include "FixedBusinessProfile.h"
#include "PrintTestSupport.h"
#include "QuoteHeaderRecord.h"
#include "RawPrinterPeer.h"
#include "SaleFixture.h"
#include "SaleReceipt.h"
#include "UserRights.h"
#include "Windowing.h"
#include "marlApplication.h"
#include "marlLog.h"
#include "marlPrinterRecord.h"
#include "marlPrinterRecordManager.h"

namespace {

using platform::MessageBoxAnswer;

// The print layer gives a job 1.9 s before it answers; the bound leaves room for a loaded
// machine (the sanitizer's build runs the same work slower) and still catches a job left waiting
// on the spooler's own time-outs.
#ifdef __SANITIZE_ADDRESS__
constexpr double kBoxWithin = 8.0;
#else
constexpr double kBoxWithin = 4.0;
#endif

class SaleStateTest : public SaleTest {
protected:
    // The command keys the screen leaves enabled, in the grid's order.
    static std::string enabledCommands(const App_SaleDialog& sale) {
        std::string keys;
        for (int i = 0; i < sale.commandGrid.getButtonCount(); ++i)
            if (const auto* button = sale.commandGrid.getButton(i); button && button->enabled)
                keys += (keys.empty() ? "" : ",") + narrow(button->key);
        return keys;
    }
    // A stored order of one 40.00 exempt line paid with the amount, settled or held.
    std::string storedOrder(double paid, bool settle) {
        App_SaleDialog sale{marlString()};
        sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
        ProductRecord dryer;
        EXPECT_TRUE(dryer.loadByUid(marlString::fromUtf8(m_product)));
        EXPECT_EQ(sale.addProduct(dryer, marlString(), 1), 1);
        if (paid > 0) {
            OrderPaymentRecord cash;
            cash.PaymentType = L"Cash";
            cash.PaymentAmount = paid;
            sale.session.takePayments({cash});
        }
        EXPECT_EQ(sale.saveSale(settle ? 1 : 0), 1);
        return narrow(sale.session.savedOrderUid());
    }
    void SetUp() override {
        SaleTest::SetUp();
        m_product = addProduct(L"3001", L"Dryer", 40.00, 1);
    }
    std::string m_product;
};

TEST_F(SaleStateTest, AStoredOrderOpensAsItsStatusAndBalanceAllow) {
    struct Case {
        const char* name;
        std::function<std::string()> make;
        int editable;
        int payable;
        const char* commands;
        const wchar_t* caption;
        const wchar_t* balance;
    };
    const Case cases[] = {
        {"held", [&] { return storedOrder(0, false); }, 1, 1, "6,21,22,25,19,24,23,14,26", L"Balance",
         L"40.00"},
        {"settled and paid", [&] { return storedOrder(40, true); }, 0, 0, "15,14,26", nullptr, nullptr},
        {"settled with 5.00 due",
         [&] {
             const std::string uid = storedOrder(40, true);
             execute("UPDATE OrderPayment SET PaymentAmount=35 WHERE OrderID='" + uid + "'");
             return uid;
         },
         0, 1, "23,15,14,26", L"Balance", L"5.00"},
        {"settled with change given back",
         [&] {
             const std::string uid = storedOrder(40, true);
             execute("UPDATE OrderPayment SET PaymentAmount=46.25 WHERE OrderID='" + uid + "'");
             execute("INSERT INTO Refund(marluid, locationid, isactive, OrderID, RefundAmount, Note) "
                     "VALUES('R1', "
                     "'1', 'Y', '" +
                     uid + "', 6.25, 'Change Amount')");
             return uid;
         },
         0, 0, "15,14,26", nullptr, nullptr},
        {"voided",
         [&] {
             const std::string uid = storedOrder(0, false);
             EXPECT_EQ(voidOrder(marlString::fromUtf8(uid)), 1);
             return uid;
         },
         0, 0, "15,14,26", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string uid = c.make();
        App_SaleDialog sale{marlString()};
        ASSERT_EQ(sale.loadOrder(marlString::fromUtf8(uid)), 1);
        EXPECT_EQ(sale.session.isEditable(), c.editable);
        EXPECT_EQ(sale.session.isPayable(), c.payable);
        EXPECT_EQ(enabledCommands(sale), c.commands);
        if (c.caption) {
            EXPECT_EQ(sale.balanceLabel.getCaption().str(), c.caption);
            EXPECT_EQ(sale.balanceValue.getCaption().str(), c.balance);
        }
    }
    EXPECT_EQ(countRows("Refund"), 1); // no save refunded anything again
}

// A void empties the screen for the next sale: nothing of the voided order, its status included.
TEST_F(SaleStateTest, AVoidedSaleLeavesAnEmptyCartWithoutItsStatus) {
    const std::string uid = storedOrder(40, true);
    startShiftOf(L"0"); // the administrator's, where the void hands the money back
    App_SaleDialog sale{marlString()};
    ASSERT_EQ(sale.loadOrder(marlString::fromUtf8(uid)), 1);
    EXPECT_EQ(sale.cart.getOrderStatusText().str(), L"Settled");
    const auto title = [&] {
        marlString shown;
        sale.getTitle(shown);
        return shown.str();
    };
    EXPECT_EQ(title(), L"Order Number: " + sale.getOrderNumber().str());
    driver.answerNextMessageBox(MessageBoxAnswer::Yes);
    ASSERT_EQ(sale.voidSale(marlString::fromUtf8(uid)), 1);
    int lines = -1;
    sale.cart.getItemCount(lines);
    EXPECT_EQ(lines, 0);
    EXPECT_EQ(sale.cart.getOrderStatusText().str(), L"");
    // The title names the new empty order, not the voided one.
    EXPECT_EQ(title(), L"New Order");
    EXPECT_EQ(value("SELECT OrderStatus FROM OrderHeader WHERE marluid='" + uid + "'"), "Voided");
}

// The company name prints as the shop typed it, capitals and all, in the receipt's header and
// in its footer's thanks: read back from the PDF that the printer's queue wrote.
TEST_F(SaleStateTest, TheReceiptPrintsTheCompanyNameAsTyped) {
    const std::string uid = storedOrder(40, true);
    ASSERT_TRUE(printtest::ensureCupsServer());
    std::string out;
    const std::string queue = printtest::addQueue("sale_names", printtest::QueueKind::Letter, &out);
    marlPrinterRecord station = printtest::printerRole(marlPrinterRecord::kStationPrinter, queue);
    ASSERT_EQ(marlPrinterRecordManager().savePrinters({station}), 1);
    for (const wchar_t* name : {L"Hilltop ABC Supply", L"Salon ABC Hair", L"\u00c9COLE \u0152UVRE",
                                L"acme tools", L"McKay & O'Brien"}) {
        const std::string typed = narrow(marlString(name));
        SCOPED_TRACE(typed);
        FixedBusinessProfile profile;
        clearFixedBusinessProfile(profile);
        setFixedField(profile.companyName, name);
        ASSERT_NE(saveFixedBusinessProfile(db(), profile), 0);
        printSaleReceipt(nullptr, marlString::fromUtf8(uid));
        EXPECT_EQ(driver.lastPrompt(), nullptr) << "no box: the receipt printed";
        const std::vector<std::string> rows = printtest::textRows(printtest::pdfText(out));
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0], typed);
        // The thanks may wrap between words.
        std::string all;
        for (const std::string& row : rows)
            all += row + " ";
        EXPECT_NE(all.find(" Thank you for shopping at " + typed + " "), std::string::npos) << all;
    }
}

TEST_F(SaleStateTest, ADiscountNeedsItsRight) {
    marlApplication::getInstance().setLoggedInUser(marlString::fromUtf8(employeeId), L"grace");
    invalidateUserRights();
    App_SaleDialog sale{marlString()};
    sale.prepareOrderOfType(L"Pickup", marlString::fromUtf8(customerId));
    ProductRecord dryer;
    ASSERT_TRUE(dryer.loadByUid(marlString::fromUtf8(m_product)));
    ASSERT_EQ(sale.addProduct(dryer, marlString(), 1), 1);
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    sale.applyDiscount();
    ASSERT_NE(driver.lastPrompt(), nullptr);
    EXPECT_EQ(driver.lastPrompt()->caption, std::wstring(kUnauthorizedTitle));
    EXPECT_EQ(driver.lastPrompt()->text, std::wstring(kUnauthorizedText));
    double rate = -1;
    sale.cart.getItemDiscountRate(0, rate);
    EXPECT_EQ(rate, 0.0);
    sale.session.discardChanges();
}

TEST_F(SaleStateTest, APrinterThatCannotPrintShowsWhyAndTheSaleStays) {
    const std::string uid = storedOrder(40, true);
    for (const int offline : {1, 0}) {
        SCOPED_TRACE(offline ? "offline printer" : "missing printer");
        if (offline) {
            stationQueue(1);
        } else {
            marlPrinterRecordManager manager;
            marlPrinterRecord station;
            station.printerName = L"no_such_printer";
            station.isActive = 1;
            station.printerType = marlPrinterRecord::kStationPrinter;
            ASSERT_EQ(manager.savePrinters({station}), 1);
        }
        // A printer that has gone brings up the print dialog; cancelled, it needs no box.
        if (offline)
            driver.answerNextMessageBox(MessageBoxAnswer::Ok);
        else
            driver.dismissNextPopup();
        const auto start = std::chrono::steady_clock::now();
        printSaleReceipt(nullptr, marlString::fromUtf8(uid));
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(),
                  kBoxWithin);
        ASSERT_NE(driver.lastPrompt(), nullptr);
        EXPECT_EQ(driver.lastPrompt()->isMenu, !offline);
        // The failure box is titled by its kind; the print dialog says the printer has gone.
        EXPECT_EQ(driver.lastPrompt()->caption, offline ? L"Error" : L"");
        EXPECT_EQ(driver.lastPrompt()->text.empty(), !offline);
        if (!offline) {
            ASSERT_GE(driver.lastPrompt()->items.size(), 2u);
            EXPECT_EQ(driver.lastPrompt()->items[1].text,
                      L"The printer \"no_such_printer\" is gone; choose another.");
        } else {
            // Written to the edition's log as well.
            const std::string log = TempHome::readFile(getLogFilePath().toUtf8());
            EXPECT_NE(log.find("Printing: " + narrow(marlString(driver.lastPrompt()->text.c_str()))),
                      std::string::npos)
                << log;
        }
        EXPECT_EQ(value("SELECT OrderStatus FROM OrderHeader WHERE marluid='" + uid + "'"), "Settled");
    }
}

TEST_F(SaleStateTest, ASlowPrinterIsStillPrintingNotFailed) {
    const std::string uid = storedOrder(40, true);
    ASSERT_TRUE(printtest::ensureCupsServer());
    // 4 KB every quarter second: the receipt is still coming out when the wait ends.
    printtest::RawPrinterPeer printer(4096, 250);
    const std::string queue = printtest::addRawSocketQueue("sale_slow", printer.port());
    marlPrinterRecord station = printtest::printerRole(marlPrinterRecord::kStationPrinter, queue);
    marlPrinterRecordManager manager;
    ASSERT_EQ(manager.savePrinters({station}), 1);
    driver.answerNextMessageBox(MessageBoxAnswer::Ok);
    printSaleReceipt(nullptr, marlString::fromUtf8(uid));
    ASSERT_NE(driver.lastPrompt(), nullptr);
    EXPECT_EQ(driver.lastPrompt()->icon, platform::MessageBoxIcon::Information);
    EXPECT_EQ(driver.lastPrompt()->text, L"The printer \"sale_slow\" is still printing.");
    EXPECT_EQ(driver.lastPrompt()->caption, L"Information");
    // Nothing cancelled it: the whole receipt comes out, with its cut.
    const printtest::EscPosRaster raster = printtest::decodeEscPos(printer.waitForJob(30000));
    EXPECT_TRUE(raster.error.empty()) << raster.error;
    EXPECT_TRUE(raster.cut);
}

} // namespace

namespace {

TEST_F(SaleStateTest, AQuoteBecomesANewPickupSaleOfItsLinesWithTaxes) {
    const std::string brush = addProduct(L"3002", L"Brush", 10.00);
    QuoteHeaderRecord quote;
    quote.QuoteDate = L"20260101";
    quote.CustomerID = marlString::fromUtf8(customerId);
    quote.addDetail(marlString::fromUtf8(brush), L"3002", marlString(), L"Brush", 2, 9.00, marlString());
    quote.addDetail(L"gone", L"9999", marlString(), L"Gone", 1, 5.00, marlString());
    quote.setDiscountPercent(10.0);
    marlString error;
    ASSERT_EQ(quote.save(error), 1) << narrow(error);

    App_SaleDialog sale{marlString()};
    EXPECT_EQ(sale.loadQuote(L"no such quote"), 0);
    ASSERT_EQ(sale.loadQuote(quote.NativeID), 1);
    EXPECT_EQ(narrow(sale.session.customerId()), customerId);
    EXPECT_EQ(sale.session.orderType().str(), L"Pickup");
    int lines = 0;
    sale.cart.getItemCount(lines);
    ASSERT_EQ(lines, 1); // the line whose product is gone is skipped
    // 2 x 9.00 less 10 %, taxed at 8.25 % on the 16.20 paid: 18.00 + 1.34 - 1.80.
    EXPECT_EQ(sale.balanceValue.getCaption().str(), L"17.54");
    sale.session.discardChanges();

    // Converted, it opens as a new sale under that title, as every way into the screen gives one.
    const std::string stored = storedOrder(0, false);
    const std::vector<std::pair<std::function<void(App_SaleDialog&)>, std::wstring>> routes = {
        {[&](App_SaleDialog& s) { s.convertQuote(&frame, quote.NativeID); }, L"New Order"},
        {[&](App_SaleDialog& s) {
             marlString uid;
             s.newOrder(&frame, L"Pickup", uid, marlString(), {}, marlString(), marlString());
         },
         L"New Order"},
        {[&](App_SaleDialog& s) { s.openOrder(&frame, marlString::fromUtf8(stored)); },
         L"Order Number: " +
             marlString::fromUtf8(value("SELECT NativeID FROM OrderHeader WHERE marluid='" + stored + "'"))
                 .str()},
    };
    for (const auto& [open, title] : routes) {
        App_SaleDialog shown{marlString()};
        std::wstring seen = L"not shown";
        driver.whenIdle([&] {
            seen = platform::getWindowTitle(shown.getHandle());
            shown.session.discardChanges();
            driver.closeWindow(&shown);
        });
        open(shown);
        EXPECT_EQ(seen, title);
    }
}

} // namespace
