// The main road of a sale on the real program under a private X server, driven with xdotool as a
// cashier would: log in, "New Sale" on the salon dashboard, pick the customer, three scans typed
// as a reader types them, cash and a swiped card authorised at the local gateway peer, settle,
// change, and the receipt through the private CUPS server.
#include "CategoryRecord.h"
#include "CustomerRecord.h"
#include "DatabaseKinds.h"
#include "DesktopUnderX.h"
#include "GatewayTestPeer.h"
#include "PaymentGatewayRecord.h"
#include "PaymentMethodRecord.h"
#include "PrintTestSupport.h"
#include "ProductRecord.h"
#include "ProgramUnderX.h"
#include "TaxRateRecord.h"
#include "TempHome.h"
#include "TestProcess.h"
#include "XvfbServer.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlInstallation.h"
#include "marlPrinterRecord.h"
#include "marlPrinterRecordManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace testsupport;

void click(int x, int y) {
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(x), std::to_string(y)}));
    ASSERT_TRUE(xdotool({"click", "1"}));
}

void doubleClick(int x, int y) {
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(x), std::to_string(y)}));
    ASSERT_TRUE(xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
}

// Types as a reader does: the whole burst, then Return.
void typeBurst(const std::string& text) {
    ASSERT_TRUE(xdotool({"type", "--delay", "10", text}));
    ASSERT_TRUE(xdotool({"key", "Return"}));
}

constexpr const char* kTrack = "%B4111111111111111^DOE/JOHN^3012101000000000000?";

// The shop the program's own files get, written with the records on the program's database and
// settings while it waits at the login: products, a customer, cash and card, a tax rate, the
// gateway account at the peer, and the station printer on a queue of the private CUPS server.
struct Shop {
    std::string customerId;
    std::string shampooId;
};

void plantShop(const TempHome& home, const testsupport::GatewayTestPeer& peer, const std::string& caFile,
               const std::string& queue, Shop& shop) {
    const std::string data = home.dataFolder();
    marlApplication& application = marlApplication::getInstance();
    marlInstallation& installation = marlInstallation::getInstance();
    installation.setSettingsPath(marlString::fromUtf8(data + "/ToviSalon.ini"));
    application.initFoldersAndLog(marlString::fromUtf8(data), marlString::fromUtf8(home.path("images")),
                                  marlString::fromUtf8(data + "/ToviSalon.ini"));
    ASSERT_TRUE(installation.setValue(L"GatewayHost", marlString::fromUtf8(peer.liveHost())));
    ASSERT_TRUE(installation.setValue(L"GatewayTestHost", marlString::fromUtf8(peer.testHost())));
    ASSERT_TRUE(installation.setValue(L"GatewayCaFile", marlString::fromUtf8(caFile)));
    auto database = std::make_unique<marlDatabase>();
    database->setDatabaseType(kDatabaseKindSqlite);
    ASSERT_EQ(database->open(marlString::fromUtf8(data + "/ToviSalon.db")), 1);
    application.setDatabase(database.get(), nullptr);
    marlString error;
    // The database brings its cash method.
    PaymentMethodRecord method;
    method.Name = L"Visa";
    method.PaymentType = L"CreditCard";
    EXPECT_EQ(method.save(error), 1) << error.toUtf8();
    CustomerRecord customer;
    customer.FirstName = L"Ada";
    customer.LastName = L"Lovelace";
    customer.Name = L"Ada Lovelace";
    customer.Telephone = L"555-0100";
    EXPECT_EQ(customer.save(error), 1) << error.toUtf8();
    shop.customerId = customer.marluid.toUtf8();
    CategoryRecord category;
    category.Name = L"Hair";
    EXPECT_EQ(category.save(error), 1) << error.toUtf8();
    TaxRateRecord rates;
    rates.Tax1Rate = L"8.25";
    rates.Tax2Rate = L"0";
    rates.Tax3Rate = L"0";
    EXPECT_EQ(rates.save(error), 1) << error.toUtf8();
    struct Item {
        const wchar_t* sku;
        const wchar_t* name;
        double price;
        int exempt;
    };
    for (const Item& item : {Item{L"1001", L"Shampoo", 12.50, 0}, Item{L"1002", L"Comb", 3.75, 1},
                             Item{L"1003", L"Conditioner", 9.99, 0}}) {
        ProductRecord product;
        product.Sku = item.sku;
        product.Name = item.name;
        product.Price = item.price;
        product.ReturnPrice = item.price;
        product.CategoryID = category.marluid;
        product.IsTaxExempt = item.exempt;
        product.InitialInventory = 10.0;
        product.CurrentInventory = 10.0;
        EXPECT_EQ(product.save(error), 1) << error.toUtf8();
        if (product.Sku == marlString(L"1001"))
            shop.shampooId = product.marluid.toUtf8();
    }
    PaymentGatewayRecord account;
    account.Code = L"Authorize.Net";
    account.AccessTokenId = L"test-login";
    account.AccessPassword = L"K";
    account.IsDefault = 1;
    account.IsTestAccount = 1;
    EXPECT_EQ(account.save(error), 1) << error.toUtf8();

    marlPrinterRecord station = printtest::printerRole(marlPrinterRecord::kStationPrinter, queue);
    marlPrinterRecordManager manager;
    EXPECT_EQ(manager.savePrinters({station}), 1);

    application.setDatabase(nullptr, nullptr);
    database.reset();
    application.initFoldersAndLog(marlString(), marlString(), marlString());
    installation.setSettingsPath(marlString());
}

TEST(X11SaleRoadTest, NewSaleScansCashAndASwipedCardSettleWithChangeAndAReceipt) {
    TempHome home;
    // The program inherits CUPS_SERVER from the private server started here.
    ASSERT_TRUE(printtest::ensureCupsServer());
    std::string receiptPdf;
    const std::string queue = "x11_sale_road";
    printtest::addQueue(queue, printtest::QueueKind::Roll, &receiptPdf);
    std::string certificate;
    std::string key;
    ASSERT_TRUE(testsupport::makeSelfSignedCertificate(home.root(), certificate, key));
    testsupport::GatewayTestPeer peer;
    ASSERT_TRUE(peer.start(home.root(), certificate, key)) << peer.failure();
    XvfbServer server;
    std::string error;
    if (!server.start(home.root(), error))
        GTEST_SKIP() << error;
    ProgramUnderX program;
    const std::string log = home.path("tovipos.log");
    ASSERT_TRUE(program.start(TOVIPOS_PATH, log));
    ASSERT_TRUE(waitForWindow("Warning"));
    ASSERT_TRUE(pressUntilGone("Warning"));
    ASSERT_TRUE(waitForWindow("ToviSalon"));
    const std::string data = home.dataFolder();
    const std::string database = data + "/ToviSalon.db";
    ASSERT_TRUE(waitFor(
        [&] { return sqliteValue(database, "SELECT VersionNo FROM DatabaseVersion") == "2.46"; }, 60));
    Shop shop;
    plantShop(home, peer, certificate, queue, shop);
    if (HasFatalFailure())
        return;

    const std::string password = settingsValue(TempHome::readFile(data + "/ToviSalon.ini"), "AdminPassword");
    click(825, 591);
    ASSERT_TRUE(xdotool({"type", "--delay", "5", password}));
    click(793, 661);
    ASSERT_TRUE(waitFor([&] { return TempHome::fileExists(data + "/defaultuser.dat"); }));
    // Each window is uppermost with the keyboard before a click or a key is sent to it: one sent
    // before goes to the window beneath.
    ASSERT_TRUE(waitUntilActive("ToviSalon", 30)) << "the dashboard never came back active after the login";
    settledScreenshot(TOVI_BINARY_DIR, "sale-x11-1-logged-in");

    click(230, 619); // New Sale
    ASSERT_TRUE(waitUntilActive("New Order", 30)) << "the sale screen never became active";
    settledScreenshot(TOVI_BINARY_DIR, "sale-x11-2-new-sale");

    click(418, 40); // Select Customer
    ASSERT_TRUE(waitUntilActive("Customer Selection", 30)) << "the customer picker never became active";
    settledScreenshot(TOVI_BINARY_DIR, "sale-x11-3-picker");
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "Lovelace"}));
    // The one row found, then Select; again while the search has not yet filled the grid.
    ASSERT_TRUE(waitFor([] {
        click(355, 437);
        click(893, 758);
        return waitFor([] { return !windowVisible("Customer Selection"); }, 2);
    }));
    ASSERT_TRUE(xdotool({"search", "--onlyvisible", "--name", "^New Order$", "windowraise"}));
    ASSERT_TRUE(waitUntilActive("New Order"))
        << "the sale screen never took the keyboard back from the picker";
    for (const char* code : {"1001", "1002", "1003"})
        typeBurst(code);
    settledScreenshot(TOVI_BINARY_DIR, "sale-x11-4-scanned");

    click(1159, 646); // Pay and Finalize
    ASSERT_TRUE(waitUntilActive("Settle order?")) << "the settle question never became active";
    settledScreenshot(TOVI_BINARY_DIR, "sale-x11-4b-settle");
    ASSERT_TRUE(pressUntilGone("Settle order\\?"));
    ASSERT_TRUE(waitUntilActive("Payments", 30)) << "the payments never became active";
    settledScreenshot(TOVI_BINARY_DIR, "sale-x11-5-payments");
    doubleClick(592, 406); // the Cash row
    ASSERT_TRUE(waitUntilActive("Payment")) << "the cash entry never became active";
    settledScreenshot(TOVI_BINARY_DIR, "sale-x11-6-cash");
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "20"}));
    click(637, 583); // Save
    ASSERT_TRUE(waitFor([] { return !windowVisible("Payment"); }));
    ASSERT_TRUE(waitUntilActive("Payments")) << "the payments never became active again after the cash";
    doubleClick(592, 387); // the Visa row
    ASSERT_TRUE(waitUntilActive("Payment")) << "the card entry never became active";
    settledScreenshot(TOVI_BINARY_DIR, "sale-x11-7-card");
    ASSERT_TRUE(xdotool({"type", "--delay", "20", "20"}));
    click(716, 417); // Scan Credit Card
    ASSERT_TRUE(waitUntilActive("Credit Card Scanner")) << "the card reader never became active";
    // The reader types the whole track and Return, which reads it; the button is then Accept. The
    // click comes to the reader after the keys, so it takes the card read.
    const std::string empty = windowPicture("Credit Card Scanner");
    typeBurst(kTrack);
    ASSERT_TRUE(waitForPictureChange("Credit Card Scanner", empty))
        << "the card reader never showed the swipe";
    settledScreenshot(TOVI_BINARY_DIR, "sale-x11-8-swiped");
    click(653, 513); // Accept
    ASSERT_TRUE(waitFor([] { return !windowVisible("Credit Card Scanner"); }));
    ASSERT_TRUE(waitUntilActive("Payment")) << "the card entry never became active again after the reader";
    settledScreenshot(TOVI_BINARY_DIR, "sale-x11-9-card-read");
    click(679, 552); // Authorize and Save
    ASSERT_TRUE(waitFor([] { return !windowVisible("Payment"); }, 60));
    ASSERT_TRUE(waitUntilActive("Payments")) << "the payments never became active again after the card";
    settledScreenshot(TOVI_BINARY_DIR, "sale-x11-10-paid");
    click(615, 713); // the payments' Save
    ASSERT_TRUE(waitUntilActive("Overpayment Allocation", 30))
        << "the overpayment question never became active";
    settledScreenshot(TOVI_BINARY_DIR, "sale-x11-11-allocation");
    click(665, 525); // OK: all of it back as change
    ASSERT_TRUE(waitUntilActive("Amount to refund to customer", 30)) << "the change box never became active";
    settledScreenshot(TOVI_BINARY_DIR, "sale-x11-12-change");
    // The change box comes after the commit.
    EXPECT_EQ(sqliteValue(database, "SELECT OrderStatus FROM OrderHeader"), "Settled");
    ASSERT_TRUE(pressUntilGone("Amount to refund to customer"));
    ASSERT_TRUE(waitForWindow("Confirm printing"));
    ASSERT_TRUE(pressUntilGone("Confirm printing")); // Yes
    ASSERT_TRUE(waitFor([&] { return !printtest::pdfText(receiptPdf).empty(); }, 60));
    screenshot(TOVI_BINARY_DIR, "sale-x11-13-printed");

    EXPECT_EQ(sqliteValue(database, "SELECT COUNT(*) FROM OrderHeader"), "1");
    EXPECT_EQ(sqliteValue(database,
                          "SELECT OrderStatus || '|' || OrderTotal || '|' || CustomerID FROM OrderHeader"),
              "Settled|28.09|" + shop.customerId);
    EXPECT_EQ(sqliteValue(database, "SELECT COUNT(*) FROM OrderDetail"), "3");
    EXPECT_EQ(sqliteValue(database, "SELECT COUNT(*) || '|' || SUM(PaymentAmount) FROM OrderPayment"),
              "2|40");
    EXPECT_EQ(sqliteValue(database, "SELECT GatewayAuthorizationType || '|' || (GatewayTransactionID <> '') "
                                    "FROM OrderPayment WHERE PaymentType='CreditCard'"),
              "AUTH_ONLY|1");
    EXPECT_EQ(
        sqliteValue(database, "SELECT COUNT(*) || '|' || SUM(RefundAmount) || '|' || MIN(Note) FROM Refund"),
        "1|11.91|Change Amount");
    EXPECT_EQ(
        sqliteValue(database, "SELECT CurrentInventory FROM Product WHERE marluid='" + shop.shampooId + "'"),
        "9");
    // Charged 28.09, paid 40.00, given back 11.91: the customer owes nothing.
    EXPECT_EQ(sqliteValue(database,
                          "SELECT ROUND(Balance, 2) FROM Customer WHERE marluid='" + shop.customerId + "'"),
              "0.0");
    // One authorisation at the peer, no void.
    EXPECT_EQ(peer.requests().size(), 1u);

    const std::string text = printtest::pdfText(receiptPdf);
    for (const char* part : {"Shampoo", "Comb", "Conditioner", "28.09", "Ada"})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_EQ(printtest::countOf(text, "Total:"), 1) << text;

    // Nothing of the card in the database file, the program's output or its log.
    for (const std::string& file : {database, log, data + "/ToviSalon.log"})
        EXPECT_EQ(TempHome::readFile(file).find("4111111111111111"), std::string::npos) << file;
}

} // namespace
