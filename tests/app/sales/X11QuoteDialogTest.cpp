// The quote dialog in a real X window on a private Xvfb: it fills the screen less the task bar's
// 35 pixels from the top left, and Escape with an unsaved line asks "Confirm Save?", where Escape
// keeps the dialog and "n" lets it close.
#include "App_QuoteDialog.h"
#include "DesktopUnderX.h"
#include "ProgramUnderX.h"
#include "RecordTestDatabase.h"
#include "SchemaBuilder.h"
#include "WindowTestDriver.h"
#include "Windowing.h"
#include "XvfbServer.h"
#include "marlApplication.h"
#include "marlFrame.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>

namespace {

using namespace testsupport;

class X11QuoteDialogTest : public RecordDatabaseTest {
protected:
    void SetUp() override {
        RecordDatabaseTest::SetUp();
        ASSERT_EQ(createAllTables(&db()), 1);
        execute("INSERT INTO Product (marluid, Name, Sku, Price, locationid, isactive) VALUES "
                "('p1', 'Widget', 'W-1', 5, '1', 'Y')");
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
        RecordDatabaseTest::TearDown();
    }

    XvfbServer server;
    bool windowing = false;
};

// "Position: x,y" and "Geometry: wxh" of the window with exactly that title, as xdotool reads them.
std::string geometryOf(const std::string& title) {
    const std::string out = "/tmp/tovi-quote-x11-geometry-" + std::to_string(::getpid());
    if (!xdotool({"search", "--onlyvisible", "--name", "^" + title + "$", "getwindowgeometry"}, 10, out))
        return std::string();
    std::ifstream in(out);
    std::string text;
    std::string line;
    while (std::getline(in, line)) {
        const size_t position = line.find("Position: ");
        const size_t geometry = line.find("Geometry: ");
        if (position != std::string::npos)
            text += line.substr(position + 10, line.find(' ', position + 10) - position - 10) + " ";
        if (geometry != std::string::npos)
            text += line.substr(geometry + 10);
    }
    std::remove(out.c_str());
    return text;
}

// xdotool takes the title as a pattern: the question mark is escaped.
const char* const kQuestion = "Confirm Save\\?";

TEST_F(X11QuoteDialogTest, TheDialogFillsTheScreenAndEscapeWithChangesAsksToSave) {
    marlFrame frame;
    frame.setTitle(L"Back Office");
    frame.setSize(400, 300);
    ASSERT_EQ(frame.showFrame(), 1);

    App_QuoteDialog dialog;
    // An unsaved line, added before the window shows.
    dialog.panel.skuField.setText(L"W-1");
    dialog.panel.searchProducts();
    dialog.panel.resultsGrid.setSelectedRow(0);
    dialog.panel.addSelectedResult();
    ASSERT_EQ(dialog.panel.quoteChanged, 1);

    std::string geometry;
    std::atomic<bool> asked{false};
    std::atomic<bool> keptOpen{false};
    std::atomic<bool> closed{false};
    std::string failure;
    std::thread driver([&] {
        auto fail = [&](const std::string& why) {
            failure = why;
            for (int i = 0; i < 3; ++i) {
                xdotool({"key", "n"});
                xdotool({"key", "Escape"});
            }
        };
        if (!waitForWindow("Customer Quote", 60))
            return fail("the dialog never showed");
        geometry = geometryOf("Customer Quote");
        // Painted once it is up; then Escape goes to the dialog.
        if (!waitForDrawn("Customer Quote"))
            return fail("the dialog was never drawn");
        if (!xdotool({"search", "--onlyvisible", "--name", "^Customer Quote$", "windowfocus", "--sync"}))
            return fail("xdotool failed");
        if (!waitFor([] { return focusTitle() == "Customer Quote"; }))
            return fail("the dialog never held the keyboard");
        if (!waitFor(
                [] {
                    xdotool({"key", "Escape"});
                    return waitForWindow(kQuestion, 2);
                },
                30))
            return fail("Escape asked nothing");
        asked = true;
        // Escape on the question is its Cancel: the dialog stays.
        if (!pressUntilGone(kQuestion, "Escape"))
            return fail("the question stayed");
        // The question gone, the dialog it left takes the keyboard back; one that closed cannot.
        keptOpen =
            waitFor([] { return focusTitle() == "Customer Quote"; }) && windowVisible("Customer Quote");
        if (!waitFor(
                [] {
                    xdotool({"key", "Escape"});
                    return waitForWindow(kQuestion, 2);
                },
                30))
            return fail("the second Escape asked nothing");
        if (!pressUntilGone(kQuestion, "n"))
            return fail("the question stayed");
        closed = waitFor([] { return !windowVisible("Customer Quote"); }, 30);
    });
    dialog.showModal(&frame);
    driver.join();
    ASSERT_TRUE(failure.empty()) << failure;
    EXPECT_EQ(geometry, "0,0 " + std::to_string(platform::getScreenWidth()) + "x" +
                            std::to_string(platform::getScreenHeight() - 35));
    EXPECT_EQ(platform::getScreenWidth(), 1280);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(keptOpen);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(dialog.isClosed());
    EXPECT_EQ(queryValue("SELECT COUNT(*) FROM QuoteHeader"), "0");
    frame.closeWindow();
}

} // namespace
