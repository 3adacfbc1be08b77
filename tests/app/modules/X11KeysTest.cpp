// What Return and Escape do in real X windows on a private Xvfb, bare and under openbox, with the
// keys sent by xdotool: a scanner's code with its Return in each SKU, barcode or search field runs
// that field's own look-up and leaves the screen open (a picker's look-up takes what it found);
// Escape answers No in a Yes/No box and closes the floor layout designer even with a table
// selected.
#include "App_GeneralRepair.h"
#include "App_GiftCertificate.h"
#include "App_LayawayDialog.h"
#include "App_QuoteDialog.h"
#include "App_RepairOrderDialog.h"
#include "App_RestaurantLayoutDialog.h"
#include "DesktopUnderX.h"
#include "PrivateFontHome.h"
#include "ProgramUnderX.h"
#include "PumpUntilQuiet.h"
#include "RecordSelector.h"
#include "RecordTestDatabase.h"
#include "RentalRules.h"
#include "SchemaBuilder.h"
#include "ShellStartup.h"
#include "UserRights.h"
#include "Windowing.h"
#include "XvfbServer.h"
#include "marlApplication.h"
#include "marlCodes.h"
#include "marlFrame.h"
#include "marlGlobals.h"
#include "marlMessageBox.h"
#include "marlTextDialogs.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace {

[[maybe_unused]] testing::Environment* const fontHome =
    testing::AddGlobalTestEnvironment(new PrivateFontHome);

using namespace testsupport;

void pause(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

// A click in the middle of the component, in the coordinates of its titled window: where a window
// manager has just put the window is for X to say. The keys sent after it reach the window after
// it, in the field it gave the keyboard.
bool clickOn(const std::string& title, marlComponent& component) {
    return clickIn(title, component.getX() + component.getWidth() / 2,
                   component.getY() + component.getHeight() / 2);
}

std::string desktop() {
    return " (top \"" + topTitle() + "\", focus on \"" + focusTitle() + "\")";
}

// One key to the titled window once it holds the keyboard, then until it has gone. A second key
// sent while a loaded machine is still closing the window would reach the window after it.
std::string closeWith(const std::string& title, const std::string& key, int seconds = 30) {
    if (!waitUntilActive(title, seconds))
        return "\"" + title + "\" did not hold the keyboard for " + key + desktop();
    pressKey(key);
    if (!waitFor([&] { return !windowVisible(title); }, seconds))
        return "\"" + title + "\" stayed " + std::to_string(seconds) + " s after " + key + desktop();
    return std::string();
}

class X11KeysTest : public RecordDatabaseTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        ASSERT_TRUE(TempHome::makeFolders(m_home.dataFolder() + "/images"));
        const marlString folder = marlString::fromUtf8(m_home.dataFolder());
        settingsFilePath() = marlString::fromUtf8(m_home.path("ToviSalon.ini"));
        marlApplication::getInstance().initFoldersAndLog(folder, folder + L"/images", settingsFilePath());
        ASSERT_EQ(createAllTables(&db()), 1);
        execute("INSERT INTO Category (marluid, Name, CategoryType, SortOrder, locationid, isactive) VALUES "
                "('k1', 'Jewels', 'STOCK', 1, '1', 'Y')");
        execute("INSERT INTO Product (marluid, Name, Sku, CategoryID, Price, CurrentInventory, SortOrder, "
                "IsServiceProduct, IsRentalProduct, locationid, isactive) VALUES ('p1', 'Gold chain', "
                "'CHAIN-18', 'k1', 799.5, 3, 1, 'N', 'N', '1', 'Y')");
        execute("INSERT INTO FloorLayoutItem (marluid, Name, ActionName, StartColumn, StartRow, ColumnSpan, "
                "RowSpan, locationid, isactive) VALUES ('t1', '7', '7', 0, 0, 2, 2, '1', 'Y')");
        marlApplication::getInstance().setLoggedInUser(L"0", L"TOVIADMIN");
        invalidateUserRights();
        std::string error;
        ASSERT_TRUE(server.start(m_home.root(), error)) << error;
        if (GetParam() && !manager.start(m_home.path("openbox.log"), error))
            GTEST_SKIP() << error;
        ASSERT_TRUE(platform::startWindowing(platform::BackendKind::X11, server.displayName(), error))
            << error;
        windowing = true;
        // The frame's native window is made with it, once the server is there.
        framePointer = std::make_unique<marlFrame>();
        framePointer->setTitle(L"Shop");
        framePointer->setSize(400, 300);
        ASSERT_EQ(framePointer->showFrame(), 1);
        // A window manager frames, places and focuses the frame in its own time, which a loaded
        // machine makes long; a screen opened before that races it for the keyboard.
        ASSERT_TRUE(waitForFocus("Shop", 90, [] { pumpUntilQuiet(100); }))
            << "\"Shop\" never held the input focus" << desktop();
    }
    void TearDown() override {
        if (framePointer)
            framePointer->closeWindow();
        framePointer.reset();
        // The frame's end leaves a quit behind; the next test's screens must not read it.
        platform::Message left;
        while (windowing && platform::peekMessage(left))
            if (left.kind != platform::MessageKind::Quit)
                platform::dispatchMessage(left);
        if (windowing)
            platform::stopWindowing();
        server.stop();
        marlApplication::getInstance().setLoggedInUser(marlString(), marlString());
        invalidateUserRights();
        settingsFilePath() = marlString();
        RecordDatabaseTest::TearDown();
    }

    // Runs the screen on this thread while the cashier acts on another. A screen the cashier has
    // closed ends by itself; only one still open at the bound is given up with Escape (and "n"
    // for a box that takes no Escape), so that the test fails there instead of hanging. No key
    // is sent before that: it would reach the next screen.
    std::string drive(const std::function<void()>& open, const std::function<std::string()>& cashier) {
        std::string seen;
        std::atomic<bool> ended{false};
        std::thread driver([&] {
            seen = cashier();
            if (waitFor([&] { return ended.load(); }, 30))
                return;
            ADD_FAILURE() << "the screen did not end within 30 s of the cashier's last step (\"" << seen
                          << "\")" << desktop();
            for (int i = 0; i < 40 && !ended; ++i) {
                xdotool({"key", i % 2 ? "n" : "Escape"});
                waitFor([&] { return ended.load(); }, 1);
            }
        });
        open();
        ended = true;
        driver.join();
        return seen;
    }

    XvfbServer server;
    WindowManagerUnderX manager;
    bool windowing = false;
    std::unique_ptr<marlFrame> framePointer;
    marlFrame& frame() { return *framePointer; }
};

struct ScanCase {
    const char* screen;
    // The window's title, and the field that takes the scan (null: the one focused as it opens).
    const char* title;
    const char* code;
    // The message box its look-up shows, answered with Return; none when empty.
    const char* box;
    // A picker's look-up takes the product it found and closes.
    bool takes = false;
};

TEST_P(X11KeysTest, AScannersReturnRunsTheFieldsOwnLookUpAndLeavesTheScreenOpen) {
    App_LayawayDialog* layaway = nullptr;
    App_GeneralRepair* repair = nullptr;
    App_GiftCertificate* gift = nullptr;
    App_QuoteDialog* quote = nullptr;
    App_RepairOrderDialog* cellular = nullptr;
    std::function<marlComponent*()> fields[] = {
        [&]() -> marlComponent* { return layaway ? &layaway->panel.skuBox : nullptr; },
        [&]() -> marlComponent* { return nullptr; },
        [&]() -> marlComponent* { return repair ? &repair->idField : nullptr; },
        [&]() -> marlComponent* { return gift ? &gift->numberField : nullptr; },
        [&]() -> marlComponent* { return quote ? &quote->panel.skuField : nullptr; },
        [&]() -> marlComponent* { return cellular ? &cellular->idField : nullptr; },
        [&]() -> marlComponent* { return nullptr; },
        [&]() -> marlComponent* { return nullptr; },
    };
    std::function<void()> opens[] = {
        [&] {
            App_LayawayDialog dialog;
            layaway = &dialog;
            dialog.showModal(&frame());
            EXPECT_EQ(dialog.panel.resultsGrid.sourceGetRowCount(), 1);
            layaway = nullptr;
        },
        [&] { runReturnRentalCommand(&frame()); },
        [&] {
            App_GeneralRepair dialog{marlString(), marlString()};
            repair = &dialog;
            dialog.showModal(&frame());
            repair = nullptr;
        },
        [&] {
            App_GiftCertificate dialog{0, marlString(), marlString()};
            gift = &dialog;
            dialog.showModal(&frame());
            // The scan moved on: what is typed next is the name it is issued to.
            EXPECT_EQ(narrow(dialog.numberField.getText()), "GC-77");
            EXPECT_EQ(narrow(dialog.issuedToField.getText()), "Bea");
            gift = nullptr;
        },
        [&] {
            App_QuoteDialog dialog;
            quote = &dialog;
            dialog.showModal(&frame());
            EXPECT_EQ(dialog.panel.resultsGrid.sourceGetRowCount(), 1);
            quote = nullptr;
        },
        [&] {
            App_RepairOrderDialog dialog{marlString()};
            cellular = &dialog;
            dialog.showModal(&frame());
            cellular = nullptr;
        },
        [&] {
            // The product picker of the inventory adjustments.
            RecordSelector selector;
            marlString key;
            marlString name;
            EXPECT_EQ(selector.SelectProduct(&frame(), key, name, 1), 1);
            EXPECT_EQ(narrow(key), "p1");
        },
        [&] {
            // The price check's and the inventory check's question.
            marlString sku;
            EXPECT_EQ(
                marlGetStringDialog::askString(&frame(), L"Product Sku", sku, 0, L"Price Check...", 6, 0), 1);
            EXPECT_EQ(narrow(sku), "CHAIN-18");
        },
    };
    const ScanCase cases[] = {
        {"layaway", "Layway Order Entry", "CHAIN-18", ""},
        {"return rental", "Returned product Serial Number", "CHAIN-18", ""},
        {"repair order", "Repair Order Entry", "R-404", "Repair not found"},
        {"gift certificate", "Gift Certificate Entry", "GC-77", ""},
        {"quote", "Customer Quote", "CHAIN-18", ""},
        {"cellular repair order", "Repair Order Entry", "R-404", "Order not found"},
        {"product picker", "Product Selection", "Gold", "", true},
        {"price check", "Price Check...", "CHAIN-18", "", true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const ScanCase& c = cases[i];
        SCOPED_TRACE(c.screen);
        const std::string seen = drive(opens[i], [&]() -> std::string {
            // Keys before the screen holds the keyboard would go to another window.
            if (!waitUntilActive(c.title, 60))
                return "no window" + desktop();
            if (marlComponent* field = fields[i](); field && !clickOn(c.title, *field))
                return "no click";
            xdotool({"type", "--delay", "20", c.code});
            xdotool({"key", "Return"});
            std::string outcome = "open";
            if (*c.box) {
                // One Return, once the box holds the keyboard: another would reach the screen.
                if (!waitUntilActive(c.box, 30))
                    return "no box" + desktop();
                pressKey("Return");
                if (!waitUntilActive(c.title, 30))
                    outcome = "box stayed";
            }
            if (c.takes)
                return waitFor([&] { return !windowVisible(c.title); }, 30) ? "open" : "stayed";
            // The time a wrong Return is given to close the screen.
            pause(800);
            if (!windowVisible(c.title))
                return "closed by Return";
            // Nothing else came up over it: no save was tried.
            if (topTitle() != c.title)
                outcome = "under " + topTitle();
            if (std::string(c.screen) == "gift certificate")
                xdotool({"type", "--delay", "20", "Bea"});
            if (outcome != "open")
                return outcome;
            const std::string left = closeWith(c.title, "Escape");
            return left.empty() ? outcome : left;
        });
        EXPECT_EQ(seen, "open");
    }
}

TEST_P(X11KeysTest, EscapeAnswersNoInAYesNoBoxAndClosesTheDesigner) {
    int answer = 0;
    const std::string seen =
        drive([&] { answer = askQuestion(&frame(), L"Print Report?", L"Confirm Printing", QuestionYesNo); },
              [] { return closeWith("Confirm Printing", "Escape", 60); });
    EXPECT_EQ(seen, "");
    EXPECT_EQ(answer, AnswerNo);

    std::atomic<App_RestaurantLayoutDialog*> designer{nullptr};
    int result = -1;
    const std::string closed = drive(
        [&] {
            App_RestaurantLayoutDialog dialog;
            designer = &dialog;
            dialog.showModal(&frame());
            designer = nullptr;
            result = dialog.result;
        },
        [&] {
            const std::string title = "Restaurant Floor Layout Designer";
            if (!waitUntilActive(title, 60))
                return "\"" + title + "\" did not hold the keyboard" + desktop();
            // The table is selected, as a click on it leaves it.
            App_RestaurantLayoutDialog* dialog = designer;
            if (!dialog || !waitFor([&] { return !dialog->grid.getTiles().empty(); }))
                return std::string("the designer showed no table");
            const marlRect r = dialog->grid.getTiles().front().hitRect;
            clickIn(title, r.getX() + r.getWidth() / 2, r.getY() + r.getHeight() / 2);
            if (!waitFor([&] { return dialog->grid.getSelected() == 0; }))
                return std::string("a click on the table left it unselected");
            return closeWith(title, "Escape");
        });
    EXPECT_EQ(closed, "");
    EXPECT_EQ(result, 0);
}

INSTANTIATE_TEST_SUITE_P(BareAndUnderAWindowManager, X11KeysTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Openbox" : "Bare");
                         });

} // namespace
