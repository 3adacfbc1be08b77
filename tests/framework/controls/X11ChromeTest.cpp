// The chrome and the first controls on a real X server (a private Xvfb), driven by xdotool.
#include "ControlTestSupport.h"
#include "DrawingScreen.h"
#include "PumpUntilQuiet.h"
#include "Windowing.h"
#include "XvfbServer.h"
#include "marlButton.h"
#include "marlCaptionBar.h"
#include "marlStatusBar.h"
#include "marlTabbedPane.h"
#include "marlToolBar.h"

#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include <X11/Xlib.h>

namespace {

struct ServerWindow {
    int x = 0, y = 0, width = 0, height = 0;
};

// The unmanaged (override-redirect) windows that the server shows, read from the server itself.
// Runs the messages until `done`, within the bound; the failure names what was waited for.
::testing::AssertionResult pumpUntil(const std::function<bool()>& done, const std::string& what) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // `done` is asked before the clock, so a condition met during the last slice still counts as
    // success.
    while (!done()) {
        if (std::chrono::steady_clock::now() >= until)
            return ::testing::AssertionFailure() << "waited 30 s for " << what;
        // The predicate is never true, so each call pumps for its 20 ms and returns for another
        // look at `done` and the time.
        pumpWindowMessages(20, [] { return false; });
    }
    return ::testing::AssertionSuccess();
}

// Opens a connection of its own, so that the answer is what the server shows and not what the
// frame believes. The list is also empty when the display cannot be opened.
std::vector<ServerWindow> shownPopups(const std::string& displayName) {
    std::vector<ServerWindow> found;
    Display* display = XOpenDisplay(displayName.c_str());
    if (!display)
        return found;
    ::Window root = 0, parent = 0;
    ::Window* children = nullptr;
    unsigned int count = 0;
    // Asks for the direct children of the root, where override-redirect popups stay because no
    // window manager reparents them.
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            // IsViewable leaves out popups that exist but are not mapped, such as a hidden hint.
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.override_redirect &&
                attributes.map_state == IsViewable)
                found.push_back({attributes.x, attributes.y, attributes.width, attributes.height});
        }
        // Xlib allocates the list of children and leaves it to the caller to free.
        XFree(children);
    }
    XCloseDisplay(display);
    return found;
}

// Controls give client coordinates while xdotool wants screen ones. The result is "x y" in one
// string, which clickAt splits into two arguments.
std::string screenPoint(marlWindow& window, int x, int y) {
    platform::PixelPoint point{x, y};
    platform::clientToScreen(window.getHandle(), point);
    return std::to_string(point.x) + " " + std::to_string(point.y);
}

// Cuts at single blanks: "12 34" gives "12", then start is 3 and the missing blank makes the rest,
// "34", the last word. An empty text gives no words.
std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> words;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos)
            end = text.size();
        words.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

// Builds one chained xdotool command, such as "mousemove 12 34 click 1 sleep 0.7". A failed run is
// recorded, but the test goes on.
void clickAt(const std::string& point, const std::vector<std::string>& click) {
    std::vector<std::string> arguments{"mousemove"};
    for (const std::string& word : split(point))
        arguments.push_back(word);
    arguments.insert(arguments.end(), click.begin(), click.end());
    EXPECT_TRUE(runXdotool(arguments));
}

class NoOpListener : public marlCaptionBarListener {
public:
    void minimizeButtonPressed() override {}
    void maximizeButtonPressed() override {}
    void closeButtonPressed() override {}
};

TEST(X11ChromeTest, ToolbarTabAndASinglePressButtonThroughTheServerAndAHintThatStaysOnTheScreen) {
    ScratchFolder folder;
    XvfbServer server;
    std::string error;
    ASSERT_TRUE(server.start(folder.path(), error)) << error;
    ASSERT_TRUE(platform::startWindowing(platform::BackendKind::X11, server.displayName(), error)) << error;
    {
        // The controls and the frame live in this inner block so that they are destroyed before
        // stopWindowing is called.
        EventRecorder heard;
        NoOpListener listener;
        marlCaptionBar caption;
        caption.setText(L"ToviSalon");
        caption.setListener(&listener);
        caption.setMinimizeShown(1);
        caption.setMaximizeShown(1);
        caption.setCloseShown(1);
        marlToolBar toolbar;
        // The second argument is the command that comes back as the event's code; the test expects
        // 1001 for this button.
        toolbar.addButton(L"New Sale", 1001, L"", 1, 2, 0);
        toolbar.addButton(L"Customers", 1002, L"", 1, 2, 0);
        toolbar.setTitle(L"Point of Sale");
        toolbar.setActionHandler(&heard);
        marlTabbedPane pane;
        marlTablePanel hours;
        marlTablePanel margins;
        hours.setFillColor(marlColor(255, 255, 255));
        margins.setFillColor(marlColor(230, 240, 255));
        pane.addTab(L"Business Hours", 1, &hours, 0, L"");
        pane.addTab(L"Printer Margins", 2, &margins, 0, L"");
        pane.setSelectionHandler(&heard);
        marlButton pay;
        pay.setText(L"Pay and Finalize");
        pay.setSinglePress(1);
        pay.setActionHandler(&heard);
        marlStatusBar status;
        status.setText(L"User: admin");
        status.setSecondText(L"Station 1");
        ScriptedFrame frame(L"ToviSalon");
        frame.onCreated = [&](ScriptedFrame& f) {
            marlTablePanel* panel = f.getContentPanel();
            panel->addColumn(marlTablePanel::FILL, -1);
            panel->addRow(30, -1);
            panel->addRow(40, -1);
            panel->addRow(300, -1);
            panel->addRow(50, -1);
            // Row 4 takes the height left over and stays empty, which keeps the status bar in row
            // 5 at the bottom.
            panel->addRow(marlTablePanel::FILL, -1);
            panel->addRow(30, -1);
            panel->addComponent(&caption, 0, 0, 1, 1, -1);
            panel->addComponent(&toolbar, 0, 1, 1, 1, -1);
            panel->addComponent(&pane, 0, 2, 1, 1, -1);
            panel->addComponent(&pay, 0, 3, 1, 1, -1);
            panel->addComponent(&status, 0, 5, 1, 1, -1);
        };
        ASSERT_EQ(frame.showFrame(), 1);
        // A busy machine lays the window out late; the clicks go where its parts are drawn.
        ASSERT_TRUE(pumpUntil(
            [&] {
                // Each list is checked for its entry before it is indexed, since this runs while
                // they may still be empty; a width above 0 shows that the layout has reached the
                // part.
                return !toolbar.getItems().empty() && toolbar.getItems()[0].buttonRect.getWidth() > 0 &&
                       pane.getTabBar().getTabs().size() > 1 &&
                       pane.getTabBar().getTabs()[1].rect.getWidth() > 0 && pay.getWidth() > 0;
            },
            "the toolbar, the tabs and the button laid out"));

        const marlRect sale = toolbar.getItems()[0].buttonRect;
        const marlRect tab = pane.getTabBar().getTabs()[1].rect;
        const std::string salePoint =
            screenPoint(frame, sale.getX() + sale.getWidth() / 2, sale.getY() + sale.getHeight() / 2);
        const std::string tabPoint =
            screenPoint(frame, tab.getX() + tab.getWidth() / 2, tab.getY() + tab.getHeight() / 2);
        const std::string payPoint =
            screenPoint(frame, pay.getX() + pay.getWidth() / 2, pay.getY() + pay.getHeight() / 2);
        clickAt(salePoint, {"click", "1", "sleep", "0.7"});
        clickAt(tabPoint, {"click", "1", "sleep", "0.7"});
        // The pause after the click keeps it apart from the double click that follows on the same
        // button; closer together, the presses could be counted differently.
        clickAt(payPoint, {"click", "1", "sleep", "0.7"});
        // Two presses 80 ms apart make a double click, for which a single-press button is expected
        // to raise just one command.
        clickAt(payPoint, {"click", "--repeat", "2", "--delay", "80", "1", "sleep", "0.3"});
        EXPECT_TRUE(pumpUntil([&] { return heard.actions.size() >= 3 && !heard.selections.empty(); },
                              "three commands and a tab chosen from the clicks"));
        // Whatever else the clicks raise comes in before the events are read.
        pumpUntilQuiet();

        std::vector<int64_t> codes;
        for (const HeardEvent& event : heard.actions)
            codes.push_back(event.code);
        // The toolbar's command once; the committing button once per click and once for the double click.
        EXPECT_EQ(codes, (std::vector<int64_t>{1001, pay.getId(), pay.getId()}));
        ASSERT_EQ(heard.selections.size(), 1u);
        EXPECT_EQ(heard.selections[0].code, 2);
        EXPECT_TRUE(margins.isVisible());
        EXPECT_FALSE(hours.isVisible());

        // A hint asked for near the bottom-right corner stays whole on the 1280 x 1024 screen,
        // above its bottom ten rows.
        platform::PixelPoint corner{1270, 1000};
        // showTooltip takes client coordinates, so the wanted screen point is converted first.
        platform::screenToClient(frame.getHandle(), corner);
        frame.showTooltip(corner.x, corner.y, L"Scan the item's barcode");
        pumpUntilQuiet();
        std::vector<ServerWindow> popups = shownPopups(server.displayName());
        ASSERT_EQ(popups.size(), 1u);
        // A hint 300 wide that started at 1270 would run off the screen, so it is moved left to
        // 1280 - 300 = 980. Downwards it ends at 715 + 300 = 1015, within the 1024 rows.
        EXPECT_EQ(popups[0].x, 980);
        EXPECT_EQ(popups[0].y, 715);
        EXPECT_EQ(popups[0].width, 300);
        EXPECT_EQ(popups[0].height, 300);

        const std::string statusPoint =
            screenPoint(frame, status.getX() + 50, status.getY() + status.getHeight() / 2);
        // A click on the status bar takes the hint away without raising a command, so the count of
        // actions stays at 3. The server and the frame are both asked whether it is gone.
        clickAt(statusPoint, {"click", "1", "sleep", "0.3"});
        pumpUntilQuiet();
        EXPECT_TRUE(shownPopups(server.displayName()).empty());
        EXPECT_FALSE(frame.getTooltip().isShowing());
        EXPECT_EQ(heard.actions.size(), 3u);

        const std::string shot = std::string(TOVI_BINARY_DIR) + "/x11-chrome.png";
        // Removes the picture of an earlier run, which could otherwise pass the size check below.
        std::remove(shot.c_str());
        EXPECT_TRUE(platform::saveScreenPng(shot));
        // Opened at its end, so tellg gives the file's size; for a file that could not be opened
        // it gives -1, which fails the check as well.
        std::ifstream saved(shot, std::ios::binary | std::ios::ate);
        EXPECT_GT(static_cast<long>(saved.tellg()), 1000L);
    }
    // The windowing is connected to the server, so it is stopped first.
    platform::stopWindowing();
    server.stop();
}

} // namespace
