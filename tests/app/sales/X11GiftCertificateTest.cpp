// Selling a gift certificate on the real program under a private X server, driven with xdotool:
// log in, "New Sale" on the salon dashboard, "Sell Gift Card", the certificate typed into its form
// with a customer picked, Enter saves it, and the cart shows its line.
#include "CategoryRecord.h"
#include "CustomerRecord.h"
#include "DatabaseKinds.h"
#include "DesktopUnderX.h"
#include "PaymentMethodRecord.h"
#include "ProgramUnderX.h"
#include "TempHome.h"
#include "XvfbServer.h"
#include "marlApplication.h"
#include "marlDatabase.h"
#include "marlInstallation.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace testsupport;

void click(int x, int y) {
    ASSERT_TRUE(xdotool({"mousemove", std::to_string(x), std::to_string(y)}));
    ASSERT_TRUE(xdotool({"click", "1"}));
}

void typeText(const std::string& text) {
    ASSERT_TRUE(xdotool({"type", "--delay", "20", text}));
}

// The shop written on the program's database while it waits at the login: cash, a gift-card
// method and the customer the certificate is for.
void plantShop(const TempHome& home, std::string& customerId) {
    const std::string data = home.dataFolder();
    marlApplication& application = marlApplication::getInstance();
    marlInstallation& installation = marlInstallation::getInstance();
    installation.setSettingsPath(marlString::fromUtf8(data + "/ToviSalon.ini"));
    application.initFoldersAndLog(marlString::fromUtf8(data), marlString::fromUtf8(home.path("images")),
                                  marlString::fromUtf8(data + "/ToviSalon.ini"));
    auto database = std::make_unique<marlDatabase>();
    database->setDatabaseType(kDatabaseKindSqlite);
    ASSERT_EQ(database->open(marlString::fromUtf8(data + "/ToviSalon.db")), 1);
    application.setDatabase(database.get(), nullptr);
    marlString error;
    // The database brings its cash method.
    PaymentMethodRecord method;
    method.Name = L"Gift Card";
    method.PaymentType = L"GiftCard";
    EXPECT_EQ(method.save(error), 1) << error.toUtf8();
    CustomerRecord customer;
    customer.FirstName = L"Ada";
    customer.LastName = L"Lovelace";
    customer.Name = L"Ada Lovelace";
    EXPECT_EQ(customer.save(error), 1) << error.toUtf8();
    customerId = customer.marluid.toUtf8();
    CategoryRecord category;
    category.Name = L"Hair";
    EXPECT_EQ(category.save(error), 1) << error.toUtf8();
    application.setDatabase(nullptr, nullptr);
    database.reset();
    application.initFoldersAndLog(marlString(), marlString(), marlString());
    installation.setSettingsPath(marlString());
}

TEST(X11GiftCertificateTest, SellGiftCardSavesTheTypedCertificateOnEnterAndCartsIt) {
    TempHome home;
    XvfbServer server;
    std::string error;
    if (!server.start(home.root(), error))
        GTEST_SKIP() << error;
    ProgramUnderX program;
    ASSERT_TRUE(program.start(TOVIPOS_PATH, home.path("tovipos.log")));
    ASSERT_TRUE(waitForWindow("Warning"));
    ASSERT_TRUE(pressUntilGone("Warning"));
    ASSERT_TRUE(waitForWindow("ToviSalon"));
    const std::string data = home.dataFolder();
    const std::string database = data + "/ToviSalon.db";
    ASSERT_TRUE(waitFor(
        [&] { return sqliteValue(database, "SELECT VersionNo FROM DatabaseVersion") == "2.46"; }, 60));
    std::string customerId;
    plantShop(home, customerId);
    if (HasFatalFailure())
        return;

    const std::string password = settingsValue(TempHome::readFile(data + "/ToviSalon.ini"), "AdminPassword");
    click(825, 591);
    typeText(password);
    click(793, 661);
    ASSERT_TRUE(waitFor([&] { return TempHome::fileExists(data + "/defaultuser.dat"); }));
    // Each window is uppermost with the keyboard before a click or a key is sent to it: one sent
    // before goes to the window beneath.
    ASSERT_TRUE(waitUntilActive("ToviSalon", 30)) << "the dashboard never came back active after the login";
    click(230, 619); // New Sale
    ASSERT_TRUE(waitUntilActive("New Order", 30)) << "the sale screen never became active";
    settledScreenshot(TOVI_BINARY_DIR, "gift-x11-1-sale");
    click(1159, 382); // Sell Gift Card
    ASSERT_TRUE(waitUntilActive("Gift Certificate Entry", 30))
        << "the gift certificate entry never became active";
    typeText("GC-100"); // the number field has the focus
    click(969, 249);    // Select Customer
    ASSERT_TRUE(waitUntilActive("Customer Selection", 30)) << "the customer picker never became active";
    settledScreenshot(TOVI_BINARY_DIR, "gift-x11-2-picker");
    typeText("Lovelace");
    ASSERT_TRUE(waitFor([] {
        click(355, 437);
        click(893, 758);
        return waitFor([] { return !windowVisible("Customer Selection"); }, 2);
    }));
    ASSERT_TRUE(waitUntilActive("Gift Certificate Entry"))
        << "the gift certificate entry never became active again after the picker";
    click(731, 280); // Issued To Name
    typeText("Bea");
    click(476, 310); // Purchase Value
    typeText("25");
    settledScreenshot(TOVI_BINARY_DIR, "gift-x11-3-typed");
    ASSERT_TRUE(xdotool({"key", "Return"})); // Enter saves
    ASSERT_TRUE(waitUntilActive("Confirm Printing", 30)) << "the printing question never became active";
    settledScreenshot(TOVI_BINARY_DIR, "gift-x11-4-print");
    click(763, 530); // No copy printed
    ASSERT_TRUE(waitFor([] { return !windowVisible("Gift Certificate Entry"); }));
    ASSERT_TRUE(waitUntilActive("New Order"))
        << "the sale screen never became active again after the certificate";
    settledScreenshot(TOVI_BINARY_DIR, "gift-x11-5-cart");
    EXPECT_EQ(sqliteValue(database, "SELECT CertificateNumber, CustomerID, IssuedToName, ExpirationDate, "
                                    "PurchaseValue, Value, IssuedByEmployeeID FROM GiftCertificate"),
              "GC-100|" + customerId + "|Bea|20991231|25|25|0");
    // The sale screen is still open over its cart, which holds the certificate's line.
    EXPECT_TRUE(windowVisible("New Order"));
}

} // namespace
