// The product editor in a real X window on a private Xvfb, driven with xdotool as a clerk would:
// a product typed and saved ("Saved!" answered), then reopened as "Edit Product" opens it and its
// form read back; the reopened form is kept as a screenshot in the build folder. A figure clicked,
// tabbed into or selected with Ctrl+A is replaced by what is typed, the Ctrl coming from the key
// state that X reports.
#include "App_Software.h"
#include "CustomerDialog.h"
#include "DesktopUnderX.h"
#include "PrivateFontHome.h"
#include "ProductDialog.h"
#include "ProgramUnderX.h"
#include "RecordTestDatabase.h"
#include "SchemaBuilder.h"
#include "WindowTestDriver.h"
#include "Windowing.h"
#include "XvfbServer.h"
#include "marlFrame.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>

namespace {

[[maybe_unused]] testing::Environment* const fontHome =
    testing::AddGlobalTestEnvironment(new PrivateFontHome);

using namespace testsupport;

class EditionForTest : public App_Software {
public:
    static void set(const marlString& name) {
        void (App_Software::*setter)(const marlString&) = &EditionForTest::setEditionName;
        (App_Software::getInstance().*setter)(name);
    }
};

// The editor on a new product with the category already chosen (the test types, it does not pick
// from lists), or opened on a stored product as "Edit Product" leaves it once one is chosen.
class ProductDialogUnderX : public ProductDialog {
public:
    explicit ProductDialogUnderX(const marlString& productId) : ProductDialog(0), m_productId(productId) {}
    void windowCreated(WindowEvent& event) override {
        ProductDialog::windowCreated(event);
        if (m_productId.isEmpty())
            opened = categoryBox().selectItemByKey(L"cat1");
        else
            opened = showProduct(m_productId);
    }
    bool opened = false;

private:
    marlString m_productId;
};

// Customer Setup on a new customer whose credit limit shows "0.00"; every edit of the field is
// copied for the driver's thread to read.
class CustomerDialogUnderX : public CustomerDialog {
public:
    CustomerDialogUnderX() : CustomerDialog(0, 1, 0) {}
    void windowCreated(WindowEvent& event) override {
        CustomerDialog::windowCreated(event);
        creditLimitField().setText(L"0.00");
        creditLimitField().setChangeAction([this](ChangeEvent&) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_typed = narrow(creditLimitField().getText());
        });
    }
    std::string typed() {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return m_typed;
    }

private:
    std::mutex m_mutex;
    std::string m_typed;
};

// The rental edition's editor on its "Rental Info" tab, the rental length at 5.
class RentalProductDialog : public ProductDialog {
public:
    RentalProductDialog() : ProductDialog(0) {}
    void windowCreated(WindowEvent& event) override {
        ProductDialog::windowCreated(event);
        tabs().getTabBar().selectTabByName(L"Rental Info");
        rentalLengthField().setValue(L"5");
    }
};

// The windows of this process that are up.
int visibleWindows() {
    const std::string list = "/tmp/tovi-product-x11-windows-" + std::to_string(::getpid());
    if (!xdotool({"search", "--onlyvisible", "--class", "ToviPointOfSale"}, 10, list))
        return 0;
    std::ifstream in(list);
    int count = 0;
    std::string line;
    while (std::getline(in, line))
        count += !line.empty();
    return count;
}

class ProductX11Test : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        previousEdition = App_Software::getInstance().getEditionName();
        EditionForTest::set(L"ToviRetail");
        ASSERT_EQ(createAllTables(&db()), 1);
        execute("INSERT INTO Category (marluid, Name, CategoryType, SortOrder, isactive, locationid) VALUES "
                "('cat1', 'Shoes', 'STOCK', 1, 'Y', '1')");
        std::string error;
        ASSERT_TRUE(server.start(m_home.root(), error)) << error;
        ASSERT_TRUE(platform::startWindowing(platform::BackendKind::X11, server.displayName(), error))
            << error;
        windowing = true;
    }
    void TearDown() override {
        if (windowing)
            platform::stopWindowing();
        server.stop();
        EditionForTest::set(previousEdition);
        RecordDatabaseTest::TearDown();
    }

    // The centre of a component on the screen.
    static std::vector<std::string> centreOf(marlComponent& component) {
        int x = 0;
        int y = 0;
        WindowTestDriver::centreOf(&component, x, y);
        platform::PixelPoint point{x, y};
        platform::clientToScreen(WindowTestDriver::handleOf(&component), point);
        return {std::to_string(point.x), std::to_string(point.y)};
    }
    static bool clickOn(marlComponent& component) {
        const auto at = centreOf(component);
        return xdotool({"mousemove", at[0], at[1], "click", "1"});
    }
    static bool typeInto(marlComponent& component, const std::string& text) {
        // Home, then shift+End selects what the field held so the typing replaces it.
        return clickOn(component) && xdotool({"key", "End", "shift+Home"}) &&
               xdotool({"type", "--delay", "20", text});
    }

    XvfbServer server;
    bool windowing = false;
    marlString previousEdition;
};

TEST_F(ProductX11Test, AProductTypedAndSavedInTheWindowReopensWithWhatWasTyped) {
    marlFrame frame;
    frame.setTitle(L"Back Office");
    frame.setSize(400, 300);
    ASSERT_EQ(frame.showFrame(), 1);

    // The driver runs beside the dialog's own loop; it waits on the windows and the database file,
    // and reads only the form's laid-out geometry, which no longer changes once the window is up.
    std::atomic<bool> driven{false};
    std::string failure;
    {
        ProductDialogUnderX dialog{marlString()};
        std::thread driver([&] {
            auto fail = [&](const std::string& why) {
                failure = why;
                for (int i = 0; i < 3; ++i)
                    xdotool({"key", "Escape"});
            };
            if (!waitForWindow("Product Setup", 60))
                return fail("the editor never showed");
            if (!typeInto(dialog.field(ProductDialog::kName), "Trail Boot") ||
                !typeInto(dialog.field(ProductDialog::kSku), "TB-42") ||
                !typeInto(dialog.field(ProductDialog::kPrice), "59.90") ||
                !typeInto(dialog.field(ProductDialog::kCost), "31.25") ||
                !clickOn(dialog.button(ProductDialog::kSave)))
                return fail("xdotool failed");
            // The row is committed before "Saved!" shows; the box goes with Return.
            if (!waitFor([&] { return sqliteValue(databasePath(), "SELECT COUNT(*) FROM Product") == "1"; },
                         60))
                return fail("the save never reached the database");
            if (!waitFor([] { return visibleWindows() == 3; }, 30))
                return fail("no \"Saved!\" box");
            if (!waitFor(
                    [] {
                        xdotool({"key", "Return"});
                        return waitFor([] { return visibleWindows() == 2; }, 2);
                    },
                    60))
                return fail("the \"Saved!\" box stayed");
            if (!clickOn(dialog.button(ProductDialog::kClose)))
                return fail("xdotool failed");
            driven = true;
        });
        dialog.showModal(&frame);
        driver.join();
        ASSERT_TRUE(dialog.opened);
        ASSERT_TRUE(driven) << failure;
        // After "Saved!" the form is blank for the next product.
        EXPECT_EQ(narrow(dialog.field(ProductDialog::kName).getText()), "");
        EXPECT_EQ(narrow(dialog.titleLabel().getText()), "New Product");
    }
    EXPECT_EQ(query("SELECT Name, Sku, Price, ProductCost, CategoryID FROM Product"),
              (std::vector<std::vector<std::string>>{{"Trail Boot", "TB-42", "59.9", "31.25", "cat1"}}));

    const std::string productId = queryValue("SELECT marluid FROM Product");
    ProductDialogUnderX reopened(marlString::fromUtf8(productId));
    driven = false;
    std::thread driver([&] {
        if (!waitForWindow("Product Setup", 60)) {
            failure = "the editor never showed again";
            return;
        }
        // Painted once it is up; the picture is for a person to look at.
        if (!waitForDrawn("Product Setup")) {
            failure = "the editor reopened was never drawn";
            clickOn(reopened.button(ProductDialog::kClose));
            return;
        }
        settledScreenshot(TOVI_BINARY_DIR, "product-x11-reopened");
        driven = clickOn(reopened.button(ProductDialog::kClose));
    });
    reopened.showModal(&frame);
    driver.join();
    ASSERT_TRUE(driven) << failure;
    ASSERT_TRUE(reopened.opened);
    EXPECT_EQ(narrow(reopened.field(ProductDialog::kName).getText()), "Trail Boot");
    EXPECT_EQ(narrow(reopened.field(ProductDialog::kSku).getText()), "TB-42");
    EXPECT_EQ(narrow(reopened.field(ProductDialog::kPrice).getText()), "59.90");
    EXPECT_EQ(narrow(reopened.field(ProductDialog::kCost).getText()), "31.25");
    EXPECT_EQ(narrow(reopened.titleLabel().getText()), "Editing Product: Trail Boot");
    frame.closeWindow();
}

TEST_F(ProductX11Test, AFigureClickedTabbedIntoOrSelectedWithCtrlAIsReplacedByWhatIsTyped) {
    marlFrame frame;
    frame.setTitle(L"Back Office");
    frame.setSize(400, 300);
    ASSERT_EQ(frame.showFrame(), 1);
    std::string failure;
    bool driven = false;
    {
        CustomerDialogUnderX dialog;
        std::thread driver([&] {
            auto step = [&](const std::vector<std::string>& keys, const std::string& text,
                            const std::string& expected) {
                if (!keys.empty() && !xdotool(keys))
                    return false;
                if (!xdotool({"type", "--delay", "20", text}))
                    return false;
                return waitFor([&] { return dialog.typed() == expected; }, 20);
            };
            if (!waitForWindow("Customer Setup", 60))
                failure = "the form never showed";
            else if (!clickOn(dialog.creditLimitField()) || !step({}, "25000", "25000"))
                failure = "clicked: " + dialog.typed();
            else if (!step({"key", "Tab", "shift+Tab"}, "7", "7"))
                failure = "tabbed: " + dialog.typed();
            else if (!step({"key", "ctrl+a"}, "4", "4"))
                failure = "Ctrl+A: " + dialog.typed();
            else
                driven = true;
            pressUntilGone("Customer Setup", "Escape");
        });
        dialog.showModal(&frame);
        driver.join();
    }
    EXPECT_TRUE(driven) << failure;

    EditionForTest::set(L"ToviRental");
    driven = false;
    {
        RentalProductDialog dialog;
        std::string waited;
        std::thread driver([&] {
            // The keys go to the form once it holds the keyboard, drawn.
            if (!waitForWindow("Product Setup", 60) || !waitUntilActive("Product Setup", 30) ||
                !waitForDrawn("Product Setup")) {
                waited = "the rental form never came up drawn with the keyboard";
                pressUntilGone("Product Setup", "Escape");
                return;
            }
            // The click selects the 5; Right ends the selection before Ctrl+A takes it again.
            const std::string before = windowPicture("Product Setup");
            driven = clickOn(dialog.rentalLengthField());
            // The selected figure is kept as a screenshot in the build folder.
            if (driven && !waitForPictureChange("Product Setup", before))
                waited = "the click on the rental length never showed on the form";
            settledScreenshot(TOVI_BINARY_DIR, "product-x11-rental-length-selected");
            const std::string selected = windowPicture("Product Setup");
            driven = driven && xdotool({"key", "Right", "ctrl+a"}) && xdotool({"type", "--delay", "20", "4"});
            // Painted with the typed figure before the form goes.
            if (driven && !waitForPictureChange("Product Setup", selected))
                waited = "the typed figure never showed on the form";
            clickOn(dialog.button(ProductDialog::kClose));
        });
        dialog.showModal(&frame);
        driver.join();
        EXPECT_TRUE(driven);
        EXPECT_EQ(waited, "");
        EXPECT_EQ(narrow(dialog.rentalLengthField().getValue()), "4");
    }
    frame.closeWindow();
}

} // namespace
